// Tool modes and pointer operations of the document views.
#include "app/win_main.h"

#include "model/myDocument.h"
#include "model/units.h"
#include "dialogs/win_object_prop.h"
#include "tools/selection_rules.h"
#include "tools/tool_component_edit.h"
#include "tools/tool_controller.h"
#include "tools/tool_node_edit.h"
#include "tools/tool_select.h"
#include "tools/tool_wire.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

namespace {

// Gives the tools a three-way answer; "nothing" covers a box that ends without either button
// having been clicked.
pad_or_via ask_pad_or_via(QWidget *parent) {
    QMessageBox box(QMessageBox::Question, QObject::tr("Korvel"),
                    QObject::tr("What do you want to add?\n - a Pad (associated with a schematic "
                                "symbol Pin)\n - a Via (no association)"),
                    QMessageBox::NoButton, parent);
    QPushButton *pad = box.addButton(QObject::tr("&Pad"), QMessageBox::AcceptRole);
    QPushButton *via = box.addButton(QObject::tr("&Via"), QMessageBox::AcceptRole);
    box.exec();
    // With buttons added by hand, the return value of exec() is opaque, so the choice is read by
    // comparing clickedButton() with the pointers kept above.
    if (box.clickedButton() == pad)
        return pad_or_via::pad;
    if (box.clickedButton() == via)
        return pad_or_via::via;
    return pad_or_via::nothing;
}

// True keeps what was drawn, false takes the step back. A net crossing and low insulation differ
// only in icon and text; Enter accepts and Escape steps back in both.
bool ask_drc(QWidget *parent, bool crossing) {
    QMessageBox box(crossing ? QMessageBox::Critical : QMessageBox::Warning, QObject::tr("Korvel"),
                    crossing ? QObject::tr("DRC error: net crossing\nAccept (Enter) or Step "
                                           "Backward (Esc)")
                             : QObject::tr("DRC error: low insulation\nAccept (Enter) or Step "
                                           "Backward (Esc)"),
                    QMessageBox::NoButton, parent);
    QPushButton *accept = box.addButton(QObject::tr("&Accept"), QMessageBox::AcceptRole);
    QPushButton *back = box.addButton(QObject::tr("&Step Backward."), QMessageBox::RejectRole);
    box.setDefaultButton(accept);
    box.setEscapeButton(back);
    box.exec();
    return box.clickedButton() == accept;
}

} // namespace

