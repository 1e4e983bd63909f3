// Undo commands: random sequences on the example design must undo to a byte-identical file and
// redo to the file after the sequence; a few fixtures pin the cases the random walk reaches
// only by chance (shared nodes, zero-length joins, orphan nodes, footprint side).
#include "edit/commands_add.h"
#include "edit/commands_change.h"
#include "edit/commands_connect.h"
#include "edit/commands_move.h"
#include "edit/commands_transform.h"
#include "edit/edit_clipboard.h"
#include "edit/node_operations.h"
#include "edit/selection_operations.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/myProject.h"
#include "output/object_painter.h"
#include "output/scene_painter.h"
#include "tests/io/design_dump.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QUndoStack>

namespace {

// The file bytes and a dump of everything a file cannot show (node links, component lists).
// The repaint flags are view state: the ground-plane sketch flag would leave fill lines out of
// the file, so it is cleared for the snapshot.
QByteArray snapshot(myProject &project) {
    // The flags are kept by position in project.documents and put back below, so taking a snapshot
    // leaves the repaint state as it was, even in the middle of a sequence.
    std::vector<bool> sketch;
    for (auto &d : project.documents) {
        sketch.push_back(d->ground_planes_sketch);
        d->ground_planes_sketch = false;
    }
    // Both parts go into one byte array, so that a single comparison in the test covers the file
    // and the links between objects at once.
    QByteArray out = design_writer::design_xml(project);
    out += dump_project(project).join(QLatin1Char('\n')).toUtf8();
    for (size_t i = 0; i < project.documents.size(); ++i)
        project.documents[i]->ground_planes_sketch = sketch[i];
    return out;
}

// An empty list gives nullptr and draws no number from `rng`, so a caller has to test the result
// unless it has already made sure that the list has entries.
template <typename T> T *pick(QRandomGenerator &rng, const QList<T *> &list) {
    return list.isEmpty() ? nullptr : list.at(int(rng.bounded(quint32(list.size()))));
}

// Objects that belong to no component; a negative `kind` takes every type. Parts of a component
// are left out here because the operations below move, turn or delete them together with their
// component.
QList<myObject *> free_objects(const myDocument *d, int kind = -1) {
    QList<myObject *> out;
    for (myObject *o : d->objects()) {
        if (!o->comp && (kind < 0 || o->type == kind))
            out.append(o);
    }
    return out;
}

// Unlike free_objects, this also lists the objects inside components. Pins are looked up this way,
// and so are wires where it does not matter who owns them.
QList<myObject *> scene_objects(const myDocument *d, int kind) {
    QList<myObject *> out;
    for (myObject *o : d->objects()) {
        if (o->type == kind)
            out.append(o);
    }
    return out;
}

// Gives multiples of 500 from -50000 to 49500. A draw of 4 gives -48000, a draw of 3 gives -48500:
// even draws are multiples of 1000, odd ones are not. The tests `dx % 1000 == 0` and `dy % 1000 ==
// 0` further down use this as an extra toss of a coin.
int coordinate(QRandomGenerator &rng) {
    return int(rng.bounded(200)) * 500 - 50000;
}

// Pushes one random user operation (a macro of one or more commands) on the stack of `d`.
// Returns false when the chosen operation found nothing to act on.
bool random_operation(QRandomGenerator &rng, myProject &project, myDocument *d, QUndoStack *stack,
                      edit_clipboard *clipboard, int *stamp) {
    // Boards and sheets use different layers and pen widths, and some operations exist for one of
    // the two alone; those return false for the other kind.
    const bool board = d->kind == doc_pcb;
    // Values 0 to 35. There is no case 24, so that value is the one that reaches the default
    // branch. The caller counts each true as one macro on the stack, so a case may return false
    // only while it has not opened its macro yet.
    const int choice = int(rng.bounded(36));
    // Offsets, position and flag are drawn before the switch, whether the case uses them or not.
    // All draws come from the one seeded generator, so a seed gives the same sequence on every
    // run.
    const int dx = coordinate(rng), dy = coordinate(rng);
    const int px = coordinate(rng), py = coordinate(rng);
    const bool flag = rng.bounded(2) == 1;
    switch (choice) {
    case 0: { // a wire from a node to a new node
        node_data *a = pick(rng, d->nodes);
        if (!a)
            return false;
        command_macro macro(stack, QStringLiteral("Insert Wire"));
        node_data *b = d->new_detached_node();
        b->point = a->point + QPoint(dx, dy);
        // The node goes in before the wire that ends on it. Undo runs the commands of a macro
        // backwards and so takes the wire away while its node is still there.
        stack->push(new add_node(d, b));
        myObject *w = d->new_object(obj_wire);
        w->layer = w->layerto = board ? 7 : 2;
        w->penwidth = board ? 1200 : 1000;
        w->node1 = a;
        w->node2 = b;
        stack->push(new add_object(d, w));
        return true;
    }
    case 1: { // a polyline or polygon
        myObject *o = d->new_object(flag ? obj_polyline : obj_polygon);
        o->layer = o->layerto = board ? 5 : 0;
        o->penwidth = 1000;
        // Three points are the fewest that enclose an area, so the same loop serves for the
        // polygon and the polyline.
        for (int i = 0; i < 3; ++i)
            o->points.append(QPoint(coordinate(rng), coordinate(rng)));
        command_macro macro(stack, QStringLiteral("Insert Polyline"));
        stack->push(new add_object(d, o));
        return true;
    }
    case 2: { // a component with an outline and an ident
        myComponent *c = d->new_component();
        c->alias = QStringLiteral("X");
        // The counter is raised here and read again on the next line, so name and idstamp belong
        // together: with the counter at 0 the component becomes X1 with idstamp 1001. Names of
        // components made here therefore do not repeat within a sequence.
        c->name = QStringLiteral("X%1").arg(++*stamp);
        c->idstamp = 1000 + *stamp;
        c->anchorpoint = QPoint(px, py);
        myObject *r = d->new_object(obj_rectangle);
        r->layer = r->layerto = board ? 5 : 0;
        r->point1 = QPoint(px, py);
        r->width = 3000;
        r->height = 2000;
        // Outline and ident are put into the component before the command is built, so that the
        // one add_component brings in the component with all its parts.
        c->add_object(r);
        myObject *ident = d->new_object(obj_ident);
        ident->layer = ident->layerto = board ? 5 : 0;
        ident->point1 = QPoint(px, py - 2000);
        ident->textposition = 'R';
        ident->text_height = 8;
        c->add_object(ident);
        command_macro macro(stack, QStringLiteral("Paste"));
        stack->push(new add_component(d, c));
        return true;
    }
    case 3: {
        myObject *o = pick(rng, free_objects(d));
        if (!o)
            return false;
        command_macro macro(stack, QStringLiteral("Move"));
        // The same object is moved and then selected in one macro; a single undo has to take back
        // both.
        stack->push(new move_obj(d, o, dx, dy));
        stack->push(new select_obj(d, o));
        return true;
    }
    case 4: {
        myComponent *c = pick(rng, d->components);
        if (!c)
            return false;
        command_macro macro(stack, QStringLiteral("Move"));
        stack->push(new move_comp(d, c, dx, dy));
        // move_comp is followed by one move for each node. distinct_nodes lists a node shared by
        // several objects of the component once; visited twice, it would move by 2*dx and 2*dy and
        // come away from its pin.
        for (node_data *n : distinct_nodes(c->objects))
            stack->push(new connection_move_node(d, n, dx, dy));
        return true;
    }
    case 5: {
        node_data *n = pick(rng, d->nodes);
        if (!n)
            return false;
        command_macro macro(stack, QStringLiteral("Drag Node"));
        stack->push(new connection_move_node(d, n, dx, dy));
        return true;
    }
    case 6: {
        QList<myObject *> shapes = free_objects(d, obj_polyline) + free_objects(d, obj_polygon);
        myObject *o = pick(rng, shapes);
        if (!o || o->points.isEmpty())
            return false;
        // The index is drawn from the points that exist, which is why an outline without points
        // was turned away above.
        const int index = int(rng.bounded(quint32(o->points.size())));
        command_macro macro(stack, QStringLiteral("Node Edit"));
        // One draw in three moves the vertex; the rest is split evenly by `flag`, so moving,
        // inserting and deleting come up equally often. The bare commands are pushed here, while
        // cases 29 to 31 make such edits through the editing helpers.
        if (rng.bounded(3) == 0)
            stack->push(new pol_move_node(d, o, index, dx, dy));
        else if (flag)
            stack->push(new pol_insert_node(d, o, index, px, py));
        else
            stack->push(new pol_del_node(d, o, index));
        return true;
    }
    case 7:
    case 8: { // rotate or mirror a free object, or a component with its nodes
        const bool turn = choice == 7;
        // The macro is opened before anything is picked. If the pick then finds nothing, an empty
        // macro is on the stack already, so the case returns true to keep the caller's history in
        // step with the stack.
        command_macro macro(stack, turn ? QStringLiteral("Rotate Right")
                                        : QStringLiteral("Mirror Horizontal"));
        if (rng.bounded(2) == 0) {
            myObject *o = pick(rng, free_objects(d));
            if (!o)
                return true;
            if (turn)
                stack->push(new rotate_obj(d, o, px, py, flag));
            else
                stack->push(new mirror_obj(d, o, px, py, flag));
            // The nodes are turned by commands of their own, with the same centre and direction as
            // the object. Without them a wire's shape and its end nodes would disagree.
            for (node_data *n : distinct_nodes({o})) {
                if (turn)
                    stack->push(new rotate_node(d, n, px, py, flag));
                else
                    stack->push(new mirror_node(d, n, px, py, flag));
            }
        } else {
            myComponent *c = pick(rng, d->components);
            if (!c)
                return true;
            if (turn)
                stack->push(new rotate_comp(d, c, px, py, flag));
            else
                stack->push(new mirror_comp(d, c, px, py, flag));
            // As for a free object, but over all parts of the component; a node that two parts
            // share must be turned once, since a second turn would carry it on to another place.
            for (node_data *n : distinct_nodes(c->objects)) {
                if (turn)
                    stack->push(new rotate_node(d, n, px, py, flag));
                else
                    stack->push(new mirror_node(d, n, px, py, flag));
            }
        }
        return true;
    }
    case 9: {
        myObject *o = pick(rng, free_objects(d));
        if (!o)
            return false;
        // Works on a copy of the properties; the object itself changes when the command is pushed,
        // which lets the command hold both the old and the new values.
        object_properties p = object_properties::of(o);
        p.text += QStringLiteral("x");
        p.width += 100;
        p.penwidth = board ? p.penwidth + 100 : 1600;
        p.bold = !p.bold;
        // Objects tied to a node keep their layer. For the others the new layer is drawn from 3 to
        // 12 on a board and from 0 to 2 on a sheet.
        if (!o->has_node()) {
            p.layer = p.layerto = quint8(board ? 3 + rng.bounded(10) : rng.bounded(3));
        }
        command_macro macro(stack, QStringLiteral("Change Object Properties"));
        stack->push(new change_obj_prop(d, o, p));
        return true;
    }
    case 10: {
        myObject *w = pick(rng, scene_objects(d, obj_wire));
        if (!w)
            return false;
        command_macro macro(stack, QStringLiteral("Wire Width"));
        stack->push(new change_wire_width(d, w, w->penwidth + 500));
        return true;
    }
    case 11: {
        node_data *n = pick(rng, d->nodes);
        if (!n)
            return false;
        command_macro macro(stack, QStringLiteral("Update Netlist"));
        stack->push(new change_pad_net_id(d, n, n->net + 1));
        return true;
    }
    case 12: {
        myComponent *c = pick(rng, d->components);
        if (!c)
            return false;
        // Each field is appended to or toggled rather than set to a fixed value, so the command
        // makes a real change even when the same component is picked again.
        component_properties p = component_properties::of(c);
        p.value += QStringLiteral("v");
        p.alias += QStringLiteral("A");
        p.name += QStringLiteral("n");
        p.pinnamevisible = !p.pinnamevisible;
        p.ungatedpins += QStringLiteral("9;X;");
        command_macro macro(stack, QStringLiteral("Change Component Properties"));
        stack->push(new change_component_prop(d, c, p, &project));
        return true;
    }
    case 13: {
        myComponent *c = pick(rng, d->components);
        if (!c)
            return false;
        command_macro macro(stack, QStringLiteral("Update Netlist"));
        stack->push(new change_component_ident_and_value(d, c, c->name + QStringLiteral("1"),
                                                         QStringLiteral("10k")));
        return true;
    }
    case 14: {
        if (board)
            return false;
        command_macro macro(stack, QStringLiteral("Page Format"));
        // The second text holds <, & and >, the characters that XML has to escape when the design
        // is written.
        stack->push(new change_page_and_labelling(d, d->pageheight, d->pagewidth,
                                                  {QStringLiteral("Org"), QStringLiteral("T<&>"),
                                                   QStringLiteral("7"), QStringLiteral("B")}));
        return true;
    }
    case 15: {
        myComponent *c = pick(rng, d->components);
        if (!board || !c)
            return false;
        command_macro macro(stack, QStringLiteral("Change Footprint Side"));
        stack->push(new change_footprint_side(d, c));
        return true;
    }
    case 16: {
        node_data *n = pick(rng, d->nodes);
        if (!n || n->wires.isEmpty())
            return false;
        // split_node is given just the document and the node, so the choice between the wires
        // reaches it through their `moving` marks. These are drawn one by one and have to be set
        // before the command is built; all, some or none of the wires may be marked.
        for (myObject *w : n->wires)
            w->moving = rng.bounded(2) == 1;
        if (n->object)
            n->object->moving = flag;
        command_macro macro(stack, QStringLiteral("Drag"));
        stack->push(new split_node(d, n));
        for (myObject *w : n->wires)
            w->moving = false;
        if (n->object)
            n->object->moving = false;
        return true;
    }
    case 17: {
        node_data *a = pick(rng, d->nodes);
        node_data *b = pick(rng, d->nodes);
        if (!a || !b || a == b)
            return false;
        command_macro macro(stack, QStringLiteral("Move"));
        // `b` is first brought onto `a`, so that the join is between two nodes at one point. With
        // a at (1000, 0) and b at (400, 200) the move is (600, -200). If both nodes carry a pin,
        // join_node refuses and the move is all that happens.
        stack->push(new connection_move_node(d, b, a->point.x() - b->point.x(),
                                             a->point.y() - b->point.y()));
        stack->push(new join_node(d, a, b));
        return true;
    }
    case 18: {
        myObject *w = pick(rng, scene_objects(d, obj_wire));
        if (!w || !w->node1 || !w->node2)
            return false;
        node_data *n = d->new_detached_node();
        // The new node sits halfway between the ends, for example at (5000, 0) for a wire from
        // (1000, 0) to (9000, 0). It is created outside the document; the command pushed below
        // brings it in.
        n->point = (w->node1->point + w->node2->point) / 2;
        command_macro macro(stack, QStringLiteral("Insert Node"));
        stack->push(new connection_insert_node(d, w, n));
        return true;
    }
    case 19: {
        myObject *pin = pick(rng, scene_objects(d, obj_pin));
        if (!pin || !pin->node1)
            return false;
        command_macro macro(stack, QStringLiteral("Delete"));
        stack->push(new disconnect_pin(d, pin));
        return true;
    }
    case 20: {
        // The selection is put together by hand from an empty start, without the
        // cut_selection_loose step of case 25, so delete_selection also meets objects that still
        // share nodes with others that stay.
        clear_selection(d);
        QList<myObject *> chosen;
        const QList<myObject *> all = free_objects(d);
        // Three draws that may hit the same object more than once; distinct_nodes below still
        // lists each node a single time.
        for (int i = 0; i < 3 && !all.isEmpty(); ++i) {
            myObject *o = pick(rng, all);
            select_object(d, o, true);
            chosen.append(o);
        }
        if (myComponent *c = flag ? pick(rng, d->components) : nullptr) {
            select_component(d, c, true);
            chosen += c->objects;
        }
        // These are the nodes that may go with the selection. One that still has a wire outside it
        // has to stay, which delete_selection_removes_orphan_nodes_only checks on a small case.
        for (node_data *n : distinct_nodes(chosen))
            d->selected_nodes.append(n);
        command_macro macro(stack, QStringLiteral("Delete"));
        stack->push(new delete_selection(d));
        return true;
    }
    case 21: {
        const QList<myObject *> wires = scene_objects(d, obj_wire);
        if (wires.isEmpty())
            return false;
        // The `highlighted` marks choose the wires for delete_clean_up, which is given nothing but
        // the document. Both draws may hit the same wire.
        for (int i = 0; i < 2; ++i)
            pick(rng, wires)->highlighted = true;
        command_macro macro(stack, QStringLiteral("Delete"));
        stack->push(new delete_clean_up(d));
        // `wires` was filled before the push, so the mark is also cleared on wires that the
        // command took out of the document and that an undo can bring back.
        for (myObject *w : wires)
            w->highlighted = false;
        return true;
    }
    case 22: {
        myDocument *sheet = project.document(0);
        myComponent *sch = pick(rng, sheet->components);
        if (!board || !sch)
            return false;
        // The footprint is built in a document of its own that ends with this block, while the
        // command stays on the stack for later undo and redo. add_footprint must therefore have
        // taken over what it needs by the time the push returns.
        myDocument buffer(doc_pcb);
        myComponent *c = buffer.new_component();
        node_data *n = buffer.new_node();
        n->point = QPoint(px, py);
        myObject *pad = buffer.new_object(obj_pad);
        pad->layer = 7;
        pad->layerto = 8;
        pad->width = pad->height = 6000;
        pad->drill = 3000;
        // Pad and node have to point at each other; both directions are set by hand here.
        pad->node1 = n;
        n->object = pad;
        buffer.add_object(pad, c);
        buffer.components.append(c);
        command_macro macro(stack, QStringLiteral("Update Netlist"));
        stack->push(new add_footprint(d, &buffer, sch));
        return true;
    }
    case 23: {
        command_macro macro(stack, QStringLiteral("Cut"));
        // Acts on the clipboard kept for the whole sequence and not on the document, but the macro
        // is still one step in the history of `d`.
        stack->push(new clipboard_clear(clipboard));
        return true;
    }
    case 25:
    case 26:
    case 27: { // Delete, a rotate or mirror, or a paste of a random selection
        clear_selection(d);
        // Runs one to three times: a draw of 2 gives the passes 2, 1 and 0. The same object may be
        // picked again.
        for (int i = int(rng.bounded(3)); i >= 0; --i) {
            if (myObject *o = pick(rng, free_objects(d)))
                select_object(d, o, true);
        }
        if (myComponent *c = flag ? pick(rng, d->components) : nullptr)
            select_component(d, c, true);
        // Checked before any macro is opened, so an empty selection leaves nothing on the stack.
        if (selection_count(d) == 0)
            return false;
        if (choice == 25) {
            command_macro macro(stack, QStringLiteral("Delete"));
            cut_selection_loose(d, stack);
            // Cutting the selection loose can change which nodes the selected objects end on, so
            // the node list is built again before delete_selection reads it.
            rebuild_selected_nodes(d);
            stack->push(new delete_selection(d));
        } else if (choice == 26) {
            command_macro macro(stack, QStringLiteral("Rotate Right"));
            cut_selection_loose(d, stack);
            // The even or odd draw behind dx chooses between rotating and mirroring, and the one
            // behind dy the direction. A board is not mirrored here, so an odd dx leaves it with
            // the cut alone.
            if (dx % 1000 == 0)
                rotate_selection(d, stack, QPoint(px, py), dy % 1000 == 0);
            else if (!board)
                mirror_selection(d, stack, QPoint(px, py), dy % 1000 == 0);
            // On a sheet, ends that come to lie on other nodes after the turn are joined to them,
            // within the same macro, so one undo also parts them again.
            if (!board)
                join_coincident_nodes(d, stack);
        } else {
            // Copying, renumbering and moving prepare a buffer of this block; the macro is opened
            // afterwards, and the placing is what goes on the stack. As in case 22, the commands
            // outlive the buffer.
            edit_clipboard buffer;
            copy_selection(d, buffer);
            renumber_buffer(buffer, d, {}, false);
            move_buffer(buffer, QPoint(dx, dy));
            command_macro macro(stack, QStringLiteral("Paste"));
            place_buffer(d, stack, buffer, false, stamp);
            if (!board)
                join_coincident_nodes(d, stack);
        }
        clear_selection(d);
        return true;
    }
    case 28: { // node edit: drag a wire end, now and then onto another node
        myObject *w = pick(rng, free_objects(d, obj_wire));
        if (!w)
            return false;
        // `flag` chooses the end to drag. In about half of the runs the offset leads exactly onto
        // a random node of the document, so that dragging onto another node comes up often enough
        // and not just by luck.
        node_data *n = flag ? w->node1 : w->node2;
        node_data *target = dx % 1000 == 0 ? pick(rng, d->nodes) : nullptr;
        const QPoint offset = target ? target->point - n->point : QPoint(dx, dy);
        // The offset is null when the dragged end itself was picked as target, when the target
        // lies at the same point, or when both draws were 0; none of these is a drag.
        if (offset.isNull())
            return false;
        command_macro macro(stack, QStringLiteral("Drag Node"));
        drag_wire_node(d, stack, w, n, offset);
        return true;
    }
    case 29: { // node edit: insert a wire node or an outline vertex
        if (flag) {
            myObject *w = pick(rng, free_objects(d, obj_wire));
            const QPoint at(px, py);
            // A point where a node already lies is turned down, since the insertion would put a
            // second node on top of it. The point is drawn freely and need not lie on the wire, so
            // the wire may get a bend.
            for (const node_data *n : d->nodes) {
                if (n->point == at)
                    return false;
            }
            if (!w)
                return false;
            command_macro macro(stack, QStringLiteral("Insert Node"));
            insert_wire_node(d, stack, w, at);
            return true;
        }
        QList<myObject *> outlines = free_objects(d, obj_polygon) + free_objects(d, obj_polyline);
        myObject *o = pick(rng, outlines);
        if (!o || o->points.isEmpty())
            return false;
        command_macro macro(stack, QStringLiteral("Insert Node"));
        insert_vertex(d, stack, o, int(rng.bounded(quint32(o->points.size()))), QPoint(px, py));
        return true;
    }
    case 30: { // node edit: delete a wire node (a bend keeps a wire between its far ends)
        if (flag) {
            QList<node_data *> wired;
            // Nodes without wires, such as a bare pin's, are left out: the operation is about the
            // wires that meet at the node.
            for (node_data *n : d->nodes) {
                if (!n->wires.isEmpty())
                    wired.append(n);
            }
            node_data *n = pick(rng, wired);
            if (!n)
                return false;
            command_macro macro(stack, QStringLiteral("Delete Node"));
            delete_wire_node(d, stack, n);
            return true;
        }
        QList<myObject *> outlines = free_objects(d, obj_polygon) + free_objects(d, obj_polyline);
        myObject *o = pick(rng, outlines);
        // pick may have found no outline. This test is also relied on to turn down a null pointer,
        // as there is no separate check before the points are counted below.
        if (!vertex_deletable(o))
            return false;
        command_macro macro(stack, QStringLiteral("Delete Node"));
        delete_vertex(d, stack, o, int(rng.bounded(quint32(o->points.size()))));
        return true;
    }
    case 31: { // node edit: drag an outline vertex
        QList<myObject *> outlines = free_objects(d, obj_polygon) + free_objects(d, obj_polyline);
        myObject *o = pick(rng, outlines);
        if (!o || o->points.isEmpty())
            return false;
        command_macro macro(stack, QStringLiteral("Drag Node"));
        drag_vertex(d, stack, o, int(rng.bounded(quint32(o->points.size()))), QPoint(dx, dy));
        return true;
    }
    case 32:
    case 33: { // Select Track or Select Connected Tracks, then Wire Width or Delete
        myObject *w = pick(rng, free_objects(d, obj_wire));
        if (!w)
            return false;
        clear_selection(d);
        // A single wire is the start; select_track widens the selection from it, with `flag`
        // choosing whether branches are followed too.
        select_object(d, w, true);
        select_track(d, flag); // (Select Net would renumber the nets outside the undo history)
        if (choice == 32) {
            command_macro macro(stack, QStringLiteral("Wire Width"));
            // A copy, so that the loop runs over a fixed list whatever the pushed commands do to
            // the document's selection.
            const QList<myObject *> wires = d->selected_objects;
            for (myObject *o : wires)
                stack->push(new change_wire_width(d, o, board ? 2200 : 1600));
        } else {
            command_macro macro(stack, QStringLiteral("Delete"));
            cut_selection_loose(d, stack);
            stack->push(new delete_selection(d));
        }
        clear_selection(d);
        return true;
    }
    case 34: { // Change Footprint Side of the selected components, tracks at their pads ripped up
        if (!board || d->components.isEmpty())
            return false;
        clear_selection(d);
        // One or two draws, which may hit the same component. The list was found not to be empty
        // above, so pick returns a component each time.
        for (int i = int(rng.bounded(2)); i >= 0; --i)
            select_component(d, pick(rng, d->components), true);
        command_macro macro(stack, QStringLiteral("Change Footprint Side"));
        // The tracks are ripped up while the pads are still at their old places; after the side
        // change their ends would already have been carried along.
        rip_up_at_moving_pads(d, stack);
        const QList<myComponent *> components = d->selected_components;
        for (myComponent *c : components)
            stack->push(new change_footprint_side(d, c));
        clear_selection(d);
        return true;
    }
    case 35: { // Select All, then Delete (everything taken and put back at once)
        // One in four of these draws goes through. Once a document is empty, many other cases find
        // nothing in it, and the sequence would then consist mostly of insertions.
        if (rng.bounded(4) != 0)
            return false; // now and then: it empties the document
        clear_selection(d);
        select_all(d);
        if (selection_count(d) == 0)
            return false;
        command_macro macro(stack, QStringLiteral("Delete"));
        cut_selection_loose(d, stack);
        stack->push(new delete_selection(d));
        clear_selection(d);
        return true;
    }
    default: {
        // Reached for the value 24: a selection alone, made through the undo stack, must also
        // leave no trace after undo.
        myObject *o = pick(rng, free_objects(d));
        if (!o)
            return false;
        command_macro macro(stack, QStringLiteral("Move"));
        stack->push(new select_obj(d, o));
        return true;
    }
    }
}

// Picking through the document's index finds what a walk over every object finds, at random
// points: the index has followed every change. Returns the first point where they differ.
QString pick_mismatch(myProject &project, QRandomGenerator &rng) {
    for (auto &doc : project.documents) {
        myDocument *d = doc.get();
        // Text documents have nothing to pick, and a document without objects has no box to take a
        // point from.
        if (d->kind == doc_txt || d->object_count() == 0)
            continue;
        const typed_default_settings &typed = project.settings.typed;
        const object_painter paint = make_object_painter(*d, typed, paint_options());
        const QVector<myObject *> &objects = d->objects();
        for (int i = 0; i < 6; ++i) {
            // Points come from the boxes of existing objects, because a point drawn from the whole
            // area would mostly hit nothing. Even passes use the top left corner, where a mistake
            // at the edge of a box would show, and odd ones the centre.
            const QRect r = objects.at(int(rng.bounded(objects.size())))->bounding_rect;
            const QPoint p = i % 2 ? r.center() : r.topLeft();
            // The two calls differ in the search mode alone. Pointers are compared, so where
            // objects overlap both searches have to settle on the very same one; finding nothing
            // in both counts as agreement.
            const myObject *indexed = first_hit(d, p.x(), p.y(), 0.02, paint, nullptr);
            const myObject *walked =
                first_hit(d, p.x(), p.y(), 0.02, paint, nullptr, pick_search::every_object);
            if (indexed != walked)
                return QStringLiteral("%1 at %2,%3").arg(d->name).arg(p.x()).arg(p.y());
        }
    }
    return QString();
}

// A board with one footprint: a through pad at (1000, 0) that two tracks share with the pad,
// a single-layer pad, a silk line; the anchor is the origin.
struct footprint_fixture {
    myDocument board{doc_pcb, QStringLiteral("Board 1")};
    myComponent *fp;
    node_data *pad_node, *far_node;
    myObject *through_pad, *smd_pad, *silk, *track;

