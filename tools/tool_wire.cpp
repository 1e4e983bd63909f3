/*
 * Routes wires and board tracks segment by segment, with one undo macro per route. The first click
 * runs start_route(); later ones run add_segment(), which checks clearance on boards, settles both
 * end nodes, pushes the wire and prepares the next one, until the route ends. The board index
 * supplies the copper for the clearance checks and for the pads the guide line may point to. The
 * pointer state is shared with the controller: segments store their nodes in it, and a refused
 * segment sets it back. finish() closes the macro and drops the unfinished segment.
 */
#include "tools/tool_wire.h"

#include "check/board_index.h"
#include "check/copper_shape.h"
#include "check/insulation_check.h"
#include "edit/commands_add.h"
#include "edit/commands_change.h"
#include "edit/commands_connect.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QPainter>
#include <QTimer>
#include <QUndoStack>
#include <cmath>

namespace {

// Switches a view's screen updates off for a batch of commands, so that it repaints once.
struct updates_off {
    // The destructor switches updates on whatever their state was before, so these must not be
    // nested for one widget: the inner one would end the outer one's batch early.
    QWidget *widget;
    explicit updates_off(QWidget *w) : widget(w) { widget->setUpdatesEnabled(false); }
    ~updates_off() { widget->setUpdatesEnabled(true); }
};

} // namespace

tool_wire::tool_wire(tool_controller &owner)
    : pointer_tool(owner), index(std::make_unique<board_index>()) {
    // Every change of the board goes through its undo stack (a route's own segments signal when
    // its macro closes). The stack also signals while its view is being destroyed, so this only
    // marks the index and queues the refresh, which looks at the view later.
    QObject::connect(owner.undo_stack(), &QUndoStack::indexChanged, &owner, [this](int) {
        index->invalidate();
        prepare_soon();
    });
}

// Defined here, where board_index is a complete type, as destroying the unique_ptr requires.
tool_wire::~tool_wire() = default;

void tool_wire::prepare_soon() {
    // The flag merges a burst of changes: ten signals before the event loop runs again lead to one
    // refresh.
    if (preparing || tools.mode() != tool_mode::wire)
        return;
    preparing = true;
    // With a zero delay the refresh runs once control is back in the event loop, and with the
    // controller as context it is dropped if the controller is gone by then.
    QTimer::singleShot(0, &tools, [this]() {
        preparing = false;
        prepare();
    });
}

// Tests the mode and the operation anew, since either may have changed after the timer was queued.
void tool_wire::prepare() {
    // A route in progress keeps the copper it started with.
    if (tools.document()->board() && tools.mode() == tool_mode::wire &&
        !tools.operation_in_progress())
        index->refresh(*tools.document());
}

bool tool_wire::routing() const {
    return tools.operation_in_progress() && wire;
}

void tool_wire::press() {
    pointer_state &s = tools.state;
    if (s.clicks == 1) {
        if (tools.document()->schematic())
            tools.document()->active_layer = layer_wire;
        s.direction = wire_direction::undecided;
        start_route();
    } else if (wire && !add_segment(true)) {
        // The segment was empty or refused. The route still stands at the previous point, so the
        // press is taken back to it and the next click tries from there.
        s.press = s.previous;
        s.press_node = s.previous_node;
    }
    // The rubber band starts again from where the route now stands.
    const snapped c = tools.constrain(s.raw);
    s.current = c.point;
    s.current_node = c.node;
}

myObject *tool_wire::new_route_wire(QPoint start, double penwidth) {
    myDocument *doc = tools.document();
    myObject *w = doc->new_object(obj_wire);
    w->layer = w->layerto = doc->active_layer;
    w->point1 = start;
    w->point2 = start;
    w->penwidth = penwidth;
    return w;
}