// Fills the one table of callbacks through which the tools of all views reach the window. It reads
// actions, groups and menus, so these must exist before the first call. The lambdas capture this,
// so the host must not be used after the window is gone.
void win_main::connect_tools_host() {
    tool_host &h = tools_host;
    // This pointer doubles as the mark that the host is connected: install_tools calls here only
    // while it is null.
    h.drc = &state.drc;
    h.move_mode = act_actions_mode_move->isChecked();
    // The view is looked up when the callback runs, not when it is set, because one host serves
    // several views. With no current view the answer is false, as if the edit had not been
    // accepted.
    h.edit_new_object = [this](QWidget *parent, myObject *object, const QString &title) {
        myGraphicsView *view = current_graphics_view();
        return view && win_object_prop::edit_new_object(parent, title, object, view->document(),
                                                        file_type(), state.measure_unit);
    };
    h.ask_pad_or_via = ask_pad_or_via;
    h.ask_drc = ask_drc;
    h.warn = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::warning(parent, title, text);
    };
    h.properties = [this]() { edit_properties(); };
    h.popup = [this](tool_menu menu, const QPoint &global) {
        QMenu *m = nullptr;
        switch (menu) {
        case tool_menu::wire:
            m = menu_context_wire;
            break;
        case tool_menu::track:
            m = menu_context_track;
            break;
        case tool_menu::selection_sch:
            m = menu_context_sch;
            break;
        case tool_menu::selection_pcb:
            m = menu_context_pcb;
            break;
        case tool_menu::node_edit:
            m = menu_node_edit;
            break;
        case tool_menu::component_edit:
            m = menu_component_edit;
            break;
        }
        // The menu runs modally at the global position, so popup returns only after it has closed.
        if (m)
            m->exec(global);
    };
    // Finds the action by the mode number stored in its "tool_mode" property and returns its text
    // without the mnemonic mark, so "&Wire" becomes "Wire". A mode without an action gives an
    // empty string.
    h.action_text = [this](tool_mode mode) {
        const QList<QAction *> actions = tool_mode_group->actions();
        for (QAction *a : actions) {
            if (a->property("tool_mode").toInt() == int(mode))
                return a->text().remove(QLatin1Char('&'));
        }
        return QString();
    };
    h.measure_unit = [this]() { return state.measure_unit; };
    // QStringList::value returns an empty string past the end of the list, so labels without a
    // text are cleared: one text for three labels fills the first and empties the other two.
    h.pointer_readout = [this](const QStringList &texts) {
        for (size_t i = 0; i < sb_labels.size(); ++i)
            sb_labels[i]->setText(texts.value(int(i)));
    };
    h.status_message = [this](const QString &text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    };
    h.changed_outside_undo = [this](myDocument *document) { mark_changed(document); };
    h.operation_changed = [this](bool in_progress) {
        // The mode cannot change while a drag of the selection runs.
        for (QAction *a : move_mode_group->actions())
            a->setEnabled(!in_progress);
    };
    // This table ties the toolbar to the tools. Both action_text and show_view_tool search by the
    // property set from it, so an action of the tool group needs an entry here: a missing property
    // reads as 0 and could match the wrong mode.
    const std::pair<QAction *, tool_mode> modes[] = {
        {act_actions_select, tool_mode::select},
        {act_actions_edit_node, tool_mode::node_edit},
        {act_actions_zoom, tool_mode::zoom},
        {act_actions_hand, tool_mode::hand},
        {act_actions_connection, tool_mode::wire},
        {act_actions_polyline, tool_mode::polyline},
        {act_actions_polygon, tool_mode::polygon},
        {act_actions_circle, tool_mode::circle},
        {act_actions_rectangle, tool_mode::rectangle},
        {act_actions_text, tool_mode::text},
        {act_actions_pin, tool_mode::pin},
        {act_actions_padvia, tool_mode::padvia},
        {act_actions_port, tool_mode::port},
        {act_actions_add, tool_mode::component},
        {act_actions_set_origin, tool_mode::set_origin},
        {act_actions_ruler, tool_mode::ruler},
        {act_actions_add_power, tool_mode::power},
        {act_actions_edit_component, tool_mode::component_edit},
        {act_actions_ground_plane, tool_mode::ground_plane},
    };
    // Stored as int, since both lookups read the property back with toInt and compare it with
    // int(mode).
    for (const auto &m : modes)
        m.first->setProperty("tool_mode", int(m.second));
    // move_mode was taken from the "move" action above; the "drag" action is set to the opposite
    // so that exactly one of the two is checked.
    act_actions_mode_drag->setChecked(!h.move_mode);
}

// Can be called again for the same view: the test for an existing controller prevents a second
// one, along with doubled event filters and connections. The host is filled first because the
// controller receives its address.
void win_main::install_tools(myGraphicsView *view) {
    if (!tools_host.drc)
        connect_tools_host();
    if (!tool_controller::of(view)) {
        // The pointer is not stored here; later code gets the controller back through
        // tool_controller::of(view).
        new tool_controller(view, &state.defaults, &tools_host);
        // Qt delivers mouse events of a scrolling view to its viewport and key events to the view
        // itself, so the window filters both.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        // indexChanged fires on push, undo and redo alike, which keeps the edit actions in step
        // with the stack.
        connect(view->undo_stack(), &QUndoStack::indexChanged, this,
                &win_main::update_edit_actions);
    }
}

// Looked up afresh on each call because the current tab can change in between. The result can be
// null, so callers test it.
tool_controller *win_main::current_tools() const {
    return tool_controller::of(current_graphics_view());
}

void win_main::finish_current_operation() {
    if (tool_controller *t = current_tools())
        t->finish_operation();
}

// Each view keeps its own mode while the tool actions are shared by the window. The action
// matching the current view's mode is checked here, which is needed whenever the mode or the view
// changes other than by a click on that action.
void win_main::show_view_tool() {
    tool_controller *t = current_tools();
    if (!t)
        return;
    for (QAction *a : tool_mode_group->actions()) {
        if (a->property("tool_mode").toInt() == int(t->mode())) {
            a->setChecked(true);
            break;
        }
    }
    show_tool_hint();
}

