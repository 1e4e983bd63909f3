/*
 * Adds and removes document items by moving pointers in and out of the document's lists; the items
 * themselves are neither created nor destroyed here. Undo of an add, or redo of a delete, records
 * the place each item was taken from, and the opposite step puts it back there. Those places fit
 * only the list state that the neighbouring step left, so the commands must run in strict
 * undo-stack order. Node links are handled apart from the lists, by direct edits in add_object and
 * by snapshots in the two delete commands.
 */
#include "edit/commands_add.h"

#include "edit/edit_clipboard.h"
#include "model/geometry.h"

#include <QSet>
#include <algorithm>

// --- add_object ---

add_object::add_object(myDocument *document, myObject *new_object)
    : document_command(document), object(new_object) {}

void add_object::redo() {
    if (object->type == obj_wire) {
        for (node_data *n : {object->node1, object->node2}) {
            // The contains test keeps a wire from being listed twice, whether the caller has
            // already linked it or both of its ends are the same node.
            if (n && !n->wires.contains(object))
                n->wires.append(object);
        }
    } else if (object->has_node() && object->node1 && !object->node1->object) {
        // A node that already has a pin object keeps it. linked then stays false, and undo leaves
        // that node alone.
        object->node1->object = object;
        linked = true;
    }
    select_object(doc, object, true);
    update_geometry(object, doc);
    // position is -1 on the first run; later runs use the place that undo recorded.
    scene_put(doc, object, position);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

void add_object::undo() {
    if (object->type == obj_wire) {
        for (node_data *n : {object->node1, object->node2}) {
            if (n)
                n->wires.removeAll(object);
        }
    } else if (linked && object->node1 && object->node1->object == object) {
        // Cleared only if this command set the link and the node still points at this object, so
        // another object's link is never removed.
        object->node1->object = nullptr;
    }
    // Reset so that the next redo decides afresh whether the node is free.
    linked = false;
    position = scene_take(doc, object);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// --- add_node ---

add_node::add_node(myDocument *document, node_data *new_node)
    : document_command(document), node(new_node) {}

void add_node::redo() {
    list_put(doc->nodes, node, position);
    doc->selected_nodes.append(node);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void add_node::undo() {
    position = list_take(doc->nodes, node);
    doc->selected_nodes.removeAll(node);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// --- add_component ---

add_component::add_component(myDocument *document, myComponent *new_component)
    : document_command(document), component(new_component) {}

void add_component::redo() {
    list_put(doc->components, component, position);
    // Before the first undo object_positions is empty, so value() yields -1 for each object;
    // afterwards it yields the recorded place.
    for (int i = 0; i < component->objects.size(); ++i)
        scene_put(doc, component->objects.at(i), object_positions.value(i, -1));
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

void add_component::undo() {
    position = list_take(doc->components, component);
    // Taken in reverse so that each recorded position is valid when redo puts them back in order.
    object_positions.fill(-1, component->objects.size());
    // With two objects at places 4 and 5 of one list, taking the second first records 5 and then
    // 4, and putting them back in order restores both. Taking them forwards would record 4 twice,
    // and redo would then swap them.
    for (int i = component->objects.size() - 1; i >= 0; --i)
        object_positions[i] = scene_take(doc, component->objects.at(i));
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// --- add_footprint ---

add_footprint::add_footprint(myDocument *board, myDocument *buffer,
                             myComponent *schematic_component)
    : document_command(board) {
    // An empty buffer leaves component null; redo and undo then do nothing and footprint() returns
    // null, so callers have to test it.
    if (buffer->components.isEmpty())
        return;
    component = buffer->components.first();
    // Identity and the links in both directions are set once, at construction. Redo does not copy
    // them again, so a later change of the schematic component's name or value does not reach the
    // footprint through this command.
    component->name = schematic_component->name;
    component->value = schematic_component->value;
    component->footprintlink = schematic_component->footprintlink;
    component->counterpart = schematic_component;
    schematic_component->counterpart = component;
    component->idstamp = schematic_component->idstamp;
    footprint_nodes = buffer->nodes;
    buffer->components.clear();
    buffer->nodes.clear();
    // The loop walks its own copy of the list because take_object changes the buffer's contents on
    // the way.
    const QVector<myObject *> listed = buffer->objects();
    for (myObject *o : listed)
        buffer->take_object(o);
    // The lists are emptied above and ownership moves here. Both are needed: the board must keep
    // the items alive even while an undo has them out of its lists.
    board->adopt_owned(*buffer);
}

void add_footprint::redo() {
    if (!component)
        return;
    list_put(doc->components, component, position);
    for (int i = 0; i < component->objects.size(); ++i)
        scene_put(doc, component->objects.at(i), object_positions.value(i, -1));
    for (int i = 0; i < footprint_nodes.size(); ++i)
        list_put(doc->nodes, footprint_nodes.at(i), node_positions.value(i, -1));
}

void add_footprint::undo() {
    if (!component)
        return;
    // Runs redo backwards: nodes, then objects, then the component, each group from its end, so
    // that every recorded place is valid when redo inserts again.
    node_positions.fill(-1, footprint_nodes.size());
    for (int i = footprint_nodes.size() - 1; i >= 0; --i)
        node_positions[i] = list_take(doc->nodes, footprint_nodes.at(i));
    object_positions.fill(-1, component->objects.size());
    for (int i = component->objects.size() - 1; i >= 0; --i)
        object_positions[i] = scene_take(doc, component->objects.at(i));
    position = list_take(doc->components, component);
}

// --- delete_selection ---

delete_selection::delete_selection(myDocument *document)
    : document_command(document), objects(document->selected_objects),
      components(document->selected_components), nodes(document->selected_nodes) {}

// Everything leaves and returns in one pass over each list: a selection of ten thousand tracks
// must not search the object, node and selection lists once per track.
void delete_selection::redo() {
    // The selected objects come first, then each component's objects in turn. object_positions
    // follows this order, and undo has to build the same sequence to match places with objects.
    QList<myObject *> all = objects;
    for (myComponent *c : components) {
        c->selected = false;
        all += c->objects;
    }
    // The flags have to be cleared before the selection lists are filtered, since the filter drops
    // whatever is no longer marked selected. The hover pointer is cleared so that it does not
    // refer to an object outside the document.
    for (myObject *o : all) {
        o->selected = false;
        if (doc->hover_object == o)
            doc->hover_object = nullptr;
    }
    auto deselected = [](const auto *item) { return !item->selected; };
    doc->selected_objects.erase(
        std::remove_if(doc->selected_objects.begin(), doc->selected_objects.end(), deselected),
        doc->selected_objects.end());
    doc->selected_components.erase(std::remove_if(doc->selected_components.begin(),
                                                  doc->selected_components.end(), deselected),
                                   doc->selected_components.end());
    object_positions = doc->take_objects(all);
    component_positions = list_take_all(doc->components, components);

    node_states.clear();
    removed_nodes.clear();
    for (node_data *n : nodes) {
        // The snapshot must precede rebuild_node, which changes the links, and unused() is asked
        // only after the rebuild. A node that still has a link stays in the document.
        node_states.append(snapshot_node(n));
        rebuild_node(doc, n);
        if (n->unused())
            removed_nodes.append(n);
    }
    node_positions = list_take_all(doc->nodes, removed_nodes);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

void delete_selection::undo() {
    // Links back in the reverse order of their change, then every list as it was.
    for (int i = node_states.size() - 1; i >= 0; --i)
        restore_node(doc, node_states.at(i));
    list_put_all(doc->nodes, removed_nodes, node_positions);
    QList<myObject *> all = objects;
    for (myComponent *c : components)
        all += c->objects;
    // Only what redo took out goes back in.
    QList<myObject *> taken;
    // Packed in step with taken: an entry whose recorded place is below 0 is skipped in both
    // lists, so their indexes still match.
    QVector<int> positions;
    for (int i = 0; i < all.size(); ++i) {
        if (object_positions.value(i, -1) >= 0) {
            taken.append(all.at(i));
            positions.append(object_positions.at(i));
        }
    }
    doc->insert_objects(taken, positions);
    list_put_all(doc->components, components, component_positions);
    for (int i = components.size() - 1; i >= 0; --i)
        select_component(doc, components.at(i), true);
    for (int i = objects.size() - 1; i >= 0; --i)
        select_object(doc, objects.at(i), true);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes | flag_selection_nodes);
}

// --- delete_clean_up ---

delete_clean_up::delete_clean_up(myDocument *document) : document_command(document) {
    // The wires are chosen here, once. They must be highlighted before the command is constructed;
    // changes to the flag after that have no effect on redo or undo.
    for (myObject *o : document->objects()) {
        if (o->type == obj_wire && o->highlighted)
            wires.append(o);
    }
}

void delete_clean_up::redo() {
    for (myObject *w : wires) {
        select_object(doc, w, false);
        if (doc->hover_object == w)
            doc->hover_object = nullptr;
    }
    wire_positions = doc->take_objects(wires);
    node_states.clear();
    removed_nodes.clear();
    QSet<node_data *> removed;
    for (myObject *w : wires) {
        for (node_data *n : {w->node1, w->node2}) {
            if (!n)
                continue;
            // A node shared by several wires gets one snapshot per wire. For wires A-B and B-C the
            // list is A, B, B, C, and only the first B shows the node before any rebuild. Undo
            // walks the list backwards, so that first B is applied last and wins.
            node_states.append(snapshot_node(n));
            rebuild_node(doc, n);
            // A shared node can be found unused more than once; the set lets it into removed_nodes
            // a single time, so it is taken from and returned to the node list once.
            if (n->unused() && !removed.contains(n)) {
                removed.insert(n);
                removed_nodes.append(n);
            }
        }
    }
    node_positions = list_take_all(doc->nodes, removed_nodes);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

void delete_clean_up::undo() {
    for (int i = node_states.size() - 1; i >= 0; --i)
        restore_node(doc, node_states.at(i));
    list_put_all(doc->nodes, removed_nodes, node_positions);
    QList<myObject *> taken;
    QVector<int> positions;
    for (int i = 0; i < wires.size(); ++i) {
        if (wire_positions.value(i, -1) >= 0) {
            taken.append(wires.at(i));
            positions.append(wire_positions.at(i));
        }
    }
    doc->insert_objects(taken, positions);
    for (int i = wires.size() - 1; i >= 0; --i)
        select_object(doc, wires.at(i), true);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// --- clipboard_clear ---

clipboard_clear::clipboard_clear(edit_clipboard *clip) : clipboard(clip) {}

// The undo stack undoes the latest command first, so as the last step of Cut this runs before the
// cut items come back. A null clipboard is allowed.
void clipboard_clear::undo() {
    if (clipboard)
        clipboard->clear();
}
