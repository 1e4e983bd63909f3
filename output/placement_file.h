#pragma once
// The component placement (centroid) file of a board for an assembly house: one row per
// footprint with its ident, value, footprint name, position relative to the board origin, turn
// and side, as comma-separated text. A footprint keeps no turn of its own: turn and side are
// found by comparing it with its library footprint (footprint_references); a footprint whose
// turn cannot be found exactly gets an empty rotation and is named in the problems.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class footprint_references;
class myDocument;

struct placement_row {
    QString ident;
    QString value;
    QString footprint; // the library footprint's name, e.g. "R_0805"
    qint64 x = 0;      // anchor point from the board origin, internal units, y upwards
    qint64 y = 0;
    int rotation = -1; // degrees counter-clockwise seen from the top; -1 when not known
    bool bottom = false;
    QString problem; // why the rotation is not known
};

enum class placement_side { top, bottom, both };
enum class placement_units { millimetres, inches };

struct placement_list {
    QVector<placement_row> rows; // sorted by ident (numbers in idents compared as numbers)
    QStringList problems;        // one line per footprint whose turn is not known
};

placement_list placement_rows(const myDocument &board, footprint_references &references);

// The file: comment lines ("#") stating units, origin and the turn convention, a header row
// and one row per footprint on the chosen side.
QByteArray placement_csv(const placement_list &list, placement_side side,
                         placement_units units = placement_units::millimetres);

// file name of the placement file in a fabrication package: NAME_placement.csv
QString placement_file_name(const QString &folder, const QString &root);
