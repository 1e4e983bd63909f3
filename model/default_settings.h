#pragma once
// The 60 default settings that decide colours, pen widths, text style, pad and via defaults and
// grids for new objects. Each entry has a key (its settings-store key and its attribute name in
// project files), a type, a factory value and the field of the typed record that holds it. The
// record is the only place a value lives: painting and editing read its fields, the settings
// store and project files go through the table. The program keeps one instance as the values in
// use, and a project carries a plain copy of its own.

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

struct typed_default_settings;

struct default_setting_entry {
    QString key;
    setting_type type;
    QVariant factory; // QColor, bool, int or double by type
    // The field of the typed record that holds the value.
    QVariant (*read)(const typed_default_settings &);
    void (*write)(typed_default_settings &, const QVariant &);
};

// Snap modes of the board grid (stored as the character code).
constexpr int snap_nodes_and_grid = 'I';
constexpr int snap_none = 'N';
constexpr int snap_grid = 'G';

// The values in the types painting and editing use. A new record holds the factory values of
// the table (they are declared there and nowhere else).
struct typed_default_settings {
    typed_default_settings();

    std::array<QColor, workspace_colour_count> workspace_colours;
    std::array<QColor, layer_table_size> layer_colours;

    int sch_pen_width_normal;
    int sch_pen_width_frame;
    int sch_pen_width_wire;
    bool sch_fill_polygon;
    int sch_font_height;
    bool sch_font_bold;
    bool sch_font_italic;

    int pcb_pen_width_copper;
    int pcb_pen_width_silk;
    int pcb_pen_width_paste;
    int pcb_pen_width_mask;
    int pcb_pen_width_board;
    int pcb_pen_width_help;
    bool pcb_fill_polygon;
    int pcb_font_height;
    bool pcb_font_bold;
    bool pcb_font_italic;

    int pad_shape;
    int pad_width;
    int pad_height;
    int pad_layer_from;
    int pad_layer_to;
    int pad_drill;
    int via_width;
    int via_layer_from;
    int via_layer_to;
    int via_drill;

    double sch_artistic_grid;
    bool pcb_grid_visible;
    double pcb_grid_size; // in thou or mm as pcb_grid_thou says
    bool pcb_grid_thou;
    int pcb_grid_snap;
    bool pcb_pad_via_filled;
};

class default_settings {
public:
    default_settings() = default; // factory values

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

    // --- working values, read from and written to the typed record ---
    QVariant value(int index) const;
    QVariant value(const QString &key) const;
    // Sets the working value through convert(); false (and the factory value set) when the
    // value is impossible.
    bool set_value(int index, const QVariant &value);
    QColor colour(int index) const { return value(index).value<QColor>(); }
    bool boolean(int index) const { return value(index).toBool(); }
    int integer(int index) const { return value(index).toInt(); }
    double real(int index) const { return value(index).toDouble(); }

    // Every working value := its factory value.
    void restore_factory();
    // Every working value := the store's value under its key, the factory value when the key is
    // missing or its value impossible.
    void load_stored(const QSettings &store);
    // Writes every working value under its key.
    void store(QSettings &store) const;

    typed_default_settings typed;
};
