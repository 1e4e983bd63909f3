// File commands, document switching and the menus rebuilt on demand.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "file_new_prj",
    "file_new_ssf",
    "file_new_pff",
    "file_open_prj",
    "file_open_ssf",
    "file_open_pff",
    "file_open_examples",
    "file_close",
    "file_save",
    "file_save_as",
    "file_recent_1",
    "file_recent_2",
    "file_recent_3",
    "file_recent_4",
});

void win_main::file_new_prj() {}

void win_main::file_new_ssf() {}

void win_main::file_new_pff() {}

void win_main::file_open_prj() {}

void win_main::file_open_ssf() {}

void win_main::file_open_pff() {}

void win_main::file_open_examples() {}

void win_main::file_close() {}

void win_main::file_save() {}

void win_main::file_save_as() {}

void win_main::file_recent_1() {}

void win_main::file_recent_2() {}

void win_main::file_recent_3() {}

void win_main::file_recent_4() {}

void win_main::change_document(int) {}

void win_main::menu_project_open() {}

void win_main::menu_project_esegui_voce() {}

void win_main::menu_document_open() {}

void win_main::menu_part_update() {}

void win_main::menu_part_esegui_voce() {}

bool win_main::maybe_save() {
    // Nothing can be modified while no file is open.
    return true;
}

void win_main::edit_can_undo_changed(bool can_undo) {
    enable_action(act_edit_undo, can_undo);
}

void win_main::edit_can_redo_changed(bool can_redo) {
    enable_action(act_edit_redo, can_redo);
}

void win_main::change_file_type(int new_file_type) {
    state.file_type = new_file_type;
    if (new_file_type == 0) {
        setWindowTitle(tr("Korvel"));
        setWindowModified(false);
        for (QAction *a : {act_file_close,
                           act_file_save,
                           act_file_save_as,
                           act_file_print,
                           act_file_print_to_pdf,
                           act_documents_update_netlist,
                           act_documents_realtime_drc,
                           act_documents_insulation_check,
                           act_output_bom,
                           act_output_gerber,
                           act_output_drill,
                           act_output_board_and_drills,
                           act_actions_zoom,
                           act_actions_zoom_to_all,
                           act_actions_select,
                           act_actions_hand,
                           act_actions_connection,
                           act_actions_ground_plane,
                           act_actions_edit_node,
                           act_actions_polyline,
                           act_actions_circle,
                           act_actions_rectangle,
                           act_actions_polygon,
                           act_actions_text,
                           act_actions_pin,
                           act_actions_padvia,
                           act_actions_add,
                           act_actions_port,
                           act_actions_edit_component,
                           act_actions_add_power,
                           act_actions_set_origin,
                           act_actions_ruler})
            a->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(sb_grid), static_cast<QWidget *>(sb_style),
                           static_cast<QWidget *>(sb_unit), static_cast<QWidget *>(sb_zoom)})
            w->setEnabled(false);
        menuBar()->clear();
        menuBar()->addMenu(menu_file);
        menuBar()->addMenu(menu_tools);
        menuBar()->addMenu(menu_help);
        state.current_view = nullptr;
        state.current_document = nullptr;
        state.current_kind = -1;
        return;
    }
    if (new_file_type < 1 || new_file_type > 3)
        return;
    for (QAction *a :
         {act_file_close, act_file_save_as, act_file_print, act_file_print_to_pdf, act_actions_zoom,
          act_actions_zoom_to_all, act_actions_select, act_actions_hand, act_actions_edit_node,
          act_actions_polyline, act_actions_circle, act_actions_rectangle, act_actions_polygon,
          act_actions_text})
        enable_action(a, true);
    const bool project = new_file_type == 1;
    enable_action(act_actions_add, project);
    enable_action(act_edit_find, project);
    menu_document->setTitle(project              ? tr("&Document")
                            : new_file_type == 2 ? tr("&Symbol")
                                                 : tr("&Footprint"));
    for (QWidget *w : {static_cast<QWidget *>(sb_grid), static_cast<QWidget *>(sb_style),
                       static_cast<QWidget *>(sb_unit), static_cast<QWidget *>(sb_zoom)})
        w->setEnabled(true);
}
