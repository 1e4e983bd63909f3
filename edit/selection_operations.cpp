/*
 * Builds and extends the selection, and pushes the commands that cut it loose, turn or mirror it
 * and join it to what it lands on. The selected objects and components are the source; the
 * selected-node list is derived from them by rebuild_selected_nodes. rotate_selection and
 * mirror_selection read that list without rebuilding it, so it must be current when they are
 * called. The functions that disconnect, rip up or join rebuild it themselves, because their
 * commands can change which nodes the selection ends at.
 */
#include "edit/selection_operations.h"

#include "edit/commands_add.h"
#include "edit/commands_connect.h"
#include "edit/commands_transform.h"
#include "edit/model_operations.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myObject.h"

#include <QHash>
#include <QSet>
#include <QUndoStack>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Null gives false, so a node's object can be passed unchecked. Pads and vias are not pin kinds
// here.
bool is_pin_kind(const myObject *o) {
    return o && (o->type == obj_pin || o->type == obj_port || o->type == obj_power);
}

// The layer span of a node, normalised so that spans compare whichever way they were written.
QPair<int, int> node_span(const node_data *n) {
    // A pad written with layer 5 and layerto 1 gives the span 1 to 5. A node without an object
    // takes the single layer of its first wire.
    int a = 0, b = 0;
    if (n->object && (n->object->type == obj_pad || n->object->type == obj_via)) {
        a = n->object->layer;
        b = n->object->layerto;
    } else if (n->object) {
        a = b = 2;
    } else if (!n->wires.isEmpty()) {
        a = b = n->wires.first()->layer;
    }
    return qMakePair(qMin(a, b), qMax(a, b));
}

// Both comparisons must hold: 1 to 3 and 3 to 5 meet at layer 3, but 1 to 2 and 3 to 5 fail since
// 3 <= 2 is false.
bool spans_overlap(QPair<int, int> s, QPair<int, int> t) {
    return s.first <= t.second && t.first <= s.second;
}

// Marks the run of wires that starts with w and ends at a pin object, a branch or a free end.
void mark_run(myObject *w) {
    // The highlight doubles as the visited mark. Setting it on w before walking out from both ends
    // makes a closed ring stop when the walk comes round again.
    w->highlighted = true;
    for (node_data *start : {w->node1, w->node2}) {
        myObject *wire = w;
        node_data *n = start;
        // A node is passed only when it has no object and exactly two wires, so there is one way
        // on. With three wires the run ends there and the other branches stay unmarked.
        while (n && !n->object && n->wires.size() == 2) {
            myObject *next = n->wires.at(0) == wire ? n->wires.at(1) : n->wires.at(0);
            if (next->highlighted)
                break;
            next->highlighted = true;
            n = next->node1 == n ? next->node2 : next->node1;
            wire = next;
        }
    }
}

} // namespace

void rebuild_selected_nodes(myDocument *document) {
    // Every end of the selection in the order met, then the first meeting of each node kept.
    // On a large board Select All reaches hundreds of thousands of nodes: a sort of plain
    // pointers costs far less than a hash set that allocates an entry for each.
    std::vector<node_data *> met;
    auto take = [&](const myObject *o) {
        for (node_data *n : {o->node1, o->node2}) {
            if (n)
                met.push_back(n);
        }
    };
    // An object has at most two ends, so this bound lets the vector fill without reallocating.
    size_t expected = 2 * size_t(document->selected_objects.size());
    for (const myComponent *c : document->selected_components)
        expected += 2 * size_t(c->objects.size());
    met.reserve(expected);
    for (const myObject *o : document->selected_objects)
        take(o);
    for (const myComponent *c : document->selected_components) {
        for (const myObject *o : c->objects)
            take(o);
    }
    std::vector<std::pair<node_data *, size_t>> order(met.size());
    for (size_t i = 0; i < met.size(); ++i)
        order[i] = {met[i], i};
    // Pairs sort by pointer, then by index, so each node's earliest meeting leads its group. For
    // A, B, A with A at the lower address the order is (A,0), (A,2), (B,1); indices 0 and 1 are
    // marked and the result is A, B.
    std::sort(order.begin(), order.end());
    std::vector<char> first(met.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || order[i].first != order[i - 1].first)
            first[order[i].second] = 1;
    }
    QList<node_data *> &nodes = document->selected_nodes;
    nodes.clear();
    nodes.reserve(int(order.size()));
    for (size_t i = 0; i < met.size(); ++i) {
        if (first[i])
            nodes.append(met[i]);
    }
    document->selection_nodes_dirty = false;
}

