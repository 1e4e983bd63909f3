#pragma once
// The settings dialog: every default setting for new documents (mode 0, written to the
// settings store), or one group of the open file's settings (modes 1 to 8: schematic style,
// artistic grid, colours and workspace; board style, grid, colours and workspace).
//
// The dialog edits a copy: nothing reaches the store or the settings in use before "Ok", so
// "Cancel" (and "Load Factory Settings" followed by "Cancel") changes nothing.

#include "model/default_settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSettings;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class layout_font;
class layout_length;
class layout_pad_via;

enum settings_mode : int {
    settings_defaults = 0,
    settings_sch_style = 1,
    settings_artistic_grid = 2,
    settings_sch_colours = 3,
    settings_sch_workspace = 4,
    settings_pcb_style = 5,
    settings_pcb_grid = 6,
    settings_pcb_colours = 7,
    settings_pcb_workspace = 8,
};

class win_settings : public QDialog {
    Q_OBJECT
public:
    // Mode 0 shows the values of `store` and writes them back on "Ok"; `in_use` is not touched.
    // Modes 1 to 8 show `in_use` and, on "Ok", change it (working values and typed copies).
    // `unit` is the display unit of the length entries.
    win_settings(QWidget *parent, int mode, default_settings &in_use, QSettings &store, int unit);

    int mode() const { return dialog_mode; }
    // The values the dialog shows and edits.
    const default_settings &working() const { return values; }

    // The colour chooser of a colour table (the toolkit's colour dialog; tests replace it).
    std::function<QColor(const QColor &initial, QWidget *parent)> choose_colour;
    // The question of "Load Factory Settings" (a warning box titled "Korvel"): true to go on.
    std::function<bool(QWidget *parent)> confirm_factory;

    // Controls, null where the mode does not show them.
    QComboBox *artistic_grid_combo() const { return artistic_grid; }
    QComboBox *grid_size_combo() const { return grid_size; }
    QComboBox *grid_unit_combo() const { return grid_unit; }
    layout_length *sch_wire_entry() const { return sch_wire_pen; }
    layout_length *pcb_pen_entry(int i) const { return pcb_pens.at(size_t(i)); }
    layout_font *sch_font_row() const { return sch_font; }
    QTableWidget *colour_table(int i) const { return colour_tables.at(size_t(i)); }

public slots:
    void load_factory_settings();
    void load_general_default_settings();
    void change_color(QTableWidgetItem *item);
    void timeout();
    void grid_UM_changed(int index);
    void accept() override;

private:
    int dialog_mode;
    default_settings &target;
    QSettings &settings_store;
    default_settings values;
    int unit;

    // Schematic style and workspace.
    layout_length *sch_pen = nullptr;
    QCheckBox *sch_fill = nullptr;
    layout_font *sch_font = nullptr;
    layout_length *sch_wire_pen = nullptr;
    layout_length *sch_frame_pen = nullptr;
    QComboBox *artistic_grid = nullptr;
    // Board style.
    std::array<layout_length *, 6> pcb_pens{};
    layout_pad_via *pad_defaults = nullptr;
    layout_pad_via *via_defaults = nullptr;
    QCheckBox *pcb_fill = nullptr;
    layout_font *pcb_font = nullptr;
    // Board grid and workspace.
    QCheckBox *grid_visible = nullptr;
    QComboBox *grid_size = nullptr;
    QComboBox *grid_unit = nullptr;
    std::array<QRadioButton *, 3> snap_buttons{};
    QRadioButton *gerber_mode = nullptr;
    QRadioButton *draft_mode = nullptr;
    // Colour tables: schematic workspace, schematic layers, board workspace, board layers.
    std::array<QTableWidget *, 4> colour_tables{};
    QTimer *hover = nullptr;
    QTableWidget *hover_table = nullptr;
    int hover_row = -1;

    bool shows(int page_mode) const;
    QWidget *sch_style_page();
    QWidget *artistic_grid_page();
    QWidget *sch_colours_page();
    QWidget *sch_workspace_page();
    QWidget *pcb_style_page();
    QWidget *pcb_grid_page();
    QWidget *pcb_colours_page();
    QWidget *pcb_workspace_page();
    QTableWidget *colour_table(const QString &caption, bool workspace, int first, int last,
                               QWidget *page, int slot);
    void fill_grid_sizes(bool thou);
    // Working values -> every control.
    void fill_controls();
    // Checks every length of the pages shown; false (after a warning) on the first bad one.
    bool check_entries();
    // Every control shown -> working values.
    void copy_controls();
};
