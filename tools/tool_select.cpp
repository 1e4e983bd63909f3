/*
 * Selects items and drags them, as a small state machine. press() picks, opens a band or starts a
 * drag and sets the phase; move() follows the pointer, and release() completes the phase and
 * returns to idle. start_drag() marks what will move, move() puts the offset in the view's
 * options, and commit_drag() turns marks and offset into undo commands. A move-mode drag has its
 * macro open before the release, so each way out must either commit it or roll it back.
 */
#include "tools/tool_select.h"

#include "edit/commands_move.h"
#include "edit/selection_operations.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "tools/selection_rules.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QUndoStack>

namespace {

// A node without wires also counts as all selected.
bool all_selected(const node_data *n) {
    for (const myObject *w : n->wires) {
        if (!w->selected)
            return false;
    }
    return true;
}

// The nodes of the selection: those of selected free objects and of selected components.
QList<node_data *> selection_nodes(const myDocument *doc) {
    // The set keeps out duplicates: two selected wires that share a node give one entry, so
    // commit_drag() moves that node once, not twice.
    QList<node_data *> nodes;
    QSet<node_data *> seen;
    auto add = [&](node_data *n) {
        if (n && !seen.contains(n)) {
            seen.insert(n);
            nodes.append(n);
        }
    };
    for (const myObject *o : doc->selected_objects) {
        add(o->node1);
        add(o->node2);
    }
    for (const myComponent *c : doc->selected_components) {
        for (const myObject *o : c->objects)
            add(o->node1);
    }
    return nodes;
}

} // namespace

void tool_select::clear() {
    clear_selection(tools.document());
}

// Normalizing lets the band be dragged in any direction, not only right and down.
QRect tool_select::band() const {
    return QRect(band_start, tools.state.raw).normalized();
}

void tool_select::paint_frame(QPainter &painter, const QTransform &matrix) {
    paint_selection_handles(painter, selection_frame(tools.document(), matrix));
}

void tool_select::press() {
    myDocument *doc = tools.document();
    pointer_state &s = tools.state;
    const bool shift = s.modifiers & Qt::ShiftModifier;
    band_start = s.raw;
    // A click in the drawing ends the highlight of an insulation check or a route.
    doc->highlight_switch = false;
    const pick_list picked = pick(tools, s.raw);
    if (s.modifiers & Qt::AltModifier) {
        // Repeated Alt-clicks at one place step through what lies stacked there.
        clear_selection(doc);
        // The counter is kept in the host, so it survives from press to press. With three stacked
        // items, clicks pick 0, 1 and 2; the next one finds the counter at 3 and starts again at
        // 0.
        int &counter = tools.host().cycle_counter;
        if (picked.size() == 1) {
            picked.toggle(doc, 0);
        } else if (!picked.isEmpty()) {
            if (counter >= picked.size())
                counter = 0;
            picked.toggle(doc, counter++);
        }
        doc->selection_changed = true;
        return;
    }
    // Tested before the ordinary selection, so that a press within the frame drags everything
    // selected instead of reducing it to the one item under the pointer.
    if (selection_frame(doc, tools.view()->viewportTransform()).contains(s.device)) {
        if (shift) {
            picked.toggle(doc, 0);
            return;
        }
        tools.start_operation();
        now = phase::drag;
        start_drag();
        return;
    }
    // With Shift, an item under the pointer is only toggled and no operation starts. Shift on
    // empty ground goes on below, keeps the selection and opens a band.
    if (!picked.isEmpty() && shift) {
        picked.toggle(doc, 0);
        return;
    }
    if (!shift)
        clear_selection(doc);
    doc->selection_changed = true;
    tools.start_operation();
    if (picked.size() == 1) {
        picked.toggle(doc, 0);
        now = phase::drag;
        start_drag();
        return;
    }
    // Several stacked items: the first is selected and the press opens a band.
    if (!picked.isEmpty())
        picked.toggle(doc, 0);
    now = phase::band;
}

