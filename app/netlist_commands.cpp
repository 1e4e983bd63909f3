/*
 * Turns the calls of the netlist update into undo commands. QUndoStack::push() takes ownership of
 * a command and runs its redo() at once, so the change is already made when a method returns.
 */
#include "app/netlist_commands.h"

#include "edit/commands_add.h"
#include "edit/commands_change.h"

#include <QUndoStack>

// The leading :: picks the command class; without it the name would mean this method.
void undo_netlist_editor::delete_clean_up(myDocument &board) {
    stack->push(new ::delete_clean_up(&board));
}

void undo_netlist_editor::delete_selection(myDocument &board) {
    stack->push(new ::delete_selection(&board));
}

void undo_netlist_editor::change_ident_and_value(myDocument &board, myComponent *component,
                                                 const QString &name, const QString &value) {
    stack->push(new change_component_ident_and_value(&board, component, name, value));
}

myComponent *undo_netlist_editor::add_footprint(myDocument &board, myDocument &buffer,
                                                myComponent *schematic_component) {
    auto *command = new ::add_footprint(&board, &buffer, schematic_component);
    // Fetched before the push, after which the stack owns the command and may delete it.
    myComponent *placed = command->footprint();
    stack->push(command);
    return placed;
}

void undo_netlist_editor::change_pad_net(myDocument &board, node_data *node, qint32 net) {
    stack->push(new change_pad_net_id(&board, node, net));
}
