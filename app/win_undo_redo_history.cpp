/*
 * Shows a document's undo stack as a list and keeps the document view in step with it. The list
 * repaints the view when its current entry changes, and the dialog clears the selection whenever
 * the stack's index moves.
 */
#include "app/win_undo_redo_history.h"

#include "edit/model_operations.h"
#include "view/myGraphicsView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

myUndoView::myUndoView(QUndoStack *stack, myGraphicsView *view, QWidget *parent)
    : QUndoView(stack, parent), document_view(view) {}

void myUndoView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    // The commands in between have changed the document: show all of it again in one go.
    document_view->setUpdatesEnabled(false);
    QUndoView::currentChanged(current, previous);
    // Updates must be on again before the request below, because a widget with updates disabled
    // ignores it.
    document_view->setUpdatesEnabled(true);
    document_view->viewport()->update();
}

win_undo_redo_history::win_undo_redo_history(myGraphicsView *view, QWidget *parent)
    : QDialog(parent), document_view(view) {
    setModal(true);
    setWindowTitle(tr("Undo/Redo History"));
    auto *layout = new QVBoxLayout(this);
    list = new myUndoView(view->undo_stack(), view, this);
    layout->addWidget(list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    list->scrollToTop();
    // Listening to the stack rather than the list means that index changes from elsewhere clear
    // the selection too.
    connect(view->undo_stack(), &QUndoStack::indexChanged, this,
            &win_undo_redo_history::change_index);
    connect(ok, &QPushButton::clicked, this, &win_undo_redo_history::accept);
}

// The index is ignored, since the same cleanup applies wherever the stack now stands.
void win_undo_redo_history::change_index(int) {
    clear_selection(document_view->document());
    document_view->document()->selection_changed = true;
    document_view->viewport()->update();
}

void win_undo_redo_history::accept() {
    // The 0 is only a filler and does not rewind the stack; this call clears the selection even if
    // no entry was chosen.
    change_index(0);
    QDialog::accept();
}