void select_all(myDocument *document) {
    for (myObject *o : document->objects()) {
        // Objects of a component are skipped because they are selected through their component
        // below.
        if (!o->comp && !o->selected && on_visible_layer(o, document))
            select_object(document, o, true);
    }
    for (myComponent *c : document->components) {
        if (c->selected)
            continue;
        // One object on a visible layer is enough to select the component, and select_component
        // then also selects its objects on hidden layers.
        for (const myObject *o : c->objects) {
            if (on_visible_layer(o, document)) {
                select_component(document, c, true);
                break;
            }
        }
    }
    document->selection_changed = true;
    rebuild_selected_nodes(document);
}

// A component counts as one however many objects it has, since those never enter selected_objects:
// two free wires and a component of 14 pins give 3.
int selection_count(const myDocument *document) {
    return document->selected_objects.size() + document->selected_components.size();
}

void disconnect_moving_pins(myDocument *document, QUndoStack *stack) {
    rebuild_selected_nodes(document);
    // Works on a copy, as the commands pushed in the loop may change the document's list.
    const QList<node_data *> nodes = document->selected_nodes;
    for (node_data *n : nodes) {
        myObject *pin = n->object;
        if (!is_pin_kind(pin))
            continue;
        for (const myObject *w : n->wires) {
            // Differing flags mean that one side would move and the other stay. It works both
            // ways: a selected wire on an unselected pin is disconnected too. One command per pin
            // suffices, hence the break.
            if (w->selected != pin->selected) {
                stack->push(new disconnect_pin(document, pin));
                break;
            }
        }
    }
    rebuild_selected_nodes(document);
}

// In a document that is neither schematic nor board nothing is pushed, and the selected-node list
// is not rebuilt either.
void cut_selection_loose(myDocument *document, QUndoStack *stack) {
    if (document->schematic())
        disconnect_moving_pins(document, stack);
    else if (document->board())
        rip_up_at_moving_pads(document, stack);
}

void rip_up_at_moving_pads(myDocument *document, QUndoStack *stack) {
    // Highlights left from earlier would make the loop below skip wires and stop mark_run too
    // soon, so all are cleared first.
    for (myObject *o : document->objects())
        o->highlighted = false;
    for (node_data *n : document->nodes)
        n->mark = 0;
    QList<myObject *> pads;
    for (myObject *o : document->selected_objects) {
        if (o->type == obj_pad)
            pads.append(o);
    }
    for (myComponent *c : document->selected_components) {
        for (myObject *o : c->objects) {
            if (o->type == obj_pad)
                pads.append(o);
        }
    }
    bool any = false;
    for (myObject *pad : pads) {
        if (!pad->node1)
            continue;
        for (myObject *w : pad->node1->wires) {
            // A selected wire starts no run. A highlighted one already belongs to a run marked
            // from another pad or wire.
            if (!w->selected && !w->highlighted) {
                mark_run(w);
                any = true;
            }
        }
    }
    // With no run marked, no command is pushed and the undo stack gains no idle step.
    if (any)
        stack->push(new delete_clean_up(document));
    rebuild_selected_nodes(document);
}

void join_coincident_nodes(myDocument *document, QUndoStack *stack) {
    rebuild_selected_nodes(document);
    const QList<node_data *> selected = document->selected_nodes;
    // The nodes at each position in node-list order, so that each selected node meets only the
    // nodes at its own position (a rotated Select All must not walk the node list per node).
    // Joins take nodes out of the list but move none and change no order.
    auto key = [](QPoint p) { return (quint64(quint32(p.x())) << 32) | quint32(p.y()); };
    // The quint32 casts in the key keep a negative y inside the low half: y = -1 fills only the
    // low 32 bits instead of overwriting x by sign extension.
    QHash<quint64, QVector<node_data *>> at;
    // The position lists are not updated after a join, so this set tells which of their nodes are
    // still in the document.
    QSet<node_data *> listed;
    for (node_data *m : document->nodes) {
        at[key(m->point)].append(m);
        listed.insert(m);
    }
    for (node_data *n : selected) {
        if (!listed.contains(n))
            continue; // an earlier join removed it
        for (node_data *m : at.value(key(n->point))) {
            if (m == n || !listed.contains(m) || m->point != n->point || (n->object && m->object))
                continue;
            if (!spans_overlap(node_span(n), node_span(m)))
                continue;
            // The join is asked for its outcome before the push, because the stack then owns the
            // command and may delete it. The node not kept leaves the set, so later rounds skip
            // it. The break limits each selected node to one join per call.
            auto *join = new join_node(document, n, m);
            if (join->joins())
                listed.remove(join->kept_node() == n ? m : n);
            stack->push(join);
            break;
        }
    }
    rebuild_selected_nodes(document);
}

