// The status bar of the main window: layer, grid, style and unit controls and their tooltips.
#include "app/win_main.h"

#include "view/combo_list.h"
#include "view/zoom_box.h"

#include "model/layers.h"
#include "model/myDocument.h"
#include "model/units.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QToolButton>

// Fills the status bar for the current document and passes the user's choices there back into the
// window's state. The two text functions only turn a settings record into words; sb_grid_tooltip
// and sb_style_tooltip hand them the current values and leave the old tooltip alone when the
// document is neither sheet nor board. sb_refresh copies the enabled state of the menu commands,
// so it has to run after those are set. A chosen layer is written to the document and then goes
// through update_track_tools, which may swap the tool in use.
QString win_main::grid_tooltip_text(bool schematic, const typed_default_settings &typed) {
    if (schematic) {
        // Stored in hundredths of a thou: 1250 shows as 12.5, and 5000 as 50 because the 'g'
        // format drops trailing zeros.
        return QStringLiteral("Artistic Grid\n") +
               tr("  %1 thou").arg(typed.sch_artistic_grid / 100.0, 0, 'g');
    }
    QString text = tr("Grid\n  Visible = %1").arg(bool_to_text(typed.pcb_grid_visible));
    text += tr("\n  Size = %1").arg(real_to_text(typed.pcb_grid_size));
    text += typed.pcb_grid_thou ? QStringLiteral(" thou") : QStringLiteral(" mm");
    switch (typed.pcb_grid_snap) {
    case snap_nodes_and_grid:
        text += QStringLiteral("\n  Snap = Nodes and Grid");
        break;
    case snap_none:
        text += QStringLiteral("\n  Snap = None");
        break;
    case snap_grid:
        text += QStringLiteral("\n  Snap = Grid");
        break;
    // An unlisted snap value leaves the line out and does not name a wrong mode.
    default:
        break;
    }
    return text;
}

QString win_main::style_tooltip_text(bool schematic, const typed_default_settings &typed,
                                     int unit) {
    QString text;
    // Left unset here, so both branches must assign them before the common end reads them.
    bool bold, italic;
    if (schematic) {
        text = tr("Pen Style:\n  Width = ") + sch_pen_width_name(typed.sch_pen_width_wire) +
               QStringLiteral("\n");
        text += tr("\nText Style:\n  Height = %1").arg(typed.sch_font_height);
        bold = typed.sch_font_bold;
        italic = typed.sch_font_italic;
    } else {
        const struct {
            const char *name;
            int width;
        } widths[] = {{"Copper", typed.pcb_pen_width_copper}, {"Silk", typed.pcb_pen_width_silk},
                      {"Paste", typed.pcb_pen_width_paste},   {"Mask", typed.pcb_pen_width_mask},
                      {"Board", typed.pcb_pen_width_board},   {"Help", typed.pcb_pen_width_help}};
        QStringList lines{QStringLiteral("Lines Style:")};
        for (const auto &w : widths) {
            lines << QStringLiteral("  %1 Pen Width = %2 %3")
                         .arg(QLatin1String(w.name), length_to_text(w.width, unit),
                              unit_name(unit));
        }
        text = lines.join(QLatin1Char('\n'));
        // join() puts no newline after the last pen, so the first of these ends that line and the
        // second makes the blank one.
        text += tr("\n\nText Style:\n  Height = %1").arg(typed.pcb_font_height);
        bold = typed.pcb_font_bold;
        italic = typed.pcb_font_italic;
    }
    if (bold)
        text += tr(", bold");
    if (italic)
        text += tr(", italic");
    return text;
}

void win_main::sb_grid_tooltip() {
    const int kind = current_kind();
    if (kind == doc_sch || kind == doc_pcb)
        sb_grid->setToolTip(grid_tooltip_text(kind == doc_sch, state.defaults.typed));
}

void win_main::sb_style_tooltip() {
    const int kind = current_kind();
    if (kind == doc_sch || kind == doc_pcb)
        sb_style->setToolTip(
            style_tooltip_text(kind == doc_sch, state.defaults.typed, state.measure_unit));
}