    footprint_fixture() {
        // new_component does not enter the component in the board's list, so that is done here;
        // add_object with the component as second argument then gives the pads and the silk line
        // to it.
        fp = board.new_component();
        board.components.append(fp);
        pad_node = board.new_node();
        pad_node->point = QPoint(1000, 0);
        far_node = board.new_node();
        far_node->point = QPoint(9000, 0);
        through_pad = board.new_object(obj_pad);
        through_pad->layer = 7;
        through_pad->layerto = 8;
        through_pad->width = through_pad->height = 2000;
        through_pad->node1 = pad_node;
        board.add_object(through_pad, fp);
        smd_pad = board.new_object(obj_pad);
        // The layer span is a single layer, so a side change has to move this pad to the other
        // layer, whereas the span 7 to 8 of the through pad stays as it is.
        smd_pad->layer = smd_pad->layerto = 7;
        smd_pad->width = smd_pad->height = 1000;
        smd_pad->node1 = board.new_node();
        smd_pad->node1->point = QPoint(-3000, 500);
        board.add_object(smd_pad, fp);
        silk = board.new_object(obj_polyline);
        silk->layer = silk->layerto = 5;
        silk->points = {QPoint(100, 100), QPoint(2000, 100)};
        board.add_object(silk, fp);
        track = board.new_object(obj_wire);
        track->layer = track->layerto = 7;
        // Starts on the very node of the through pad, not on a second node at the same place, so
        // the side change meets this node through both the pad and the track.
        track->node1 = pad_node;
        track->node2 = far_node;
        track->penwidth = 500;
        board.add_object(track);
        // Nodes learn of their objects here, once all ends are set. The geometry update comes last
        // because the cached points and boxes depend on the node positions given above.
        for (myObject *o : board.objects())
            myDocument::attach(o);
        update_document_geometry(&board);
    }
};

} // namespace

