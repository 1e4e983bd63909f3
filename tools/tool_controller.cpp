/*
 * Turns the view's mouse, key and paint events into calls on the tool of the current mode. A
 * pointer position goes from device to scene coordinates, then through the mode's drawing rule and
 * the snapping into state.current, and a left click copies it on into state.press. Tools read
 * these points from the shared state and mark their work with start_operation() and
 * end_operation(), while finish_operation() breaks it off. The mode also decides grid pitch and
 * snapping, so code that compares or ends things across a mode change must run in the right order.
 */
#include "tools/tool_controller.h"

#include "edit/selection_operations.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "model/units.h"
#include "tools/tool_base.h"
#include "tools/tool_component.h"
#include "tools/tool_component_edit.h"
#include "tools/tool_cursors.h"
#include "tools/tool_hand.h"
#include "tools/tool_node_edit.h"
#include "tools/tool_object.h"
#include "tools/tool_polyline.h"
#include "tools/tool_ruler.h"
#include "tools/tool_select.h"
#include "tools/tool_set_origin.h"
#include "tools/tool_shape.h"
#include "tools/tool_wire.h"
#include "tools/tool_zoom.h"
#include "view/myGraphicsView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace {

int round_away(double v) {
    return int(std::lround(v)); // halves away from zero
}

// Tools whose schematic grid is the artistic grid.
bool uses_artistic_grid(tool_mode m) {
    switch (m) {
    case tool_mode::polyline:
    case tool_mode::polygon:
    case tool_mode::circle:
    case tool_mode::rectangle:
    case tool_mode::text:
    case tool_mode::component_edit:
        return true;
    default:
        return false;
    }
}

} // namespace

tool_controller::tool_controller(myGraphicsView *view, const default_settings *settings,
                                 tool_host *host)
    : QObject(view), graphics_view(view), working(settings), shared(host) {
    // The slot index is the mode's value. The typed accessors further down cast their slot without
    // a check, so those slots must keep exactly these classes.
    tools[size_t(tool_mode::select)] = std::make_unique<tool_select>(*this);
    tools[size_t(tool_mode::node_edit)] = std::make_unique<tool_node_edit>(*this);
    tools[size_t(tool_mode::zoom)] = std::make_unique<tool_zoom>(*this);
    tools[size_t(tool_mode::hand)] = std::make_unique<tool_hand>(*this);
    tools[size_t(tool_mode::wire)] = std::make_unique<tool_wire>(*this);
    tools[size_t(tool_mode::polyline)] = std::make_unique<tool_polyline>(*this, obj_polyline);
    tools[size_t(tool_mode::polygon)] = std::make_unique<tool_polyline>(*this, obj_polygon);
    tools[size_t(tool_mode::ground_plane)] =
        std::make_unique<tool_polyline>(*this, obj_groundplane);
    tools[size_t(tool_mode::circle)] = std::make_unique<tool_shape>(*this, obj_ellipse);
    tools[size_t(tool_mode::rectangle)] = std::make_unique<tool_shape>(*this, obj_rectangle);
    tools[size_t(tool_mode::text)] = std::make_unique<tool_object>(*this, tool_mode::text);
    tools[size_t(tool_mode::pin)] = std::make_unique<tool_object>(*this, tool_mode::pin);
    tools[size_t(tool_mode::padvia)] = std::make_unique<tool_object>(*this, tool_mode::padvia);
    tools[size_t(tool_mode::port)] = std::make_unique<tool_object>(*this, tool_mode::port);
    tools[size_t(tool_mode::power)] = std::make_unique<tool_object>(*this, tool_mode::power);
    tools[size_t(tool_mode::set_origin)] = std::make_unique<tool_set_origin>(*this);
    tools[size_t(tool_mode::component)] = std::make_unique<tool_component>(*this);
    tools[size_t(tool_mode::ruler)] = std::make_unique<tool_ruler>(*this);
    tools[size_t(tool_mode::component_edit)] = std::make_unique<tool_component_edit>(*this);
    view->set_pointer_handler(this);
    // The filter is there for double clicks, which eventFilter() picks out; other events pass
    // through it.
    view->viewport()->installEventFilter(this);
    apply_cursor();
}

