// Edit-menu operations on the current view.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "app/win_undo_redo_history.h"
#include "check/board_nets.h"
#include "dialogs/win_move_to.h"
#include "dialogs/win_object_prop.h"
#include "edit/commands_change.h"
#include "edit/commands_transform.h"
#include "edit/commands_add.h"
#include "edit/document_command.h"
#include "edit/edit_clipboard.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/myComponent.h"
#include "model/myObject.h"
#include "model/myProject.h"
#include "model/geometry.h"
#include "tools/tool_component.h"
#include "tools/tool_controller.h"
#include "tools/tool_select.h"
#include "tools/tool_wire.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QUndoStack>
#include <cmath>

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "part_update_all",
});

// Undo and redo act on the current document. On a graphical document the selection is cleared
// first, so that no undo needs to deselect what its redo selected.
static void step_history(win_main *w, bool undo) {
    // An information page keeps its history in its text editor, a graphical page in the undo stack
    // of its view, so exactly one of the two is stepped.
    if (QTextEdit *info = w->current_info()) {
        if (undo)
            info->undo();
        else
            info->redo();
        return;
    }
    myGraphicsView *view = w->current_graphics_view();
    if (!view)
        return;
    // Clearing the selection and stepping the stack would each touch the drawing; updates stay off
    // until both are done, and the document is repainted once.
    view->setUpdatesEnabled(false);
    clear_selection(view->document());
    if (undo)
        view->undo_stack()->undo();
    else
        view->undo_stack()->redo();
    view->setUpdatesEnabled(true);
    view->repaint_document();
}

// The running operation is ended first, so that no tool is still working on objects which the step
// changes or removes.
void win_main::edit_undo() {
    finish_current_operation();
    step_history(this, true);
}

void win_main::edit_redo() {
    finish_current_operation();
    step_history(this, false);
}

void win_main::edit_undo_redo_history() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    if (!view)
        return;
    win_undo_redo_history history(view, this);
    history.exec();
}

// Shows the board's ground planes as outlines until the next Update Netlist refills them.
void win_main::edit_ground_planes_sketch_mode_on() {
    myDocument *doc = current_document();
    if (!doc || !doc->board())
        return;
    // A plain flag on the document, set without an undo command, so Undo does not bring the filled
    // planes back.
    doc->ground_planes_sketch = true;
    repaint_current_view();
}

void win_main::part_update_all() {}

namespace {

// The schematic documents in project order, for renumbering copied parts against the whole
// project. A null project gives an empty list.
QList<myDocument *> project_sheets(const myProject *project) {
    QList<myDocument *> sheets;
    if (project) {
        for (int i = 0; i < project->document_count(); ++i) {
            if (project->document(i)->schematic())
                sheets.append(project->document(i));
        }
    }
    return sheets;
}

// In a symbol or footprint file the ident and value labels belong to the part itself.
bool holds_label(const myDocument *doc) {
    // A label counts when it is selected itself or when it belongs to a selected component, so
    // both lists are searched.
    auto label = [](const myObject *o) { return o->type == obj_ident || o->type == obj_value; };
    for (const myObject *o : doc->selected_objects) {
        if (label(o))
            return true;
    }
    for (const myComponent *c : doc->selected_components) {
        for (const myObject *o : c->objects) {
            if (label(o))
                return true;
        }
    }
    return false;
}

// Switches the view's updates off while an operation pushes its commands and repaints once.
struct quiet_view {
    // Works by scope: the destructor repaints on each way out of the block. Where a command_macro
    // is used too, declare the quiet_view first; locals are destroyed in reverse order, so the
    // macro ends before the repaint.
    myGraphicsView *view;
    explicit quiet_view(myGraphicsView *v) : view(v) { view->setUpdatesEnabled(false); }
    ~quiet_view() {
        view->setUpdatesEnabled(true);
        view->repaint_document();
    }
};

} // namespace

// Mouse clicks and key releases can change the selection, so they trigger a refresh of the edit
// actions. The filter runs before the watched object sees the event, which is why the refresh is
// queued and not called directly.
bool win_main::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // After the view has handled the event.
        QMetaObject::invokeMethod(this, &win_main::update_edit_actions, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // The event is passed on and not consumed here, so the view still gets it.
    return QMainWindow::eventFilter(watched, event);
}