// The first slot walks through long random sequences on a loaded design. The other six each build
// a small document by hand and push a single command, so that a failure points straight at that
// command.
class test_undo_commands : public QObject {
    Q_OBJECT
private slots:
    void random_sequences_undo_and_redo_exactly();
    void footprint_side_moves_shared_node_once();
    void join_removes_zero_length_wire_and_restores_it();
    void join_refuses_two_pins();
    void delete_selection_removes_orphan_nodes_only();
    void added_wire_links_once();
    void delete_then_undo_keeps_object_order();
};

void test_undo_commands::random_sequences_undo_and_redo_exactly() {
    const QString path = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
    // Project, stacks, generators, clipboard and counter are all made anew for each seed, so a
    // failing seed can be repeated without running the ones before it.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        io_message error;
        std::unique_ptr<myProject> project = xml_sax_handler::load(path, &error);
        QVERIFY2(project, qPrintable(error.text));
        // The cached geometry has to be up to date before the first snapshot and before the
        // picking check, which takes its points from the bounding boxes.
        for (auto &d : project->documents)
            update_document_geometry(d.get());
        std::vector<std::unique_ptr<QUndoStack>> stacks;
        QVector<myDocument *> graphical;
        for (auto &d : project->documents) {
            // Text documents get a stack as well, although no operation is run on them: stack_of
            // finds a stack by the document's position, so both lists must stay equal in length
            // and order.
            stacks.push_back(std::make_unique<QUndoStack>());
            if (d->kind != doc_txt)
                graphical.append(d.get());
        }
        auto stack_of = [&](myDocument *d) {
            for (int i = 0; i < project->document_count(); ++i) {
                if (project->document(i) == d)
                    return stacks[size_t(i)].get();
            }
            // The cast gives both return statements the same type, which a lambda without a
            // declared return type requires.
            return static_cast<QUndoStack *>(nullptr);
        };

        const QByteArray original = snapshot(*project);
        QRandomGenerator rng(seed);
        edit_clipboard clipboard;
        int stamp = 0;
        QVector<myDocument *> history; // which document each macro went to, in push order
        // The picking check has a generator of its own, 1003 for seed 3, so that adding or
        // changing checks does not shift the draws that choose the operations.
        QRandomGenerator pick_rng(seed + 1000);
        // Counts the operations that did something. An attempt that returned false put no macro on
        // a stack and is simply drawn again, so each sequence ends with exactly 30 steps.
        while (history.size() < 30) {
            myDocument *d = graphical.at(int(rng.bounded(quint32(graphical.size()))));
            if (random_operation(rng, *project, d, stack_of(d), &clipboard, &stamp)) {
                history.append(d);
                const QString mismatch = pick_mismatch(*project, pick_rng);
                QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("seed %1 step %2: %3")
                                                            .arg(seed)
                                                            .arg(history.size())
                                                            .arg(mismatch)));
            }
        }
        const QByteArray after = snapshot(*project);
        // Guards the test itself: had the sequence changed nothing, the comparisons after undo and
        // redo would pass without proving anything.
        QVERIFY(after != original);

        // The second round undoes commands that were redone and not freshly made, which shows that
        // redo leaves them with the state they need to be undone again.
        for (int cycle = 0; cycle < 2; ++cycle) {
            // Steps are taken back in the reverse of their order over all documents, not stack by
            // stack, because some commands reach beyond their own document: steps on A, B, A are
            // undone on A, B, A. One undo() takes back a whole macro.
            for (int i = history.size() - 1; i >= 0; --i) {
                // The selection may hold objects that the undo is about to take out of the
                // document, so it is dropped first.
                clear_selection(history.at(i));
                stack_of(history.at(i))->undo();
                // Every fifth step is enough to see that the index follows undo as well: i is 25,
                // 20, 15, 10, 5 and 0, six checks for each pass.
                if (i % 5 == 0)
                    QVERIFY2(pick_mismatch(*project, pick_rng).isEmpty(), "undo");
            }
            QVERIFY2(snapshot(*project) == original,
                     qPrintable(QStringLiteral("seed %1 cycle %2 undo").arg(seed).arg(cycle)));
            // Redo goes forward through the same history, so each command meets the document in
            // the state it was first pushed on.
            for (myDocument *d : history) {
                clear_selection(d);
                stack_of(d)->redo();
            }
            QVERIFY2(snapshot(*project) == after,
                     qPrintable(QStringLiteral("seed %1 cycle %2 redo").arg(seed).arg(cycle)));
        }
    }
}

