/*
 * Lends a set of special characters to one line edit at a time. set_lineedit passes the field to
 * the CharacterWidget, saves its palette and colours it yellow, while the radio buttons swap the
 * string of characters on offer. Closing, retargeting and destruction all go through
 * restore_target, which gives the field its own palette back and clears the target.
 */
#include "dialogs/win_unicode_input.h"

#include "dialogs/CharacterWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

win_unicode_input::win_unicode_input(QWidget *parent, Qt::WindowFlags flags, const QPoint &position)
    : QDialog(parent, flags) {
    setWindowTitle(tr("Insert Character"));
    auto *row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetFixedSize);

    auto *choice = new QGroupBox(tr("Group"));
    auto *choice_layout = new QVBoxLayout(choice);
    electronic = new QRadioButton(tr("Electronic"));
    others = new QRadioButton(tr("Others"));
    choice_layout->addWidget(electronic);
    choice_layout->addWidget(others);
    choice_layout->addStretch();
    row->addWidget(choice);

    auto *list = new QGroupBox(tr("List"));
    auto *list_layout = new QVBoxLayout(list);
    auto *scroll = new QScrollArea;
    characters = new CharacterWidget;
    scroll->setWidget(characters);
    list_layout->addWidget(scroll);
    row->addWidget(list);

    electronic->setChecked(true);
    // setChecked does not emit clicked, so the first set is loaded by hand; it also has to be
    // there before sizeHint is read.
    set_electronic();
    scroll->setMinimumWidth(characters->sizeHint().width() + 4);
    connect(electronic, &QRadioButton::clicked, this, &win_unicode_input::set_electronic);
    connect(others, &QRadioButton::clicked, this, &win_unicode_input::set_accented);
    move(position);
}

win_unicode_input::~win_unicode_input() {
    restore_target();
}

void win_unicode_input::set_lineedit(QLineEdit *line_edit) {
    // Must come before the palette is saved: if the same field is passed twice, the yellow palette
    // would otherwise be kept as its own.
    restore_target();
    target = line_edit;
    characters->set_target(line_edit);
    if (!line_edit)
        return;
    target_palette = line_edit->palette();
    QPalette yellow = target_palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        yellow.setColor(group, QPalette::Base, QColor(255, 255, 0));
    line_edit->setPalette(yellow);
    // The field keeps its focus so that its cursor shows where the characters go.
    line_edit->setFocus();
}

void win_unicode_input::set_electronic() {
    characters->set_characters(QStringLiteral(u"\u03a9\u03bc"));
}

void win_unicode_input::set_accented() {
    characters->set_characters(QStringLiteral(u"\u00a9\u00ae\u00b2\u00b3"));
}

void win_unicode_input::done(int result) {
    restore_target();
    QDialog::done(result);
}

void win_unicode_input::restore_target() {
    // The QPointer turns null once the line edit is destroyed, so a field that died first is left
    // alone.
    if (!target)
        return;
    target->setPalette(target_palette);
    target = nullptr;
    characters->set_target(nullptr);
}
