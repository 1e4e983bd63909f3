#pragma once
// The bill of materials of a project: the components placed on its schematic sheets, one row
// per component or grouped by value with a quantity, and its text form (TAB between columns,
// CR LF after every row) for the clipboard and for files. The parts of a multi-part component
// are one component here: counted once, with the ident once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class myProject;

struct bom_row {
    QString column[3];
};

// Header labels: grouped "Quantity", "Ident", "Value"; not grouped "Ident", "Value",
// "Document".
QStringList bom_headers(bool grouped);

// The rows in the order the table gets them before sorting: sheets in tab order, components
// in list order, each new row inserted at the top. Empty unless a project is open.
QVector<bom_row> bom_rows(const myProject &project, bool grouped);

// The rows as text: column 0 TAB column 1 TAB column 2 CR LF, in UTF-8.
QByteArray bom_text(const QVector<bom_row> &rows);

// What korvel-cli writes, and what the dialog copies and saves until the user sorts the table
// by a column: the rows in the order bom_rows() gives (the table has no sort column when it
// opens).
QByteArray bom_default_text(const myProject &project, bool grouped);
