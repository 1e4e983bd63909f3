/*
 * Picks a wire end, wire, vertex or segment under the pointer and lets the user drag, insert or
 * delete there. Hovering keeps or renews the pick, and press, the node menu and the feedback all
 * work from it. A pick is either a wire or an outline, not both. While a drag runs, only marks and
 * the view's drag offset change; the document is edited on release, inside one undo macro. Picks
 * are plain pointers that an undo can outdate, so they go through keep_picks before an edit
 * starts.
 */
#include "tools/tool_node_edit.h"

#include "edit/document_command.h"
#include "edit/node_operations.h"
#include "model/hit_test.h"
#include "model/geometry.h"
#include "model/myDocument.h"
#include "output/object_painter.h"
#include "output/scene_painter.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QUndoStack>
#include <cmath>

namespace {

// In this tool an outline is an object edited through its point list, open polylines included.
bool is_outline(const myObject *o) {
    return o->type == obj_polyline || o->type == obj_polygon || o->type == obj_groundplane;
}

// The distance is rounded before the strict comparison: with d = 5 a distance of 4.4 counts as 4
// and is near, while 4.5 becomes 5 and is not.
bool closer_than(QPoint a, QPoint b, double d) {
    const double dx = double(a.x()) - b.x(), dy = double(a.y()) - b.y();
    return std::round(std::sqrt(dx * dx + dy * dy)) < d;
}

} // namespace

// --- picking ---

bool tool_node_edit::hits(myObject *object, QPoint p, bool segment_only, int segment) const {
    myDocument *doc = tools.document();
    // Works on a copy of the view's options with the drag offset cleared, so that the test sees
    // the object where the document has it. The moving_vertex option names the segment to test; -1
    // names none.
    paint_options shown = tools.view()->options;
    shown.moving_vertex = segment;
    shown.drag_offset = QPoint();
    const object_painter paint = make_object_painter(*doc, tools.settings(), shown);
    const double scale = tools.view()->scale_factor();
    return segment_only ? hit_test_edit_segment(object, p.x(), p.y(), doc, scale, paint)
                        : hit_test(object, p.x(), p.y(), doc, scale, paint);
}

void tool_node_edit::clear_picks() {
    wire = nullptr;
    node = nullptr;
    outline = nullptr;
    index = -1;
    on_vertex = false;
}

// The picks stay while the pointer is still on them (a node or vertex within the capture box,
// the wire or segment under the pointer). Picks of objects that an undo took away never stay.
bool tool_node_edit::keep_picks(QPoint p) {
    const myDocument *doc = tools.document();
    const double m = tools.view()->scale_factor();
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones
    // before the divisions below.
    if (!(m > 0))
        return false;
    // The right edge of a QRect is left + width - 1, so at scale 1 and x = 100 the box spans 97 to
    // 101.
    const QRect box(int(p.x() - 3 / m), int(p.y() - 3 / m), int(5 / m), int(5 / m));
    if (wire) {
        // Membership is tested first, so the wire's fields are read only if it is still in the
        // document. The node is merely compared with the two ends before anything reads its point.
        if (!doc->contains_object(wire) || (node && wire->node1 != node && wire->node2 != node))
            return false;
        if (node && box.contains(node->point))
            return true;
        if (!hits(wire, p, false))
            return false;
        // The pointer has left the node but is still on the wire: the pick moves to an end within
        // the box, node1 first, or falls back to the wire alone.
        node = nullptr;
        if (wire->node1 && box.contains(wire->node1->point))
            node = wire->node1;
        else if (wire->node2 && box.contains(wire->node2->point))
            node = wire->node2;
        return true;
    }
    if (outline) {
        // An undo can shorten the point list as well as remove the object, so the index is checked
        // before it is used.
        if (!doc->contains_object(outline) || index < 0 || index >= outline->points.size())
            return false;
        if (on_vertex)
            return box.contains(outline->points.at(index));
        // A segment pick turns into a vertex pick as soon as a vertex comes into the box.
        for (int i = 0; i < outline->points.size(); ++i) {
            if (box.contains(outline->points.at(i))) {
                index = i;
                on_vertex = true;
                return true;
            }
        }
        return hits(outline, p, true, index);
    }
    return false;
}