void tool_select::start_drag() {
    myDocument *doc = tools.document();
    const bool move_mode = tools.host().move_mode;
    // The order matters: node marks are reset first, then objects are marked, because the node
    // loop at the end reads the mark of the object on a node.
    for (node_data *n : doc->nodes)
        n->moving = false;
    for (myObject *o : doc->selected_objects)
        o->moving = true;
    for (myComponent *c : doc->selected_components) {
        for (myObject *o : c->objects)
            o->moving = true;
    }
    // In drag mode a node with an object follows that object, so a wire end at an unselected pin
    // stays there. A bare node moves only when all its wires are selected; with two of three
    // selected it stays, and the wires stretch.
    for (node_data *n : selection_nodes(doc)) {
        if (move_mode)
            n->moving = true;
        else if (n->object)
            n->moving = n->object->moving;
        else
            n->moving = all_selected(n);
    }
}

void tool_select::move() {
    myGraphicsView *view = tools.view();
    if (now == phase::drag) {
        view->options.drag_offset = tools.round_offset(tools.state.current - tools.state.press);
        // The move_macro flag limits this to one cut per drag, however many moves follow. A press
        // without movement leaves the undo stack alone.
        if (tools.host().move_mode && !move_macro && !view->options.drag_offset.isNull())
            cut_loose();
        view->viewport()->setCursor(Qt::SizeAllCursor);
    } else if (now == phase::idle) {
        // The same frame test as in press(), so the cursor shows beforehand whether a press would
        // drag the selection.
        const bool over = selection_frame(tools.document(), view->viewportTransform())
                              .contains(tools.state.device);
        view->viewport()->setCursor(over ? Qt::SizeAllCursor : Qt::ArrowCursor);
    }
}

bool tool_select::key(QKeyEvent *event) {
    if (event->key() != Qt::Key_Tab || event->modifiers() != Qt::NoModifier ||
        tools.operation_in_progress())
        return false;
    select_next(tools.document(), tools.view());
    return true;
}

void tool_select::release() {
    myDocument *doc = tools.document();
    const phase was = now;
    now = phase::idle;
    if (was == phase::band) {
        // A band released exactly where it was opened was only a click, and the selection made by
        // press() stands.
        if (band_start != tools.state.raw)
            select_in_band(doc, band());
    } else if (was == phase::drag) {
        const QPoint offset = tools.view()->options.drag_offset;
        if (!offset.isNull())
            commit_drag(offset);
        else if (move_macro)
            roll_back_move(); // back where it started: nothing was moved
    }
    // Only now, since commit_drag() still needs the moving marks.
    clear_marks();
    tools.end_operation();
}

void tool_select::cut_loose() {
    myDocument *doc = tools.document();
    QUndoStack *stack = tools.undo_stack();
    // Updates stay off until the cut is complete, so that no half-cut state is painted.
    tools.view()->setUpdatesEnabled(false);
    stack->beginMacro(QObject::tr("Move"));
    move_macro = true;
    cut_selection_loose(doc, stack);
    tools.view()->setUpdatesEnabled(true);
}

void tool_select::roll_back_move() {
    if (!move_macro)
        return;
    // The flag is cleared first, so a repeated call returns at the check above and does not undo a
    // further step.
    move_macro = false;
    tools.view()->setUpdatesEnabled(false);
    roll_back_macro(tools.undo_stack());
    tools.view()->setUpdatesEnabled(true);
}

