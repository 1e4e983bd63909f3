#pragma once
// The 60 default settings that decide colours, pen widths, text style, pad and via defaults and
// grids for new objects. Each entry has a key (its settings-store key and its attribute name in
// project files), a type and a factory value; an instance holds one working value per entry and
// the typed copies that painting and editing read. The program keeps one instance as the values
// in use, and a project carries its own copy.

#include "model/layers.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>

class QSettings;

constexpr int default_setting_count = 60;

// Indexes of the entries, named after their keys.
enum default_setting_index : int {
    ds_SCH_colour_background = 0,
    ds_SCH_colour_page = 1,
    ds_SCH_colour_grid = 2,
    ds_SCH_colour_selection = 3,
    ds_PCB_colour_background = 4,
    ds_PCB_colour_grid = 5,
    ds_PCB_colour_pad_through = 6,
    ds_PCB_colour_pad_top = 7,
    ds_PCB_colour_pad_bottom = 8,
    ds_PCB_colour_via = 9,
    ds_PCB_colour_buried_via = 10,
    ds_PCB_colour_ratsnest = 11,
    ds_PCB_colour_dynamic_ratsnest = 12,
    ds_PCB_colour_selection = 13,
    ds_SCH_colour_normal = 14,
    ds_SCH_colour_frame = 15,
    ds_SCH_colour_wire = 16,
    ds_PCB_colour_board = 17,
    ds_PCB_colour_pastetop = 18,
    ds_PCB_colour_silktop = 19,
    ds_PCB_colour_masktop = 20,
    ds_PCB_colour_copper1 = 21,
    ds_PCB_colour_copper16 = 22,
    ds_PCB_colour_maskbottom = 23,
    ds_PCB_colour_silkbottom = 24,
    ds_PCB_colour_pastebottom = 25,
    ds_PCB_colour_help = 26,
    ds_SCH_pen_width_normal = 27,
    ds_SCH_pen_width_frame = 28,
    ds_SCH_pen_width_wire = 29,
    ds_SCH_fill_polygon = 30,
    ds_SCH_font_height = 31,
    ds_SCH_font_bold = 32,
    ds_SCH_font_italic = 33,
    ds_PCB_pen_width_copper = 34,
    ds_PCB_pen_width_silk = 35,
    ds_PCB_pen_width_paste = 36,
    ds_PCB_pen_width_mask = 37,
    ds_PCB_pen_width_board = 38,
    ds_PCB_pen_width_help = 39,
    ds_PCB_fill_polygon = 40,
    ds_PCB_font_height = 41,
    ds_PCB_font_bold = 42,
    ds_PCB_font_italic = 43,
    ds_PCB_pad_shape = 44,
    ds_PCB_pad_width = 45,
    ds_PCB_pad_height = 46,
    ds_PCB_pad_layer_from = 47,
    ds_PCB_pad_layer_to = 48,
    ds_PCB_pad_drill = 49,
    ds_PCB_via_width = 50,
    ds_PCB_via_layer_from = 51,
    ds_PCB_via_layer_to = 52,
    ds_PCB_via_drill = 53,
    ds_SCH_artistic_grid = 54,
    ds_PCB_grid_visible = 55,
    ds_PCB_grid_size = 56,
    ds_PCB_grid_thou = 57,
    ds_PCB_grid_snap = 58,
    ds_PCB_pad_via_filled = 59,
};

enum setting_type : int { setting_colour, setting_boolean, setting_integer, setting_real };

struct default_setting_entry {
    QString key;
    setting_type type;
    QVariant factory; // QColor, bool, int or double by type
};

// Snap modes of the board grid (stored as the character code).
constexpr int snap_nodes_and_grid = 'I';
constexpr int snap_none = 'N';
constexpr int snap_grid = 'G';

// The working values in the types painting and editing use.
struct typed_default_settings {
    std::array<QColor, workspace_colour_count> workspace_colours;
    std::array<QColor, layer_table_size> layer_colours;

    int sch_pen_width_normal = 1000;
    int sch_pen_width_frame = 1000;
    int sch_pen_width_wire = 1000;
    bool sch_fill_polygon = false;
    int sch_font_height = 10;
    bool sch_font_bold = false;
    bool sch_font_italic = false;

    int pcb_pen_width_copper = 1500;
    int pcb_pen_width_silk = 500;
    int pcb_pen_width_paste = 500;
    int pcb_pen_width_mask = 500;
    int pcb_pen_width_board = 500;
    int pcb_pen_width_help = 500;
    bool pcb_fill_polygon = false;
    int pcb_font_height = 10;
    bool pcb_font_bold = false;
    bool pcb_font_italic = false;

    int pad_shape = 0;
    int pad_width = 5511;
    int pad_height = 5511;
    int pad_layer_from = layer_copper_top;
    int pad_layer_to = layer_copper_bottom;
    int pad_drill = 3149;
    int via_width = 5511;
    int via_layer_from = layer_copper_top;
    int via_layer_to = layer_copper_bottom;
    int via_drill = 3149;

    double sch_artistic_grid = 2500;
    bool pcb_grid_visible = true;
    double pcb_grid_size = 50; // in thou or mm as pcb_grid_thou says
    bool pcb_grid_thou = true;
    int pcb_grid_snap = snap_nodes_and_grid;
    bool pcb_pad_via_filled = false;
};

class default_settings {
public:
    default_settings(); // factory values, typed copies derived

    // --- the fixed table ---
    static const default_setting_entry &entry(int index);
    static QString key(int index);
    static setting_type type(int index);
    static QVariant factory_value(int index);
    // The index of a key, -1 when no entry has it.
    static int index_of(const QString &key);
    // The value converted to the entry's type. False when it cannot be converted or is
    // impossible for the entry (a grid size of 0 or less, an unknown snap code, a layer outside
    // the layer table): *result is then the factory value.
    static bool convert(int index, const QVariant &value, QVariant *result);

    // --- working values ---
    const QVariant &value(int index) const { return values.at(size_t(index)); }
    QVariant value(const QString &key) const;
    // Sets the working value through convert(); false (and the factory value set) when the
    // value is impossible. The typed copies are not touched: call derive_typed() afterwards.
    bool set_value(int index, const QVariant &value);
    QColor colour(int index) const { return value(index).value<QColor>(); }
    bool boolean(int index) const { return value(index).toBool(); }
    int integer(int index) const { return value(index).toInt(); }
    double real(int index) const { return value(index).toDouble(); }

    // Every working value := its factory value; typed copies derived.
    void restore_factory();
    // Every working value := the store's value under its key, the factory value when the key is
    // missing or its value impossible; typed copies derived.
    void load_stored(const QSettings &store);
    // Writes every working value under its key.
    void store(QSettings &store) const;

    // Working values -> typed copies.
    void derive_typed();
    // Typed copies -> working values (before the values are written out).
    void refresh_working();

    typed_default_settings typed;

private:
    std::array<QVariant, default_setting_count> values;
};
