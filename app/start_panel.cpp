/*
 * Builds the panel once, in its constructor, and turns button clicks into signals. The fixed
 * buttons are wired straight to their signals; both file groups go through one local helper that
 * filters the paths, makes the buttons and appends them to the list the caller passed in. Nothing
 * here checks that a path exists, so the receiver of file_chosen has to cope with a file that is
 * gone.
 */
#include "app/start_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the bare file name, so two files of the same name in different folders look alike until
// the tooltip gives the full path.
QPushButton *file_button(const QString &path, QWidget *parent) {
    auto *b = new QPushButton(QFileInfo(path).fileName(), parent);
    b->setToolTip(QDir::toNativeSeparators(path));
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left;"));
    return b;
}

} // namespace

start_panel::start_panel(const QStringList &examples, const QStringList &recent_files, bool manual,
                         QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("start_panel"));
    auto *outer = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    outer->addStretch(1);
    outer->addLayout(column);
    outer->addStretch(1);
    column->addStretch(1);

    auto *title = new QLabel(tr("Korvel"), this);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    title->setFont(big);
    column->addWidget(title);
    auto *intro = new QLabel(
        tr("Schematics and boards in one project: start a new one, open yours, or look at an "
           "example."),
        this);
    intro->setWordWrap(true);
    column->addWidget(intro);

    auto *start = new QHBoxLayout;
    new_project = new QPushButton(tr("New Project"), this);
    new_project->setObjectName(QStringLiteral("start_new_project"));
    open_project = new QPushButton(tr("Open..."), this);
    open_project->setObjectName(QStringLiteral("start_open"));
    start->addWidget(new_project);
    start->addWidget(open_project);
    start->addStretch(1);
    column->addLayout(start);
    connect(new_project, &QPushButton::clicked, this, &start_panel::new_project_chosen);
    connect(open_project, &QPushButton::clicked, this, &start_panel::open_project_chosen);

    auto add_files = [this, column](const QString &caption, const QStringList &paths,
                                    QList<QPushButton *> &buttons) {
        QStringList shown;
        for (const QString &p : paths) {
            if (!p.isEmpty())
                shown << p;
        }
        // Returning before the box is made keeps an empty group off the panel; a list that holds
        // just empty strings counts as empty too.
        if (shown.isEmpty())
            return;
        auto *box = new QGroupBox(caption, this);
        auto *list = new QVBoxLayout(box);
        for (const QString &p : qAsConst(shown)) {
            QPushButton *b = file_button(p, box);
            list->addWidget(b);
            buttons << b;
            // The path is captured by value because the loop variable is gone by the time the
            // button is clicked.
            connect(b, &QPushButton::clicked, this, [this, p]() { emit file_chosen(p); });
        }
        column->addWidget(box);
    };
    add_files(tr("Open Example"), examples, examples_list);
    add_files(tr("Recent Files"), recent_files, recent_list);

    manual_link = new QPushButton(tr("User Manual (F1)"), this);
    manual_link->setObjectName(QStringLiteral("start_manual"));
    manual_link->setEnabled(manual);
    auto *help = new QHBoxLayout;
    help->addWidget(manual_link);
    help->addStretch(1);
    column->addLayout(help);
    connect(manual_link, &QPushButton::clicked, this, &start_panel::manual_chosen);
    // Two parts of stretch here against one at the top: of 300 spare pixels, about 100 go above
    // the title and 200 below this row.
    column->addStretch(2);
}