void tool_wire::start_route() {
    myDocument *doc = tools.document();
    const pointer_state &s = tools.state;
    // An accepted clearance violation counts for one route only.
    accepted = 0;
    doc->highlight_switch = false;
    wire = new_route_wire(s.press, tools.current_pen_width());
    clear_selection(doc);
    target_flag = false;
    targets.clear();
    macro_open = false;
    tools.start_operation();
    if (doc->schematic())
        return;

    // One gathering of the board's copper, kept until the board changes, serves the nets, the
    // connection group of the guide line and every clearance question of this route.
    index->refresh(*doc);
    doc->highlight_switch = true;
    for (myObject *o : doc->objects())
        o->highlighted = false;
    // Marks of earlier work are cleared here; new_free_node() sets 1 on the nodes that this route
    // creates.
    for (node_data *n : doc->nodes)
        n->mark = 0;
    if (node_data *start = s.press_node) {
        // The value -1 stands for a start node that has no net, as distinct from 0, where neither
        // a node nor a net was found under the press. drc_allows() turns -1 back into 0.
        net = start->net != 0 ? start->net : -1;
    } else {
        net = 0;
        const int layer = doc->active_layer;
        const QPoint at = s.press;
        // Without a node under the press, the object there on the active layer supplies the net,
        // so a route begun over the middle of a track takes that track's net.
        const myObject *hit = object_under(tools, at, [layer, at](const myObject &o) {
            return o.spans_layers(layer, layer) && o.bounding_rect.contains(at);
        });
        if (hit)
            net = hit->net;
    }
    if (net != 0) {
        for (myObject *o : doc->objects()) {
            if (o->net == net)
                o->highlighted = true;
        }
    }
    if (s.press_node)
        build_targets(s.press_node);
}

void tool_wire::build_targets(node_data *start) {
    targets.clear();
    target_flag = false;
    const myObject *pad = start->object;
    if (!pad || pad->type != obj_pad)
        return;
    // The copper joined to the start pad, searched from it; copper elsewhere forms other
    // groups, and pads off the copper layers share the "no group" of each other.
    const bool start_copper = is_copper(*pad);
    const int start_item = index->item_of(pad);
    std::vector<char> reached;
    // When the start pad has no item, reached stays empty; the start_item test further down keeps
    // it from being read.
    if (start_item >= 0)
        index->connected(start_item, reached);
    for (myObject *o : index->pads()) {
        if (o == pad || o->net != net || !o->node1)
            continue;
        bool same_group;
        if (!is_copper(*o)) {
            same_group = !start_copper;
        } else {
            const int i = index->item_of(o);
            same_group = start_copper && start_item >= 0 && i >= 0 && reached[size_t(i)];
        }
        // What remains are pads of the net not yet joined to the start. With pads A, B and C on
        // one net and a track from A to B, a route from A keeps only C.
        if (!same_group)
            targets.append(o->node1);
    }
    // The flag must be set before the call, because update_nearest() does nothing without it.
    target_flag = !targets.isEmpty();
    update_nearest(start);
}

void tool_wire::update_nearest(const node_data *from) {
    if (!target_flag || !from)
        return;
    // Squared distances rank like real ones, so no root is needed, but they outgrow an int: 100000
    // squared is 10000000000. Of two equally near pads the first is kept.
    qint64 best = 9000000000000000000LL;
    for (const node_data *t : targets) {
        const qint64 dx = qint64(t->point.x()) - from->point.x();
        const qint64 dy = qint64(t->point.y()) - from->point.y();
        const qint64 d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = t->point;
        }
    }
}

bool tool_wire::segment_empty() const {
    const pointer_state &s = tools.state;
    // With a node under the press the nodes decide, otherwise the points. add_segment() refuses an
    // empty segment, while finish_here() and finish_on_via() take it as a wish to end the route
    // without adding more.
    return s.press_node ? s.press_node == s.previous_node : s.press == s.previous;
}

bool tool_wire::drc_allows() {
    const tool_host &host = tools.host();
    if (!host.drc || !host.drc->realtime_drc_on)
        return true;
    const QPoint a = wire->point1, b = wire->point2;
    const double w = wire->penwidth;
    // The box is worked out by hand, since update_geometry() runs only after the check. QRect
    // corners are inclusive, hence the -1: a track from (0,0) to (100,0) of width 10 spans -5 to
    // 104 and -5 to 4, which is 110 by 10.
    const int left = int(qMin(a.x(), b.x()) - w / 2);
    const int top = int(qMin(a.y(), b.y()) - w / 2);
    const int right = left + int(w + (qMax(a.x(), b.x()) - qMin(a.x(), b.x()))) - 1;
    const int bottom = top + int(w + (qMax(a.y(), b.y()) - qMin(a.y(), b.y()))) - 1;
    wire->bounding_rect = QRect(QPoint(left, top), QPoint(right, bottom));
    // A route from a node without a net is tested as free copper: its own start pad is no
    // other net.
    wire->net = net == -1 ? 0 : net;
    // Once the user has accepted a violation, the remaining segments of the route pass without
    // another question.
    if (accepted > 0)
        return true;
    const copper_scene &copper = index->scene();
    const bool crossing = !clear_of_other_nets(*wire, copper);
    // Low insulation is examined only when nothing is crossed and its own switch is on, so at most
    // one question is asked per segment.
    const bool low = !crossing && host.drc->check_low_insulation_on &&
                     !insulation_ok(*wire, copper, host.drc->realtime);
    if (!crossing && !low)
        return true;
    // Without a callback to ask, a violation refuses the segment.
    const bool accept = host.ask_drc ? host.ask_drc(tools.view(), crossing) : false;
    if (accept)
        ++accepted;
    return accept;
}

