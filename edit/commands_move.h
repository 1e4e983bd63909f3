#pragma once
// Undo commands that move things or select them again: move_obj, move_comp,
// connection_move_node, pol_move_node, pol_insert_node, pol_del_node and select_obj.

#include "edit/document_command.h"

#include <QPoint>

// Moves a free object or one object of a component by (dx, dy) and selects it.
class move_obj : public document_command {
public:
    move_obj(myDocument *document, myObject *object, int dx, int dy);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int dx, dy;
};

// Moves a component's anchor and all its objects by (dx, dy) and selects it.
class move_comp : public document_command {
public:
    move_comp(myDocument *document, myComponent *component, int dx, int dy);
    void redo() override;
    void undo() override;

private:
    myComponent *component;
    int dx, dy;
};

// Moves a node, and with it the ends of its wires and its pin object.
class connection_move_node : public document_command {
public:
    connection_move_node(myDocument *document, node_data *node, int dx, int dy);
    void redo() override;
    void undo() override;

private:
    node_data *node;
    int dx, dy;
};

// Moves one vertex of a polyline, polygon or ground plane.
class pol_move_node : public document_command {
public:
    pol_move_node(myDocument *document, myObject *object, int index, int dx, int dy);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int index, dx, dy;
};

// Inserts a vertex at an index.
class pol_insert_node : public document_command {
public:
    pol_insert_node(myDocument *document, myObject *object, int index, int x, int y);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int index;
    QPoint point;
};

// Deletes the vertex at an index; undo puts back the point that was there when the command was
// built.
class pol_del_node : public document_command {
public:
    pol_del_node(myDocument *document, myObject *object, int index);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int index;
    QPoint point;
};

// Selects an object again, whichever way the history is walked (pushed after a move).
class select_obj : public document_command {
public:
    select_obj(myDocument *document, myObject *object);
    void redo() override;
    void undo() override { redo(); }

private:
    myObject *object;
};
