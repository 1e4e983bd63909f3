#pragma once
// Glyph files of the stroke font (`*.chr`, one per character, named by the hexadecimal code) and
// the loader that fills a font table from the font folder. The glyph editor and start-up share
// these routines; showing a failure to the user is left to the caller (no widgets here).
//
// Format: UTF-8 text, lines ended by "\n". Line 1 is the width; every further line is one
// stroke "x1;y1;x2;y2" with y counted upwards (the negative of the in-memory y). A dot is a
// stroke whose two ends are equal. Dots are written before segments.

#include "model/vector_font.h"

#include <QByteArray>
#include <QString>

// The file contents of a glyph.
QByteArray char_file_bytes(const char_data &glyph);
// Replaces width, lines and points of `glyph` (its code is left alone) with the contents.
// Nothing is rejected: unparsable numbers read as 0, values are truncated to 8 bits.
void parse_char_file(const QByteArray &bytes, char_data &glyph);

// Reads one glyph file. When the file cannot be opened returns false and, if `error` is given,
// sets it to "Cannot open file %1:\n%2." for the caller to show (titled "Korvel").
bool load_char_file(const QString &path, char_data &glyph, QString *error = nullptr);
// Writes one glyph file through file_save: the old file stays intact when the write fails. On
// failure returns false and sets `error` to "Cannot write file %1:\n%2.".
bool save_char_file(const QString &path, const char_data &glyph, QString *error = nullptr);

// The font folder: "Internal_Vector_Font" below the program's data folder (data_folders).
QString vector_font_folder();
// Reads every regular file of `folder` in name order into `table` (cleared first): the code is
// the complete base name read as hexadecimal (0 when it is not); a later file replaces an
// earlier one of the same code; files that cannot be opened are skipped. Returns the number of
// glyphs in the table.
int load_vector_font(const QString &folder, glyph_table &table);
// Fills the application-wide vector_font() from vector_font_folder().
int load_vector_font();