// Changes only the controller. Code that switches tools without a click on the action has to call
// show_view_tool afterwards, as actions_add does.
void win_main::set_current_tool(tool_mode mode) {
    if (tool_controller *t = current_tools())
        t->set_tool(mode);
}

// This handler and the ones below differ only in the mode they name; without a controller for the
// current view they do nothing.
void win_main::actions_select() {
    set_current_tool(tool_mode::select);
}

void win_main::actions_edit_node() {
    set_current_tool(tool_mode::node_edit);
}

void win_main::actions_hand() {
    set_current_tool(tool_mode::hand);
}

void win_main::actions_connection() {
    set_current_tool(tool_mode::wire);
}

void win_main::actions_polyline() {
    set_current_tool(tool_mode::polyline);
}

void win_main::actions_ground_plane() {
    set_current_tool(tool_mode::ground_plane);
}

void win_main::actions_circle() {
    set_current_tool(tool_mode::circle);
}

void win_main::actions_rectangle() {
    set_current_tool(tool_mode::rectangle);
}

void win_main::actions_polygon() {
    set_current_tool(tool_mode::polygon);
}

void win_main::actions_text() {
    set_current_tool(tool_mode::text);
}

void win_main::actions_pin() {
    set_current_tool(tool_mode::pin);
}

void win_main::actions_padvia() {
    set_current_tool(tool_mode::padvia);
}

void win_main::actions_port() {
    set_current_tool(tool_mode::port);
}

void win_main::actions_set_origin() {
    set_current_tool(tool_mode::set_origin);
}

void win_main::actions_ruler() {
    set_current_tool(tool_mode::ruler);
}

void win_main::actions_add_power() {
    set_current_tool(tool_mode::power);
}

void win_main::actions_edit_component() {
    set_current_tool(tool_mode::component_edit);
}

// Drag mode and move mode: the "Select" icon shows which one is on.
static void show_move_mode(win_main *w, bool move) {
    // The flag, both check marks and the icon are set together so that they cannot disagree.
    // Passing the current flag value is also useful: it puts back check marks that a click has
    // just changed.
    w->tools_host.move_mode = move;
    w->act_actions_mode_move->setChecked(move);
    w->act_actions_mode_drag->setChecked(!move);
    w->act_actions_select->setIcon(QIcon(move ? QStringLiteral(":/Resources/cursor_red.png")
                                              : QStringLiteral(":/Resources/cursor_blue.png")));
}

// Only a running operation of the select tool counts. A wire or polygon in progress does not block
// a change between drag and move mode.
static bool selection_dragging(win_main *w) {
    tool_controller *t = w->current_tools();
    return t && t->mode() == tool_mode::select && t->operation_in_progress();
}

void win_main::actions_mode_drag() {
    if (selection_dragging(this)) {
        // Qt changes a checkable action's mark before its handler runs. If "drag" is triggered in
        // move mode during a drag, the mark already says drag while move_mode is still true;
        // showing the old value again restores the marks and leaves the drag as it was.
        show_move_mode(this, tools_host.move_mode);
        return;
    }
    show_move_mode(this, false);
}

void win_main::actions_mode_move() {
    // The same rule as for drag mode: a mode change is refused and the marks are put back while a
    // selection is being dragged.
    if (selection_dragging(this)) {
        show_move_mode(this, tools_host.move_mode);
        return;
    }
    show_move_mode(this, true);
}

// Toggles the mode. No action was clicked, so a refused change leaves no check mark to restore.
void win_main::mainwindow_select_spacebar() {
    if (!selection_dragging(this))
        show_move_mode(this, !tools_host.move_mode);
}

// The choice is stored in the shared host, so it holds for every view and not just the current
// one. The icon is redrawn after the flag because it is derived from it.
void win_main::actions_edit_node_all_layers() {
    tools_host.node_edit_all_layers = true;
    show_node_edit_layers();
}

void win_main::actions_edit_node_active_layer() {
    tools_host.node_edit_all_layers = false;
    show_node_edit_layers();
}

// The icon depends on the current tab as well as on the flag, so this has to run when either
// changes. With the flag off, a board shows chart_line2.png and a sheet still shows
// chart_line.png.
void win_main::show_node_edit_layers() {
    // On a sheet there is one layer to edit on; a board shows the choice in the icon.
    const bool active_only = current_kind() == doc_pcb && !tools_host.node_edit_all_layers;
    act_actions_edit_node->setIcon(QIcon(active_only
                                             ? QStringLiteral(":/Resources/chart_line2.png")
                                             : QStringLiteral(":/Resources/chart_line.png")));
}

