#pragma once
// The bill of materials of a project: the components placed on its schematic sheets, one row
// per component or grouped by value with a quantity, and its text form (TAB between columns,
// CR LF after every row) for the clipboard and for files. The parts of a multi-part component
// are one component here: counted once, with the ident once.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class myDocument;
class myProject;

struct bom_row {
    QString column[3];
};

// Header labels: grouped "Quantity", "Ident", "Value"; not grouped "Ident", "Value",
// "Document".
QStringList bom_headers(bool grouped);

// The rows in the order the table gets them before sorting: sheets in tab order, components
// in list order, each new row inserted at the top. Empty unless a project is open. With a
// board, its footprints instead of the sheets' components (the third column then names the
// board).
QVector<bom_row> bom_rows(const myProject &project, bool grouped,
                          const myDocument *board = nullptr);

// The rows as text: column 0 TAB column 1 TAB column 2 CR LF, in UTF-8.
QByteArray bom_text(const QVector<bom_row> &rows);

// What korvel-cli writes, and what the dialog copies and saves until the user sorts the table
// by a column: the rows in the order bom_rows() gives (the table has no sort column when it
// opens).
QByteArray bom_default_text(const myProject &project, bool grouped,
                            const myDocument *board = nullptr);

// The comma-separated form that assembly houses import: one row per value and footprint with
// the quantity and the idents (in ident order), rows in the order of their first idents.
struct bom_group {
    QString value;
    QString footprint; // the footprint's name, e.g. "R_0805"
    QStringList idents;
};
// From the sheets' components (board null), or from the board's footprints.
QVector<bom_group> bom_groups(const myProject &project, const myDocument *board = nullptr);
// RFC 4180 text: a header row "Quantity,Idents,Value,Footprint", then one row per group.
QByteArray bom_csv(const QVector<bom_group> &groups);
QString bom_csv_file_name(const QString &folder, const QString &root);
