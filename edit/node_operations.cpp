/*
 * Turns node and vertex edits on wires and outlines into undo commands. QUndoStack runs a command
 * as soon as it is pushed, so each step here works on the document as the previous push left it.
 * Dragging a wire end goes through split, move and join in that order, with the wires' moving
 * flags telling the split what goes along. Deleting a wire node works through the document's
 * selection, so it replaces whatever was selected before.
 */
#include "edit/node_operations.h"

#include "edit/commands_add.h"
#include "edit/commands_connect.h"
#include "edit/commands_move.h"
#include "edit/selection_operations.h"
#include "model/myObject.h"

#include <QUndoStack>

namespace {

// The pin object's layers, or those of the first wire; ends in order.
QPair<int, int> layer_span(const node_data *n) {
    int a = 0, b = 0;
    if (const myObject *o = n->object) {
        if (o->type == obj_pad || o->type == obj_via) {
            a = o->layer;
            b = o->layerto;
        } else {
            // Any object other than a pad or via counts as layer 2 alone. A node with neither
            // object nor wires keeps the span 0 to 0.
            a = b = 2;
        }
    } else if (!n->wires.isEmpty()) {
        a = n->wires.first()->layer;
        b = n->wires.first()->layerto;
    }
    return qMakePair(qMin(a, b), qMax(a, b));
}

// The wire must end at n: for a wire that does not, this returns node1.
node_data *far_end(const myObject *wire, const node_data *n) {
    return wire->node1 == n ? wire->node2 : wire->node1;
}

} // namespace

bool nodes_joinable(const node_data *a, const node_data *b) {
    if (a == b || (a->object && b->object))
        return false;
    const QPair<int, int> s = layer_span(a), t = layer_span(b);
    // Spans that share a single layer overlap: 0 to 2 and 2 to 4 pass, while 0 to 1 and 2 to 4
    // fail because 2 <= 1 is false.
    return s.first <= t.second && t.first <= s.second;
}

void drag_wire_node(myDocument *document, QUndoStack *stack, myObject *wire, node_data *node,
                    QPoint offset) {
    const bool bend = !node->object && node->wires.size() == 2;
    // split_node keeps at the old place what is not marked moving.
    for (myObject *w : node->wires)
        w->moving = bend || w == wire;
    if (node->object)
        node->object->moving = false;
    node_data *moved = node;
    // A wire end pulled off a pin still counts as a pin's end: it does not join another pin.
    const bool from_pin = node->object != nullptr;
    // from_pin has to be read before this push, since the split leaves the pin object behind. A
    // free end with one wire needs no split and moves as it is.
    if (!bend && (node->object || node->wires.size() > 2))
        stack->push(new split_node(document, node));
    for (myObject *w : moved->wires)
        w->moving = false;
    stack->push(new connection_move_node(document, moved, offset.x(), offset.y()));
    // Only the first node found at the new place is considered, even when it cannot be joined.
    // Leaving the loop after a join also matters because the join can change the list being
    // walked.
    for (node_data *other : document->nodes) {
        if (other != moved && other->point == moved->point) {
            if (nodes_joinable(moved, other) && !(from_pin && other->object))
                stack->push(new join_node(document, moved, other));
            break;
        }
    }
}

void drag_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index,
                 QPoint offset) {
    stack->push(new pol_move_node(document, object, index, offset.x(), offset.y()));
}

node_data *insert_wire_node(myDocument *document, QUndoStack *stack, myObject *wire, QPoint at) {
    node_data *n = document->new_detached_node();
    // The position must be set before the push, which runs the command at once.
    n->point = at;
    // connection_insert_node lists the node itself: an add_node before it would list it twice.
    stack->push(new connection_insert_node(document, wire, n));
    return n;
}

void insert_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index,
                   QPoint at) {
    stack->push(new pol_insert_node(document, object, index, at.x(), at.y()));
}

void delete_wire_node(myDocument *document, QUndoStack *stack, node_data *node) {
    // delete_selection takes whatever is selected, so earlier selections have to go before the
    // wires are marked.
    clear_selection(document);
    if (!node->object && node->wires.size() == 2) {
        const myObject *first = node->wires.at(0);
        node_data *a = far_end(first, node);
        node_data *b = far_end(node->wires.at(1), node);
        // Two wires that come back to one node leave nothing to join.
        if (a && b && a != b) {
            myObject *joining = document->new_object(obj_wire);
            joining->layer = first->layer;
            joining->layerto = first->layerto;
            joining->penwidth = first->penwidth;
            joining->node1 = a;
            joining->node2 = b;
            stack->push(new add_object(document, joining));
            // Adding selects the new wire; it must not go with the deleted ones.
            select_object(document, joining, false);
        }
    }
    const QList<myObject *> wires = node->wires;
    for (myObject *w : wires)
        select_object(document, w, true);
    rebuild_selected_nodes(document);
    stack->push(new delete_selection(document));
    clear_selection(document);
}

bool vertex_deletable(const myObject *object) {
    if (!object)
        return false;
    // The count is taken before the deletion: a polyline of 3 points may lose one and keep 2.
    if (object->type == obj_polyline)
        return object->points.size() >= 3;
    if (object->type == obj_polygon || object->type == obj_groundplane)
        return object->points.size() >= 4;
    return false;
}

void delete_vertex(myDocument *document, QUndoStack *stack, myObject *object, int index) {
    // A bad index or an outline that is too short pushes nothing, so the undo stack stays as it
    // was.
    if (vertex_deletable(object) && index >= 0 && index < object->points.size())
        stack->push(new pol_del_node(document, object, index));
}