void win_main::sb_refresh() {
    const int kind = current_kind();
    const bool graphic = kind == doc_sch || kind == doc_pcb;
    sb_style->setVisible(graphic);
    sb_zoom->setVisible(graphic);
    // On a text page there is no graphics view, so the box gets null and is disabled.
    if (zoom_box *box = qobject_cast<zoom_box *>(sb_zoom)) {
        box->set_view(current_graphics_view());
        box->setEnabled(box->view() != nullptr);
    }
    sb_grid->setVisible(graphic);
    // The two buttons open the grid and style dialogs, so they are usable exactly when those
    // commands are.
    QAction *grid_command = kind == doc_sch ? act_documents_artistic_grid : act_documents_grid;
    sb_grid->setEnabled(graphic && grid_command->isEnabled());
    sb_style->setEnabled(graphic && act_documents_style->isEnabled());
    for (QLabel *label : sb_labels) {
        label->setVisible(graphic);
        label->clear(); // the pointer read-outs of another document no longer hold
    }
    sb_unit->setVisible(graphic);
    if (kind != doc_pcb) {
        sb_layer->hide();
        return;
    }
    sb_layer->show();
    // Emptying and filling the list moves its current index. Unblocked, that would look like a
    // choice of layer, and sb_layer_changed writes what it is given into the document. The blocker
    // lasts to the end of the method, so it covers setCurrentIndex too.
    const QSignalBlocker blocker(sb_layer);
    sb_layer->clear();
    // Three quarters of the height, rounded up: 22 gives 69 / 4 = 17, and 24 gives 75 / 4 = 18.
    const int side = (sb_layer->height() * 3 + 3) / 4;
    for (int l = 0; l < layer_table_size; ++l) {
        if (layer_is_schematic(l))
            continue;
        // At least one pixel, since a box of no height would otherwise make a null pixmap that
        // cannot be filled.
        QPixmap swatch(side > 0 ? side : 1, side > 0 ? side : 1);
        swatch.fill(state.defaults.typed.layer_colours[size_t(l)]);
        sb_layer->addItem(QIcon(swatch), layer_short_name(l));
    }
    fit_list_to_entries(sb_layer);
    // Entry 0 stands for first_board_layer. This holds only while the board layers follow one
    // another without a gap in the layer table; sb_layer_changed adds the same offset back.
    sb_layer->setCurrentIndex(current_document()->active_layer - first_board_layer);
}

void win_main::sb_layer_changed(int index) {
    finish_current_operation();
    myDocument *doc = current_document();
    // A combo box reports -1 when nothing is selected, and a sheet has no board to take a layer.
    if (!doc || !doc->board() || index < 0)
        return;
    const int layer = index + first_board_layer;
    // Checked before the number is narrowed to quint8 and used as an array index.
    if (!valid_layer(layer))
        return;
    doc->active_layer = quint8(layer);
    // A hidden layer is shown on being chosen, so that what is drawn on it next can be seen.
    doc->layer_visible[size_t(layer)] = true;
    update_track_tools();
    repaint_current_view();
}

// To be run whenever the current document or its active layer changes. With neither a sheet nor a
// board current, the three actions keep the state they had.
void win_main::update_track_tools() {
    const bool project = file_type() == file_project;
    const myDocument *doc = current_document();
    const int kind = current_kind();
    if (kind == doc_sch) {
        enable_action(act_actions_connection, project);
        enable_action(act_actions_ground_plane, false);
        // A board's copper layer may have turned it off before this sheet became current.
        enable_action(act_actions_polyline, true);
    } else if (kind == doc_pcb) {
        // In a footprint file this is false even on a copper layer, so polylines stay available
        // there while connections and ground planes do not.
        const bool copper = project && layer_is_copper(doc->active_layer);
        enable_action(act_actions_connection, copper);
        enable_action(act_actions_ground_plane, copper);
        enable_action(act_actions_polyline, !copper);
    }
    // A tool in use that has just become unavailable gives way to its counterpart.
    if (act_actions_polyline->isChecked() && !act_actions_polyline->isEnabled() &&
        act_actions_connection->isEnabled())
        act_actions_connection->trigger();
    else if (act_actions_connection->isChecked() && !act_actions_connection->isEnabled() &&
             act_actions_polyline->isEnabled())
        act_actions_polyline->trigger();
    sb_style_tooltip();
}

void win_main::sb_grid_pressed() {
    finish_current_operation();
    if (current_kind() == doc_sch)
        documents_artistic_grid();
    else if (current_kind() == doc_pcb)
        documents_grid();
    // The dialog ran inside this call, so the button may have missed the release of the mouse; it
    // is raised by hand.
    sb_grid->setDown(false);
    if (state.current_view)
        state.current_view->setFocus();
}

void win_main::sb_style_pressed() {
    documents_style();
    sb_style->setDown(false);
    if (state.current_view)
        state.current_view->setFocus();
}

void win_main::sb_um_change(int index) {
    // The list position doubles as the unit number, so it is checked before it is stored and used
    // for a name.
    if (index < 0 || index >= unit_count)
        return;
    state.measure_unit = index;
    sb_grid_tooltip();
    sb_style_tooltip();
    if (state.current_view)
        state.current_view->setFocus();
    // Saved by name, so the stored choice does not depend on the order of the units.
    state.settings->setValue(QStringLiteral("measure_unit"), unit_name(index));
}
