#pragma once
// The changes that node editing makes: dragging a wire end or a vertex, inserting a node into a
// wire or a vertex into an outline, and deleting either. Each pushes its commands onto a stack
// inside the caller's macro ("Drag Node", "Insert Node", "Delete Node"), so that the tool and
// tests that run random edit sequences share one implementation.

#include "model/myDocument.h"

#include <QPoint>

class QUndoStack;

// Whether the two nodes may be joined: at most one carries a pin object and their layer spans
// overlap (each span read with its ends in order, whichever way round it was written).
bool nodes_joinable(const node_data *a, const node_data *b);

// Moves the end `node` of `wire` by `offset`. A node that carries a pin object or more than two
// wires is split first, so that only this wire's end moves; a plain bend of two wires moves with
// both. The moved node is then joined with the first other node at its new place when
// nodes_joinable allows and not both ends carried a pin before the drag.
void drag_wire_node(myDocument *document, QUndoStack *stack, myObject *wire, node_data *node,
                    QPoint offset);

// Moves vertex `index` of a polyline, polygon or ground plane.
void drag_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index,
                 QPoint offset);

// Splits `wire` at a new node at `at` (the caller makes sure no node lies there). Returns the node.
node_data *insert_wire_node(myDocument *document, QUndoStack *stack, myObject *wire, QPoint at);

// Inserts a vertex at `at` before vertex `index` (on the segment that ends at that vertex).
void insert_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index, QPoint at);

// Deletes a wire node: its wires go, and a plain bend of two wires is replaced by one wire
// between their far ends (layers and width of the first). The joining wire stays out of the
// deletion. Leaves nothing selected.
void delete_wire_node(myDocument *document, QUndoStack *stack, node_data *node);

// Whether deleting a vertex leaves a valid outline: a polygon or ground plane keeps at least three
// vertices, a polyline at least two.
bool vertex_deletable(const myObject *object);
void delete_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index);
