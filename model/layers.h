#pragma once
// The layer numbering shared by sheets and boards (0 to 2 schematic, 3 to 12 board) and the
// workspace colours: names, flags and the default setting each colour comes from.

#include <QString>

// Layer numbers; the short names are also the layers' names in files.
enum layer_number : int {
    layer_normal = 0,
    layer_frame = 1,
    layer_wire = 2,
    layer_board = 3,
    layer_paste_top = 4,
    layer_silk_top = 5,
    layer_mask_top = 6,
    layer_copper_top = 7,
    layer_copper_bottom = 8,
    layer_mask_bottom = 9,
    layer_silk_bottom = 10,
    layer_paste_bottom = 11,
    layer_help = 12,
};
constexpr int layer_table_size = 13;
constexpr int first_board_layer = layer_board;

bool valid_layer(int layer);
// "Normal", "Frame", "Wire", "Board", "PasteTop", ... "Help"; empty outside the table.
QString layer_short_name(int layer);
// The translated name shown in dialogs, e.g. "16 Copper (Bottom)" for CopperBottom.
QString layer_display_name(int layer);
bool layer_is_schematic(int layer);
// Wires and ground planes may be drawn on copper layers.
bool layer_is_copper(int layer);
// Index in the default settings of the layer's colour, -1 outside the table.
int layer_colour_setting(int layer);

// Layers are written by short name and read by comparing with the 13 names in order; a name
// not among them is a bad value: the result is then 0 and *ok false.
QString layer_to_text(int layer);
int text_to_layer(const QString &text, bool *ok = nullptr);

// Workspace colours: 0-3 of sheets, 4-13 of boards.
enum workspace_colour : int {
    ws_sch_background = 0,
    ws_sch_page = 1,
    ws_sch_grid = 2,
    ws_sch_selection = 3,
    ws_pcb_background = 4,
    ws_pcb_grid = 5,
    ws_pcb_pad_through = 6,
    ws_pcb_pad_top = 7,
    ws_pcb_pad_bottom = 8,
    ws_pcb_via = 9,
    ws_pcb_buried_via = 10,
    ws_pcb_ratsnest = 11,
    ws_pcb_dynamic_ratsnest = 12,
    ws_pcb_selection = 13,
};
constexpr int workspace_colour_count = 14;

// Untranslated short name ("Background", "PadThrough", "ViaBuried", ...).
QString workspace_colour_short_name(int entry);
// Translated display name ("Background", "Pad Through", "Buried Via", ...).
QString workspace_colour_display_name(int entry);
bool workspace_colour_is_schematic(int entry);
// Index in the default settings of the colour, -1 outside the table.
int workspace_colour_setting(int entry);
