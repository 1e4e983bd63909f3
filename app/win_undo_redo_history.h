#pragma once
// The "Undo/Redo History" dialog: the commands of one document's undo stack; choosing an entry
// moves the stack there, undoing or redoing what lies between, and the document is shown again
// with nothing selected.

#include <QDialog>
#include <QUndoView>

class myGraphicsView;

// The history list: a change of the current entry repaints the whole document view at once.
class myUndoView : public QUndoView {
    Q_OBJECT
public:
    myUndoView(QUndoStack *stack, myGraphicsView *view, QWidget *parent);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    myGraphicsView *document_view;
};

class win_undo_redo_history : public QDialog {
    Q_OBJECT
public:
    win_undo_redo_history(myGraphicsView *view, QWidget *parent);

    myUndoView *history() const { return list; }

public slots:
    void change_index(int index);
    void accept() override;

private:
    myGraphicsView *document_view;
    myUndoView *list;
};
