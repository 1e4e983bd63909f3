/*
 * Converts single glyphs between memory and their text files, and fills a font table from a folder
 * of such files. Reading goes through input_file with a size limit and then parse_char_file();
 * saving turns the glyph into bytes first and hands them to file_save. Loading a folder repeats
 * the single-file read for its entries, so an unreadable file costs only its own glyph.
 */
#include "io/glyph_file.h"
#include "io/file_save.h"
#include "io/input_file.h"

#include "model/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("glyph_file", text);
}

// A glyph is a few dozen strokes of about a dozen bytes each; a megabyte holds tens of
// thousands, so a longer file is no glyph.
constexpr qint64 max_char_file_size = 1 << 20;

// A short line is filled up with zeros: "5;7" reads as 5, 7, 0, 0 and so becomes a stroke to the
// origin.
int field(const QStringList &fields, int i) {
    return i < fields.size() ? fields.at(i).toInt() : 0; // bad or missing: 0
}

} // namespace

QByteArray char_file_bytes(const char_data &glyph) {
    QByteArray out = QByteArray::number(int(glyph.width));
    out += '\n';
    auto line = [&out](int x1, int y1, int x2, int y2) {
        out += QByteArray::number(x1) + ';' + QByteArray::number(y1) + ';' +
               QByteArray::number(x2) + ';' + QByteArray::number(y2) + '\n';
    };
    // The y values are widened to int before the sign change, so -128 is written as 128 and
    // truncates back to -128 on reading.
    for (const char_data::dot &d : glyph.points)
        line(d.x, -int(d.y), d.x, -int(d.y));
    for (const char_data::segment &s : glyph.lines)
        line(s.x1, -int(s.y1), s.x2, -int(s.y2));
    return out;
}

void parse_char_file(const QByteArray &bytes, char_data &glyph) {
    glyph.lines.clear();
    glyph.points.clear();
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line feed that ends the last line
    if (lines.isEmpty()) {
        glyph.width = 0;
        return;
    }
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // Only the first two characters of the width line count: "123" reads as 12.
    glyph.width = qint8(lines.first().left(2).toInt());
    // A blank line in the middle is not passed over: its four fields read as 0, which adds a dot
    // at the origin.
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines.at(i).split(QLatin1Char(';'));
        const int x1 = field(f, 0);
        const int y1 = -field(f, 1);
        const int x2 = field(f, 2);
        const int y2 = -field(f, 3);
        // Compared as full integers, stored truncated to 8 bits.
        if (x2 != x1 || y2 != y1)
            glyph.lines.append({qint8(x1), qint8(y1), qint8(x2), qint8(y2)});
        else
            glyph.points.append({qint8(x1), qint8(y1)});
    }
}

bool load_char_file(const QString &path, char_data &glyph, QString *error) {
    QByteArray bytes;
    const QString reason = input_file::read(path, max_char_file_size, &bytes);
    if (!reason.isEmpty()) {
        if (error)
            *error = tr("Cannot open file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    // Reached only after a complete read, so a failed load leaves the glyph as it was.
    parse_char_file(bytes, glyph);
    return true;
}

bool save_char_file(const QString &path, const char_data &glyph, QString *error) {
    const QString reason = file_save::save(path, char_file_bytes(glyph));
    if (!reason.isEmpty()) {
        if (error)
            *error = tr("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

QString vector_font_folder() {
    return data_folders::locate().vector_font();
}

int load_vector_font(const QString &folder, glyph_table &table) {
    table.clear();
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &info : files) {
        char_data glyph;
        bool ok = false;
        // The name decides the code: 41.chr becomes 65. It is set before loading because parsing
        // does not touch it.
        glyph.code = info.completeBaseName().toInt(&ok, 16);
        if (!ok)
            glyph.code = 0;
        if (load_char_file(info.filePath(), glyph))
            table.insert(glyph);
    }
    return table.size();
}

int load_vector_font() {
    return load_vector_font(vector_font_folder(), vector_font());
}
