#pragma once
// The report of Update Netlist: one line per problem with an error or warning icon, the board's
// totals under it, and the count of warnings and errors at the end.

#include "check/netlist_update.h"

#include <QDialog>

class QLabel;
class QListWidget;

class win_report : public QDialog {
    Q_OBJECT
public:
    explicit win_report(QWidget *parent = nullptr);

    // Kind 'E' counts an error, 'W' a warning; any other kind adds a plain line.
    void add_line(const QString &text, char kind);
    void add_lines(const netlist_report &report);
    // The totals in the two labels; a line of success when nothing was reported; the separator
    // and the counts of warnings and errors.
    void finish(const board_totals &totals);

    QListWidget *list() const { return lines; }
    QLabel *first_summary() const { return summary1; }
    QLabel *second_summary() const { return summary2; }
    int errors() const { return error_count; }
    int warnings() const { return warning_count; }

private:
    QListWidget *lines;
    QLabel *summary1;
    QLabel *summary2;
    int error_count = 0;
    int warning_count = 0;
};
