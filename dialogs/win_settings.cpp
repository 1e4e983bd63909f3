/*
 * Builds the settings pages that the mode asks for and moves values between a working copy and the
 * controls. The constructor loads the copy, creates the pages and calls fill_controls(); from then
 * on edits live in the controls alone, colours included, until accept() runs check_entries(), then
 * copy_controls(), then writes the copy to the store or to the settings in use. Control pointers
 * stay null for pages that were not built, and the fill and copy steps use that to skip them. On
 * pages with colour tables a timer polls the cursor to highlight the row under it.
 */
#include "dialogs/win_settings.h"

#include "dialogs/layout_font.h"
#include "dialogs/layout_length.h"
#include "dialogs/layout_pad_via.h"
#include "dialogs/output_dialog_parts.h"
#include "model/layers.h"
#include "model/units.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr qint32 max_sch_pen = 100000;
constexpr qint32 max_pcb_pen = 1000000;

// Indexed by the row of the artistic grid combo box, so the order must match its items. The values
// are hundredths of a thou: row 0 is 10000 for 100 thou, row 4 is 625 for 6.25 thou.
const double artistic_grids[5] = {10000, 5000, 2500, 1250, 625};
// The two size lists must keep the same length. fill_grid_sizes() picks one of them in a
// conditional expression, which needs equal array types, and grid_UM_changed() carries a row
// number from one list to the other.
const char *const grid_sizes_thou[8] = {"100", "50", "25", "12.5", "10", "5", "2.5", "1.25"};
const char *const grid_sizes_mm[8] = {"5", "2.5", "2", "1", "0.5", "0.25", "0.1", "0.05"};
// Same order as the radio buttons made in pcb_grid_page(): None, Grid, Objects or Grid. Button i
// stands for snap_codes[i] both when filling and when copying back.
const int snap_codes[3] = {snap_none, snap_grid, snap_nodes_and_grid};

// Entry i belongs to pcb_pens[i]. The captions in pcb_style_page() and the names in
// check_entries() follow the same order, so a change here has to be made in all three places.
const int pcb_pen_settings[6] = {ds_PCB_pen_width_copper, ds_PCB_pen_width_silk,
                                 ds_PCB_pen_width_paste,  ds_PCB_pen_width_mask,
                                 ds_PCB_pen_width_board,  ds_PCB_pen_width_help};

// The box takes ownership of the layout and becomes the parent of the widgets in it. The box
// itself has no parent yet, so the caller must add it to a page layout.
QGroupBox *group(const QString &title, QLayout *content) {
    auto *box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

} // namespace

