#include "io/design_codec.h"

#include <zlib.h>

namespace design_codec {

QByteArray encode(const QByteArray &xml) {
    const QByteArray packed = qCompress(xml);
    QByteArray out;
    out.reserve(packed.size() + packed.size() / 2 + 16);
    for (const char c : packed) {
        const uchar b = uchar(c);
        if (b < 0x80) {
            out.append(char(b));
        } else {
            out.append(char(0xC0 | (b >> 6)));
            out.append(char(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

namespace {

// Undoes the UTF-8 step. Any character above U+00FF (or broken UTF-8) cannot come from our
// writer, so it makes the file a non-design file.
bool latin1_bytes(const QByteArray &in, QByteArray *out) {
    out->clear();
    out->reserve(in.size());
    const int n = in.size();
    const uchar *p = reinterpret_cast<const uchar *>(in.constData());
    for (int i = 0; i < n; ++i) {
        const uchar b = p[i];
        if (b < 0x80) {
            out->append(char(b));
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            out->append(char(((b & 0x03) << 6) | (p[i + 1] & 0x3F)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool decode(const QByteArray &file_bytes, QByteArray *xml) {
    xml->clear();
    QByteArray packed;
    if (!latin1_bytes(file_bytes, &packed))
        return false;
    if (packed.size() < 6)
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(packed.constData());
    if (p[4] != 0x78 || p[5] != 0x9C)
        return false;
    const quint32 declared =
        (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    if (qint64(declared) > max_uncompressed_size)
        return false;

    // Inflate by hand rather than with qUncompress: the output grows with what the stream
    // really gives, never past the declared size (one byte more shows a stream that is longer),
    // so a short file that declares a large size costs no memory.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef *>(p + 4);
    zs.avail_in = uInt(packed.size() - 4);
    const qint64 limit = qint64(declared) + 1;
    // Designs compress about tenfold: start where a real file ends, grow only for more.
    qint64 capacity = qMin<qint64>(limit, qMax<qint64>(1 << 20, qint64(packed.size()) * 16));
    QByteArray out;
    out.resize(int(capacity));
    qint64 produced = 0;
    bool ok = false;
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = uInt(capacity - produced);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced = capacity - zs.avail_out;
        if (rc == Z_STREAM_END) {
            // The stream must end the file and give exactly the size its prefix declares:
            // anything else is not what our writer made, and a resave would silently drop
            // the difference.
            ok = zs.avail_in == 0 && produced == qint64(declared);
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            break; // a broken stream
        if (produced < capacity) {
            if (zs.avail_in == 0 || rc == Z_BUF_ERROR)
                break; // all input used before the end of the stream: truncated
            continue;
        }
        if (capacity >= limit)
            break; // more than declared
        capacity = qMin(capacity * 2, limit);
        out.resize(int(capacity));
    }
    inflateEnd(&zs);
    if (!ok)
        return false;
    out.resize(int(produced));
    *xml = out;
    return true;
}

} // namespace design_codec
