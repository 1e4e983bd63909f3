#include "io/design_codec.h"

#include <zlib.h>

namespace design_codec {

qint64 max_file_size() {
    return 2 * (4 + qint64(compressBound(uLong(max_uncompressed_size))));
}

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

struct inflater::zlib_state {
    z_stream zs{};
    bool open = false;
    ~zlib_state() {
        if (open)
            inflateEnd(&zs);
    }
};

inflater::inflater(const QByteArray &file_bytes) : zlib(std::make_unique<zlib_state>()) {
    if (!latin1_bytes(file_bytes, &packed) || packed.size() < 6)
        return;
    const uchar *p = reinterpret_cast<const uchar *>(packed.constData());
    if (p[4] != 0x78 || p[5] != 0x9C)
        return;
    declared_size =
        (qint64(p[0]) << 24) | (qint64(p[1]) << 16) | (qint64(p[2]) << 8) | qint64(p[3]);
    if (declared_size > max_uncompressed_size || inflateInit(&zlib->zs) != Z_OK)
        return;
    zlib->open = true;
    zlib->zs.next_in = const_cast<Bytef *>(p + 4);
    zlib->zs.avail_in = uInt(packed.size() - 4);
    state = state_running;
}

inflater::~inflater() = default;

int inflater::read(char *out, int limit) {
    if (state != state_running || limit <= 0)
        return 0;
    // Never past the declared size: one byte more is enough to show a longer stream.
    const int room = int(qMin<qint64>(limit, declared_size + 1 - produced));
    z_stream &zs = zlib->zs;
    zs.next_out = reinterpret_cast<Bytef *>(out);
    zs.avail_out = uInt(room);
    int rc = Z_OK;
    // Inflate until the room is full or the stream ends: a stretch of input that yields no
    // output (stored block headers) must not look like the end.
    while (zs.avail_out > 0) {
        const uInt before_out = zs.avail_out, before_in = zs.avail_in;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
            break;
        if (zs.avail_out == before_out && zs.avail_in == before_in)
            break; // no progress: the input ended before the stream did
    }
    const int got = room - int(zs.avail_out);
    produced += got;
    if (produced > declared_size) {
        state = state_failed; // more than declared
    } else if (rc == Z_STREAM_END) {
        // The stream must end the file and give exactly the size its prefix declares: anything
        // else is not what our writer made, and a resave would silently drop the difference.
        state = zs.avail_in == 0 && produced == declared_size ? state_finished : state_failed;
    } else if (got == 0 || (rc != Z_OK && rc != Z_BUF_ERROR)) {
        state = state_failed; // a broken or truncated stream
    }
    return state == state_failed ? 0 : got;
}

QByteArray inflater::next(int limit) {
    QByteArray piece(qMax(0, limit), Qt::Uninitialized);
    piece.resize(read(piece.data(), piece.size()));
    return piece;
}

void inflater::drain() {
    QByteArray scratch(1 << 16, Qt::Uninitialized);
    while (state == state_running)
        read(scratch.data(), scratch.size());
}

inflating_device::inflating_device(inflater &in) : source(in) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool inflating_device::atEnd() const {
    return source.finished() || source.failed();
}

qint64 inflating_device::readData(char *data, qint64 max_size) {
    const int got = source.read(data, int(qMin<qint64>(max_size, 1 << 20)));
    return got > 0 ? got : -1;
}

bool decode(const QByteArray &file_bytes, QByteArray *xml) {
    xml->clear();
    inflater in(file_bytes);
    if (in.failed())
        return false;
    // Designs compress about tenfold: room for a real file's text at once, more only as the
    // stream really gives it, so a short file that declares a large size costs no memory.
    QByteArray out;
    out.reserve(int(qMin<qint64>(in.declared(), qMax<qint64>(1 << 20, file_bytes.size() * 16))));
    while (!in.finished() && !in.failed())
        out += in.next(1 << 20);
    if (!in.finished())
        return false;
    *xml = out;
    return true;
}

} // namespace design_codec