void test_undo_commands::footprint_side_moves_shared_node_once() {
    footprint_fixture f;
    QUndoStack stack;
    // The track is not part of the footprint but shares a node with it, so its whole dump is kept
    // to show that undo restores it too.
    const QByteArray before = dump_object(f.track, f.board.node_indexes(), {}).toUtf8();
    stack.push(new change_footprint_side(&f.board, f.fp));
    QCOMPARE(f.through_pad->layer, quint8(7)); // spans both sides: kept
    QCOMPARE(f.through_pad->layerto, quint8(8));
    QCOMPARE(f.smd_pad->layer, quint8(8));
    QCOMPARE(f.smd_pad->layerto, quint8(8));
    QCOMPARE(f.silk->layer, quint8(10));
    // Mirrored left to right about the anchor at the origin: x changes its sign and y stays, so
    // (100, 100) becomes (-100, 100).
    QCOMPARE(f.silk->points.first(), QPoint(-100, 100));
    // The pad's node is shared by the pad and the track: mirrored once.
    QCOMPARE(f.pad_node->point, QPoint(-1000, 0));
    QCOMPARE(f.smd_pad->node1->point, QPoint(3000, 500));
    QCOMPARE(f.track->point1, QPoint(-1000, 0)); // the track's cached end follows
    QCOMPARE(f.board.objects().first(), f.silk); // re-sorted under its new layer
    stack.undo();
    QCOMPARE(f.pad_node->point, QPoint(1000, 0));
    QCOMPARE(f.smd_pad->layer, quint8(7));
    QCOMPARE(f.silk->layer, quint8(5));
    QCOMPARE(dump_object(f.track, f.board.node_indexes(), {}).toUtf8(), before);
}

