/*
 * Turns a rule_report into table rows, and a click on a row back into an index. show_report
 * refills the whole list and stores in each row its index into report.violations; row_clicked
 * reads that number and emits it. The dock keeps no copy of the report, so an index has meaning
 * only for the report shown last.
 */
#include "dialogs/win_violations.h"

#include "check/rule_text.h"
#include "model/layers.h"
#include "model/units.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Used as column numbers, so the order must match the header labels set in the constructor.
enum column { col_kind, col_objects, col_layer, col_position, col_measured, col_required };

QString layers_text(int from, int to) {
    if (from == to)
        return layer_short_name(from);
    return layer_short_name(from) + QLatin1Char('-') + layer_short_name(to);
}

} // namespace

win_violations::win_violations(QWidget *parent) : QDockWidget(tr("Violations"), parent) {
    // The name is what the window's saved state records for the dock.
    setObjectName(QStringLiteral("violations"));
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    summary_label = new QLabel(body);
    summary_label->setWordWrap(true);
    again = new QPushButton(tr("Check again"), body);
    top->addWidget(summary_label, 1);
    top->addWidget(again);
    layout->addLayout(top);

    rows = new QTreeWidget(body);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setHeaderLabels(
        {tr("Kind"), tr("Objects"), tr("Layer"), tr("Position"), tr("Measured"), tr("Required")});
    // Together with the stretch mode below, this gives all spare width to the Objects column
    // instead of the last one.
    rows->header()->setStretchLastSection(false);
    rows->header()->setSectionResizeMode(col_objects, QHeaderView::Stretch);
    layout->addWidget(rows);
    setWidget(body);

    connect(rows, &QTreeWidget::itemClicked, this, &win_violations::row_clicked);
    // itemActivated covers the keyboard. A mouse action may raise both signals, so
    // violation_chosen can come more than once for the same row.
    connect(rows, &QTreeWidget::itemActivated, this, &win_violations::row_clicked);
    connect(again, &QPushButton::clicked, this, &win_violations::check_again);
}

void win_violations::show_report(const rule_report &report, int unit, const QPoint &origin,
                                 bool y_axis_is_up) {
    summary_label->setText(rule_summary(report));
    rows->clear();
    // With a limit of 8, a measured 7.5 is passed on as 7, where rounding to the nearest would
    // give 8.
    auto length = [unit](double value) {
        // A measured gap or ring may be half a unit: shown rounded down, so that a value below
        // its limit never shows as equal to it.
        return length_to_text(qint64(std::floor(value)), unit) + QLatin1Char(' ') + unit_name(unit);
    };
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < report.violations.size(); ++i) {
        const rule_violation &v = report.violations.at(i);
        auto *item = new QTreeWidgetItem;
        item->setText(col_kind, rule_kind_name(v.kind));
        QString objects = rule_object_text(v.first);
        if (v.second)
            objects += tr(" and ") + rule_object_text(v.second);
        item->setText(col_objects, objects);
        item->setText(col_layer, layers_text(v.layer_from, v.layer_to));
        item->setText(col_position,
                      QStringLiteral("%1, %2").arg(
                          length_to_text(shown_x(v.where.x(), origin), unit),
                          length_to_text(shown_y(v.where.y(), origin, y_axis_is_up), unit)));
        // A stale fill leaves both length cells empty; an unconnected violation shows a measured
        // length but has no limit to show.
        if (v.kind != rule_stale_fill)
            item->setText(col_measured, length(v.measured));
        if (v.kind != rule_stale_fill && v.kind != rule_unconnected)
            item->setText(col_required, length(v.required));
        // row_clicked depends on this number rather than on the row's place in the list.
        item->setData(col_kind, Qt::UserRole, i);
        items.append(item);
    }
    rows->addTopLevelItems(items);
    for (int c = 0; c < rows->columnCount(); ++c) {
        if (c != col_objects)
            rows->resizeColumnToContents(c);
    }
}

void win_violations::clear_report() {
    summary_label->clear();
    rows->clear();
}

void win_violations::row_clicked() {
    // Both signals connect to this slot without their arguments, so the row is taken from the
    // current item, which is null when there is none.
    QTreeWidgetItem *item = rows->currentItem();
    if (item)
        emit violation_chosen(item->data(col_kind, Qt::UserRole).toInt());
}
