/*
 * Edits a sheet's page size and four title block texts in widgets filled from the document.
 * Nothing is written to the document directly: accept() compares the entries with it and pushes
 * one command for all differences together. The index 0 to 3 ties together the captions, line
 * edits, buttons, slots and the texts given to the command.
 */
#include "dialogs/win_page.h"

#include "dialogs/layout_size.h"
#include "dialogs/output_dialog_parts.h"
#include "edit/commands_change.h"
#include "model/myDocument.h"
#include "model/page_format.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>

namespace {

// Maps a row of the dialog to its place in the document's labelling; the order must match the
// captions and handlers in the constructor.
const labelling_field title_fields[4] = {lab_organization, lab_title, lab_docnum, lab_rev};

// The format of a sheet: the first whose sides equal the page's in either order.
int format_of(const myDocument &sheet) {
    // The swapped try lets a sheet turned on its side find its format; a negative result means
    // neither order matched.
    const int direct = page_format_from_size(sheet.pagewidth, sheet.pageheight);
    return direct >= 0 ? direct : page_format_from_size(sheet.pageheight, sheet.pagewidth);
}

} // namespace

win_page::win_page(QWidget *parent, myDocument *sheet, QUndoStack *stack)
    : QDialog(parent), doc(sheet), undo(stack) {
    setWindowTitle(tr("Page Format and Labelling"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);

    size = new layout_size(format_of(*sheet), sheet->pagewidth, sheet->pageheight, true);
    grid->addLayout(size, 0, 0);

    auto *labelling = new QGroupBox(tr("Labelling"));
    auto *rows = new QGridLayout(labelling);
    const QString captions[4] = {tr("Organization"), tr("Title"), tr("Document Number"),
                                 tr("Revision")};
    // One slot per row, in row order, so that the loop can connect each button to the field beside
    // it.
    void (win_page::*handlers[4])() = {
        &win_page::unicode_input_organization_pressed, &win_page::unicode_input_title_pressed,
        &win_page::unicode_input_doc_num_pressed, &win_page::unicode_input_rev_pressed};
    for (int i = 0; i < 4; ++i) {
        auto *caption = new QLabel(captions[i]);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edits[size_t(i)] = new QLineEdit(sheet->labelling[size_t(title_fields[i])].text);
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        button->setIcon(QIcon(QStringLiteral(":/Resources/keyboard.png")));
        button->setToolTip(tr("Insert Character"));
        connect(button, &QToolButton::clicked, this, handlers[i]);
        keyboard_buttons[size_t(i)] = button;
        rows->addWidget(caption, i, 0);
        rows->addWidget(edits[size_t(i)], i, 1);
        rows->addWidget(button, i, 2);
    }
    // The fields fill rows 0 to 3; the empty row 4 takes the spare height and keeps them together
    // at the top.
    rows->setRowStretch(4, 1);
    grid->addWidget(labelling, 0, 1);

    QHBoxLayout *buttons = output_dialog_parts::ok_cancel_row(this);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void win_page::accept() {
    // A length that was refused is reported, never clamped silently into the page.
    if (!size->check(this))
        return;
    // Read only after the check has passed, since a refused entry keeps the dialog open.
    const qint32 w = size->page_width(), h = size->page_height();
    std::array<QString, 4> texts;
    bool changed = w != doc->pagewidth || h != doc->pageheight;
    for (int i = 0; i < 4; ++i) {
        texts[size_t(i)] = edits[size_t(i)]->text();
        changed = changed || texts[size_t(i)] != doc->labelling[size_t(title_fields[i])].text;
    }
    // Pushing runs the command at once and gives it to the stack, so the document is already
    // changed when the dialog closes. Ok without a difference adds no undo step.
    if (changed && undo)
        undo->push(new change_page_and_labelling(doc, w, h, texts));
    QDialog::accept();
}

void win_page::unicode_input(int index) {
    // The character table belongs to the object properties dialogs; until it is there the
    // field simply takes the focus, so that characters can be typed or pasted.
    edits[size_t(index)]->setFocus();
}

// The four slots take no argument, so each passes on the fixed index of its row.
void win_page::unicode_input_organization_pressed() {
    unicode_input(0);
}

void win_page::unicode_input_title_pressed() {
    unicode_input(1);
}

void win_page::unicode_input_doc_num_pressed() {
    unicode_input(2);
}

void win_page::unicode_input_rev_pressed() {
    unicode_input(3);
}