void tool_node_edit::search(QPoint p) {
    // The first match in list order wins, even if a later object has a node closer to the pointer.
    // Within one object, nodes and vertices are tried before wires and segments, since near a
    // corner both would match.
    clear_picks();
    myDocument *doc = tools.document();
    const double m = tools.view()->scale_factor();
    if (!(m > 0))
        return;
    const QRect box(int(p.x() - 3 / m), int(p.y() - 3 / m), int(5 / m), int(5 / m));
    const double d = 5 / m;
    const bool active_only = doc->board() && !tools.host().node_edit_all_layers;
    const int active = doc->active_layer;
    for (myObject *o : doc->objects()) {
        if (o->comp || !on_visible_layer(o, doc) ||
            (active_only && !o->spans_layers(active, active)))
            continue;
        if (is_outline(o)) {
            if (!o->bounding_rect.intersects(box) || o->points.isEmpty())
                continue;
            for (int i = 0; i < o->points.size(); ++i) {
                if (closer_than(o->points.at(i), p, d)) {
                    outline = o;
                    index = i;
                    on_vertex = true;
                    return;
                }
            }
            // Segments are named by their end vertex: a polyline's start at 1, an outline's
            // closing segment at 0.
            for (int i = o->type == obj_polyline ? 1 : 0; i < o->points.size(); ++i) {
                // A triangle has segments 0, 1 and 2, where 0 runs from point 2 back to point 0; a
                // polyline of three points has only 1 and 2.
                if (hits(o, p, true, i)) {
                    outline = o;
                    index = i;
                    on_vertex = false;
                    return;
                }
            }
        } else if (o->type == obj_wire) {
            if (!o->bounding_rect.intersects(box))
                continue;
            if (o->node1 && closer_than(o->node1->point, p, d)) {
                wire = o;
                node = o->node1;
                return;
            }
            if (o->node2 && closer_than(o->node2->point, p, d)) {
                wire = o;
                node = o->node2;
                return;
            }
            if (hits(o, p, false)) {
                wire = o;
                return;
            }
        }
    }
}

void tool_node_edit::hover(QPoint p) {
    // Old picks are saved because keep_picks can change them even when it returns true. The saved
    // pointers are only compared, so it does not matter if their objects are gone.
    const myObject *was_wire = wire, *was_outline = outline;
    const node_data *was_node = node;
    const int was_index = index;
    const bool was_vertex = on_vertex;
    if (!keep_picks(p)) {
        search(p);
        clear_selection(tools.document());
    }
    if (wire != was_wire || outline != was_outline || node != was_node || index != was_index ||
        on_vertex != was_vertex)
        tools.repaint();
}

// --- dragging ---

void tool_node_edit::clear_marks() {
    tools.document()->clear_moving_marks();
    tools.view()->options.drag_offset = QPoint();
    tools.view()->options.moving_vertex = -1;
}

void tool_node_edit::press() {
    myDocument *doc = tools.document();
    clear_selection(doc);
    for (node_data *n : doc->nodes)
        n->moving = false;
    pointer_state &s = tools.state;
    // Picking uses the unsnapped point, because grid snapping could move it off the thing being
    // clicked.
    if (!keep_picks(s.raw))
        search(s.raw);
    if (wire && node) {
        // The drag is measured from the node itself, not from the click. A node at (100, 100)
        // grabbed at (102, 99) and dropped on a node at (150, 100) gets the offset (50, 0) and
        // lands exactly.
        s.press = node->point;
        wire->moving = true;
        node->moving = true;
        // At a plain joint of two wires both are marked as moving; with an object on the node or
        // another number of wires, only the picked wire is.
        if (!node->object && node->wires.size() == 2) {
            for (myObject *w : node->wires)
                w->moving = true;
        }
    } else if (vertex_picked()) {
        s.press = outline->points.at(index);
        outline->moving = true;
        tools.view()->options.moving_vertex = index;
    } else {
        // A bare wire or segment can be picked but not dragged, so no operation starts.
        return;
    }
    tools.view()->options.drag_offset = QPoint();
    dragging = true;
    tools.start_operation();
}

void tool_node_edit::move() {
    pointer_state &s = tools.state;
    if (dragging) {
        // A node under the pointer is reached exactly, anything else by whole grid steps.
        const snapped at = tools.snap_point(s.raw);
        tools.view()->options.drag_offset =
            at.node ? at.node->point - s.press : tools.round_offset(s.raw - s.press);
        return;
    }
    if (!tools.operation_in_progress())
        hover(s.raw);
}

void tool_node_edit::release() {
    if (!dragging)
        return;
    dragging = false;
    // Read before clear_marks resets it. A null offset means a click without a drag and leaves the
    // undo stack alone.
    const QPoint offset = tools.view()->options.drag_offset;
    if (!offset.isNull()) {
        myGraphicsView *view = tools.view();
        // Updates stay off until the macro has gone out of scope, so the view does not paint a
        // half-finished edit.
        view->setUpdatesEnabled(false);
        {
            command_macro macro(tools.undo_stack(), QObject::tr("Drag Node"));
            if (wire && node)
                drag_wire_node(tools.document(), tools.undo_stack(), wire, node, offset);
            else if (vertex_picked())
                drag_vertex(tools.document(), tools.undo_stack(), outline, index, offset);
        }
        view->setUpdatesEnabled(true);
    }
    clear_marks();
    // end_operation does not call finish, which is why the marks are cleared here first.
    tools.end_operation();
    // A join may have taken the dragged node away: pick again where the pointer is.
    clear_picks();
    hover(tools.state.raw);
}

void tool_node_edit::finish() {
    // Abandons a drag without undoing anything, since the document has not been touched yet; the
    // picks stay.
    dragging = false;
    clear_marks();
}

// --- the node menu ---