void test_undo_commands::join_removes_zero_length_wire_and_restores_it() {
    myDocument d(doc_sch);
    node_data *a = d.new_node();
    node_data *b = d.new_node();
    node_data *c = d.new_node();
    // Both nodes lie at one point, which gives the wires between them zero length.
    a->point = b->point = QPoint(500, 500);
    c->point = QPoint(5000, 500);
    // Two wires between the nodes: the last one listed is the connecting wire that goes; the
    // other one stays and must come back with its ends the right way round.
    myObject *extra = d.new_object(obj_wire);
    extra->node1 = b;
    extra->node2 = a;
    myObject *zero = d.new_object(obj_wire);
    zero->node1 = b;
    zero->node2 = a;
    myObject *other = d.new_object(obj_wire);
    other->node1 = c;
    other->node2 = a;
    for (myObject *w : {extra, zero, other}) {
        w->layer = w->layerto = 2;
        d.add_object(w);
        myDocument::attach(w);
    }
    // The lists are copied before the join, so that the undo can be held to the exact order of the
    // links and not just to their number.
    const QList<myObject *> a_wires = a->wires, b_wires = b->wires;
    QUndoStack stack;
    auto *join = new join_node(&d, a, b); // neither has a pin: the second one stays
    // Which node stays is settled when the command is built, so it can be asked for before the
    // push.
    QCOMPARE(join->kept_node(), b);
    stack.push(join);
    QVERIFY(!d.contains_object(zero));
    QVERIFY(!d.nodes.contains(a));
    // `extra` appears twice because both of its ends now lie on b. `zero` is gone, and `other` has
    // come over from a.
    QCOMPARE(b->wires, QList<myObject *>({extra, extra, other}));
    QCOMPARE(extra->node2, b);
    QCOMPARE(other->node2, b);
    stack.undo();
    QVERIFY(d.contains_object(zero));
    // The removed node has to return to its old place at the front; appended at the end it would
    // change the node order in the file.
    QCOMPARE(d.nodes, QList<node_data *>({a, b, c}));
    QCOMPARE(a->wires, a_wires);
    QCOMPARE(b->wires, b_wires);
    QCOMPARE(zero->node1, b);
    QCOMPARE(zero->node2, a);
    // After the join both ends of `extra` were b, so the nodes alone no longer tell which end
    // belonged to a; the undo depends on what the command recorded.
    QCOMPARE(extra->node1, b);
    QCOMPARE(extra->node2, a);
    QCOMPARE(other->node2, a);
}