// Derives the enabled state of the edit actions from the current page and its selection. It must
// run after each change of selection or clipboard, since actions_wire_width relies on the state
// set here.
void win_main::update_edit_actions() {
    if (current_info()) {
        // The text editor of an information page takes Cut, Copy and Paste itself.
        for (QAction *a : {act_edit_cut, act_edit_copy, act_edit_paste})
            enable_action(a, true);
        return;
    }
    const myDocument *doc = current_graphics_view() ? current_document() : nullptr;
    // With no graphical document the count is 0, so a test of selected > 0 also proves that doc is
    // not null in the conditions below.
    const int selected = doc ? selection_count(doc) : 0;
    for (QAction *a : {act_edit_cut, act_edit_copy, act_edit_delete, act_edit_duplicate,
                       act_actions_rotate_r, act_actions_rotate_l})
        enable_action(a, selected > 0);
    // Mirroring is for sheets only; transform_selection makes the same test again.
    for (QAction *a : {act_actions_mirror_h, act_actions_mirror_v})
        enable_action(a, selected > 0 && doc->schematic());
    enable_action(act_edit_select_all, doc && !doc->objects().isEmpty());
    // The track and net selections start from exactly one wire with nothing else selected. Two
    // wires, or a wire plus a component, switch them off.
    const bool one_wire = doc && doc->selected_objects.size() == 1 &&
                          doc->selected_components.isEmpty() &&
                          doc->selected_objects.first()->type == obj_wire;
    enable_action(act_edit_select_t, one_wire);
    enable_action(act_edit_select_c, one_wire && doc->board());
    enable_action(act_edit_select_n, one_wire && doc->board());
    // Only components have a side to change, so one loose object in the selection disables the
    // command, as it does in edit_change_side.
    enable_action(act_edit_change_side, doc && doc->board() && doc->selected_objects.isEmpty() &&
                                            !doc->selected_components.isEmpty());
    enable_action(act_edit_position, selected > 0 && doc->board());
    // Only a board has ground planes to show as sketches.
    enable_action(act_edit_ground_planes_sketch_mode_on, doc && doc->board());
    // Enabled for a route in progress or for a selection made of wires alone. The emptiness test
    // after the loop matters: with nothing selected the loop finds no other type and would let the
    // selection pass.
    enable_action(act_actions_wire_width, doc && doc->board() && (routed_wire() || [doc]() {
                                              for (const myObject *o : doc->selected_objects) {
                                                  if (o->type != obj_wire)
                                                      return false;
                                              }
                                              return !doc->selected_objects.isEmpty() &&
                                                     doc->selected_components.isEmpty();
                                          }()));
    // Exactly one item must be selected. A lone component leaves selected_objects empty and skips
    // the type checks, so it keeps the action enabled.
    bool properties = selected == 1;
    if (properties && !doc->selected_objects.isEmpty()) {
        const int type = doc->selected_objects.first()->type;
        if (doc->schematic() && type == obj_wire)
            properties = false;
        if (file_type() != file_project && (type == obj_ident || type == obj_value))
            properties = false;
    }
    enable_action(act_edit_properties, properties);
    const edit_clipboard &clip = state.internal_clipboard;
    // Both tags must match. A symbol file and a project sheet are both schematic documents, so the
    // kind alone would let a copy from one be pasted into the other; the file type keeps them
    // apart.
    enable_action(act_edit_paste, doc && !clip.empty() && clip.source_kind == doc->kind &&
                                      clip.source_file_type == file_type());
}

// Refuses, with the message, to take an ident or value out of a symbol or footprint.
static bool labels_refused(win_main *w, const myDocument *doc, const QString &message) {
    // In a project the labels may go with their component, so nothing is refused there. The
    // warning appears only when the answer is true, and callers then return without changing
    // anything.
    if (w->file_type() == file_project || !holds_label(doc))
        return false;
    w->dialogs.warn(w, QObject::tr("Error"), message);
    return true;
}

// Cut, Delete: pins leave their wires behind, tracks at moving pads are ripped up, then the
// selection goes.
static void delete_current_selection(myDocument *doc, QUndoStack *stack) {
    // Both steps push onto the same stack, so callers open a macro around this to make it a single
    // undo step. Loosening comes first because it works on the selection that the delete then
    // removes.
    cut_selection_loose(doc, stack);
    stack->push(new delete_selection(doc));
}

