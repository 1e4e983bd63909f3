#include "edit/model_operations.h"

#include "model/geometry.h"

#include <QSet>
#include <algorithm>

namespace {

template <typename T> void remove_last(QList<T *> &list, T *item) {
    const int i = list.lastIndexOf(item);
    if (i >= 0)
        list.removeAt(i);
}

} // namespace

void raise_flags(myDocument *document, unsigned flags) {
    if (flags & flag_ratsnest)
        document->ratsnest_dirty = true;
    if (flags & flag_selection)
        document->selection_changed = true;
    if (flags & flag_ground_planes)
        document->ground_planes_sketch = true;
    if (flags & flag_selection_nodes)
        document->selection_nodes_dirty = true;
}

void select_object(myDocument *document, myObject *object, bool on) {
    if (object->selected == on)
        return;
    object->selected = on;
    if (object->comp)
        return;
    // The flag says whether the object is listed, so selecting never searches the list (Select
    // All on a large board adds tens of thousands); what is deselected is mostly what was
    // selected last, so the search starts from the end.
    if (on)
        document->selected_objects.append(object);
    else
        remove_last(document->selected_objects, object);
}

void select_component(myDocument *document, myComponent *component, bool on) {
    if (component->selected == on)
        return;
    component->selected = on;
    if (on)
        document->selected_components.append(component);
    else
        remove_last(document->selected_components, component);
    for (myObject *o : component->objects)
        select_object(document, o, on);
}

int scene_take(myDocument *document, myObject *object) {
    if (object->selected && !object->comp)
        select_object(document, object, false);
    if (document->hover_object == object)
        document->hover_object = nullptr;
    return document->take_object(object);
}

void scene_put(myDocument *document, myObject *object, int position) {
    if (!document->contains_object(object))
        document->insert_object(object, position);
}

void rebuild_node(const myDocument *document, node_data *node) {
    // From the node's own links, at the cost of its degree: whatever left the object list or
    // no longer ends here is dropped, the rest keeps its order.
    node->wires.erase(std::remove_if(node->wires.begin(), node->wires.end(),
                                     [&](const myObject *w) {
                                         return !document->contains_object(w) ||
                                                (w->node1 != node && w->node2 != node);
                                     }),
                      node->wires.end());
    myObject *object = node->object;
    if (object && (!document->contains_object(object) || object->node1 != node))
        node->object = nullptr;
}

node_snapshot snapshot_node(node_data *node) {
    node_snapshot s;
    s.node = node;
    s.object = node->object;
    s.wires = node->wires;
    return s;
}

void restore_node(myDocument *document, const node_snapshot &snapshot) {
    snapshot.node->object = snapshot.object;
    snapshot.node->wires = snapshot.wires;
    if (snapshot.list_position >= 0 && !document->nodes.contains(snapshot.node))
        list_put(document->nodes, snapshot.node, snapshot.list_position);
}

QVector<node_data *> distinct_nodes(const QList<myObject *> &objects) {
    QVector<node_data *> result;
    QSet<node_data *> seen;
    for (const myObject *o : objects) {
        for (node_data *n : {o->node1, o->node2}) {
            if (n && !seen.contains(n)) {
                seen.insert(n);
                result.append(n);
            }
        }
    }
    return result;
}

void update_node_geometry(const myDocument *document, node_data *node) {
    for (myObject *w : node->wires)
        update_geometry(w, document);
    if (node->object) {
        update_geometry(node->object, document);
        // A footprint's pads move through their nodes, after the footprint's own command: its
        // rectangle (the selection frame) must take their new places.
        if (node->object->comp)
            update_component_rect(node->object->comp);
    }
}

void clear_selection(myDocument *document) {
    for (myObject *o : document->objects())
        o->selected = false;
    for (myComponent *c : document->components) {
        c->selected = false;
        for (myObject *o : c->objects)
            o->selected = false;
    }
    document->selected_objects.clear();
    document->selected_components.clear();
    document->selected_nodes.clear();
    document->selection_changed = true;
}