win_settings::win_settings(QWidget *parent, int mode, default_settings &in_use, QSettings &store,
                           int display_unit)
    : QDialog(parent), dialog_mode(mode), target(in_use), settings_store(store),
      unit(display_unit) {
    setModal(true);
    // Both hooks get their default here and can be replaced after construction. They are called
    // only from slots, never while the dialog is being built.
    choose_colour = [](const QColor &initial, QWidget *owner) {
        return QColorDialog::getColor(initial, owner);
    };
    confirm_factory = [](QWidget *owner) {
        QMessageBox box(QMessageBox::Warning, tr("Korvel"),
                        tr("Attention: this operation will affect all tabs. Proceed?"),
                        QMessageBox::NoButton, owner);
        QPushButton *ok = box.addButton(tr("&Ok"), QMessageBox::AcceptRole);
        box.addButton(tr("&Cancel"), QMessageBox::RejectRole);
        box.exec();
        // The buttons are custom ones, so the answer is read by comparing the clicked button with
        // the Ok pointer. Cancelling or closing the box gives false.
        return box.clickedButton() == ok;
    };

    // The working copy must be loaded before the pages are built, because the length entries take
    // their initial values from it.
    if (mode == settings_defaults) {
        values.load_stored(store);
    } else {
        values = target;
    }

    static const char *const titles[9] = {"New Document Default Settings",
                                          "Drawing Style",
                                          "Artistic Grid",
                                          "Colours",
                                          "Workspace",
                                          "Drawing Style",
                                          "Grid",
                                          "Colours",
                                          "Workspace"};
    // The title is looked up by mode, and a mode outside the table is clamped: 12 would take entry
    // 8 and -1 entry 0.
    setWindowTitle(tr(titles[qBound(0, mode, 8)]));

    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    if (mode == settings_defaults) {
        auto *tabs = new QTabWidget;
        tabs->setUsesScrollButtons(false);
        tabs->addTab(sch_style_page(), tr("SCH Drawing Style"));
        tabs->addTab(artistic_grid_page(), tr("SCH Artistic Grid"));
        tabs->addTab(sch_colours_page(), tr("SCH Colours"));
        tabs->addTab(sch_workspace_page(), tr("SCH Workspace"));
        tabs->addTab(pcb_style_page(), tr("PCB Drawing Style"));
        tabs->addTab(pcb_grid_page(), tr("PCB Grid"));
        tabs->addTab(pcb_colours_page(), tr("PCB Colours"));
        tabs->addTab(pcb_workspace_page(), tr("PCB Workspace"));
        grid->addWidget(tabs, 0, 0);
    } else {
        // Each single-page mode builds just its own page. With an unknown mode the page stays null
        // and the dialog shows only the button row.
        QWidget *page = nullptr;
        switch (mode) {
        case settings_sch_style:
            page = sch_style_page();
            break;
        case settings_artistic_grid:
            page = artistic_grid_page();
            break;
        case settings_sch_colours:
            page = sch_colours_page();
            break;
        case settings_sch_workspace:
            page = sch_workspace_page();
            break;
        case settings_pcb_style:
            page = pcb_style_page();
            break;
        case settings_pcb_grid:
            page = pcb_grid_page();
            break;
        case settings_pcb_colours:
            page = pcb_colours_page();
            break;
        case settings_pcb_workspace:
            page = pcb_workspace_page();
            break;
        default:
            break;
        }
        if (page)
            grid->addWidget(page, 0, 0);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    if (mode == settings_defaults) {
        auto *factory = new QPushButton(tr("Load Factory Settings"));
        factory->setObjectName(QStringLiteral("factory"));
        // Push buttons in a dialog are auto-default unless told otherwise. Turning that off keeps
        // the Enter key from starting a factory reset when this button has the focus.
        factory->setAutoDefault(false);
        connect(factory, &QPushButton::clicked, this, &win_settings::load_factory_settings);
        buttons->addWidget(factory);
    }
    output_dialog_parts::ok_cancel_row(this, buttons);
    grid->addLayout(buttons, 1, 0);

    // Has to follow the page building, since it skips controls that are still null. It also
    // replaces the placeholder fonts and pad sizes that the pages were created with.
    fill_controls();

    // These are the modes that build colour tables, so the other pages run no timer. The timer
    // fires every 200 ms, five times a second, and is deleted with the dialog.
    if (mode == settings_defaults || mode == settings_sch_colours || mode == settings_pcb_colours) {
        hover = new QTimer(this);
        connect(hover, &QTimer::timeout, this, &win_settings::timeout);
        hover->start(200);
    }
}

bool win_settings::shows(int page_mode) const {
    // True when the given page was built, because the defaults mode builds all of them.
    // check_entries() relies on this before it uses a page's pointers, so it must agree with the
    // page choice in the constructor.
    return dialog_mode == settings_defaults || dialog_mode == page_mode;
}

// --- pages -------------------------------------------------------------------------------

QWidget *win_settings::sch_style_page() {
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *pen = new QHBoxLayout;
    sch_pen = new layout_length(tr("Width:"), values.integer(ds_SCH_pen_width_normal), 0,
                                max_sch_pen, true, unit);
    pen->addLayout(sch_pen);
    rows->addWidget(group(tr("Pen"), pen));
    auto *polygon = new QVBoxLayout;
    sch_fill = new QCheckBox(tr("Fill polygon?"));
    polygon->addWidget(sch_fill);
    rows->addWidget(group(tr("Polygon"), polygon));
    // The arguments only get the row built; fill_controls() sets the real height, bold and italic
    // before the dialog appears.
    sch_font = new layout_font(10, false, false);
    rows->addWidget(group(tr("Text"), sch_font));
    rows->addStretch();
    return page;
}

QWidget *win_settings::artistic_grid_page() {
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *content = new QVBoxLayout;
    // The combo box is not editable, so its row is always one of the five sizes or -1, and
    // check_entries() needs no test for this page.
    artistic_grid = new QComboBox;
    artistic_grid->addItems({tr("1/1   pin grid (100 thou)"), tr("1/2   pin grid (50 thou)"),
                             tr("1/4   pin grid (25 thou)"), tr("1/8   pin grid (12.5 thou)"),
                             tr("1/16  pin grid (6.25 thou)")});
    content->addWidget(artistic_grid);
    content->addWidget(new QLabel(tr("Pin grid is fixed at 100 thou (0.1\").")));
    rows->addWidget(group(tr("Artistic Grid"), content));
    rows->addStretch();
    return page;
}

QTableWidget *win_settings::colour_table(const QString &caption, bool workspace, int first,
                                         int last, QWidget *page, int slot) {
    // Both ends of the range are included, hence the + 1: a range from 3 to 7 gives 5 rows, with
    // value i in row i - 3. The values between first and last must be contiguous.
    auto *table = new QTableWidget(last - first + 1, 2, page);
    table->setObjectName(caption);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = first; i <= last; ++i) {
        const int setting = workspace ? workspace_colour_setting(i) : layer_colour_setting(i);
        auto *swatch = new QTableWidgetItem(QStringLiteral("  "));
        // The setting number travels with the item, so fill_controls() and copy_controls() can
        // work on a row without knowing which table or range it came from. They read it from
        // column 0.
        swatch->setData(Qt::UserRole, setting);
        auto *name = new QTableWidgetItem(workspace ? workspace_colour_display_name(i)
                                                    : layer_display_name(i));
        name->setData(Qt::UserRole, setting);
        table->setItem(i - first, 0, swatch);
        table->setItem(i - first, 1, name);
    }
    table->setColumnWidth(0, 24);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The signal comes from clicks in both columns, so clicking the name opens the colour chooser
    // just as clicking the swatch does.
    connect(table, &QTableWidget::itemClicked, this, &win_settings::change_color);
    // Registering the table here is what lets the fill, copy and hover code find it. Each table
    // needs its own slot from 0 to 3, as a repeated slot would drop the earlier table from those
    // loops.
    colour_tables[size_t(slot)] = table;
    return table;
}

