#pragma once
// The byte form of design files: the XML text compressed the qCompress way (a 4-byte
// big-endian length, then a zlib stream), and every byte of that written as the character with
// that code through UTF-8. Reading reverses it, refusing anything else before allocating much.

#include <QByteArray>
#include <QString>

namespace design_codec {

// A declared uncompressed size above this is refused: no design comes near it, and the length
// prefix could otherwise ask for gigabytes.
constexpr qint64 max_uncompressed_size = qint64(256) * 1024 * 1024;

// The file bytes for an XML text (compressed at zlib's default level).
QByteArray encode(const QByteArray &xml);

// The XML text of file bytes. False when the bytes are not a design file: not the UTF-8 form
// of Latin-1 characters, shorter than the length prefix and zlib header, without the zlib
// header 0x78 0x9C, a declared size beyond max_uncompressed_size, a broken zlib stream, an
// inflated size other than the declared one, or bytes after the end of the stream.
bool decode(const QByteArray &file_bytes, QByteArray *xml);

} // namespace design_codec