// An empty selection gives a null rectangle; uniting with a null rectangle leaves the other
// unchanged, so the first item needs no special case.
QRect selection_rect(const myDocument *document) {
    QRect r;
    for (const myObject *o : document->selected_objects)
        r |= o->bounding_rect;
    for (const myComponent *c : document->selected_components)
        r |= c->bounding_rect;
    return r;
}

void rotate_selection(myDocument *document, QUndoStack *stack, QPoint pivot, bool clockwise) {
    // Each node is listed once, so one shared by two selected wires turns once, not once per wire.
    // The lists are copied because each push runs its command while the loop is going on.
    const QList<node_data *> nodes = document->selected_nodes;
    for (node_data *n : nodes)
        stack->push(new rotate_node(document, n, pivot.x(), pivot.y(), clockwise));
    const QList<myObject *> objects = document->selected_objects;
    for (myObject *o : objects)
        stack->push(new rotate_obj(document, o, pivot.x(), pivot.y(), clockwise));
    const QList<myComponent *> components = document->selected_components;
    for (myComponent *c : components)
        stack->push(new rotate_comp(document, c, pivot.x(), pivot.y(), clockwise));
}

void mirror_selection(myDocument *document, QUndoStack *stack, QPoint pivot, bool horizontal) {
    // A node mirrored twice would be back where it began, so this too relies on the node list
    // holding each node once.
    const QList<node_data *> nodes = document->selected_nodes;
    for (node_data *n : nodes)
        stack->push(new mirror_node(document, n, pivot.x(), pivot.y(), horizontal));
    const QList<myObject *> objects = document->selected_objects;
    for (myObject *o : objects)
        stack->push(new mirror_obj(document, o, pivot.x(), pivot.y(), horizontal));
    const QList<myComponent *> components = document->selected_components;
    for (myComponent *c : components)
        stack->push(new mirror_comp(document, c, pivot.x(), pivot.y(), horizontal));
}

void select_track(myDocument *document, bool connected) {
    if (document->selected_objects.size() != 1 || !document->selected_components.isEmpty() ||
        document->selected_objects.first()->type != obj_wire)
        return;
    // Wires still to be followed. The selected flag marks those already reached, so each wire
    // enters at most once and loops in the track end.
    QList<myObject *> todo{document->selected_objects.first()};
    while (!todo.isEmpty()) {
        const myObject *w = todo.takeLast();
        for (const node_data *n : {w->node1, w->node2}) {
            if (!n)
                continue;
            // The track runs on through plain nodes and vias and stops at any other object. Where
            // three or more wires meet it goes on only when `connected` is set, so without it the
            // selection ends at a T-junction.
            const bool passable = !n->object || n->object->type == obj_via;
            if (!passable || (n->wires.size() >= 3 && !connected))
                continue;
            for (myObject *next : n->wires) {
                if (!next->selected) {
                    select_object(document, next, true);
                    todo.append(next);
                }
            }
        }
    }
    document->selection_changed = true;
    rebuild_selected_nodes(document);
}

bool select_net(myDocument *document) {
    if (document->selected_objects.isEmpty())
        return false;
    // Only the first selected object decides the net; anything else selected stays selected. If it
    // has no first node, or that node's net is not positive, nothing changes and the result is
    // false.
    const myObject *first = document->selected_objects.first();
    if (!first->node1 || first->node1->net <= 0)
        return false;
    // A wire whose ends lie on two nets has object net -1, as every such wire has: it stands
    // for the net of its first node, not for all of them.
    const int net = first->net > 0 ? first->net : first->node1->net;
    // Only wires are added, not pads or vias. If the first object has net -1 and its node1 has net
    // 7, the wires whose own net is 7 are selected.
    for (myObject *o : document->objects()) {
        if (o->type == obj_wire && o->net == net && !o->selected)
            select_object(document, o, true);
    }
    rebuild_selected_nodes(document);
    document->selection_changed = true;
    return true;
}