QWidget *win_settings::sch_colours_page() {
    auto *page = new QWidget;
    auto *rows = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("SCH workspace")));
    left->addWidget(
        colour_table(tr("SCH workspace"), true, ws_sch_background, ws_sch_selection, page, 0));
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("SCH layers")));
    right->addWidget(colour_table(tr("SCH layers"), false, layer_normal, layer_wire, page, 1));
    rows->addLayout(left);
    rows->addLayout(right);
    return page;
}

QWidget *win_settings::sch_workspace_page() {
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *general = new QVBoxLayout;
    sch_wire_pen = new layout_length(tr("Wire Pen Width:"), values.integer(ds_SCH_pen_width_wire),
                                     0, max_sch_pen, true, unit);
    sch_frame_pen = new layout_length(
        tr("Frame Pen Width:"), values.integer(ds_SCH_pen_width_frame), 0, max_sch_pen, true, unit);
    general->addLayout(sch_wire_pen);
    general->addLayout(sch_frame_pen);
    rows->addWidget(group(tr("General"), general));
    rows->addStretch();
    return page;
}

QWidget *win_settings::pcb_style_page() {
    auto *page = new QWidget;
    auto *rows = new QGridLayout(page);
    auto *pens = new QVBoxLayout;
    const QString captions[6] = {tr("Copper Pen Width:"), tr("Silk Pen Width:"),
                                 tr("Paste Pen Width:"),  tr("Mask Pen Width:"),
                                 tr("Board Pen Width:"),  tr("Help Pen Width:")};
    for (int i = 0; i < 6; ++i) {
        pcb_pens[size_t(i)] = new layout_length(captions[i], values.integer(pcb_pen_settings[i]), 0,
                                                max_pcb_pen, false, unit);
        pens->addLayout(pcb_pens[size_t(i)]);
    }
    // The pen group spans rows 0 and 1 so that it stands beside both the pad and the via group.
    // The stretch on the empty row 3 takes up spare height.
    rows->addWidget(group(tr("Pen Width"), pens), 0, 0, 2, 1);
    // The sizes and layers given here are placeholders that fill_controls() overwrites. The first
    // argument is true for the pad entry and false for the via entry.
    pad_defaults =
        new layout_pad_via(true, 0, 5511, 5511, layer_copper_top, layer_copper_bottom, 3149, unit);
    via_defaults =
        new layout_pad_via(false, 0, 5511, 5511, layer_copper_top, layer_copper_bottom, 3149, unit);
    rows->addWidget(group(tr("Pad"), pad_defaults), 0, 1);
    rows->addWidget(group(tr("Via"), via_defaults), 1, 1);
    auto *polygon = new QVBoxLayout;
    pcb_fill = new QCheckBox(tr("Fill polygon?"));
    polygon->addWidget(pcb_fill);
    rows->addWidget(group(tr("Polygon"), polygon), 2, 0);
    pcb_font = new layout_font(10, false, false);
    rows->addWidget(group(tr("Text"), pcb_font), 2, 1);
    rows->setRowStretch(3, 1);
    return page;
}

