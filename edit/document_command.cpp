#include "edit/document_command.h"

#include <QUndoStack>

command_macro::command_macro(QUndoStack *undo_stack, const QString &text) : stack(undo_stack) {
    stack->beginMacro(text);
}

command_macro::~command_macro() {
    stack->endMacro();
}