void test_undo_commands::join_refuses_two_pins() {
    myDocument d(doc_sch);
    node_data *a = d.new_node();
    node_data *b = d.new_node();
    myObject *p = d.new_object(obj_pin), *q = d.new_object(obj_pin);
    p->node1 = a;
    q->node1 = b;
    // The node's link to its pin is set by hand. Each node has room for one such object, so a
    // joined node could not hold both pins.
    a->object = p;
    b->object = q;
    QUndoStack stack;
    auto *join = new join_node(&d, a, b);
    QVERIFY(!join->joins());
    // Pushed in spite of the refusal, as the random walk does without asking joins(): the push
    // must then leave nodes and pins alone.
    stack.push(join);
    QCOMPARE(d.nodes.size(), 2);
    QCOMPARE(q->node1, b);
}

void test_undo_commands::delete_selection_removes_orphan_nodes_only() {
    myDocument d(doc_sch);
    node_data *hub = d.new_node(), *end1 = d.new_node(), *end2 = d.new_node();
    myObject *w1 = d.new_object(obj_wire), *w2 = d.new_object(obj_wire);
    w1->node1 = hub;
    w1->node2 = end1;
    w2->node1 = hub;
    w2->node2 = end2;
    for (myObject *w : {w1, w2}) {
        w->layer = w->layerto = 2;
        d.add_object(w);
        myDocument::attach(w);
    }
    select_object(&d, w1, true);
    // Both ends of w1 are offered for removal, though the hub is also an end of w2.
    d.selected_nodes = {hub, end1};
    QUndoStack stack;
    stack.push(new delete_selection(&d));
    QCOMPARE(d.nodes, QList<node_data *>({hub, end2})); // hub keeps w2
    QCOMPARE(hub->wires, QList<myObject *>({w2}));
    QVERIFY(d.selected_objects.isEmpty());
    clear_selection(&d);
    stack.undo();
    // end1 comes back between hub and end2, where it was, and on the hub w1 returns ahead of w2:
    // places in the lists are restored, not just membership.
    QCOMPARE(d.nodes, QList<node_data *>({hub, end1, end2}));
    QCOMPARE(hub->wires, QList<myObject *>({w1, w2}));
    QCOMPARE(end1->wires, QList<myObject *>({w1}));
    // The undo marks the list of selected nodes as out of date, so that it is built again before
    // it is next used.
    QVERIFY(d.selection_nodes_dirty);
}

