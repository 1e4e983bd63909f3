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

    // Inflate by hand rather than with qUncompress: the output may never grow past the bound,
    // whatever the stream claims.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    zs.next_in = const_cast<Bytef *>(p + 4);
    zs.avail_in = uInt(packed.size() - 4);
    QByteArray out;
    qint64 capacity = qMax<qint64>(declared, 64);
    out.resize(int(capacity));
    qint64 produced = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (produced == capacity) {
            if (capacity >= max_uncompressed_size) {
                inflateEnd(&zs);
                return false;
            }
            capacity = qMin(capacity * 2, max_uncompressed_size);
            out.resize(int(capacity));
        }
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + produced);
        zs.avail_out = uInt(capacity - produced);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced = capacity - zs.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END) {
            // Z_BUF_ERROR with input left means the output was full; otherwise the stream
            // is broken or ends early.
            if (!(rc == Z_BUF_ERROR && zs.avail_in > 0 && produced == capacity)) {
                inflateEnd(&zs);
                return false;
            }
        }
        if (rc == Z_OK && zs.avail_in == 0 && produced < capacity) {
            // All input used without reaching the end of the stream: truncated.
            inflateEnd(&zs);
            return false;
        }
    }
    inflateEnd(&zs);
    out.resize(int(produced));
    *xml = out;
    return true;
}

} // namespace design_codec