bool tool_controller::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::MouseButtonDblClick || watched != graphics_view->viewport())
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (!state.in_progress) {
        // The tool may read the shared points, so they are brought up to this event before it is
        // asked. Only the raw position is renewed here, not state.current.
        take_position(mouse);
        state.modifiers = mouse->modifiers();
        if (tools[size_t(current_mode)]->double_click()) {
            repaint();
            return true;
        }
    }
    // The second press of a double click comes as this event alone. The drawing tools that
    // take click after click get it as one more click (a click on the last point adds nothing),
    // so that quick clicks are not lost; the others, which would drop or place a second time,
    // leave it.
    switch (current_mode) {
    case tool_mode::wire:
    case tool_mode::polyline:
    case tool_mode::polygon:
    case tool_mode::ground_plane:
        if (state.in_progress) {
            // The event carries the left button, so mouse_press() handles it like an ordinary
            // click: it updates the point, counts the click and calls the tool.
            mouse_press(mouse);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The view owns the controller, so the view is already being torn down here: leave it alone.
tool_controller::~tool_controller() = default;

// Gives null for a null view and for a view whose handler is something else.
tool_controller *tool_controller::of(const myGraphicsView *view) {
    return view ? dynamic_cast<tool_controller *>(view->handler()) : nullptr;
}

myDocument *tool_controller::document() const {
    return graphics_view->document();
}

QUndoStack *tool_controller::undo_stack() const {
    return graphics_view->undo_stack();
}

const typed_default_settings &tool_controller::settings() const {
    return working->typed;
}

tool_wire &tool_controller::wire() const {
    return static_cast<tool_wire &>(*tools[size_t(tool_mode::wire)]);
}

tool_select &tool_controller::select() const {
    return static_cast<tool_select &>(*tools[size_t(tool_mode::select)]);
}

tool_component &tool_controller::component() const {
    return static_cast<tool_component &>(*tools[size_t(tool_mode::component)]);
}

tool_node_edit &tool_controller::node_edit() const {
    return static_cast<tool_node_edit &>(*tools[size_t(tool_mode::node_edit)]);
}

tool_component_edit &tool_controller::component_edit() const {
    return static_cast<tool_component_edit &>(*tools[size_t(tool_mode::component_edit)]);
}

QString tool_controller::action_text(tool_mode m) const {
    return shared->action_text ? shared->action_text(m) : QString();
}

QColor tool_controller::tool_colour() const {
    const auto &ws = settings().workspace_colours;
    QColor c = ws[document()->schematic() ? ws_sch_selection : ws_pcb_selection];
    c.setAlpha(128);
    return c;
}

void tool_controller::repaint() {
    graphics_view->repaint_document();
}

// --- tool mode and operation ---

void tool_controller::set_tool(tool_mode m) {
    if (m == current_mode)
        return;
    // The pitch depends on current_mode, so the old one has to be read before the mode changes.
    const double old_pitch = grid_pitch();
    const bool picks = current_mode == tool_mode::node_edit ||
                       current_mode == tool_mode::component_edit || m == tool_mode::node_edit ||
                       m == tool_mode::component_edit;
    if (picks) {
        node_edit().clear_picks();
        component_edit().clear_picks();
        select().clear();
    }
    // This must come before current_mode is replaced, because it calls finish() on the tool found
    // through current_mode. Done later, the new tool would be told to end an operation it never
    // began.
    finish_operation();
    state.clicks = 0;
    const bool origin = current_mode == tool_mode::set_origin || m == tool_mode::set_origin;
    current_mode = m;
    graphics_view->options.origin_axes = m == tool_mode::set_origin;
    apply_cursor();
    // The repaint in finish_operation() still ran under the old mode, so a changed grid or changed
    // origin axes need another one.
    if (origin || grid_pitch() != old_pitch)
        repaint();
    if (m == tool_mode::wire)
        wire().prepare_soon();
}

void tool_controller::apply_cursor() {
    // Set the drag mode before the cursor: on leaving ScrollHandDrag, Qt removes the viewport's
    // cursor, which would undo a cursor set earlier. In hand mode Qt shows its own hand cursor.
    graphics_view->setDragMode(current_mode == tool_mode::hand ? QGraphicsView::ScrollHandDrag
                                                               : QGraphicsView::NoDrag);
    if (current_mode != tool_mode::hand)
        graphics_view->viewport()->setCursor(tool_cursor(current_mode));
}

void tool_controller::start_operation() {
    // A repeated call does nothing, so the host hears of each operation's start once.
    if (state.in_progress)
        return;
    state.in_progress = true;
    if (shared->operation_changed)
        shared->operation_changed(true);
}

void tool_controller::end_operation() {
    // The old flag is kept because the host is told, and the readout refreshed, only if an
    // operation was really running. The flag is already down when both happen, so show_readout()
    // blanks the distances. The tool's finish() is not called from here.
    const bool was = state.in_progress;
    state.in_progress = false;
    state.clicks = 0;
    if (was && shared->operation_changed)
        shared->operation_changed(false);
    if (was)
        show_readout(); // no distance is shown once the operation is over
}

void tool_controller::finish_operation() {
    // This is the way to break an operation off. A tool that completes its work calls
    // end_operation() itself and so avoids finish(); in tool_component, for example, finish()
    // would discard the pending insertion. The status text is cleared and the view repainted even
    // when nothing was running.
    if (state.in_progress) {
        end_operation();
        tools[size_t(current_mode)]->finish();
    }
    if (shared->status_message)
        shared->status_message(QString());
    repaint();
}

// --- snapping ---

double tool_controller::grid_pitch() const {
    const typed_default_settings &s = settings();
    // The size is scaled to scene units: 50 with pcb_grid_thou set gives 5000, and 1.27 with it
    // unset gives about 5000 as well.
    if (!document()->schematic())
        return s.pcb_grid_size * (s.pcb_grid_thou ? 100.0 : 3937.007874);
    // Node editing uses the artistic grid until a wire is picked, then the fixed wire pitch below,
    // so its pitch can change without a change of mode.
    if (uses_artistic_grid(current_mode) ||
        (current_mode == tool_mode::node_edit && !node_edit().picked_wire()))
        return s.sch_artistic_grid;
    return 10000;
}

QPoint tool_controller::snap_to_grid(QPoint p) const {
    // The leading :: is needed to reach the free function, which this member's name hides.
    return ::snap_to_grid(p, grid_pitch());
}

QPoint tool_controller::round_offset(QPoint d) const {
    const double c = grid_pitch();
    // Without a positive pitch there are no steps to round to, and the division below would fail,
    // so the offset stays as it is.
    if (!(c > 0))
        return d;
    // Rounds to the nearest whole step, halves away from zero: with a pitch of 10000, 14999
    // becomes 10000, 15000 becomes 20000 and -15000 becomes -20000.
    auto r = [c](int v) { return round_away(std::round(double(v) / c) * c); };
    return QPoint(r(d.x()), r(d.y()));
}

int tool_controller::snap_mode() const {
    if (document()->schematic())
        return snap_grid;
    const int mode = settings().pcb_grid_snap;
    if (mode != snap_nodes_and_grid)
        return mode;
    // The setting for nodes and grid together holds only for the tools listed here; the others
    // fall back to the plain grid.
    switch (current_mode) {
    case tool_mode::node_edit:
    case tool_mode::wire:
    case tool_mode::padvia:
    case tool_mode::set_origin:
    case tool_mode::ruler:
        return snap_nodes_and_grid;
    default:
        return snap_grid;
    }
}

node_data *tool_controller::node_at(QPoint p) const {
    // Only an exact match counts, and of several nodes at one point the first in the document's
    // list is returned.
    for (node_data *n : document()->nodes) {
        if (n->point == p)
            return n;
    }
    return nullptr;
}

snapped tool_controller::snap_point(QPoint p) const {
    const int mode = snap_mode();
    if (mode == snap_none)
        return {p, node_at(p)};
    if (mode == snap_nodes_and_grid) {
        const myDocument *doc = document();
        // Nodes count only if something on them touches the active layer. The tools tested next
        // look through the whole copper range instead.
        int from = doc->active_layer, to = doc->active_layer;
        if (current_mode == tool_mode::padvia || current_mode == tool_mode::set_origin ||
            current_mode == tool_mode::ruler || current_mode == tool_mode::component_edit ||
            (current_mode == tool_mode::node_edit && shared->node_edit_all_layers)) {
            from = layer_copper_top;
            to = layer_copper_bottom;
        }
        for (node_data *n : doc->nodes) {
            bool on = false;
            qint64 r = 0;
            if (const myObject *o = n->object; o && o->spans_layers(from, to)) {
                on = true;
                // The catch radius is half the shorter side of a pad, so a pad of 6000 by 10000
                // catches within 3000. A wire at the node can widen it to half its pen width. With
                // a radius of 0 only an exact hit counts.
                if (o->type == obj_pad || o->type == obj_via)
                    r = qMin(o->width, o->type == obj_via ? o->width : o->height) / 2;
            }
            for (const myObject *w : n->wires) {
                if (!w->spans_layers(from, to))
                    continue;
                on = true;
                r = qMax<qint64>(r, round_away(w->penwidth / 2));
            }
            if (!on)
                continue;
            // The squares need 64 bits: a distance of 60000 already gives 3600000000, too much for
            // a 32-bit int. The first node in range wins, not the nearest.
            const qint64 dx = qint64(p.x()) - n->point.x(), dy = qint64(p.y()) - n->point.y();
            if (dx * dx + dy * dy <= r * r)
                return {n->point, n};
        }
        return {snap_to_grid(p), nullptr};
    }
    const QPoint g = snap_to_grid(p);
    return {g, node_at(g)};
}

QPoint tool_controller::rule_45(QPoint s, QPoint p) {
    const qint64 dx = qint64(p.x()) - s.x(), dy = qint64(p.y()) - s.y();
    // These two tests settle the straight cases and keep the ratio below from dividing by zero.
    if (dx == 0)
        return QPoint(s.x(), p.y());
    if (dy == 0)
        return QPoint(p.x(), s.y());
    // The limits are the tangents of 22.5 and 67.5 degrees, which gives the eight directions equal
    // sectors. From the origin, (1000, 300) has ratio 3.33 and becomes (1000, 0), while (1000,
    // 800) has 1.25 and becomes (905, 905), keeping its distance from the start.
    const float r = std::fabs(float(dx) / float(dy));
    if (r < 0.4142f)
        return QPoint(s.x(), p.y());
    if (r > 2.4142f)
        return QPoint(p.x(), s.y());
    const qint64 l = qint64(std::trunc(std::sqrt(double(dx * dx + dy * dy)) / 1.4142));
    return QPoint(int(s.x() + (dx > 0 ? l : -l)), int(s.y() + (dy > 0 ? l : -l)));
}

QPoint tool_controller::rule_square(QPoint s, QPoint p) {
    const qint64 dx = qint64(p.x()) - s.x(), dy = qint64(p.y()) - s.y();
    // The longer side sets the square, and the signs keep it in the pointer's quadrant: an offset
    // of (300, -120) becomes (300, -300).
    const qint64 m = qMax(qAbs(dx), qAbs(dy));
    int sx = 1, sy = 1;
    if (dx > 0)
        sy = dy >= 0 ? 1 : -1;
    else if (dx < 0) {
        sx = -1;
        sy = dy < 0 ? -1 : 1;
    } else {
        // Straight above the start the square grows upwards, on the pointer's side.
        sy = dy < 0 ? -1 : 1;
    }
    return QPoint(int(s.x() + sx * m), int(s.y() + sy * m));
}

QPoint tool_controller::rule_orthogonal(QPoint s, QPoint p) {
    // The direction is judged from the snapped pointer, so small movements inside one grid cell do
    // not flip it. The returned point still carries the unsnapped coordinate, which constrain()
    // snaps afterwards.
    const QPoint g = snap_to_grid(p);
    const qint64 dx = qint64(g.x()) - s.x(), dy = qint64(g.y()) - s.y();
    auto vertical = [&](bool up) {
        state.direction = up ? wire_direction::up : wire_direction::down;
        return QPoint(s.x(), p.y());
    };
    auto horizontal = [&](bool left) {
        state.direction = left ? wire_direction::left : wire_direction::right;
        return QPoint(p.x(), s.y());
    };
    auto decide = [&]() { return qAbs(dx) < qAbs(dy) ? vertical(dy < 0) : horizontal(dx < 0); };
    // Within 10000 of the start on both axes the direction is chosen anew, by the longer axis,
    // with a tie going to horizontal. Coming back to the start is thus the way to change it.
    if ((qAbs(dx) <= 10000 && qAbs(dy) <= 10000))
        return decide();
    // Farther out the leg keeps its direction while the pointer stays on that side. Going right
    // from the origin, (30000, -50000) still gives a horizontal leg to (30000, 0); at (0, -50000)
    // it turns to vertical, upwards. The choice is stored in state.direction, so each call depends
    // on the ones before.
    switch (state.direction) {
    case wire_direction::undecided:
        return decide();
    case wire_direction::up:
        return dy < 0 ? vertical(true) : horizontal(dx < 0);
    case wire_direction::down:
        return dy > 0 ? vertical(false) : horizontal(dx < 0);
    case wire_direction::left:
        return dx < 0 ? horizontal(true) : vertical(dy < 0);
    case wire_direction::right:
        return dx > 0 ? horizontal(false) : vertical(dy < 0);
    }
    return p;
}

snapped tool_controller::constrain(QPoint p) {
    const bool free = state.modifiers & Qt::ControlModifier;
    const QPoint s = state.press;
    switch (current_mode) {
    case tool_mode::select:
    case tool_mode::node_edit:
    case tool_mode::zoom:
    case tool_mode::hand:
        // These modes get the raw pointer and no node, so any snapping is left to the tool.
        return {p, nullptr};
    case tool_mode::wire:
        // Before the first click there is no start to measure a rule from, and Ctrl switches the
        // rule off later on. Snapping applies in both cases.
        if (free || state.clicks == 0) {
            const snapped r = snap_point(p);
            if (document()->schematic())
                state.grid_point = r.point;
            return r;
        }
        if (document()->schematic()) {
            // The rule moves the point onto one axis, so the snapped pointer itself is kept
            // separately in grid_point. The snap comes after the rule and has the last word on the
            // final point.
            state.grid_point = snap_to_grid(p);
            return snap_point(rule_orthogonal(s, p));
        }
        return snap_point(rule_45(s, p));
    case tool_mode::circle:
    case tool_mode::rectangle:
        if (free || !state.in_progress)
            return snap_point(p);
        return snap_point(rule_square(s, p));
    case tool_mode::polyline:
    case tool_mode::polygon:
    case tool_mode::ground_plane:
        if (free || !state.in_progress)
            return snap_point(p);
        return snap_point(rule_45(s, p));
    default:
        return snap_point(p);
    }
}

int tool_controller::current_pen_width() const {
    const typed_default_settings &s = settings();
    const int layer = document()->active_layer;
    // The kind of document is tested first because the same layer number selects different pens in
    // schematics and boards.
    if (document()->schematic()) {
        switch (layer) {
        case 1:
            return s.sch_pen_width_frame;
        case 2:
            return s.sch_pen_width_wire;
        default:
            return s.sch_pen_width_normal;
        }
    }
    switch (layer) {
    case layer_board:
        return s.pcb_pen_width_board;
    case 4:
    case 11:
        return s.pcb_pen_width_paste;
    case 5:
    case 10:
        return s.pcb_pen_width_silk;
    case 6:
    case 9:
        return s.pcb_pen_width_mask;
    case layer_copper_top:
    case layer_copper_bottom:
        return s.pcb_pen_width_copper;
    case 12:
        return s.pcb_pen_width_help;
    default:
        // A layer the table does not know gets a thin line, never a negative width.
        return qMax(layer - 3, 0);
    }
}

// --- events ---

void tool_controller::take_position(QMouseEvent *event) {
    const QPointF local = event->localPos();
    // The device point is rounded to whole pixels before it is mapped, so the scene point always
    // belongs to a whole pixel. state.current is left alone until update_current() runs.
    state.device = QPoint(round_away(local.x()), round_away(local.y()));
    const QPointF scene = graphics_view->mapToScene(state.device);
    state.raw = QPoint(round_away(scene.x()), round_away(scene.y()));
}

void tool_controller::update_current() {
    // Needs fresh state.raw and state.modifiers. It is more than a calculation: constrain() may
    // also change the wire direction and grid_point.
    const snapped c = constrain(state.raw);
    state.current = c.point;
    state.current_node = c.node;
    state.moved = true;
}

void tool_controller::take_click() {
    state.previous = state.press;
    state.previous_node = state.press_node;
    ++state.clicks;
    if (state.clicks == 1) {
        // A first click has no start for a rule, so the raw point is only snapped: at a pitch of
        // 10000, 14000 becomes 10000. This also gives tools such as select a snapped press point
        // although their current point stays raw. Later clicks take the constrained point the user
        // was shown.
        const snapped s = snap_point(state.raw);
        state.press = s.point;
        state.press_node = s.node;
    } else {
        state.press = state.current;
        state.press_node = state.current_node;
    }
}

void tool_controller::mouse_press(QMouseEvent *event) {
    take_position(event);
    state.modifiers = event->modifiers();
    pointer_tool *t = tools[size_t(current_mode)].get();
    if (event->button() == Qt::MiddleButton) {
        state.panning = true;
        // The pointer and scroll bar positions at the start are kept, and mouse_move() works from
        // them rather than adding up small steps.
        state.pan_device = state.device;
        state.pan_h = graphics_view->horizontalScrollBar()->value();
        state.pan_v = graphics_view->verticalScrollBar()->value();
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right press counts no click and leaves the current and press points untouched, so it
        // cannot disturb a running drawing.
        t->context(state.raw, event->globalPos());
        repaint();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The point under the press, as the last move took it (a click may come without a move).
    update_current();
    // The order matters: update_current() measures its rule from the last press point, which
    // take_click() then replaces with the result. Reversed, a later click would store the point of
    // the last move.
    take_click();
    state.moved = false;
    t->press();
    repaint();
}

void tool_controller::mouse_move(QMouseEvent *event) {
    take_position(event);
    // Only Ctrl follows the keyboard during a move; other modifiers, such as Shift, keep the state
    // they had at the press.
    state.modifiers =
        (state.modifiers & ~Qt::ControlModifier) | (event->modifiers() & Qt::ControlModifier);
    if (state.panning) {
        // The scroll bars run against the pointer so that the content follows it: from 200, a
        // pointer 30 pixels to the right gives 170. The tool gets no moves while panning.
        graphics_view->horizontalScrollBar()->setValue(state.pan_h -
                                                       (state.device.x() - state.pan_device.x()));
        graphics_view->verticalScrollBar()->setValue(state.pan_v -
                                                     (state.device.y() - state.pan_device.y()));
        return;
    }
    update_current();
    show_readout();
    pointer_tool *t = tools[size_t(current_mode)].get();
    t->move();
    // Only what moves changed: the view keeps its picture of the rest.
    if (state.in_progress || t->follows_pointer())
        graphics_view->repaint_moving();
}

void tool_controller::show_readout() {
    if (!shared->pointer_readout)
        return;
    const int unit = shared->measure_unit ? shared->measure_unit() : 0;
    const QPointF user = graphics_view->to_user(QPointF(state.current));
    QStringList texts{QObject::tr("X = %1").arg(length_to_text(qRound64(user.x()), unit)),
                      QObject::tr("Y = %1").arg(length_to_text(qRound64(user.y()), unit))};
    if (state.in_progress) {
        const qint64 dx = qint64(state.current.x()) - state.press.x();
        qint64 dy = qint64(state.current.y()) - state.press.y();
        // With the y axis pointing up, a current point 500 lower in scene y than the press reads
        // as DY = 500, in line with the Y value from to_user().
        if (graphics_view->y_axis_is_up)
            dy = -dy;
        texts << QObject::tr("DX = %1").arg(length_to_text(dx, unit))
              << QObject::tr("DY = %1").arg(length_to_text(dy, unit));
    } else {
        // Two empty texts keep the list at four entries, so the host can rely on each one's
        // position.
        texts << QString() << QString();
    }
    shared->pointer_readout(texts);
}

void tool_controller::mouse_release(QMouseEvent *event) {
    take_position(event);
    if (event->button() == Qt::MiddleButton) {
        state.panning = false;
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // The release point, never a stale one from before the press.
    update_current();
    tools[size_t(current_mode)]->release();
    repaint();
}

bool tool_controller::key_press(QKeyEvent *event) {
    // Escape is used up only while an operation runs; otherwise it reaches the tool like any other
    // key.
    if (event->key() == Qt::Key_Escape && state.in_progress) {
        finish_operation();
        return true;
    }
    return tools[size_t(current_mode)]->key(event);
}

void tool_controller::paint_feedback(QPainter &painter, const QTransform &matrix) {
    // The selected-node list is rebuilt once per paint after commands changed the selection,
    // never once per command.
    myDocument *doc = document();
    if (doc->selection_nodes_dirty)
        rebuild_selected_nodes(doc);
    // The tool paints first, so the selection frame, when shown, lies over its feedback.
    tools[size_t(current_mode)]->paint_feedback(painter, matrix);
    // Tools that show their own picks, and every running operation, hide the selection frame.
    if (!state.in_progress && current_mode != tool_mode::node_edit &&
        current_mode != tool_mode::component_edit)
        select().paint_frame(painter, matrix);
}