bool tool_select::double_click() {
    const pick_list picked = pick(tools, tools.state.raw);
    if (picked.isEmpty() || !tools.host().properties)
        return false;
    // The one item already selected here (perhaps reached by Alt-clicks) stays; otherwise the
    // first item under the pointer is selected alone.
    myDocument *doc = tools.document();
    // Exactly one item in all must be selected. For the list that is empty, value(0) gives a null
    // pointer instead of reading past the end.
    const bool kept = doc->selected_objects.size() + doc->selected_components.size() == 1 &&
                      (picked.contains(doc->selected_objects.value(0)) ||
                       picked.contains(doc->selected_components.value(0)));
    if (!kept) {
        clear_selection(doc);
        picked.toggle(doc, 0);
        doc->selection_changed = true;
    }
    tools.host().properties();
    return true;
}

void tool_select::commit_drag(QPoint d) {
    myDocument *doc = tools.document();
    QUndoStack *stack = tools.undo_stack();
    const bool move_mode = tools.host().move_mode;
    tools.view()->setUpdatesEnabled(false);
    {
        // A move-mode drag opened its macro when it cut the moving part loose.
        if (!move_macro)
            stack->beginMacro(move_mode ? QObject::tr("Move") : QObject::tr("Drag"));
        // The macro is closed below, so the flag must not stay set: a later roll_back_move() would
        // undo a finished move.
        move_macro = false;
        // The loop runs over a copy, so a command that changes the selection cannot upset the
        // iteration.
        const QList<myObject *> objects = doc->selected_objects;
        for (myObject *o : objects) {
            // Wires and vias get no move_obj of their own; the offset reaches them through the
            // moving nodes they hang on, pushed further down.
            if (o->type == obj_wire) {
                stack->push(new select_obj(doc, o));
            } else if (o->type == obj_via) {
                if (o->node1) {
                    for (myObject *w : o->node1->wires)
                        stack->push(new select_obj(doc, w));
                }
            } else if (o->moving) {
                stack->push(new move_obj(doc, o, d.x(), d.y()));
            }
        }
        const QList<myComponent *> components = doc->selected_components;
        for (myComponent *c : components)
            stack->push(new move_comp(doc, c, d.x(), d.y()));
        for (node_data *n : selection_nodes(doc)) {
            if (n->moving)
                stack->push(new connection_move_node(doc, n, d.x(), d.y()));
        }
        // Joining happens inside the macro, so undoing the drag takes the joins back as well.
        if (doc->schematic())
            join_coincident_nodes(doc, stack);
        stack->endMacro();
    }
    tools.view()->setUpdatesEnabled(true);
}

// Moves the selection without a pointer drag. As cut_loose() has not run, commit_drag() opens the
// macro itself, in move mode too.
void tool_select::move_selection_by(QPoint offset) {
    start_drag();
    commit_drag(offset);
    clear_marks();
}

void tool_select::clear_marks() {
    tools.document()->clear_moving_marks();
    tools.view()->options.drag_offset = QPoint();
    tools.view()->viewport()->setCursor(Qt::ArrowCursor);
}

void tool_select::finish() {
    // An interrupted drag moves nothing: in move mode what the drag cut loose is put back and
    // its macro leaves no trace on the stack.
    now = phase::idle;
    roll_back_move();
    clear_marks();
}

void tool_select::context(QPoint, QPoint global) {
    const myDocument *doc = tools.document();
    const bool empty = doc->selected_objects.isEmpty() && doc->selected_components.isEmpty();
    // With a selection, the menu opens only inside its frame; with nothing selected it opens
    // anywhere.
    if (!empty &&
        !selection_frame(doc, tools.view()->viewportTransform()).contains(tools.state.device))
        return;
    if (tools.host().popup)
        tools.host().popup(tools.document()->schematic() ? tool_menu::selection_sch
                                                         : tool_menu::selection_pcb,
                           global);
}

void tool_select::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (now != phase::band)
        return;
    painter.save();
    // The corners are already mapped by the matrix, so the painter's own world transform must not
    // be applied on top.
    painter.setWorldMatrixEnabled(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(tools.view()->selection_colour, 0, Qt::DashLine));
    painter.drawRect(QRect(matrix.map(band().topLeft()), matrix.map(band().bottomRight())));
    painter.restore();
}
