// Edit-menu operations on the current view.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "app/win_undo_redo_history.h"
#include "edit/model_operations.h"
#include "view/myGraphicsView.h"

#include <QTextEdit>
#include <QUndoStack>

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "edit_cut",
    "edit_copy",
    "edit_paste",
    "edit_delete",
    "edit_duplicate",
    "edit_position",
    "edit_select_t",
    "edit_select_c",
    "edit_select_n",
    "edit_select_all",
    "edit_change_side",
    "actions_rotate_r",
    "actions_rotate_l",
    "actions_mirror_h",
    "actions_mirror_v",
    "actions_wire_width",
    "part_update_all",
});

// Undo and redo act on the current document. On a graphical document the selection is cleared
// first, so that no undo needs to deselect what its redo selected.
static void step_history(win_main *w, bool undo) {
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
    view->setUpdatesEnabled(false);
    clear_selection(view->document());
    if (undo)
        view->undo_stack()->undo();
    else
        view->undo_stack()->redo();
    view->setUpdatesEnabled(true);
    view->repaint_document();
}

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

void win_main::edit_cut() {}

void win_main::edit_copy() {}

void win_main::edit_paste() {}

void win_main::edit_delete() {}

void win_main::edit_duplicate() {}

void win_main::edit_position() {}

void win_main::edit_select_t() {}

void win_main::edit_select_c() {}

void win_main::edit_select_n() {}

void win_main::edit_select_all() {}

void win_main::edit_change_side() {}

// Shows the board's ground planes as outlines until the next Update Netlist refills them.
void win_main::edit_ground_planes_sketch_mode_on() {
    myDocument *doc = current_document();
    if (!doc || !doc->board())
        return;
    doc->ground_planes_sketch = true;
    repaint_current_view();
}

void win_main::actions_rotate_r() {}

void win_main::actions_rotate_l() {}

void win_main::actions_mirror_h() {}

void win_main::actions_mirror_v() {}

void win_main::actions_wire_width() {}

void win_main::part_update_all() {}