// The node is not pushed here; the caller has to do that, through check_junction() or with an
// add_node of its own.
node_data *tool_wire::new_free_node(QPoint at, int net_number) {
    node_data *n = tools.document()->new_detached_node();
    n->point = at;
    n->net = net_number;
    n->mark = 1;
    return n;
}

bool tool_wire::check_junction(node_data *node) {
    // A new node is listed by the split when it lands inside a wire, else by add_node.
    myDocument *doc = tools.document();
    const int layer = doc->active_layer;
    const QPoint p = node->point;
    myObject *found = nullptr;
    for (myObject *o : doc->objects()) {
        if (o->type != obj_wire || o == wire || !o->node1 || !o->node2 ||
            !o->spans_layers(layer, layer))
            continue;
        // Only horizontal and vertical wires are matched, and their ends are excluded. A wire from
        // (0,0) to (100,0) is split by a node at (40,0), but not by one at (0,0).
        const QPoint a = o->node1->point, b = o->node2->point;
        const bool horizontal = a.y() == p.y() && b.y() == p.y() && qMin(a.x(), b.x()) < p.x() &&
                                p.x() < qMax(a.x(), b.x());
        const bool vertical = a.x() == p.x() && b.x() == p.x() && qMin(a.y(), b.y()) < p.y() &&
                              p.y() < qMax(a.y(), b.y());
        if (horizontal || vertical) {
            found = o;
            break;
        }
    }
    if (found) {
        tools.undo_stack()->push(new connection_insert_node(doc, found, node));
        return true;
    }
    tools.undo_stack()->push(new add_node(doc, node));
    return false;
}

bool tool_wire::add_segment(bool may_end, bool *ends_out) {
    pointer_state &s = tools.state;
    myDocument *doc = tools.document();
    QUndoStack *stack = tools.undo_stack();
    if (!wire || segment_empty())
        return false;
    if (doc->board()) {
        // drc_allows() reads these points and runs before the wire has its nodes, so they are set
        // here.
        wire->point1 = s.previous;
        wire->point2 = s.press;
        if (!drc_allows())
            return false;
    }
    updates_off batch(tools.view());
    // Opened only after the refusals above, so a rejected first segment leaves no empty macro on
    // the stack.
    if (!macro_open) {
        stack->beginMacro(tools.action_text(tool_mode::wire));
        macro_open = true;
    }
    node_data *start = s.previous_node;
    if (!start) {
        start = new_free_node(s.previous, 0);
        // The result is ignored on purpose: starting inside a wire splits it, but must not end the
        // route.
        check_junction(start);
        s.previous_node = start;
    }
    node_data *end = s.press_node;
    // An existing node under the press ends the route, and so does a new node that splits a wire.
    // A new node in the open lets the route go on.
    bool ends = true;
    if (!end) {
        end = new_free_node(s.press, start->net);
        ends = check_junction(end);
        s.press_node = end;
    } else if (start->net != 0 && end->net != start->net) {
        // A route never takes a net away from where it ends.
        stack->push(new change_pad_net_id(doc, end, start->net));
    }
    wire->node1 = start;
    wire->node2 = end;
    update_geometry(wire, doc);
    stack->push(new add_object(doc, wire));
    const double width = wire->penwidth;
    wire = nullptr;
    if (ends_out)
        *ends_out = ends;
    // finish_on_via() passes false for may_end, which keeps the macro open so that the via joins
    // the same undo step.
    if (ends && may_end) {
        tools.finish_operation();
    } else {
        if (doc->board())
            update_nearest(end);
        // The next segment takes over the width cut to a whole number: 2.5 becomes 2.
        wire = new_route_wire(s.press, std::trunc(width));
    }
    clear_selection(doc);
    return true;
}