bool tool_node_edit::can_delete() const {
    // Deleting needs a node or vertex and inserting needs a place between them, so the two are not
    // on offer together.
    return (wire && node) || (vertex_picked() && vertex_deletable(outline));
}

bool tool_node_edit::can_insert() const {
    return (wire && !node) || (outline && !on_vertex);
}

void tool_node_edit::context(QPoint scene, QPoint global) {
    if (tools.operation_in_progress())
        return;
    // Kept for the menu commands, because the pointer moves away while the user chooses an entry.
    menu_point = scene;
    hover(scene);
    if ((can_delete() || can_insert()) && tools.host().popup)
        tools.host().popup(tool_menu::node_edit, global);
}

void tool_node_edit::insert_node(const QString &text) {
    // The pick may have changed since the menu opened. keep_picks must run first, as it can switch
    // the wire's node, on which can_insert depends.
    if (!keep_picks(menu_point) || !can_insert())
        return;
    myDocument *doc = tools.document();
    // Grid snap whatever the snap mode, and off any node already there.
    QPoint at = tools.snap_to_grid(menu_point);
    if (wire) {
        const double m = tools.view()->scale_factor();
        QRandomGenerator *random = QRandomGenerator::global();
        // Tries random spots in a square that grows with k: k = 1 gives no shift, k = 10 gives -5
        // to 4 pixels each way. After 999 tries the loop stops, and the insertion is dropped if
        // the spot is still taken.
        for (int k = 1; tools.node_at(at) && k < 1000; ++k) {
            const int dx = int(random->bounded(k)) - k / 2, dy = int(random->bounded(k)) - k / 2;
            at = tools.snap_to_grid(menu_point + QPoint(int(dx / m), int(dy / m)));
        }
        if (tools.node_at(at))
            return;
    }
    myGraphicsView *view = tools.view();
    view->setUpdatesEnabled(false);
    {
        command_macro macro(tools.undo_stack(), text);
        if (wire)
            insert_wire_node(doc, tools.undo_stack(), wire, at);
        else
            insert_vertex(doc, tools.undo_stack(), outline, index, at);
    }
    clear_selection(doc);
    view->setUpdatesEnabled(true);
    // The index counted vertices before the edit, so the pick cannot be carried over.
    clear_picks();
    tools.repaint();
}

void tool_node_edit::delete_node(const QString &text) {
    if (!keep_picks(menu_point) || !can_delete())
        return;
    myDocument *doc = tools.document();
    myGraphicsView *view = tools.view();
    view->setUpdatesEnabled(false);
    clear_selection(doc);
    {
        command_macro macro(tools.undo_stack(), text);
        if (wire)
            delete_wire_node(doc, tools.undo_stack(), node);
        else
            delete_vertex(doc, tools.undo_stack(), outline, index);
    }
    clear_selection(doc);
    view->setUpdatesEnabled(true);
    clear_picks();
    tools.repaint();
}

// --- feedback ---

void tool_node_edit::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (dragging || (!wire && !outline))
        return;
    myGraphicsView *view = tools.view();
    const QColor colour = view->selection_colour;
    const double m = std::fabs(matrix.m11());
    auto circle = [&](QPoint scene, const QColor &c, int width) {
        const QPoint d = matrix.map(scene);
        painter.setPen(QPen(c, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRect(d - QPoint(5, 5), d + QPoint(3, 3)));
    };
    painter.save();
    painter.setWorldMatrixEnabled(false);
    if (wire) {
        paint_feedback_object(tools, *wire, painter, matrix, colour);
        // Wide means more than 20 pixels on screen, for example a pen width above 40 at scale 0.5.
        // A ring in the selection colour would not show on such a line, so the inverse colour is
        // used and both ends are marked.
        const bool wide = wire->penwidth > 20 / m;
        if (node && wide) {
            for (const node_data *n : {wire->node1, wire->node2}) {
                if (n)
                    circle(n->point, view->selection_inverse, 2);
            }
        } else if (node) {
            circle(node->point, colour, 0);
        }
    } else {
        paint_options options = view->options;
        // The same option drives the hit test, so the highlighted segment is the one that ends at
        // the picked index.
        options.moving_vertex = index;
        options.ground_plane_outlines = true;
        scene_painter draw(*tools.document(), tools.settings(), options);
        draw.pen.setColor(colour);
        draw.brush.setColor(colour);
        painter.setPen(draw.pen);
        painter.setBrush(draw.brush);
        draw.paint_edit_segment(*outline, painter, matrix);
        const int n = outline->points.size();
        const bool wide = outline->penwidth > 20 / m;
        if (wide && on_vertex && n > 0) {
            circle(outline->points.at(index), view->selection_inverse, 2);
            // The segment's other end is the vertex before; for index 0 that wraps round to the
            // last one.
            circle(outline->points.at(index == 0 ? n - 1 : index - 1), view->selection_inverse, 2);
        } else if (on_vertex) {
            circle(outline->points.at(index), colour, 0);
        }
    }
    painter.restore();
}
