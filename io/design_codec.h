#pragma once
// The byte form of design files: the XML text compressed the qCompress way (a 4-byte
// big-endian length, then a zlib stream), and every byte of that written as the character with
// that code through UTF-8. Reading reverses it, refusing anything else before allocating much.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

namespace design_codec {

// A declared uncompressed size above this is refused: no design comes near it, and the length
// prefix could otherwise ask for gigabytes.
constexpr qint64 max_uncompressed_size = qint64(256) * 1024 * 1024;

// The largest file that can hold a design: the worst zlib expansion of the largest text, plus
// the length prefix, each byte taken as two by UTF-8. A longer file is refused before reading.
qint64 max_file_size();

// The file bytes for an XML text (compressed at zlib's default level).
QByteArray encode(const QByteArray &xml);

// The XML text of file bytes. False when the bytes are not a design file: not the UTF-8 form
// of Latin-1 characters, shorter than the length prefix and zlib header, without the zlib
// header 0x78 0x9C, a declared size beyond max_uncompressed_size, a broken zlib stream, an
// inflated size other than the declared one, or bytes after the end of the stream.
bool decode(const QByteArray &file_bytes, QByteArray *xml);

// The XML text of file bytes piece by piece, so that a reader can parse it as it comes and
// never holds the whole text: a small file that inflates to hundreds of megabytes costs only
// what the reader keeps of it. The same rules as decode(): the pieces together are the text
// only when finished() says so at the end.
class inflater {
public:
    explicit inflater(const QByteArray &file_bytes);
    ~inflater();
    inflater(const inflater &) = delete;
    inflater &operator=(const inflater &) = delete;

    // Inflates at most `limit` bytes into `out`; 0 once the stream has ended or failed.
    int read(char *out, int limit);
    // The same as a new array; empty once the stream has ended or failed.
    QByteArray next(int limit = 1 << 16);
    // Inflates what is left without keeping it, to learn whether the stream is sound.
    void drain();
    // The whole stream was read and it is a design file's (see decode()).
    bool finished() const { return state == state_finished; }
    // The bytes are not a design file's (known as soon as the fault is met).
    bool failed() const { return state == state_failed; }
    // The size the file declares for its text (0 when the header is not there).
    qint64 declared() const { return declared_size; }

private:
    enum stream_state { state_running, state_finished, state_failed };
    struct zlib_state;
    QByteArray packed; // the file's bytes with the UTF-8 step undone
    std::unique_ptr<zlib_state> zlib;
    stream_state state = state_failed;
    qint64 declared_size = 0;
    qint64 produced = 0;
};

// The text of an inflater as a sequential device, for a reader that pulls what it needs
// (QXmlStreamReader on a device knows the true end of the input, which fed pieces would not
// tell it). It ends where the stream ends or fails; the inflater then says which.
class inflating_device : public QIODevice {
public:
    explicit inflating_device(inflater &source);
    bool isSequential() const override { return true; }
    bool atEnd() const override;

protected:
    qint64 readData(char *data, qint64 max_size) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    inflater &source;
};

} // namespace design_codec
