/*
 * Asks for the type and name of a new document and hands both to the main window. The row number
 * doubles as the kind (0 sheet, 1 board, 2 information page) and also picks the radio button and
 * its name field. change_type keeps the fields in step with the buttons, and accept checks the
 * choice before the document is added.
 */
#include "app/win_add_document.h"

#include "app/win_doc_manager.h"
#include "app/win_main.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

win_add_document::win_add_document(win_main *main_window, QWidget *parent)
    : QDialog(parent), w(main_window) {
    setModal(true);
    setWindowTitle(tr("Add"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Type"), this);
    auto *grid = new QGridLayout(group);
    const QString texts[3] = {tr("New Schematic"), tr("New Board"), tr("New Info")};
    const char *const icons[3] = {":/Resources/schematic.png", ":/Resources/board.png",
                                  ":/Resources/script.png"};
    for (int kind = 0; kind < 3; ++kind) {
        auto *button = new QRadioButton(texts[kind], group);
        button->setIcon(QIcon(QLatin1String(icons[kind])));
        auto *name = new QLineEdit(w->new_document_name(kind), group);
        name->setAlignment(Qt::AlignRight);
        name->setVisible(kind == 0);
        grid->addWidget(button, kind, 0);
        grid->addWidget(name, kind, 1);
        buttons[size_t(kind)] = button;
        names[size_t(kind)] = name;
        connect(button, &QRadioButton::toggled, this, &win_add_document::change_type);
    }
    // Checked after the loop because this fires change_type, which reads all three buttons and
    // fields; inside the loop the later ones would still be null.
    buttons[0]->setChecked(true);
    buttons[1]->setEnabled(w->docs.board_view == nullptr);
    grid->setColumnMinimumWidth(1, 160);
    layout->addWidget(group);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &win_add_document::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void win_add_document::change_type(bool) {
    // Switching type can call this twice, for the button going off and the one going on, so it
    // reads the buttons and ignores the argument.
    for (size_t kind = 0; kind < 3; ++kind)
        names[kind]->setVisible(buttons[kind]->isChecked());
}

void win_add_document::accept() {
    // Stops at 2 without testing that button: with the board checked, 0 is passed over and kind
    // ends at 1.
    int kind = 0;
    while (kind < 2 && !buttons[size_t(kind)]->isChecked())
        ++kind;
    // A second board is never added, whatever the buttons say.
    if (kind == 1 && w->docs.board_view)
        return;
    const QString name = names[size_t(kind)]->text();
    // A refused name leaves the dialog open with the text in place, since QDialog::accept is not
    // reached.
    if (!win_doc_manager::check_document_name(w->docs, name, nullptr, this))
        return;
    w->add_document(kind, name);
    QDialog::accept();
}
