/*
 * Two constant tables describe the drawing layers and the extra workspace colours, and small
 * lookup functions read them by row number. Every lookup checks its number first, so one out of
 * range yields an empty string, false or -1 instead of a read past the table. Short names are
 * fixed text that converts a layer to a string and back, while display names pass through the
 * translator on each call.
 */
#include "model/layers.h"

#include "model/default_settings.h"

#include <QCoreApplication>

namespace {

// A row has no number of its own: its place in the table is the layer number.
struct layer_row {
    const char *short_name;
    const char *display_name; // translated in the "layers" context
    bool schematic;
    bool copper;
    int colour_setting;
};

// Row order is significant, since inserting or moving a row renumbers the layers after it;
// CopperTop, for example, is layer 7. QT_TRANSLATE_NOOP only marks the text for the translation
// tools and leaves it untranslated here.
const layer_row layer_table[layer_table_size] = {
    {"Normal", QT_TRANSLATE_NOOP("layers", "Normal"), true, false, ds_SCH_colour_normal},
    {"Frame", QT_TRANSLATE_NOOP("layers", "Frame"), true, false, ds_SCH_colour_frame},
    {"Wire", QT_TRANSLATE_NOOP("layers", "Wire"), true, true, ds_SCH_colour_wire},
    {"Board", QT_TRANSLATE_NOOP("layers", "Board"), false, false, ds_PCB_colour_board},
    {"PasteTop", QT_TRANSLATE_NOOP("layers", "Top Paste"), false, false, ds_PCB_colour_pastetop},
    {"SilkTop", QT_TRANSLATE_NOOP("layers", "Top Silk"), false, false, ds_PCB_colour_silktop},
    {"MaskTop", QT_TRANSLATE_NOOP("layers", "Top Mask"), false, false, ds_PCB_colour_masktop},
    {"CopperTop", QT_TRANSLATE_NOOP("layers", "1 Copper (Top)"), false, true,
     ds_PCB_colour_copper1},
    {"CopperBottom", QT_TRANSLATE_NOOP("layers", "16 Copper (Bottom)"), false, true,
     ds_PCB_colour_copper16},
    {"MaskBottom", QT_TRANSLATE_NOOP("layers", "Bottom Mask"), false, false,
     ds_PCB_colour_maskbottom},
    {"SilkBottom", QT_TRANSLATE_NOOP("layers", "Bottom Silk"), false, false,
     ds_PCB_colour_silkbottom},
    {"PasteBottom", QT_TRANSLATE_NOOP("layers", "Bottom Paste"), false, false,
     ds_PCB_colour_pastebottom},
    {"Help", QT_TRANSLATE_NOOP("layers", "Help"), false, false, ds_PCB_colour_help},
};

// Same scheme as the layer rows, without a copper flag.
struct workspace_row {
    const char *short_name;
    const char *display_name;
    bool schematic;
    int colour_setting;
};

// Entries 0 to 3 belong to the schematic and the rest to the board. Background, Grid and Selection
// occur in both groups, so a short name identifies an entry only together with its schematic flag.
const workspace_row workspace_table[workspace_colour_count] = {
    {"Background", QT_TRANSLATE_NOOP("layers", "Background"), true, ds_SCH_colour_background},
    {"Page", QT_TRANSLATE_NOOP("layers", "Page"), true, ds_SCH_colour_page},
    {"Grid", QT_TRANSLATE_NOOP("layers", "Grid"), true, ds_SCH_colour_grid},
    {"Selection", QT_TRANSLATE_NOOP("layers", "Selection"), true, ds_SCH_colour_selection},
    {"Background", QT_TRANSLATE_NOOP("layers", "Background"), false, ds_PCB_colour_background},
    {"Grid", QT_TRANSLATE_NOOP("layers", "Grid"), false, ds_PCB_colour_grid},
    {"PadThrough", QT_TRANSLATE_NOOP("layers", "Pad Through"), false, ds_PCB_colour_pad_through},
    {"PadTop", QT_TRANSLATE_NOOP("layers", "Pad Top"), false, ds_PCB_colour_pad_top},
    {"PadBottom", QT_TRANSLATE_NOOP("layers", "Pad Bottom"), false, ds_PCB_colour_pad_bottom},
    {"Via", QT_TRANSLATE_NOOP("layers", "Via"), false, ds_PCB_colour_via},
    {"ViaBuried", QT_TRANSLATE_NOOP("layers", "Buried Via"), false, ds_PCB_colour_buried_via},
    {"Ratsnest", QT_TRANSLATE_NOOP("layers", "Ratsnest"), false, ds_PCB_colour_ratsnest},
    {"Dynamic Ratsnest", QT_TRANSLATE_NOOP("layers", "Dynamic Ratsnest"), false,
     ds_PCB_colour_dynamic_ratsnest},
    {"Selection", QT_TRANSLATE_NOOP("layers", "Selection"), false, ds_PCB_colour_selection},
};

bool valid_workspace_colour(int entry) {
    return entry >= 0 && entry < workspace_colour_count;
}

} // namespace

bool valid_layer(int layer) {
    return layer >= 0 && layer < layer_table_size;
}

QString layer_short_name(int layer) {
    return valid_layer(layer) ? QString::fromLatin1(layer_table[layer].short_name) : QString();
}

// Translating at call time lets a translator installed later take effect; without a matching
// translation the English text comes back.
QString layer_display_name(int layer) {
    return valid_layer(layer)
               ? QCoreApplication::translate("layers", layer_table[layer].display_name)
               : QString();
}

// False also covers an invalid number, so it does not by itself prove a board layer.
bool layer_is_schematic(int layer) {
    return valid_layer(layer) && layer_table[layer].schematic;
}

// Wire counts as copper although it is a schematic layer, so this test alone does not select board
// copper.
bool layer_is_copper(int layer) {
    return valid_layer(layer) && layer_table[layer].copper;
}

int layer_colour_setting(int layer) {
    return valid_layer(layer) ? layer_table[layer].colour_setting : -1;
}

QString layer_to_text(int layer) {
    return layer_short_name(layer);
}

// The comparison is exact and case-sensitive, and it uses the short name, never the translated
// one: "CopperTop" gives 7, "1 Copper (Top)" fails.
int text_to_layer(const QString &text, bool *ok) {
    for (int l = 0; l < layer_table_size; ++l) {
        if (text == QLatin1String(layer_table[l].short_name)) {
            if (ok)
                *ok = true;
            return l;
        }
    }
    // The 0 returned on failure is also the number of the Normal layer, so only `ok` tells the two
    // apart; a caller passing null cannot distinguish them.
    if (ok)
        *ok = false;
    return 0;
}

QString workspace_colour_short_name(int entry) {
    return valid_workspace_colour(entry) ? QString::fromLatin1(workspace_table[entry].short_name)
                                         : QString();
}

QString workspace_colour_display_name(int entry) {
    return valid_workspace_colour(entry)
               ? QCoreApplication::translate("layers", workspace_table[entry].display_name)
               : QString();
}

bool workspace_colour_is_schematic(int entry) {
    return valid_workspace_colour(entry) && workspace_table[entry].schematic;
}

// The result is a settings index, not a colour; -1 marks an invalid entry and must be checked
// before it is used as an index.
int workspace_colour_setting(int entry) {
    return valid_workspace_colour(entry) ? workspace_table[entry].colour_setting : -1;
}
