/*
 * Changes which wires meet at which node, as undoable steps. A link is stored twice, in the wire's
 * node1 or node2 and in the node's wires list, and the commands keep the two in step. Constructors
 * choose the nodes and wires to work on and create new ones; redo and undo relink them and move
 * them in and out of the document's lists. Positions returned by one direction are used by the
 * other, so the two must alternate.
 */
#include "edit/commands_connect.h"

#include "model/geometry.h"

// The two tests are independent, so a wire with both ends on `from` moves with both. Only the
// wire's pointers change; callers update the nodes' wires lists themselves.
static void repoint(myObject *wire, node_data *from, node_data *to) {
    if (wire->node1 == from)
        wire->node1 = to;
    if (wire->node2 == from)
        wire->node2 = to;
}

// --- split_node ---

split_node::split_node(myDocument *document, node_data *node)
    : document_command(document), old_node(node), created(document->new_detached_node()) {
    created->point = node->point;
    // The wires and the pin are chosen here from the moving flags and stored, because redo can run
    // again long after those flags have changed.
    for (myObject *w : node->wires) {
        if (!w->moving)
            wires.append(w);
    }
    move_pin = node->object && !node->object->moving;
}

void split_node::redo() {
    // Saved whole before any removal, because undo assigns this copy instead of reinserting wires
    // one by one: if b leaves a, b, c, the old node keeps a, c, and undo gives a, b, c again.
    old_wires = old_node->wires;
    for (myObject *w : wires) {
        old_node->wires.removeAll(w);
        created->wires.append(w);
        repoint(w, old_node, created);
    }
    if (move_pin) {
        created->object = old_node->object;
        old_node->object = nullptr;
        created->object->node1 = created;
    }
    list_put(doc->nodes, created, position);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void split_node::undo() {
    for (myObject *w : wires) {
        created->wires.removeAll(w);
        repoint(w, created, old_node);
    }
    old_node->wires = old_wires;
    if (move_pin) {
        old_node->object = created->object;
        created->object = nullptr;
        old_node->object->node1 = old_node;
    }
    position = list_take(doc->nodes, created);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// --- join_node ---

join_node::join_node(myDocument *document, node_data *a, node_data *b)
    : document_command(document) {
    // On this return kept and removed stay null, which redo and undo test for and joins() reports.
    if (a == b || (a->object && b->object))
        return;
    // If neither node has an object, b is kept. Two objects are ruled out above, so removed never
    // carries one and only its wires need moving.
    if (a->object) {
        kept = a;
        removed = b;
    } else {
        kept = b;
        removed = a;
    }
    for (myObject *w : removed->wires) {
        if ((w->node1 == kept && w->node2 == removed) || (w->node1 == removed && w->node2 == kept))
            connecting = w;
    }
}

void join_node::redo() {
    if (!removed)
        return;
    // The snapshots must precede the first unlinking; taken later, they would lack the connecting
    // wire.
    kept_state = snapshot_node(kept);
    removed_state = snapshot_node(removed);
    if (connecting) {
        connecting_position = scene_take(doc, connecting);
        kept->wires.removeAll(connecting);
        removed->wires.removeAll(connecting);
    }
    moved_wires = removed->wires;
    moved_by_node1.clear();
    for (myObject *w : moved_wires) {
        kept->wires.append(w);
        // Once repointed, a wire may name kept at both ends, so its pointers no longer tell which
        // end came from removed. The flag is stored at the wire's index in moved_wires.
        const bool by_node1 = w->node1 == removed;
        if (by_node1)
            w->node1 = kept;
        else
            w->node2 = kept;
        moved_by_node1.append(by_node1);
        update_geometry(w, doc);
    }
    removed_position = list_take(doc->nodes, removed);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void join_node::undo() {
    if (!removed)
        return;
    list_put(doc->nodes, removed, removed_position);
    for (int i = 0; i < moved_wires.size(); ++i) {
        myObject *w = moved_wires.at(i);
        // Back through the end that redo changed, so that a wire between the two nodes keeps
        // its direction.
        if (moved_by_node1.at(i))
            w->node1 = removed;
        else
            w->node2 = removed;
        update_geometry(w, doc);
    }
    if (connecting) {
        scene_put(doc, connecting, connecting_position);
        update_geometry(connecting, doc);
    }
    // The lists exactly as they were, the connecting wire included.
    restore_node(doc, kept_state);
    restore_node(doc, removed_state);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// --- connection_insert_node ---

connection_insert_node::connection_insert_node(myDocument *document, myObject *split_wire,
                                               node_data *new_node)
    : document_command(document), wire(split_wire), node(new_node) {
    w1 = document->new_object(obj_wire);
    w2 = document->new_object(obj_wire);
    for (myObject *w : {w1, w2}) {
        w->layer = split_wire->layer;
        w->layerto = split_wire->layerto;
        w->penwidth = split_wire->penwidth;
    }
    // The halves point at the outer nodes, but those nodes do not list them yet: redo swaps them
    // in for the split wire, so building the command leaves the outer nodes' lists unchanged.
    w1->node1 = split_wire->node1;
    w1->node2 = node;
    w2->node1 = node;
    w2->node2 = split_wire->node2;
    node->wires.append(w1);
    node->wires.append(w2);
    update_geometry(w1, document);
    update_geometry(w2, document);
}

// Puts `to` where `from` is in the list (or appends it when `from` is not there), so that the
// wire order of a node survives a split and its undo.
static void replace_in(QList<myObject *> &list, myObject *from, myObject *to) {
    const int i = list.indexOf(from);
    if (i >= 0)
        list[i] = to;
    else if (!list.contains(to))
        list.append(to);
}

void connection_insert_node::redo() {
    scene_put(doc, w1, w1_position);
    scene_put(doc, w2, w2_position);
    select_object(doc, w1, false);
    select_object(doc, w2, false);
    list_put(doc->nodes, node, node_position);
    // Taken while both halves are already in, so the position counts them; undo therefore puts the
    // wire back before taking the halves out.
    wire_position = scene_take(doc, wire);
    if (wire->node1)
        replace_in(wire->node1->wires, wire, w1);
    if (wire->node2)
        replace_in(wire->node2->wires, wire, w2);
    doc->hover_object = nullptr;
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void connection_insert_node::undo() {
    scene_put(doc, wire, wire_position);
    select_object(doc, wire, false);
    // Taken in the reverse order of redo, so that each returns to its exact place.
    w2_position = scene_take(doc, w2);
    w1_position = scene_take(doc, w1);
    node_position = list_take(doc->nodes, node);
    if (wire->node1)
        replace_in(wire->node1->wires, w1, wire);
    if (wire->node2)
        replace_in(wire->node2->wires, w2, wire);
    doc->hover_object = nullptr;
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// --- disconnect_pin ---

disconnect_pin::disconnect_pin(myDocument *document, myObject *pin_object)
    : document_command(document), pin(pin_object), created(document->new_detached_node()) {
    if (pin->node1) {
        created->point = pin->node1->point;
        wires = pin->node1->wires;
        created->wires = wires;
    }
}

void disconnect_pin::redo() {
    node_data *pin_node = pin->node1;
    list_put(doc->nodes, created, position);
    for (myObject *w : wires) {
        repoint(w, pin_node, created);
        if (pin_node)
            pin_node->wires.removeAll(w);
    }
}

void disconnect_pin::undo() {
    node_data *pin_node = pin->node1;
    position = list_take(doc->nodes, created);
    // Redo took every wire off the pin's node, so appending them in stored order rebuilds its list
    // as it was.
    for (myObject *w : wires) {
        repoint(w, created, pin_node);
        if (pin_node)
            pin_node->wires.append(w);
    }
}
