// The settings dialogs: grids, style, colours, workspace, default settings, options.
#include "app/win_main.h"

#include "dialogs/win_options.h"
#include "dialogs/win_settings.h"
#include "edit/commands_change.h"
#include "model/myDocument.h"

#include <QSettings>
#include <QUndoStack>

namespace {

// The settings mode of a document-menu entry: the schematic mode, or the board mode.
int mode_for(const win_main &w, int sch_mode, int pcb_mode) {
    if (w.current_kind() == doc_sch)
        return sch_mode;
    if (w.current_kind() == doc_pcb)
        return pcb_mode;
    return -1;
}

} // namespace

static void run_file_settings(win_main *w, int mode) {
    application_state &state = w->state;
    if (mode < 0 || w->file_type() == file_none)
        return;
    win_settings dialog(w, mode, state.defaults, *state.settings, state.measure_unit);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The file's settings are written with it: closing must ask first.
    w->mark_changed();
    if (mode == settings_sch_workspace) {
        // Every wire of every sheet takes the new wire width, undoably on its sheet.
        const double width = state.defaults.typed.sch_pen_width_wire;
        for (myGraphicsView *view : w->docs.schematic_views) {
            myDocument *doc = view->document();
            QList<myObject *> wires;
            for (myObject *o : doc->objects()) {
                if (o->type == obj_wire && o->penwidth != width)
                    wires << o;
            }
            if (wires.isEmpty())
                continue;
            command_macro macro(view->undo_stack(), win_main::tr("Wire Width"));
            for (myObject *o : wires)
                view->undo_stack()->push(new change_wire_width(doc, o, width));
        }
    }
    w->sb_grid_tooltip();
    w->sb_style_tooltip();
    w->sb_refresh();
    for (myGraphicsView *view : w->docs.graphic_views)
        view->repaint_document();
}

void win_main::documents_grid() {
    finish_current_operation();
    run_file_settings(this, mode_for(*this, -1, settings_pcb_grid));
}

void win_main::documents_artistic_grid() {
    finish_current_operation();
    run_file_settings(this, mode_for(*this, settings_artistic_grid, -1));
}

void win_main::documents_style() {
    finish_current_operation();
    run_file_settings(this, mode_for(*this, settings_sch_style, settings_pcb_style));
}

void win_main::documents_colours() {
    finish_current_operation();
    run_file_settings(this, mode_for(*this, settings_sch_colours, settings_pcb_colours));
}

void win_main::documents_workspace() {
    finish_current_operation();
    run_file_settings(this, mode_for(*this, settings_sch_workspace, settings_pcb_workspace));
}

void win_main::tools_general_default_settings() {
    finish_current_operation();
    // The defaults for new documents: the open file keeps its own values.
    win_settings dialog(this, settings_defaults, state.defaults, *state.settings,
                        state.measure_unit);
    dialog.exec();
}

void win_main::tools_options() {
    finish_current_operation();
    win_options dialog(this, *state.settings);
    if (dialog.exec() != QDialog::Accepted)
        return;
    state.y_axis_is_up = dialog.y_axis_is_up();
    for (myGraphicsView *view : docs.graphic_views)
        view->y_axis_is_up = state.y_axis_is_up;
}