void win_main::edit_delete() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    // The order of the tests matters: labels_refused reads the document and may show a warning, so
    // it comes after the null and empty checks.
    if (!doc || selection_count(doc) == 0 ||
        labels_refused(this, doc, tr("Can't delete Ident or Value")))
        return;
    {
        // The inner block ends the macro and repaints before the actions are refreshed, so the
        // refresh sees the finished state.
        quiet_view quiet(view);
        command_macro macro(view->undo_stack(), tr("Delete"));
        delete_current_selection(doc, view->undo_stack());
    }
    doc->highlight_switch = false;
    update_edit_actions();
}

void win_main::edit_copy() {
    // On an information page the text editor does the copying, and the clipboard for drawing items
    // is left untouched.
    if (current_info())
        return current_info()->copy();
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || selection_count(doc) == 0 ||
        labels_refused(this, doc, tr("Can't copy Ident or Value")))
        return;
    set_current_tool(tool_mode::select);
    edit_clipboard &clip = state.internal_clipboard;
    copy_selection(doc, clip);
    // These two tags are what edit_paste and update_edit_actions compare with the target page, so
    // they are set together with each copy.
    clip.source_kind = doc->kind;
    clip.source_file_type = file_type();
    update_edit_actions();
}

void win_main::edit_cut() {
    if (current_info())
        return current_info()->cut();
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || selection_count(doc) == 0 ||
        labels_refused(this, doc, tr("Can't cut Ident or Value")))
        return;
    edit_clipboard &clip = state.internal_clipboard;
    // The copy must be taken before the deletion, which empties the selection it is made from.
    copy_selection(doc, clip);
    clip.source_kind = doc->kind;
    clip.source_file_type = file_type();
    {
        quiet_view quiet(view);
        command_macro macro(view->undo_stack(), tr("Cut"));
        delete_current_selection(doc, view->undo_stack());
        // Pushed inside the macro so that undoing or redoing the cut runs this command together
        // with the deletion. It keeps a pointer to the clipboard in the window's state, not to a
        // local copy.
        view->undo_stack()->push(new clipboard_clear(&clip));
    }
    update_edit_actions();
}

// Gives the scene point under the pointer in whole units, on the grid when the view has a tool
// controller. If the pointer is outside the viewport, as after choosing a menu entry, the middle
// of the viewport serves instead.
QPoint win_main::placement_point(myGraphicsView *view) const {
    QPoint at = view->viewport()->mapFromGlobal(QCursor::pos());
    if (!view->viewport()->rect().contains(at))
        at = view->viewport()->rect().center();
    const QPointF scene = view->mapToScene(at);
    // lround rounds to the nearest unit and halves away from zero, so 12.5 gives 13 and -12.5
    // gives -13; a plain cast would pull both towards zero.
    const QPoint p(int(std::lround(scene.x())), int(std::lround(scene.y())));
    tool_controller *tools = tool_controller::of(view);
    return tools ? tools->snap_to_grid(p) : p;
}

void win_main::leave_placement(myGraphicsView *view, tool_mode back) {
    // Later, once the click or key that ended the placement is handled: a placement begun
    // meanwhile (a new Paste, a part dropped and floating again) keeps the tool.
    QPointer<myGraphicsView> guard(view);
    // A zero timer fires when control is back in the event loop. The view may be deleted by then,
    // and the QPointer turns null in that case instead of dangling.
    QTimer::singleShot(0, this, [this, guard, back] {
        tool_controller *tools = tool_controller::of(guard);
        // The tool changes back only if the view is still in component mode and idle. Another tool
        // chosen in the meantime, or a new placement already floating, is left alone.
        if (!tools || tools->mode() != tool_mode::component || tools->operation_in_progress())
            return;
        tools->set_tool(back);
        // The tool display belongs to the current view, so a view that has gone to the background
        // changes its tool without touching it.
        if (guard == current_graphics_view())
            show_view_tool();
    });
}

