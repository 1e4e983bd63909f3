#pragma once
// Update Netlist in the editor: every change the update makes is pushed on the board's undo
// stack as the undo command of the same name, so that the whole update undoes as one step.

#include "check/netlist_update.h"

class QUndoStack;

class undo_netlist_editor : public netlist_editor {
public:
    explicit undo_netlist_editor(QUndoStack *stack) : stack(stack) {}
    void delete_clean_up(myDocument &board) override;
    void delete_selection(myDocument &board) override;
    void change_ident_and_value(myDocument &board, myComponent *component, const QString &name,
                                const QString &value) override;
    myComponent *add_footprint(myDocument &board, myDocument &buffer,
                               myComponent *schematic_component) override;
    void change_pad_net(myDocument &board, node_data *node, qint32 net) override;

private:
    QUndoStack *stack;
};
