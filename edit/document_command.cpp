#include "edit/document_command.h"

#include <QUndoStack>

command_macro::command_macro(QUndoStack *undo_stack, const QString &text) : stack(undo_stack) {
    stack->beginMacro(text);
}

command_macro::~command_macro() {
    stack->endMacro();
}

void roll_back_macro(QUndoStack *stack) {
    stack->endMacro();
    stack->undo();
    // An obsolete command is deleted by the stack instead of being run again.
    const_cast<QUndoCommand *>(stack->command(stack->index()))->setObsolete(true);
    stack->redo();
    // The stack says nothing when it drops a command: tell the Redo action that no redo step
    // is left.
    emit stack->canRedoChanged(stack->canRedo());
    emit stack->redoTextChanged(stack->redoText());
}
