/*
 * Converts between a flat ";" text and rows of two cells. Both set_text() and put() end by sorting
 * on the first column, so a row number kept from before may then mean another row. The order is
 * that of text: "10" comes before "2".
 */
#include "library/win_pair_table.h"

#include <QHeaderView>
#include <QStringList>

win_pair_table::win_pair_table(const QString &first, const QString &second, QWidget *parent)
    : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({first, second});
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void win_pair_table::set_text(const QString &text) {
    setRowCount(0);
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // An odd item at the end has no partner and is dropped: "a;1;b" gives the single row a, 1.
    for (int i = 0; i + 1 < items.size(); i += 2) {
        insertRow(0);
        setItem(0, 0, new QTableWidgetItem(items.at(i)));
        setItem(0, 1, new QTableWidgetItem(items.at(i + 1)));
    }
    sortItems(0, Qt::AscendingOrder);
}

QString win_pair_table::text() const {
    QStringList items;
    for (int row = 0; row < rowCount(); ++row)
        items << cell(row, 0) << cell(row, 1);
    return items.join(QLatin1Char(';'));
}

void win_pair_table::put(int row, const QString &first, const QString &second) {
    if (row < 0) {
        insertRow(0);
        row = 0;
    }
    setItem(row, 0, new QTableWidgetItem(first));
    setItem(row, 1, new QTableWidgetItem(second));
    // Sorting must wait until both cells are set, because it can move the row away from the index
    // used above.
    sortItems(0, Qt::AscendingOrder);
}

QString win_pair_table::cell(int row, int column) const {
    // A cell that was never set has no item; it reads as empty text.
    const QTableWidgetItem *i = item(row, column);
    return i ? i->text() : QString();
}
