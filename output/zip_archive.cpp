/*
 * Builds a complete zip file in memory. Each entry adds a local header, its name and its data to
 * the output, and a matching record to a separate directory, which is appended after the last
 * entry and followed by the end record. A failure discards everything, returns an empty array and
 * fills in the error text if the caller passed a place for it. With no entries the result is just
 * the 22-byte end record.
 */
#include "output/zip_archive.h"

#include <QCoreApplication>
#include <zlib.h>

namespace {

// Writes the low byte first, as zip requires, and drops anything above 16 bits.
void put16(QByteArray &out, quint32 v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

void put32(QByteArray &out, quint32 v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// Raw deflate (no zlib header), as zip method 8 holds it; empty when it fails.
QByteArray deflated(const QByteArray &data) {
    z_stream s{};
    if (deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // any status other than Z_STREAM_END counts as failure.
    QByteArray out(int(deflateBound(&s, uLong(data.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    const int status = deflate(&s, Z_FINISH);
    const uLong produced = s.total_out;
    deflateEnd(&s);
    if (status != Z_STREAM_END)
        return QByteArray();
    out.resize(int(produced));
    return out;
}

} // namespace

QByteArray zip_archive(const QVector<zip_entry> &entries, const QDateTime &stamp, QString *error) {
    auto fail = [error](const char *text) {
        if (error)
            *error = QCoreApplication::translate("zip_archive", text);
        return QByteArray();
    };
    // In the zip format a count of 0xffff or a size of 0xffffffff means that the value is in a
    // Zip64 record. None is written here, so the limits stop one short.
    if (entries.size() >= 0xffff)
        return fail("Too many files for one zip archive.");
    const QDateTime local = stamp.toLocalTime();
    const QDate date = local.date().year() < 1980 ? QDate(1980, 1, 1) : local.date();
    const QTime time = local.date().year() < 1980 ? QTime(0, 0) : local.time();
    // Seconds are kept in steps of two: 13:45:30 becomes 13 * 2048 + 45 * 32 + 15 = 28079. The
    // year counts from 1980, so earlier stamps were raised to the start of that year.
    const quint32 dos_time = quint32(time.hour() << 11 | time.minute() << 5 | time.second() / 2);
    const quint32 dos_date = quint32((date.year() - 1980) << 9 | date.month() << 5 | date.day());
    constexpr quint32 utf8_names = 0x0800;

    QByteArray out, directory;
    for (const zip_entry &e : entries) {
        if (quint64(e.data.size()) >= 0xffffffffULL)
            return fail("A file is too large for a zip archive.");
        const QByteArray name = e.name.toUtf8();
        // The checksum covers the original bytes, not the packed ones, since it is compared after
        // unpacking.
        const quint32 crc = quint32(
            crc32(0, reinterpret_cast<const Bytef *>(e.data.constData()), uInt(e.data.size())));
        QByteArray packed = deflated(e.data);
        quint32 method = 8;
        // Data that deflate cannot shrink, or fails on, is stored as it is. An empty file deflates
        // to 2 bytes, which is not less than 0, so it is stored too.
        if (packed.isEmpty() || packed.size() >= e.data.size()) {
            packed = e.data;
            method = 0;
        }
        // Taken before the header is appended, because the directory record must point to the
        // start of this entry's local header.
        const quint64 offset = quint64(out.size());
        if (offset >= 0xffffffffULL)
            return fail("The zip archive would reach 4 GiB.");
        QByteArray header;
        put32(header, 0x04034b50);
        put16(header, 20); // version needed: 2.0 (deflate)
        put16(header, utf8_names);
        put16(header, method);
        put16(header, dos_time);
        put16(header, dos_date);
        put32(header, crc);
        put32(header, quint32(packed.size()));
        put32(header, quint32(e.data.size()));
        put16(header, quint32(name.size()));
        put16(header, 0);
        out += header + name + packed;

        put32(directory, 0x02014b50);
        put16(directory, 3 << 8 | 20); // made by: Unix, format 2.0
        put16(directory, 20);
        put16(directory, utf8_names);
        put16(directory, method);
        put16(directory, dos_time);
        put16(directory, dos_date);
        put32(directory, crc);
        put32(directory, quint32(packed.size()));
        put32(directory, quint32(e.data.size()));
        put16(directory, quint32(name.size()));
        put16(directory, 0);                      // extra field
        put16(directory, 0);                      // comment
        put16(directory, 0);                      // disk
        put16(directory, 0);                      // internal attributes
        put32(directory, quint32(0100644) << 16); // a regular file, rw-r--r--
        put32(directory, quint32(offset));
        directory += name;
    }
    if (quint64(out.size()) + quint64(directory.size()) >= 0xffffffffULL)
        return fail("The zip archive would reach 4 GiB.");
    // Must be read before the directory is appended, while the output's size is still the
    // directory's start.
    const quint32 directory_offset = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(entries.size()));
    put16(out, quint32(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}