// The pasted or duplicated items float centred on the grid point under the pointer; the Insert
// Component tool moves them by whole grid steps and its click drops them.
void win_main::float_placement_buffer(const QString &macro_text) {
    // Expects the items in state.placement_buffer, filled by edit_paste or edit_duplicate. It
    // renumbers them, centres them on the pointer and hands them to the component tool; nothing
    // enters the document until the drop callback runs.
    myGraphicsView *view = current_graphics_view();
    tool_controller *tools = current_tools();
    edit_clipboard &buffer = state.placement_buffer;
    if (!view || !tools || buffer.empty())
        return;
    myDocument *doc = view->document();
    const bool library_file = file_type() != file_project;
    // Renumbering happens before the items are shown, so the floating parts already carry the
    // names they will have once dropped.
    renumber_buffer(buffer, doc, project_sheets(docs.project.get()), library_file);
    clear_selection(doc);
    doc->clear_moving_marks();
    tools->set_tool(tool_mode::component);
    const QPoint at = placement_point(view);
    const QRect r = buffer_rect(buffer);
    // The middle is snapped before the shift is taken. Both ends are then grid points, so the
    // items move by whole grid steps and keep their position relative to the grid. If a middle at
    // x 150 snaps to 200 and the pointer is at 1000, the shift is 800.
    const QPoint centre =
        tools->snap_to_grid(QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2));
    move_buffer(buffer, at - centre);

    tool_component &floating = tools->component();
    // The tool is given pointers to objects that the placement buffer holds, so the buffer must
    // not be refilled or cleared while they float. The list is emptied first to drop what an
    // earlier placement left.
    floating.placing.clear();
    for (const myObject *o : qAsConst(buffer.objects))
        floating.placing.append(o);
    for (const myComponent *c : qAsConst(buffer.components)) {
        for (const myObject *o : c->objects)
            floating.placing.append(o);
    }
    // The two callbacks stay in the tool after this method returns, so they hold a guarded pointer
    // to the view.
    QPointer<myGraphicsView> guard(view);
    floating.drop = [this, guard, macro_text](QPoint offset) {
        if (guard)
            drop_placement_buffer(guard, offset, macro_text);
    };
    // Giving up changes neither the document nor the clipboard, so an abandoned Paste can be
    // started again.
    floating.discard = [this, guard] { leave_placement(guard, tool_mode::select); };
    floating.begin(at);
    show_view_tool();
    view->repaint_document();
    update_edit_actions();
}

// The drop click of a paste or duplicate: one macro; the clipboard is emptied (a copy is pasted
// once) and the view goes back to the Select tool.
void win_main::drop_placement_buffer(myGraphicsView *view, QPoint offset,
                                     const QString &macro_text) {
    myDocument *doc = view->document();
    edit_clipboard &buffer = state.placement_buffer;
    if (buffer.empty())
        return;
    // The buffer already sits where the floating began, so only the distance travelled since then
    // is added, before the items enter the document.
    move_buffer(buffer, offset);
    {
        quiet_view quiet(view);
        QUndoStack *stack = view->undo_stack();
        command_macro macro(stack, macro_text);
        // The id counter is passed by address, so that placing components can advance the one
        // counter shared by the whole project.
        place_buffer(doc, stack, buffer, file_type() != file_project, &docs.component_id_counter);
        // Only a sheet joins nodes that meet. This has to follow place_buffer, because until then
        // the new nodes are not in the document, and it stays in the same macro so that one Undo
        // takes back both.
        if (doc->schematic())
            join_coincident_nodes(doc, stack);
        clear_selection(doc);
    }
    // Duplicate also ends here, so its drop empties the clipboard as well, although its items
    // never passed through it.
    edit_clipboard &clip = state.internal_clipboard;
    clip.clear();
    clip.store.reset();
    leave_placement(view, tool_mode::select);
    update_edit_actions();
}

void win_main::edit_paste() {
    if (current_info())
        return current_info()->paste();
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    edit_clipboard &clip = state.internal_clipboard;
    if (!doc || clip.empty() || clip.source_kind != doc->kind ||
        clip.source_file_type != file_type())
        return;
    // The items float from a second buffer, so renumbering and moving them leaves the clipboard as
    // it was copied. It is emptied only by the drop.
    copy_buffer(clip, state.placement_buffer);
    float_placement_buffer(tr("Paste"));
}

void win_main::edit_duplicate() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || selection_count(doc) == 0 ||
        labels_refused(this, doc, tr("Can't duplicate Ident or Value")))
        return;
    // Copies straight into the placement buffer and then follows the same path as Paste, with only
    // the macro text differing.
    copy_selection(doc, state.placement_buffer);
    float_placement_buffer(tr("Duplicate"));
}

void win_main::edit_select_all() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    if (!view)
        return;
    quiet_view quiet(view);
    select_all(view->document());
    update_edit_actions();
}