QWidget *win_settings::pcb_grid_page() {
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *grid_rows = new QHBoxLayout;
    grid_visible = new QCheckBox(tr("Visible"));
    grid_size = new QComboBox;
    grid_size->setObjectName(QStringLiteral("grid_size"));
    grid_size->setEditable(true);
    // Typed sizes are accepted but not added to the list, which keeps its rows in step with the
    // list of the other unit.
    grid_size->setInsertPolicy(QComboBox::NoInsert);
    grid_size->setValidator(new QRegExpValidator(QRegExp(signed_length_pattern()), grid_size));
    grid_unit = new QComboBox;
    grid_unit->setObjectName(QStringLiteral("grid_unit"));
    grid_unit->addItems({QStringLiteral("thou"), QStringLiteral("mm")});
    // The activated signal is sent for a choice by the user and not for setCurrentIndex(). So
    // fill_controls() can set the unit without starting a refill, and has to call
    // fill_grid_sizes() itself.
    connect(grid_unit, QOverload<int>::of(&QComboBox::activated), this,
            &win_settings::grid_UM_changed);
    grid_rows->addWidget(grid_visible);
    grid_rows->addWidget(grid_size);
    grid_rows->addWidget(grid_unit);
    grid_rows->addStretch();
    rows->addWidget(group(tr("Grid"), grid_rows));
    auto *snap = new QVBoxLayout;
    const QString names[3] = {tr("None"), tr("Grid"), tr("Objects or Grid")};
    for (int i = 0; i < 3; ++i) {
        snap_buttons[size_t(i)] = new QRadioButton(names[i]);
        snap->addWidget(snap_buttons[size_t(i)]);
    }
    rows->addWidget(group(tr("Snap"), snap));
    rows->addStretch();
    return page;
}

QWidget *win_settings::pcb_colours_page() {
    auto *page = new QWidget;
    auto *rows = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("PCB workspace")));
    left->addWidget(
        colour_table(tr("PCB workspace"), true, ws_pcb_background, ws_pcb_selection, page, 2));
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("PCB layers")));
    right->addWidget(colour_table(tr("PCB layers"), false, layer_board, layer_help, page, 3));
    rows->addLayout(left);
    rows->addLayout(right);
    return page;
}

QWidget *win_settings::pcb_workspace_page() {
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *modes = new QVBoxLayout;
    // Both buttons end up in the same group box, which makes them exclusive. Together they stand
    // for one boolean setting, ds_PCB_pad_via_filled, where true is Gerber mode.
    gerber_mode = new QRadioButton(tr("Gerber Mode:\n- Like Gerber View"));
    draft_mode = new QRadioButton(tr("Draft Mode:\n- Transparency in copper layers\n- Pads and "
                                     "Vias are sketched\n- Requires more graphics resources"));
    modes->addWidget(gerber_mode);
    modes->addWidget(draft_mode);
    rows->addWidget(group(tr("Draw Mode"), modes));
    rows->addStretch();
    return page;
}

// --- values and controls -----------------------------------------------------------------

void win_settings::fill_grid_sizes(bool thou) {
    // Clearing and refilling moves the current row, so the signals of the combo box are held back
    // until this method returns. The callers choose the row or text afterwards.
    const QSignalBlocker blocker(grid_size);
    grid_size->clear();
    for (const char *size : thou ? grid_sizes_thou : grid_sizes_mm)
        grid_size->addItem(QString::fromLatin1(size));
}

