#pragma once
// "Page Format and Labelling": the page size of a sheet and the four editable texts of its
// title block, changed together as one undoable step.

#include <QDialog>
#include <array>

class QLineEdit;
class QToolButton;
class QUndoStack;
class layout_size;
class myDocument;

class win_page : public QDialog {
    Q_OBJECT
public:
    // The command goes on `stack`, the sheet's undo stack.
    win_page(QWidget *parent, myDocument *sheet, QUndoStack *stack);

    layout_size *size_layout() const { return size; }
    // Organization, title, document number, revision.
    QLineEdit *label_edit(int index) const { return edits.at(size_t(index)); }

public slots:
    void accept() override;
    void unicode_input_organization_pressed();
    void unicode_input_title_pressed();
    void unicode_input_doc_num_pressed();
    void unicode_input_rev_pressed();

private:
    myDocument *doc;
    QUndoStack *undo;
    layout_size *size;
    std::array<QLineEdit *, 4> edits{};
    std::array<QToolButton *, 4> keyboard_buttons{};

    void unicode_input(int index);
};
