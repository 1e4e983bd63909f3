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

// One tool of a span's file: its diameter (internal units, as the file writes it: whole
// ten-thousandths of an inch), how many holes it drills and how many of them are plated (a hole
// with copper around it).
struct drill_tool {
    qint64 diameter = 0;
    int count = 0;
    int plated = 0;
};

class drill_writer {
public:
    explicit drill_writer(const myDocument &board, bool only_selected = false);

    // The distinct spans of the drilled pads and vias, in order of first appearance.
    QList<int> spans() const;
    // The text of the file of one span.
    QByteArray span_file(int span) const;
    // The tools of the file of one span, T1 first.
    QVector<drill_tool> tools(int span) const;

private:
    bool drilled(const myObject *o) const;
    // The holes of a span in scene order, with the tool (index) of each and the tools' sizes.
    void span_holes(int span, QVector<const myObject *> &holes, QVector<int> &hole_tool,
                    QVector<QByteArray> &sizes) const;

    const myDocument &board;
    bool only_selected;
};

// folder/root_from_A_to_B.drl, A and B the key names of the span's layers without "Copper":
// the through-hole file is root_from_Top_to_Bottom.drl.
QString drill_file_name(const QString &folder, const QString &root, int first, int last);

// The files of the "Drill" command: one per span, none for a board without drilled holes.
QVector<output_file> drill_files(const myDocument &board, const QString &folder,
                                 const QString &root, bool only_selected = false);

// The "Drill" command's files as one set: the files of the spans and the drill report
// (drill_report.h), every drill file name of the
// root as its own names (a span without holes removes an older file of it, so that no old drill
// file reaches a board maker with the new ones) and the manifest root_drill.sha256.
output_file_set drill_set(const myDocument &board, const QString &folder, const QString &root,
                          bool only_selected = false);
QString drill_manifest_name(const QString &folder, const QString &root);
