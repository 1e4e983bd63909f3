#pragma once
// Undo commands that change which wires meet at which node: split_node, join_node,
// connection_insert_node and disconnect_pin. Nodes and wires that a constructor creates belong
// to the document at once; the commands only link and unlink them.

#include "edit/document_command.h"

#include <QVector>

// A drag pulls wires away from a junction: the wires that stay behind (and the pin object, when
// it stays) move to a new node at the old position.
class split_node : public document_command {
public:
    split_node(myDocument *document, node_data *old_node);
    void redo() override;
    void undo() override;

    node_data *new_node() const { return created; }

private:
    node_data *old_node;
    node_data *created;
    QList<myObject *> wires;
    bool move_pin = false;
    QList<myObject *> old_wires; // the old node's wire list before redo, restored by undo
    int position = -1;
};

// Joins two coincident nodes: the node with a pin object stays (else the second one given), the
// other one's wires move to it and a wire between the two is removed. Two nodes that both carry
// a pin object are not joined (a node holds one pin object): the command then does nothing.
class join_node : public document_command {
public:
    join_node(myDocument *document, node_data *a, node_data *b);
    void redo() override;
    void undo() override;

    node_data *kept_node() const { return kept; }
    bool joins() const { return removed != nullptr; }

private:
    node_data *kept = nullptr;
    node_data *removed = nullptr;
    myObject *connecting = nullptr;
    QList<myObject *> moved_wires; // the removed node's wires, in list order
    QVector<bool> moved_by_node1;  // which end of each was repointed
    node_snapshot kept_state, removed_state;
    int connecting_position = -1;
    int removed_position = -1;
};

// Splits a wire at a new node into two wires with the same layers and width.
class connection_insert_node : public document_command {
public:
    connection_insert_node(myDocument *document, myObject *wire, node_data *node);
    void redo() override;
    void undo() override;

    myObject *first_wire() const { return w1; }
    myObject *second_wire() const { return w2; }

private:
    myObject *wire;
    node_data *node;
    myObject *w1, *w2;
    int wire_position = -1, w1_position = -1, w2_position = -1, node_position = -1;
};

// Lets a schematic pin leave its wires behind: the wires move to a new node at the pin's place.
class disconnect_pin : public document_command {
public:
    disconnect_pin(myDocument *document, myObject *pin);
    void redo() override;
    void undo() override;

    node_data *new_node() const { return created; }

private:
    myObject *pin;
    node_data *created;
    QList<myObject *> wires;
    int position = -1;
};
