#pragma once
// The base of the design editor's undo commands: a QUndoCommand that remembers the document it
// changes. Commands hold plain pointers to the objects, nodes and components they touch; the
// document owns all of them, so a command never frees anything. Commands never merge.
//
// A command's undo() assumes the model is exactly as its redo() left it, which the stack
// guarantees; where a command takes items out of a list it remembers their positions so that
// undo puts them back in the same order and a saved file comes out byte for byte the same.

#include "edit/model_operations.h"

#include <QUndoCommand>

class document_command : public QUndoCommand {
public:
    myDocument *document() const { return doc; }

protected:
    explicit document_command(myDocument *document) : doc(document) {}
    myDocument *doc;
};

// Opens an undo macro on construction and closes it on destruction, so that every command
// pushed by one user operation undoes as one step named after the operation.
class QUndoStack;
class command_macro {
public:
    command_macro(QUndoStack *stack, const QString &text);
    ~command_macro();
    command_macro(const command_macro &) = delete;
    command_macro &operator=(const command_macro &) = delete;

private:
    QUndoStack *stack;
};

// Closes the macro that is open on the stack and undoes it, then drops it from the stack, so
// that an abandoned operation leaves neither a change, nor an undo step, nor a redo step. The
// redo steps that opening the macro dropped do not come back.
void roll_back_macro(QUndoStack *stack);