// Shifts the state as a click at the pointer would: the last press becomes the start of the
// segment and the pointer its end. A caller whose segment is refused must copy previous back to
// press.
void tool_wire::take_pointer_as_end() {
    pointer_state &s = tools.state;
    s.previous = s.press;
    s.previous_node = s.press_node;
    s.press = s.current;
    s.press_node = s.current_node;
}

void tool_wire::finish_here() {
    if (!routing())
        return;
    pointer_state &s = tools.state;
    take_pointer_as_end();
    if (segment_empty()) {
        tools.finish_operation();
        return;
    }
    if (!add_segment(true)) {
        s.press = s.previous;
        s.press_node = s.previous_node;
        return;
    }
    // add_segment() has already finished the route if it reached a node or a wire; only an end in
    // the open is left to finish here.
    if (tools.operation_in_progress())
        tools.finish_operation();
}

void tool_wire::finish_on_via() {
    if (!routing() || !tools.document()->board())
        return;
    pointer_state &s = tools.state;
    myDocument *doc = tools.document();
    take_pointer_as_end();
    if (segment_empty()) {
        tools.finish_operation();
        return;
    }
    // Remembered before add_segment(), which stores a new end node in press_node; this one tells
    // only of a node that was there already.
    node_data *under = s.press_node;
    if (!add_segment(false)) {
        s.press = s.previous;
        s.press_node = s.previous_node;
        return;
    }
    const typed_default_settings &d = tools.settings();
    myObject *via = doc->new_object(obj_via);
    via->number = 0;
    via->text = QStringLiteral("0");
    via->layer = quint8(d.via_layer_from);
    via->layerto = quint8(d.via_layer_to);
    via->width = d.via_width;
    via->height = d.via_width;
    via->drill = d.via_drill;
    {
        updates_off batch(tools.view());
        // A node that already carries a pad or pin keeps it: the via gets a node of its own.
        node_data *node = under && !under->object ? under : nullptr;
        if (!node) {
            // The via's separate node takes over the net of the track's end node.
            node = new_free_node(s.press, s.press_node ? s.press_node->net : 0);
            tools.undo_stack()->push(new add_node(doc, node));
        }
        via->node1 = node;
        update_geometry(via, doc);
        tools.undo_stack()->push(new add_object(doc, via));
        clear_selection(doc);
    }
    // Finishing waits until the via is pushed, so that one undo removes the track and the via
    // together.
    tools.finish_operation();
}

void tool_wire::exit() {
    if (!tools.operation_in_progress())
        return;
    tools.document()->highlight_switch = false;
    target_flag = false;
    tools.finish_operation();
}

void tool_wire::close_macro() {
    // A route left before its first segment has no macro open; the flag keeps endMacro() paired
    // with beginMacro().
    if (macro_open) {
        tools.undo_stack()->endMacro();
        macro_open = false;
    }
}

void tool_wire::finish() {
    myDocument *doc = tools.document();
    target_flag = false;
    targets.clear();
    doc->ratsnest_dirty = true;
    // Closing the macro makes the stack signal a change, which marks the board index as out of
    // date for the next route.
    close_macro();
    doc->highlight_switch = false;
    wire = nullptr;
}

void tool_wire::context(QPoint, QPoint global) {
    if (!routing() || !tools.host().popup)
        return;
    tools.host().popup(tools.document()->board() ? tool_menu::track : tool_menu::wire, global);
}

void tool_wire::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (!routing())
        return;
    const pointer_state &s = tools.state;
    // A copy is drawn, so the pointer position does not get into the real segment.
    myObject shown = *wire;
    shown.node1 = shown.node2 = nullptr;
    shown.moving = false;
    shown.point1 = s.press;
    shown.point2 = s.current_node ? s.current_node->point : s.current;
    paint_feedback_object(tools, shown, painter, matrix, tools.tool_colour());
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setBrush(Qt::NoBrush);
    if (tools.document()->schematic()) {
        QPen dots(tools.tool_colour(), 0, Qt::DotLine);
        painter.setPen(dots);
        painter.drawLine(matrix.map(s.grid_point), matrix.map(shown.point2));
    } else if (target_flag) {
        // The guide line ends at the pad nearest to the last fixed node, not to the pointer, so
        // moving the pointer does not switch it to another pad.
        painter.setPen(QPen(tools.settings().workspace_colours[ws_pcb_dynamic_ratsnest], 0));
        painter.drawLine(matrix.map(nearest), matrix.map(s.current));
    }
    painter.restore();
}
