#pragma once
// The small model operations that the undo commands share: selecting objects and components,
// taking objects out of the layer-ordered list and putting them back at the same place,
// bringing a node's links in line with the object list, and snapshots of a node's links so that an
// undo restores them exactly. Every command of edit/ changes the model only through these and
// through the transforms of model/geometry.h.

#include "model/myDocument.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVector>
#include <algorithm>

// The repaint flags a command raises (ratsnest, selection, ground planes, selected nodes).
enum view_flag : unsigned {
    flag_ratsnest = 1u,
    flag_selection = 2u,
    flag_ground_planes = 4u,
    flag_selection_nodes = 8u,
};
void raise_flags(myDocument *document, unsigned flags);

// Sets or clears an object's selected flag. A free object also joins or leaves the document's
// selected-object list; an object of a component changes only its flag.
void select_object(myDocument *document, myObject *object, bool on);
// Sets or clears a component's selected flag, keeps the selected-component list in step and
// selects or deselects each of its objects the same way.
void select_component(myDocument *document, myComponent *component, bool on);

// Removes an object from the object list (and from the selection, so that no later command can
// act on an object that is not in the document) and returns its position, -1 when not listed.
int scene_take(myDocument *document, myObject *object);
// Puts an object back at a position scene_take gave, or after its layer's objects for -1.
void scene_put(myDocument *document, myObject *object, int position = -1);

// Removes an item from a list and gives its position, -1 when it was not there.
template <typename T> int list_take(QList<T *> &list, T *item) {
    // From the end: what an undo takes out again is mostly what was appended last.
    const int i = list.lastIndexOf(item);
    if (i >= 0)
        list.removeAt(i);
    return i;
}
// Inserts at a position list_take gave; -1 or a position past the end appends.
template <typename T> void list_put(QList<T *> &list, T *item, int position) {
    if (position < 0 || position > list.size())
        list.append(item);
    else
        list.insert(position, item);
}

// Takes many items out of a list in one pass and gives the position each had before any was
// taken (-1 for one that was not there, or that was listed twice in `items`).
template <typename T> QVector<int> list_take_all(QList<T *> &list, const QList<T *> &items) {
    QHash<const T *, int> leaving;
    for (int i = 0; i < items.size(); ++i) {
        if (!leaving.contains(items.at(i)))
            leaving.insert(items.at(i), i);
    }
    QVector<int> positions(items.size(), -1);
    QList<T *> kept;
    kept.reserve(list.size());
    for (int k = 0; k < list.size(); ++k) {
        const auto found = leaving.find(list.at(k));
        if (found == leaving.end() || found.value() < 0) {
            kept.append(list.at(k));
        } else {
            positions[found.value()] = k;
            found.value() = -1; // a second entry in the list stays
        }
    }
    list = kept;
    return positions;
}
// Puts items taken by list_take_all back at their positions in one pass; -1 appends.
template <typename T>
void list_put_all(QList<T *> &list, const QList<T *> &items, const QVector<int> &positions) {
    QVector<QPair<int, T *>> back;
    QList<T *> appended;
    for (int i = 0; i < items.size(); ++i) {
        if (positions.value(i, -1) >= 0)
            back.append(qMakePair(positions.at(i), items.at(i)));
        else
            appended.append(items.at(i));
    }
    if (!back.isEmpty()) {
        std::sort(back.begin(), back.end(), [](const QPair<int, T *> &a, const QPair<int, T *> &b) {
            return a.first < b.first;
        });
        QList<T *> merged;
        merged.reserve(list.size() + back.size());
        int from = 0;
        for (const auto &b : back) {
            while (merged.size() < b.first && from < list.size())
                merged.append(list.at(from++));
            merged.append(b.second);
        }
        while (from < list.size())
            merged.append(list.at(from++));
        list = merged;
    }
    list += appended;
}

// Brings the node's links in line with the object list: wires and the pin, pad, via, port or
// power that are no longer listed (or no longer end at the node) are dropped from it. Works
// from the node's own links, so it costs the node's degree, not the document's size.
void rebuild_node(const myDocument *document, node_data *node);

// A node's links and place in the node list as they were before a command changed them.
struct node_snapshot {
    node_data *node = nullptr;
    myObject *object = nullptr;
    QList<myObject *> wires;
    int list_position = -1; // where it left the node list, -1 while it stayed
};
node_snapshot snapshot_node(node_data *node);
// Puts the links back and, when the command took the node out of the node list, the node too.
void restore_node(myDocument *document, const node_snapshot &snapshot);

// The distinct nodes of objects (node1 and node2, in first-seen order): a node that several
// objects share is listed once, so that a transform moves it once.
QVector<node_data *> distinct_nodes(const QList<myObject *> &objects);

// Refreshes the cached geometry of a node's wires and then of its pin object, with the
// rectangle of the component that owns the pin.
void update_node_geometry(const myDocument *document, node_data *node);

// Clears the document's selection before an undo or redo: every object and component loses its
// selected flag and the three selection lists are emptied.
void clear_selection(myDocument *document);
