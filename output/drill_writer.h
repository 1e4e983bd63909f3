#pragma once
// Writes the drilled holes of a board as Excellon drill files, one file per layer span that
// drilled pads and vias have (through holes from top to bottom copper in one file, each blind
// or buried span in its own). The header declares inches with trailing zeros kept and leading
// zeros left out (2.4 digits), and tool sizes carry a decimal point, so that readers need not
// guess the number format.

#include "output/output_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

class myDocument;
struct myObject;

// A length (internal units) as a whole number of ten-thousandths of an inch, truncated toward
// zero, without leading zeros: 123456 gives 12345, -4321 gives -432.
QString drill_number(qint64 value);

// A drill diameter in inches with four decimals: 3200 gives 0.0320.
QString drill_size_text(qint64 value);

// A layer span, first layer × 256 + last layer.
inline int drill_span(int first, int last) {
    return first * 256 + last;
}

class drill_writer {
public:
    explicit drill_writer(const myDocument &board, bool only_selected = false);

    // The distinct spans of the drilled pads and vias, in order of first appearance.
    QList<int> spans() const;
    // The text of the file of one span.
    QByteArray span_file(int span) const;

private:
    bool drilled(const myObject *o) const;

    const myDocument &board;
    bool only_selected;
};

// folder/root_from_A_to_B.drl, A and B the key names of the span's layers without "Copper":
// the through-hole file is root_from_Top_to_Bottom.drl.
QString drill_file_name(const QString &folder, const QString &root, int first, int last);

// The files of the "Drill" command: one per span, none for a board without drilled holes.
QVector<output_file> drill_files(const myDocument &board, const QString &folder,
                                 const QString &root, bool only_selected = false);

// The through-hole file of an earlier export that these files would not replace (the board has
// no through hole left), when it exists: left in the folder, a board maker could receive it
// with the new files. Empty otherwise.
QString stale_through_hole_file(const QVector<output_file> &files, const QString &folder,
                                const QString &root);
