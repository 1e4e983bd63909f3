#pragma once
// The dockable list of the violations a design-rule check found: a summary with the count of
// each kind, one row per violation (kind, objects, layer, position, measured and required) and a
// "Check again" button. Clicking a row asks the window to show that violation; the window keeps
// the report and decides whether its objects still exist.

#include "check/design_rules.h"

#include <QDockWidget>
#include <QPoint>

class QLabel;
class QPushButton;
class QTreeWidget;

class win_violations : public QDockWidget {
    Q_OBJECT
public:
    explicit win_violations(QWidget *parent = nullptr);

    // Shows a report: lengths in the display unit, positions relative to the origin and with y
    // upwards when `y_axis_is_up`, as the status bar shows them.
    void show_report(const rule_report &report, int unit, const QPoint &origin, bool y_axis_is_up);
    // Empties the list (the board it was made for is gone).
    void clear_report();

    // Test access.
    QTreeWidget *list() const { return rows; }
    QLabel *summary() const { return summary_label; }
    QPushButton *check_again_button() const { return again; }

signals:
    // The user clicked the row of violation `index` of the report shown.
    void violation_chosen(int index);
    void check_again();

private slots:
    void row_clicked();

private:
    QLabel *summary_label = nullptr;
    QTreeWidget *rows = nullptr;
    QPushButton *again = nullptr;
};
