/*
 * Offers the component idents of the sheets and of the board in two combo boxes and looks up the
 * chosen one on request. The constructor gathers the names once, through insert_natural, so
 * components added or renamed later do not appear in an open dialog. A find button passes its
 * documents and the selected text to find_in, which hands the first match to the callback and
 * closes the dialog. The documents are held as plain pointers and must stay alive while the dialog
 * is in use.
 */
#include "utilities/win_find_comp.h"

#include "model/myDocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ident_parts {
    QString prefix;
    qulonglong number = 0;
};

// Cuts an ident before its trailing digits: R10 gives the prefix R and the number 10, and R007
// gives R and 7. Only ASCII digits count; other Unicode digits stay in the prefix.
ident_parts split_ident(const QString &ident) {
    int start = ident.size();
    while (start > 0 && ident.at(start - 1).isDigit() && ident.at(start - 1) < QLatin1Char(0x80))
        --start;
    ident_parts parts;
    parts.prefix = ident.left(start);
    // A run too long for 64 bits counts as the largest number, so such idents sort last.
    bool ok = true;
    const QString digits = ident.mid(start);
    // An empty string would fail to parse and so count as the largest number. Testing for it first
    // gives a plain R the number 0, which puts it before R1.
    parts.number = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
    if (!ok)
        parts.number = ~qulonglong(0);
    return parts;
}

} // namespace

// Expects a list built by earlier calls. Inserting R10 into R2, R11 passes R2 because 10 is not
// below 2, then stops at R11 and lands at index 1.
void win_find_comp::insert_natural(QStringList &list, const QString &ident) {
    const ident_parts mine = split_ident(ident);
    for (int i = 0; i < list.size(); ++i) {
        const ident_parts other = split_ident(list.at(i));
        // Numbers are compared only under equal prefixes; otherwise the whole idents are compared
        // as text, so C5 goes before R1.
        const bool goes_before =
            mine.prefix == other.prefix ? mine.number < other.number : ident < list.at(i);
        if (goes_before) {
            list.insert(i, ident);
            return;
        }
    }
    list.append(ident);
}

win_find_comp::win_find_comp(const QList<myDocument *> &sheets, myDocument *board,
                             found_function found, QWidget *parent)
    : QDialog(parent), sheet_list(sheets), board_document(board), report(std::move(found)) {
    setModal(true);
    setWindowTitle(tr("Find Component"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Find into"), this);
    auto *grid = new QGridLayout(group);

    // Box and button come in as references to pointers, so the lambda sets the members themselves;
    // the connections below rely on both calls having run.
    auto add_row = [&](int row, const char *icon, const QString &label, QComboBox *&box,
                       QToolButton *&button, const QList<myDocument *> &documents) {
        auto *picture = new QLabel(group);
        picture->setPixmap(QPixmap(QLatin1String(icon)));
        grid->addWidget(picture, row, 0);
        grid->addWidget(new QLabel(label, group), row, 1);
        QStringList idents;
        // The names of all given documents go into one list. An ident used on two sheets therefore
        // appears twice, and either entry finds the same first component.
        for (const myDocument *d : documents) {
            for (const myComponent *c : d->components)
                insert_natural(idents, c->name);
        }
        box = new QComboBox(group);
        box->setEditable(false);
        box->addItems(idents);
        box->setMinimumWidth(120);
        grid->addWidget(box, row, 2);
        button = new QToolButton(group);
        button->setIcon(QIcon(QStringLiteral(":/Resources/find.png")));
        button->setAutoRaise(true);
        grid->addWidget(button, row, 3);
    };
    add_row(0, ":/Resources/schematic.png", tr("Schematic documents:"), sch_box, sch_find,
            sheet_list);
    // Without a board the list stays empty and the row still appears, with an empty combo box.
    QList<myDocument *> boards;
    if (board_document)
        boards << board_document;
    add_row(1, ":/Resources/board.png", tr("Board document:"), pcb_box, pcb_find, boards);
    layout->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(sch_find, &QToolButton::clicked, this, &win_find_comp::find_sch_comp);
    connect(pcb_find, &QToolButton::clicked, this, &win_find_comp::find_pcb_comp);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void win_find_comp::find_sch_comp() {
    find_in(sheet_list, sch_box->currentText());
}

void win_find_comp::find_pcb_comp() {
    QList<myDocument *> boards;
    if (board_document)
        boards << board_document;
    find_in(boards, pcb_box->currentText());
}

void win_find_comp::find_in(const QList<myDocument *> &documents, const QString &ident) {
    // An empty combo box yields an empty text, so a click there does nothing and leaves the dialog
    // open.
    if (ident.isEmpty())
        return;
    for (myDocument *d : documents) {
        for (myComponent *c : d->components) {
            if (c->name != ident)
                continue;
            if (report)
                report(d, c);
            // A successful find also ends with the Rejected result, so the callback, not the
            // dialog result, tells that something was found.
            reject();
            return;
        }
    }
}