void win_settings::fill_controls() {
    const default_settings &v = values;
    // One control per page is tested to learn whether the page exists, since all controls of a
    // page are created together. The other pages below are handled the same way.
    if (sch_pen) {
        sch_pen->set_value(v.integer(ds_SCH_pen_width_normal));
        sch_fill->setChecked(v.boolean(ds_SCH_fill_polygon));
        sch_font->set(v.integer(ds_SCH_font_height), v.boolean(ds_SCH_font_bold),
                      v.boolean(ds_SCH_font_italic));
    }
    if (artistic_grid) {
        // The exact comparison works because the table holds whole numbers that a double
        // represents exactly. A value that matches no entry leaves row 0, the 100 thou grid,
        // selected.
        int index = 0;
        for (int i = 0; i < 5; ++i) {
            if (v.real(ds_SCH_artistic_grid) == artistic_grids[i])
                index = i;
        }
        artistic_grid->setCurrentIndex(index);
    }
    if (sch_wire_pen) {
        sch_wire_pen->set_value(v.integer(ds_SCH_pen_width_wire));
        sch_frame_pen->set_value(v.integer(ds_SCH_pen_width_frame));
    }
    if (pcb_pens[0]) {
        for (int i = 0; i < 6; ++i)
            pcb_pens[size_t(i)]->set_value(v.integer(pcb_pen_settings[i]));
        pad_defaults->set(v.integer(ds_PCB_pad_shape), v.integer(ds_PCB_pad_width),
                          v.integer(ds_PCB_pad_height), v.integer(ds_PCB_pad_layer_from),
                          v.integer(ds_PCB_pad_layer_to), v.integer(ds_PCB_pad_drill));
        // A via has a single diameter, so the width setting is passed for both width and height,
        // and the shape is fixed at 0. copy_controls() accordingly reads back only the width.
        via_defaults->set(0, v.integer(ds_PCB_via_width), v.integer(ds_PCB_via_width),
                          v.integer(ds_PCB_via_layer_from), v.integer(ds_PCB_via_layer_to),
                          v.integer(ds_PCB_via_drill));
        pcb_fill->setChecked(v.boolean(ds_PCB_fill_polygon));
        pcb_font->set(v.integer(ds_PCB_font_height), v.boolean(ds_PCB_font_bold),
                      v.boolean(ds_PCB_font_italic));
    }
    if (grid_size) {
        grid_visible->setChecked(v.boolean(ds_PCB_grid_visible));
        const bool thou = v.boolean(ds_PCB_grid_thou);
        grid_unit->setCurrentIndex(thou ? 0 : 1);
        // The list for the stored unit must be in place before the size is looked up, because the
        // same text can be a list entry in one unit and not in the other: "100" is in the thou
        // list only.
        fill_grid_sizes(thou);
        const QString size = real_to_text(v.real(ds_PCB_grid_size));
        const int index = grid_size->findText(size);
        // A size found in the list selects its row; one that is not in the list is put in the edit
        // field as free text.
        if (index >= 0)
            grid_size->setCurrentIndex(index);
        else
            grid_size->setEditText(size);
        // The buttons are exclusive, so unchecking the checked one has no effect by itself;
        // checking the matching one is what clears it. If no code matches, the buttons stay as
        // they were.
        for (int i = 0; i < 3; ++i)
            snap_buttons[size_t(i)]->setChecked(v.integer(ds_PCB_grid_snap) == snap_codes[i]);
    }
    if (gerber_mode) {
        gerber_mode->setChecked(v.boolean(ds_PCB_pad_via_filled));
        draft_mode->setChecked(!v.boolean(ds_PCB_pad_via_filled));
    }
    for (QTableWidget *table : colour_tables) {
        if (!table)
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem *swatch = table->item(row, 0);
            swatch->setBackground(v.colour(swatch->data(Qt::UserRole).toInt()));
        }
    }
}

