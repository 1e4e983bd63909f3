/*
 * Shows the outcome of a netlist update as a list of icon lines with two summary labels below it.
 * Problems arrive through add_line() or add_lines(), which also raise the two counters, and
 * finish() then closes the report. finish() has to come last and once, because it prints the
 * counters as they stand and appends the closing lines on each call.
 */
#include "dialogs/win_report.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

win_report::win_report(QWidget *parent) : QDialog(parent) {
    setWindowTitle(tr("Report"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    lines = new QListWidget(this);
    lines->setSelectionMode(QAbstractItemView::SingleSelection);
    lines->setFocusPolicy(Qt::NoFocus);
    lines->setIconSize(QSize(24, 22));
    lines->setFixedHeight(300);
    grid->addWidget(lines, 0, 0);
    summary1 = new QLabel(this);
    summary2 = new QLabel(this);
    grid->addWidget(summary1, 2, 0);
    grid->addWidget(summary2, 3, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 4, 0);
}

void win_report::add_line(const QString &text, char kind) {
    // Passing the list as parent appends the new item at the end and gives the list ownership, so
    // nothing here deletes it.
    auto *item = new QListWidgetItem(lines);
    if (kind == 'E') {
        item->setIcon(QIcon(QStringLiteral(":/Resources/error.png")));
        item->setText(text);
        ++error_count;
    } else if (kind == 'W') {
        item->setIcon(QIcon(QStringLiteral(":/Resources/warning.png")));
        item->setText(text);
        ++warning_count;
    }
}

void win_report::add_lines(const netlist_report &report) {
    for (const report_line &l : report.lines)
        add_line(l.text, l.kind);
}

void win_report::finish(const board_totals &t) {
    summary1->setText(tr("%n Net(s)", nullptr, t.nets) + QStringLiteral(", ") +
                      tr("%n Via(s)", nullptr, t.vias) + QStringLiteral(", ") +
                      tr("%n Pad(s)", nullptr, t.pads));
    summary2->setText(tr("%n Active Ratsnest(s)", nullptr, t.active) + QStringLiteral(", ") +
                      tr("%n Wired Ratsnest(s)", nullptr, t.wired()));
    // This test has to run before the separator is added, since that line alone would make the
    // count 1 and hide the success message.
    if (lines->count() == 0) {
        lines->insertItem(0,
                          new QListWidgetItem(QIcon(QStringLiteral(":/Resources/information.png")),
                                              tr("Netlist updated successfully")));
    }
    lines->addItem(QStringLiteral("-------------------------"));
    lines->addItem(tr("%n Warning(s)", nullptr, warning_count) + QStringLiteral(", ") +
                   tr("%n Error(s)", nullptr, error_count));
    // The list has a fixed height, so a long report is scrolled down to bring the counts into
    // view.
    lines->scrollToBottom();
}