// Rotate and mirror: about the anchor of a lone component, else about the middle of the
// selection (on the grid of a sheet, or of a board whose snap mode follows the grid).
void win_main::transform_selection(QAction *action, bool rotating, bool flag) {
    // The flag means right for a rotation and horizontal for a mirror; false means left or
    // vertical. The macro text comes from the action, so the undo history names what the user
    // chose.
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || selection_count(doc) == 0 || (!rotating && !doc->schematic()))
        return;
    QPoint pivot;
    // A lone component turns about its own anchor, unsnapped, so the anchor stays exactly where it
    // is.
    if (doc->selected_objects.isEmpty() && doc->selected_components.size() == 1) {
        pivot = doc->selected_components.first()->anchorpoint;
    } else {
        const QRect r = selection_rect(doc);
        // Integer middle of the selection: a left edge of 100 and a right edge of 400 give 250,
        // which is then snapped where the grid applies.
        pivot = QPoint((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        tool_controller *tools = current_tools();
        if (tools && (doc->schematic() || tools->snap_mode() != snap_none))
            pivot = tools->snap_to_grid(pivot);
    }
    QUndoStack *stack = view->undo_stack();
    quiet_view quiet(view);
    rebuild_selected_nodes(doc);
    command_macro macro(stack, action->text().remove(QLatin1Char('&')));
    // The order is fixed: the selection is first cut loose from what stays behind, then moved, and
    // on a sheet nodes that now meet are joined. Joining earlier would work on the old positions.
    cut_selection_loose(doc, stack);
    if (rotating)
        rotate_selection(doc, stack, pivot, flag);
    else
        mirror_selection(doc, stack, pivot, flag);
    if (doc->schematic())
        join_coincident_nodes(doc, stack);
}

void win_main::actions_rotate_r() {
    transform_selection(act_actions_rotate_r, true, true);
}

void win_main::actions_rotate_l() {
    transform_selection(act_actions_rotate_l, true, false);
}

void win_main::actions_mirror_h() {
    transform_selection(act_actions_mirror_h, false, true);
}

void win_main::actions_mirror_v() {
    transform_selection(act_actions_mirror_v, false, false);
}

// Shares select_track with edit_select_c, which passes true and is limited to boards.
void win_main::edit_select_t() {
    finish_current_operation();
    if (myGraphicsView *view = current_graphics_view()) {
        quiet_view quiet(view);
        select_track(view->document(), false);
    }
    update_edit_actions();
}

void win_main::edit_select_c() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    if (view && view->document()->board()) {
        quiet_view quiet(view);
        select_track(view->document(), true);
    }
    update_edit_actions();
}

// Selects every track of the net of the selected wire, from nets computed afresh.
void win_main::edit_select_n() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || !doc->board() || doc->selected_objects.isEmpty())
        return;
    // Counterparts are linked before the nets are computed, and the nets before select_net reads
    // them, so the result does not rest on connections from before the last edits.
    if (docs.project)
        docs.project->link_counterparts();
    recompute_board_nets(*doc);
    quiet_view quiet(view);
    select_net(doc);
    update_edit_actions();
}

void win_main::edit_change_side() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || !doc->board() || !doc->selected_objects.isEmpty() ||
        doc->selected_components.isEmpty())
        return;
    QUndoStack *stack = view->undo_stack();
    quiet_view quiet(view);
    command_macro macro(stack, act_edit_change_side->text().remove(QLatin1Char('&')));
    // Tracks at the pads are ripped up before the first footprint changes side, while the pads are
    // still at the positions those tracks lead to.
    rip_up_at_moving_pads(doc, stack);
    // A copy of the list, since each push applies its command at once and the loop must not depend
    // on the document's own list staying unchanged.
    const QList<myComponent *> components = doc->selected_components;
    for (myComponent *c : components)
        stack->push(new change_footprint_side(doc, c));
}

// The segment of the route in progress on the current board, or null.
myObject *win_main::routed_wire() const {
    // The mode is checked before the wire tool is asked, and routing before the segment is
    // returned, so a pointer comes back only while a route is running.
    tool_controller *tools = current_tools();
    if (!tools || tools->mode() != tool_mode::wire || !tools->wire().routing())
        return nullptr;
    return tools->wire().route_wire();
}

