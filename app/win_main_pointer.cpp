// Tool modes and pointer operations of the document views.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "actions_select",
    "actions_edit_node",
    "actions_hand",
    "actions_connection",
    "actions_polyline",
    "actions_ground_plane",
    "actions_circle",
    "actions_rectangle",
    "actions_polygon",
    "actions_text",
    "actions_pin",
    "actions_padvia",
    "actions_port",
    "actions_set_origin",
    "actions_ruler",
    "actions_add_power",
    "actions_edit_component",
    "actions_mode_drag",
    "actions_mode_move",
    "actions_edit_node_all_layers",
    "actions_edit_node_active_layer",
    "actions_escape",
    "edit_node_delete",
    "edit_node_insert",
    "edit_component_rotate_r",
    "edit_component_rotate_l",
    "edit_component_pad",
    "mainwindow_select_tab",
    "mainwindow_select_spacebar",
    "connection_finish_here",
    "connection_finish_on_via",
    "connection_exit",
});

void win_main::actions_select() {}

void win_main::actions_edit_node() {}

void win_main::actions_hand() {}

void win_main::actions_connection() {}

void win_main::actions_polyline() {}

void win_main::actions_ground_plane() {}

void win_main::actions_circle() {}

void win_main::actions_rectangle() {}

void win_main::actions_polygon() {}

void win_main::actions_text() {}

void win_main::actions_pin() {}

void win_main::actions_padvia() {}

void win_main::actions_port() {}

void win_main::actions_set_origin() {}

void win_main::actions_ruler() {}

void win_main::actions_add_power() {}

void win_main::actions_edit_component() {}

void win_main::actions_mode_drag() {}

void win_main::actions_mode_move() {}

void win_main::actions_edit_node_all_layers() {}

void win_main::actions_edit_node_active_layer() {}

void win_main::actions_escape() {}

void win_main::edit_node_delete() {}

void win_main::edit_node_insert() {}

void win_main::edit_component_rotate_r() {}

void win_main::edit_component_rotate_l() {}

void win_main::edit_component_pad() {}

void win_main::mainwindow_select_tab() {}

void win_main::mainwindow_select_spacebar() {}

void win_main::connection_finish_here() {}

void win_main::connection_finish_on_via() {}

void win_main::connection_exit() {}

void win_main::connection_add_segment() {}

void win_main::line_exit() {}

void win_main::change_selection() {}

void win_main::menu_edit_node_open() {}

void win_main::menu_edit_component_open() {}