bool win_settings::check_entries() {
    // The shows() test comes first so that the check is skipped, and the null pointer not touched,
    // when the page was not built.
    if (shows(settings_sch_style) && !sch_pen->check(tr("Normal Pen width"), this))
        return false;
    if (shows(settings_sch_workspace) && (!sch_wire_pen->check(tr("Wire Pen width"), this) ||
                                          !sch_frame_pen->check(tr("Frame Pen width"), this)))
        return false;
    if (shows(settings_pcb_style)) {
        const QString names[6] = {tr("Copper Pen width"), tr("Silk Pen width"),
                                  tr("Paste Pen width"),  tr("Mask Pen width"),
                                  tr("Board Pen width"),  tr("Help Pen width")};
        for (int i = 0; i < 6; ++i) {
            if (!pcb_pens[size_t(i)]->check(names[i], this))
                return false;
        }
        // The pad and via defaults are lengths as well: a refused one is not stored clamped.
        if (!pad_defaults->width_entry()->check(tr("Pad width"), this) ||
            !pad_defaults->height_entry()->check(tr("Pad height"), this) ||
            !pad_defaults->drill_entry()->check(tr("Drill diameter"), this) ||
            !via_defaults->width_entry()->check(tr("Via Diameter"), this) ||
            !via_defaults->drill_entry()->check(tr("Drill"), this))
            return false;
    }
    if (shows(settings_pcb_grid)) {
        // A size that is no number, or none above zero, would draw no grid at all.
        bool ok = false;
        const double size = text_to_real(grid_size->currentText(), &ok);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // sizes; a plain size <= 0 would let NaN through.
        if (!ok || !(size > 0)) {
            QMessageBox::warning(this, tr("Warning"),
                                 tr("%1 parameter is not valid.").arg(tr("Grid size")));
            return false;
        }
    }
    return true;
}

// Expects entries that check_entries() has already accepted. Settings whose page is not shown keep
// the value loaded at the start.
void win_settings::copy_controls() {
    default_settings &v = values;
    if (sch_pen) {
        v.set_value(ds_SCH_pen_width_normal, sch_pen->value());
        v.set_value(ds_SCH_fill_polygon, sch_fill->isChecked());
        v.set_value(ds_SCH_font_height, sch_font->text_height);
        v.set_value(ds_SCH_font_bold, sch_font->bold);
        v.set_value(ds_SCH_font_italic, sch_font->italic);
    }
    if (artistic_grid) {
        const int index = artistic_grid->currentIndex();
        // Rows 1 to 4 use the table, row 3 giving 1250 for 12.5 thou. Row 0 and the no-selection
        // value -1 both give 10000, so the array is never read out of range.
        v.set_value(ds_SCH_artistic_grid,
                    index >= 1 && index <= 4 ? artistic_grids[index] : artistic_grids[0]);
    }
    if (sch_wire_pen) {
        v.set_value(ds_SCH_pen_width_wire, sch_wire_pen->value());
        v.set_value(ds_SCH_pen_width_frame, sch_frame_pen->value());
    }
    if (pcb_pens[0]) {
        for (int i = 0; i < 6; ++i)
            v.set_value(pcb_pen_settings[i], pcb_pens[size_t(i)]->value());
        // collect() is called before the members are read, here and for the via below.
        pad_defaults->collect();
        v.set_value(ds_PCB_pad_shape, pad_defaults->shape);
        v.set_value(ds_PCB_pad_width, pad_defaults->width);
        v.set_value(ds_PCB_pad_height, pad_defaults->height);
        v.set_value(ds_PCB_pad_layer_from, pad_defaults->layer);
        v.set_value(ds_PCB_pad_layer_to, pad_defaults->layerto);
        v.set_value(ds_PCB_pad_drill, pad_defaults->drill);
        via_defaults->collect();
        v.set_value(ds_PCB_via_width, via_defaults->width);
        v.set_value(ds_PCB_via_layer_from, via_defaults->layer);
        v.set_value(ds_PCB_via_layer_to, via_defaults->layerto);
        v.set_value(ds_PCB_via_drill, via_defaults->drill);
        v.set_value(ds_PCB_fill_polygon, pcb_fill->isChecked());
        v.set_value(ds_PCB_font_height, pcb_font->text_height);
        v.set_value(ds_PCB_font_bold, pcb_font->bold);
        v.set_value(ds_PCB_font_italic, pcb_font->italic);
    }
    if (grid_size) {
        v.set_value(ds_PCB_grid_size, text_to_real(grid_size->currentText()));
        v.set_value(ds_PCB_grid_thou, grid_unit->currentIndex() == 0);
        v.set_value(ds_PCB_grid_visible, grid_visible->isChecked());
        // If no button is checked, nothing is written and the earlier snap value stays.
        for (int i = 0; i < 3; ++i) {
            if (snap_buttons[size_t(i)]->isChecked())
                v.set_value(ds_PCB_grid_snap, snap_codes[i]);
        }
    }
    if (gerber_mode)
        v.set_value(ds_PCB_pad_via_filled, gerber_mode->isChecked());
    for (QTableWidget *table : colour_tables) {
        if (!table)
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem *swatch = table->item(row, 0);
            // The background of the swatch is the only place where a newly chosen colour is held,
            // so it is read back from there.
            v.set_value(swatch->data(Qt::UserRole).toInt(), swatch->background().color());
        }
    }
}