void win_main::actions_escape() {
    finish_current_operation();
}

// The action's text goes to the tool with its mnemonic ampersand removed. The edit actions are
// refreshed in any case, even when there was no controller to ask.
void win_main::edit_node_delete() {
    if (tool_controller *t = current_tools())
        t->node_edit().delete_node(act_edit_node_delete->text().remove(QLatin1Char('&')));
    update_edit_actions();
}

void win_main::edit_node_insert() {
    if (tool_controller *t = current_tools())
        t->node_edit().insert_node(act_edit_node_insert->text().remove(QLatin1Char('&')));
    update_edit_actions();
}

// Hands over to the same rotate_text call as the left-hand command; the first argument, true here
// and false there, is what sets the direction.
void win_main::edit_component_rotate_r() {
    if (tool_controller *t = current_tools())
        t->component_edit().rotate_text(
            true, act_edit_component_rotate_r->text().remove(QLatin1Char('&')));
}

void win_main::edit_component_rotate_l() {
    if (tool_controller *t = current_tools())
        t->component_edit().rotate_text(
            false, act_edit_component_rotate_l->text().remove(QLatin1Char('&')));
}

void win_main::edit_component_pad() {
    tool_controller *t = current_tools();
    // Null covers both cases in which there is nothing to edit: no controller and no picked pad.
    myObject *pad = t ? t->component_edit().picked_pad() : nullptr;
    // The pick is a bare pointer held by the tool, and the pad may have left the document since.
    // Membership is therefore checked before the pad is handed to the dialog.
    if (!pad || !t->document()->contains_object(pad))
        return;
    // The view is repainted only when the dialog reports a change, but the picks are cleared
    // afterwards either way, so the next pad command needs a new pick.
    if (win_object_prop::edit_object(this, pad, t->document(), file_type(), state.measure_unit,
                                     t->undo_stack(), tr("Change Pad Properties")))
        t->repaint();
    t->component_edit().clear_picks();
}

// Moves the selection on to the next object. It is ignored while an operation runs, since that
// operation may be working on the current selection.
void win_main::mainwindow_select_tab() {
    tool_controller *t = current_tools();
    if (!t || t->operation_in_progress())
        return;
    select_next(t->document(), t->view());
    update_edit_actions();
}

// This and the next two commands go straight to the wire tool of the current view; the current
// mode is not tested here.
void win_main::connection_finish_here() {
    if (tool_controller *t = current_tools())
        t->wire().finish_here();
}

void win_main::connection_finish_on_via() {
    if (tool_controller *t = current_tools())
        t->wire().finish_on_via();
}

void win_main::connection_exit() {
    if (tool_controller *t = current_tools())
        t->wire().exit();
}

void win_main::connection_add_segment() {}

// Ends whichever operation is running through the general path, whereas connection_exit addresses
// the wire tool directly.
void win_main::line_exit() {
    finish_current_operation();
}

void win_main::change_selection() {}

// The menu is rebuilt from the current state of the node tool. Clearing comes first, so that old
// entries do not linger and a view without tools gets an empty menu. QMenu::clear deletes actions
// the menu itself owns, so the shared ones added here must belong to another object.
void win_main::menu_edit_node_open() {
    menu_node_edit->clear();
    tool_controller *t = current_tools();
    if (!t)
        return;
    if (t->node_edit().can_delete())
        menu_node_edit->addAction(act_edit_node_delete);
    if (t->node_edit().can_insert())
        menu_node_edit->addAction(act_edit_node_insert);
}

// Built like the node menu. Text and pad are tested separately, so the rotate entries and the pad
// entry can appear together when both are picked.
void win_main::menu_edit_component_open() {
    menu_component_edit->clear();
    tool_controller *t = current_tools();
    if (!t)
        return;
    if (t->component_edit().picked_text()) {
        menu_component_edit->addAction(act_edit_component_rotate_r);
        menu_component_edit->addAction(act_edit_component_rotate_l);
    }
    if (t->component_edit().picked_pad())
        menu_component_edit->addAction(act_edit_component_pad);
}
