/*
 * Turns and mirrors objects, components and nodes about a pivot, and flips footprints to the other
 * side of the board, as undoable commands. The rotate commands undo by reversing their direction
 * flag around a call to redo; mirroring and changing sides are their own inverse, so there undo
 * simply runs redo. The rotate and mirror commands for objects and components also select what
 * they changed and raise flags, while the node commands only move the point and refresh the
 * geometry that depends on it.
 */
#include "edit/commands_transform.h"

#include "model/geometry.h"

// --- rotate ---

rotate_obj::rotate_obj(myDocument *document, myObject *turned, int x, int y, bool clockwise)
    : document_command(document), object(turned), px(x), py(y), dir(clockwise) {}

void rotate_obj::redo() {
    rotate(object, px, py, dir, doc->kind);
    select_object(doc, object, true);
    update_geometry(object, doc);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// The flag is flipped back afterwards, so that a later redo turns the original way again.
void rotate_obj::undo() {
    dir = !dir;
    redo();
    dir = !dir;
}

rotate_comp::rotate_comp(myDocument *document, myComponent *turned, int x, int y, bool clockwise)
    : document_command(document), component(turned), px(x), py(y), dir(clockwise) {}

void rotate_comp::redo() {
    component->anchorpoint = rotate_point(component->anchorpoint, px, py, dir);
    for (myObject *o : component->objects) {
        rotate(o, px, py, dir, doc->kind);
        select_object(doc, o, true);
        update_geometry(o, doc);
    }
    select_component(doc, component, true);
    update_component_rect(component);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

void rotate_comp::undo() {
    dir = !dir;
    redo();
    dir = !dir;
}

rotate_node::rotate_node(myDocument *document, node_data *turned, int x, int y, bool clockwise)
    : document_command(document), node(turned), px(x), py(y), dir(clockwise) {}

void rotate_node::redo() {
    node->point = rotate_point(node->point, px, py, dir);
    update_node_geometry(doc, node);
}

void rotate_node::undo() {
    dir = !dir;
    redo();
    dir = !dir;
}

// --- mirror ---

mirror_obj::mirror_obj(myDocument *document, myObject *mirrored, int x, int y, bool horizontal)
    : document_command(document), object(mirrored), px(x), py(y), axis(horizontal) {}

void mirror_obj::redo() {
    mirror(object, px, py, axis, doc->kind);
    select_object(doc, object, true);
    update_geometry(object, doc);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

mirror_comp::mirror_comp(myDocument *document, myComponent *mirrored, int x, int y, bool horizontal)
    : document_command(document), component(mirrored), px(x), py(y), axis(horizontal) {}

void mirror_comp::redo() {
    component->anchorpoint = mirror_point(component->anchorpoint, px, py, axis);
    for (myObject *o : component->objects) {
        mirror(o, px, py, axis, doc->kind);
        select_object(doc, o, true);
        update_geometry(o, doc);
    }
    select_component(doc, component, true);
    update_component_rect(component);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

mirror_node::mirror_node(myDocument *document, node_data *mirrored, int x, int y, bool horizontal)
    : document_command(document), node(mirrored), px(x), py(y), axis(horizontal) {}

void mirror_node::redo() {
    node->point = mirror_point(node->point, px, py, axis);
    update_node_geometry(doc, node);
}

// --- change_footprint_side ---

quint8 change_footprint_side::other_side(quint8 layer) {
    // Each pair adds up to 15, so the result stays within 4 to 11 and a second call gives the
    // layer back: 6 becomes 9, and 9 becomes 6.
    if (layer >= 4 && layer <= 11)
        return quint8(15 - layer);
    return layer;
}

change_footprint_side::change_footprint_side(myDocument *document, myComponent *flipped)
    : document_command(document), component(flipped) {}

void change_footprint_side::redo() {
    const QList<myObject *> &objects = component->objects;
    // The anchor lies on the mirror axis and is not changed, so the next run reflects about the
    // same line.
    const QPoint anchor = component->anchorpoint;

    // All objects leave the list first and come back after the change, so that each one can
    // return to the place it held before the previous run.
    QVector<int> taken(objects.size(), -1);
    QVector<bool> listed(objects.size(), false);
    for (int i = 0; i < objects.size(); ++i) {
        // An object that the document's list does not hold is still changed below, but is not
        // inserted at the end.
        listed[i] = doc->contains_object(objects.at(i));
        if (listed.at(i))
            taken[i] = doc->take_object(objects.at(i));
    }

    // Changed while out of the list: the lists are keyed by layer.
    for (myObject *o : objects) {
        const bool pad_or_via = o->type == obj_pad || o->type == obj_via;
        // A pad or via with two different layers keeps them: for a span from 4 to 11, other_side
        // would merely swap the ends.
        if (!pad_or_via || o->layer == o->layerto) {
            o->layer = other_side(o->layer);
            o->layerto = other_side(o->layerto);
        }
        mirror(o, anchor.x(), anchor.y(), true, doc->kind);
    }
    // A node that several objects share (a pad and the tracks ending on it) is mirrored once:
    // mirroring it once per object would put it back where it was for every second object.
    const QVector<node_data *> nodes = distinct_nodes(objects);
    for (node_data *n : nodes)
        n->point = mirror_point(n->point, anchor.x(), anchor.y(), true);
    // Geometry is refreshed only after the nodes have their new points, because objects on nodes
    // take their place from them.
    for (myObject *o : objects)
        update_geometry(o, doc);
    // Tracks ending on the pads follow their nodes.
    for (node_data *n : nodes)
        update_node_geometry(doc, n);

    const bool have_saved = saved_positions.size() == objects.size();
    if (have_saved) {
        // Each position was recorded with the earlier objects already out, so they return last to
        // first. Neighbours at 2 and 3 are recorded as 2 and 2; inserting the second at 2 and then
        // the first at 2 restores their order.
        for (int i = objects.size() - 1; i >= 0; --i) {
            if (listed.at(i))
                doc->insert_object(objects.at(i), saved_positions.at(i));
        }
    } else {
        // The first run has no recorded places on the new side, so it passes -1 for each object.
        for (int i = 0; i < objects.size(); ++i) {
            if (listed.at(i))
                doc->insert_object(objects.at(i), -1);
        }
    }
    // These are the places on the side just left, which the next run returns to.
    saved_positions = taken;
    update_component_rect(component);
}