void test_undo_commands::added_wire_links_once() {
    myDocument d(doc_sch);
    node_data *a = d.new_node(), *b = d.new_node();
    myObject *w = d.new_object(obj_wire);
    w->layer = w->layerto = 2;
    w->node1 = a;
    w->node2 = b;
    a->wires.append(w); // already listed at one end
    QUndoStack stack;
    stack.push(new add_object(&d, w));
    // The command has to look at each end by itself: a already lists the wire and must not get it
    // a second time, while b still lacks it.
    QCOMPARE(a->wires.size(), 1);
    QCOMPARE(b->wires.size(), 1);
    QVERIFY(w->selected && d.ratsnest_dirty && d.ground_planes_sketch);
    stack.undo();
    // Undo also removes the link that was there before the push, so that no node refers to a wire
    // outside the document. The redo below then has to link both ends from nothing.
    QVERIFY(a->wires.isEmpty() && b->wires.isEmpty());
    QCOMPARE(d.object_count(), 0);
    stack.redo();
    QCOMPARE(a->wires.size(), 1);
    QCOMPARE(d.object_count(), 1);
}

void test_undo_commands::delete_then_undo_keeps_object_order() {
    myDocument d(doc_sch);
    QList<myObject *> texts;
    for (int i = 0; i < 4; ++i) {
        myObject *t = d.new_object(obj_text);
        t->text = QString::number(i);
        d.add_object(t);
        texts.append(t);
    }
    const QVector<myObject *> before = d.objects();
    // The two middle ones of four are deleted. All texts have the same layer, so sorting by layer
    // could not bring back the order 0, 1, 2, 3; the undo has to put both at their old positions
    // and not behind text 3.
    select_object(&d, texts.at(1), true);
    select_object(&d, texts.at(2), true);
    QUndoStack stack;
    stack.push(new delete_selection(&d));
    QCOMPARE(d.object_count(), 2);
    stack.undo();
    QCOMPARE(d.objects(), before);
}

KORVEL_GUI_TEST_MAIN(test_undo_commands)
#include "test_undo_commands.moc"