// --- slots -------------------------------------------------------------------------------

void win_settings::load_factory_settings() {
    // An empty hook counts as a refusal, so the reset cannot run without a confirmation.
    if (!confirm_factory || !confirm_factory(this))
        return;
    // Replaces the whole working copy, not just the visible tab, and then refills every control,
    // so edits made earlier in this dialog are lost. The store itself changes only in accept().
    values.restore_factory();
    fill_controls();
}

void win_settings::load_general_default_settings() {
    // Works like the factory reset but takes its values from the store and asks no question.
    values.load_stored(settings_store);
    fill_controls();
}

void win_settings::change_color(QTableWidgetItem *item) {
    if (!item || !choose_colour)
        return;
    QTableWidget *table = item->tableWidget();
    // The clicked item may be the name in column 1, but the colour is always kept on column 0 of
    // the same row.
    QTableWidgetItem *swatch = table->item(item->row(), 0);
    const QColor chosen = choose_colour(swatch->background().color(), this);
    // The colour dialog returns an invalid colour when it is cancelled, and the swatch then keeps
    // the old one.
    if (chosen.isValid())
        swatch->setBackground(chosen);
}

void win_settings::timeout() {
    QTableWidget *under = nullptr;
    int row = -1;
    for (QTableWidget *table : colour_tables) {
        // Tables on a tab that is not in front are not visible and are skipped, so a hidden table
        // lying at the same place cannot catch the cursor.
        if (!table || !table->isVisible())
            continue;
        const QPoint at = table->viewport()->mapFromGlobal(QCursor::pos());
        if (table->viewport()->rect().contains(at)) {
            under = table;
            // rowAt() gives -1 when the cursor is in the table but below its last row. item()
            // returns null for that row, so the checks further down highlight nothing.
            row = table->rowAt(at.y());
        }
    }
    if (under == hover_table && row == hover_row)
        return;
    // The old row is cleared before the two fields are overwritten. Single selection works within
    // one table only, so moving to another table would otherwise leave two rows highlighted.
    if (hover_table && hover_table->item(hover_row, 1))
        hover_table->item(hover_row, 1)->setSelected(false);
    hover_table = under;
    hover_row = row;
    if (hover_table && hover_table->item(hover_row, 1))
        hover_table->item(hover_row, 1)->setSelected(true);
}

void win_settings::grid_UM_changed(int index) {
    if (!grid_size || index < 0)
        return;
    // The row number must be saved before the refill clears it. The size is matched by position
    // and not converted: row 4 turns 10 thou into 0.5 mm, and text typed by hand gives way to a
    // list entry.
    const int remembered = grid_size->currentIndex();
    fill_grid_sizes(index == 0);
    grid_size->setCurrentIndex(remembered >= 0 && remembered < grid_size->count() ? remembered : 0);
}

void win_settings::accept() {
    // Returning without calling the base class keeps the dialog open with the entries as typed, so
    // the user can correct the one named in the warning.
    if (!check_entries())
        return;
    copy_controls();
    if (dialog_mode == settings_defaults) {
        // New documents take these; the open file keeps its own.
        values.store(settings_store);
        // Writes the pending changes out now instead of leaving it to a later moment chosen by
        // QSettings.
        settings_store.sync();
    } else {
        // The whole set is assigned, not just the page shown. The copy started out equal to the
        // target, so the groups without a page go back with the values they came with.
        target = values;
    }
    QDialog::accept();
}