// The start position of an absolute entry: a lone component's anchor, or a lone pad's or via's
// node.
static bool position_of_selection(const myDocument *doc, QPoint *at) {
    // Returns false and leaves *at untouched for any other selection, such as several items or a
    // wire, which have no single start position. A pad or via without a node is turned down too.
    if (doc->selected_objects.isEmpty() && doc->selected_components.size() == 1) {
        *at = doc->selected_components.first()->anchorpoint;
        return true;
    }
    if (doc->selected_components.isEmpty() && doc->selected_objects.size() == 1) {
        const myObject *o = doc->selected_objects.first();
        if ((o->type == obj_pad || o->type == obj_via) && o->node1) {
            *at = o->node1->point;
            return true;
        }
    }
    return false;
}

void win_main::edit_position() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    if (!doc || !doc->board() || selection_count(doc) == 0)
        return;
    // The dialog knows nothing of the document; it works through these three callbacks. They
    // capture the view and document by value as pointers, which holds because exec() returns
    // before the method ends.
    win_move_to::commands work;
    work.start = [doc](QPoint *at) { return position_of_selection(doc, at); };
    // The argument is an offset, not a target position, and the move goes through the Select tool.
    work.drag = [this, view](QPoint d) {
        if (tool_controller *tools = current_tools()) {
            tools->select().move_selection_by(d);
            view->repaint_document();
        }
    };
    work.duplicate = [this, view, doc](QPoint d) {
        QUndoStack *stack = view->undo_stack();
        // A local buffer is enough here: the offset is known, so the copies are placed at once and
        // never float. The steps otherwise follow float_placement_buffer and
        // drop_placement_buffer.
        edit_clipboard buffer;
        copy_selection(doc, buffer);
        renumber_buffer(buffer, doc, project_sheets(docs.project.get()),
                        file_type() != file_project);
        clear_selection(doc);
        doc->clear_moving_marks();
        move_buffer(buffer, d);
        {
            quiet_view quiet(view);
            command_macro macro(stack, tr("Duplicate"));
            place_buffer(doc, stack, buffer, file_type() != file_project,
                         &docs.component_id_counter);
            if (doc->schematic())
                join_coincident_nodes(doc, stack);
        }
        state.internal_clipboard.clear();
        state.internal_clipboard.store.reset();
        finish_current_operation();
        update_edit_actions();
        // A zero offset puts the copies exactly on their originals, where they are hard to notice.
        // The warning only informs; the duplicate has already been made.
        if (d.isNull())
            dialogs.warn(this, tr("Warning"), tr("Duplication at same position."));
    };
    win_move_to dialog(this, act_edit_position->text().remove(QLatin1Char('&')), state.measure_unit,
                       state.y_axis_is_up, work);
    dialog.exec();
    update_edit_actions();
}

// Opens the properties of the wire being routed, or of the first selected wire, and gives the
// entered pen width to the route's next segments or to every selected wire.
void win_main::actions_wire_width() {
    // The route is looked up before anything is finished, because ending the current operation
    // would end the very route whose width is to change.
    myObject *routed = routed_wire();
    if (!routed)
        finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    myDocument *doc = view ? view->document() : nullptr;
    // Without a route the action's enabled state is the precondition: update_edit_actions sets it
    // only for a non-empty selection of wires, which is what makes first() valid below.
    if (!doc || !doc->board() || (!routed && !act_actions_wire_width->isEnabled()))
        return;
    myObject *object = routed ? routed : doc->selected_objects.first();
    win_object_prop dialog(this,
                           Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
                           object, doc, file_type(), state.measure_unit);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double width = dialog.result().penwidth;
    if (routed) {
        // No command: the segment is not in the document yet; the next ones take the width.
        routed->penwidth = width;
        // The geometry is derived from the pen width, so it is refreshed before the repaint.
        update_geometry(routed, doc);
        view->repaint_document();
        return;
    }
    // An unchanged dialog ends here only for a single wire. With wires of width 10 and 20 selected
    // the dialog shows the first; pressing OK without an edit still has work to do, as the second
    // wire must go from 20 to 10.
    if (!dialog.changed() && doc->selected_objects.size() < 2)
        return;
    QUndoStack *stack = view->undo_stack();
    quiet_view quiet(view);
    command_macro macro(stack, act_actions_wire_width->text().remove(QLatin1Char('&')));
    // The list is copied because each push changes the document while the loop runs.
    const QList<myObject *> wires = doc->selected_objects;
    for (myObject *w : wires)
        stack->push(new change_wire_width(doc, w, width));
}
