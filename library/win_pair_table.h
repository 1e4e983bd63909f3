#pragma once
// The two-column tables of the component properties dialog (ungated pins with their nets,
// devices with their footprints) and their text form: the rows in table order, each as first
// ";" second, all joined by ";".

#include <QString>
#include <QTableWidget>

class win_pair_table : public QTableWidget {
    Q_OBJECT
public:
    win_pair_table(const QString &first, const QString &second, QWidget *parent = nullptr);

    // Fills the table from a text: split at ";" with empty items dropped, two items a row,
    // sorted by the first column (as text).
    void set_text(const QString &text);
    QString text() const;

    // Inserts a row and sorts; replaces a row (row >= 0) and sorts.
    void put(int row, const QString &first, const QString &second);
    QString cell(int row, int column) const;
};
