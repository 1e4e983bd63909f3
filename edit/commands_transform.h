#pragma once
// Undo commands that turn and mirror: rotate_obj, rotate_comp, rotate_node, mirror_obj,
// mirror_comp, mirror_node and change_footprint_side. Rotation is a quarter turn about a pivot
// (clockwise on screen for "Rotate Right"); mirroring reflects x (horizontal) or y (vertical).
//
// Objects on nodes (wires, pins, pads, vias, ports, powers) move through their nodes: callers
// push one rotate_node or mirror_node per distinct node (distinct_nodes()), never one per
// object, because a node shared by several objects must be transformed once.

#include "edit/document_command.h"

#include <QVector>

class rotate_obj : public document_command {
public:
    rotate_obj(myDocument *document, myObject *object, int px, int py, bool clockwise);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int px, py;
    bool dir;
};

class rotate_comp : public document_command {
public:
    rotate_comp(myDocument *document, myComponent *component, int px, int py, bool clockwise);
    void redo() override;
    void undo() override;

private:
    myComponent *component;
    int px, py;
    bool dir;
};

class rotate_node : public document_command {
public:
    rotate_node(myDocument *document, node_data *node, int px, int py, bool clockwise);
    void redo() override;
    void undo() override;

private:
    node_data *node;
    int px, py;
    bool dir;
};

class mirror_obj : public document_command {
public:
    mirror_obj(myDocument *document, myObject *object, int px, int py, bool horizontal);
    void redo() override;
    void undo() override { redo(); }

private:
    myObject *object;
    int px, py;
    bool axis;
};

class mirror_comp : public document_command {
public:
    mirror_comp(myDocument *document, myComponent *component, int px, int py, bool horizontal);
    void redo() override;
    void undo() override { redo(); }

private:
    myComponent *component;
    int px, py;
    bool axis;
};

class mirror_node : public document_command {
public:
    mirror_node(myDocument *document, node_data *node, int px, int py, bool horizontal);
    void redo() override;
    void undo() override { redo(); }

private:
    node_data *node;
    int px, py;
    bool axis;
};

// Puts a footprint on the other side of the board: top layers become bottom layers and back
// (single-layer pads too; pads through several layers keep their span), and every object and
// node is mirrored about the anchor point. Running it twice restores the footprint exactly.
class change_footprint_side : public document_command {
public:
    change_footprint_side(myDocument *document, myComponent *component);
    void redo() override;
    void undo() override { redo(); }

    // The layer on the other side: 4<->11, 5<->10, 6<->9, 7<->8; other layers stay.
    static quint8 other_side(quint8 layer);

private:
    myComponent *component;
    // Where the objects sat among their layer's objects before the last run; the next run puts
    // them back there, so that the object list order survives a redo/undo cycle.
    QVector<int> saved_positions;
};
