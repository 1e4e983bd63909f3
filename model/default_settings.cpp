#include "model/default_settings.h"

#include <QSettings>
#include <QVector>
#include <cmath>

namespace {

const QVector<default_setting_entry> &table() {
    static const QVector<default_setting_entry> rows = {
        {"SCH_colour_background", setting_colour, QColor(100, 100, 100)},
        {"SCH_colour_page", setting_colour, QColor(255, 255, 255)},
        {"SCH_colour_grid", setting_colour, QColor(0, 0, 0)},
        {"SCH_colour_selection", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_background", setting_colour, QColor(0, 0, 0)},
        {"PCB_colour_grid", setting_colour, QColor(255, 255, 255)},
        {"PCB_colour_pad_through", setting_colour, QColor(0, 255, 0)},
        {"PCB_colour_pad_top", setting_colour, QColor(0, 255, 0)},
        {"PCB_colour_pad_bottom", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_via", setting_colour, QColor(0, 0, 255)},
        {"PCB_colour_buried_via", setting_colour, QColor(0, 0, 255)},
        {"PCB_colour_ratsnest", setting_colour, QColor(255, 255, 255)},
        {"PCB_colour_dynamic_ratsnest", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_selection", setting_colour, QColor(255, 255, 255)},
        {"SCH_colour_normal", setting_colour, QColor(0, 0, 0)},
        {"SCH_colour_frame", setting_colour, QColor(0, 0, 0)},
        {"SCH_colour_wire", setting_colour, QColor(0, 0, 255)},
        {"PCB_colour_board", setting_colour, QColor(0, 0, 255)},
        {"PCB_colour_pastetop", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_silktop", setting_colour, QColor(255, 255, 0)},
        {"PCB_colour_masktop", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_copper1", setting_colour, QColor(0, 255, 0)},
        {"PCB_colour_copper16", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_maskbottom", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_silkbottom", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_pastebottom", setting_colour, QColor(255, 0, 0)},
        {"PCB_colour_help", setting_colour, QColor(0, 0, 0)},
        {"SCH_pen_width_normal", setting_integer, 1000},
        {"SCH_pen_width_frame", setting_integer, 1000},
        {"SCH_pen_width_wire", setting_integer, 1000},
        {"SCH_fill_polygon", setting_boolean, false},
        {"SCH_font_height", setting_integer, 10},
        {"SCH_font_bold", setting_boolean, false},
        {"SCH_font_italic", setting_boolean, false},
        {"PCB_pen_width_copper", setting_integer, 1500},
        {"PCB_pen_width_silk", setting_integer, 500},
        {"PCB_pen_width_paste", setting_integer, 500},
        {"PCB_pen_width_mask", setting_integer, 500},
        {"PCB_pen_width_board", setting_integer, 500},
        {"PCB_pen_width_help", setting_integer, 500},
        {"PCB_fill_polygon", setting_boolean, false},
        {"PCB_font_height", setting_integer, 10},
        {"PCB_font_bold", setting_boolean, false},
        {"PCB_font_italic", setting_boolean, false},
        {"PCB_pad_shape", setting_integer, 0},
        {"PCB_pad_width", setting_integer, 5511},
        {"PCB_pad_height", setting_integer, 5511},
        {"PCB_pad_layer_from", setting_integer, 7},
        {"PCB_pad_layer_to", setting_integer, 8},
        {"PCB_pad_drill", setting_integer, 3149},
        {"PCB_via_width", setting_integer, 5511},
        {"PCB_via_layer_from", setting_integer, 7},
        {"PCB_via_layer_to", setting_integer, 8},
        {"PCB_via_drill", setting_integer, 3149},
        {"SCH_artistic_grid", setting_real, 2500.0},
        {"PCB_grid_visible", setting_boolean, true},
        {"PCB_grid_size", setting_real, 50.0},
        {"PCB_grid_thou", setting_boolean, true},
        {"PCB_grid_snap", setting_integer, 73},
        {"PCB_pad_via_filled", setting_boolean, false},
    };
    return rows;
}

bool valid_index(int index) {
    return index >= 0 && index < default_setting_count;
}

bool to_colour(const QVariant &value, QColor *result) {
    QColor c;
    if (value.userType() == QMetaType::QColor)
        c = value.value<QColor>();
    else if (value.canConvert<QString>())
        c = QColor(value.toString());
    if (!c.isValid())
        return false;
    *result = QColor(c.red(), c.green(), c.blue()); // settings colours are opaque
    return true;
}

bool to_boolean(const QVariant &value, bool *result) {
    if (value.userType() == QMetaType::Bool) {
        *result = value.toBool();
        return true;
    }
    const QString t = value.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("y")) {
        *result = true;
        return true;
    }
    if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("n")) {
        *result = false;
        return true;
    }
    return false;
}

// Values no code can work with: a grid that never advances, an unknown snap mode, a layer
// outside the layer table.
bool possible(int index, const QVariant &value) {
    switch (index) {
    case ds_PCB_grid_size:
    case ds_SCH_artistic_grid: {
        const double size = value.toDouble();
        return std::isfinite(size) && size > 0;
    }
    case ds_PCB_grid_snap: {
        const int snap = value.toInt();
        return snap == snap_nodes_and_grid || snap == snap_none || snap == snap_grid;
    }
    case ds_PCB_pad_layer_from:
    case ds_PCB_pad_layer_to:
    case ds_PCB_via_layer_from:
    case ds_PCB_via_layer_to:
        return valid_layer(value.toInt());
    default:
        return true;
    }
}

} // namespace

default_settings::default_settings() {
    restore_factory();
}

const default_setting_entry &default_settings::entry(int index) {
    return table().at(valid_index(index) ? index : 0);
}

QString default_settings::key(int index) {
    return valid_index(index) ? entry(index).key : QString();
}

setting_type default_settings::type(int index) {
    return entry(index).type;
}

QVariant default_settings::factory_value(int index) {
    return valid_index(index) ? entry(index).factory : QVariant();
}

int default_settings::index_of(const QString &key) {
    const QVector<default_setting_entry> &rows = table();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).key == key)
            return i;
    }
    return -1;
}

bool default_settings::convert(int index, const QVariant &value, QVariant *result) {
    if (!valid_index(index))
        return false;
    const default_setting_entry &e = entry(index);
    bool ok = false;
    QVariant converted;
    switch (e.type) {
    case setting_colour: {
        QColor c;
        ok = to_colour(value, &c);
        converted = c;
        break;
    }
    case setting_boolean: {
        bool b = false;
        ok = to_boolean(value, &b);
        converted = b;
        break;
    }
    case setting_integer: {
        const int i = value.toInt(&ok);
        converted = i;
        break;
    }
    case setting_real: {
        const double d = value.toDouble(&ok);
        converted = d;
        break;
    }
    }
    ok = ok && possible(index, converted);
    *result = ok ? converted : e.factory;
    return ok;
}

QVariant default_settings::value(const QString &key) const {
    const int index = index_of(key);
    return index < 0 ? QVariant() : value(index);
}

bool default_settings::set_value(int index, const QVariant &value) {
    if (!valid_index(index))
        return false;
    return convert(index, value, &values[size_t(index)]);
}

void default_settings::restore_factory() {
    for (int i = 0; i < default_setting_count; ++i)
        values[size_t(i)] = entry(i).factory;
    derive_typed();
}

void default_settings::load_stored(const QSettings &store) {
    for (int i = 0; i < default_setting_count; ++i) {
        const default_setting_entry &e = entry(i);
        set_value(i, store.value(e.key, e.factory));
    }
    derive_typed();
}

void default_settings::store(QSettings &store) const {
    for (int i = 0; i < default_setting_count; ++i)
        store.setValue(entry(i).key, values[size_t(i)]);
}

void default_settings::derive_typed() {
    typed_default_settings &t = typed;
    for (int w = 0; w < workspace_colour_count; ++w)
        t.workspace_colours[size_t(w)] = colour(workspace_colour_setting(w));
    for (int l = 0; l < layer_table_size; ++l)
        t.layer_colours[size_t(l)] = colour(layer_colour_setting(l));

    t.sch_pen_width_normal = integer(ds_SCH_pen_width_normal);
    t.sch_pen_width_frame = integer(ds_SCH_pen_width_frame);
    t.sch_pen_width_wire = integer(ds_SCH_pen_width_wire);
    t.sch_fill_polygon = boolean(ds_SCH_fill_polygon);
    t.sch_font_height = integer(ds_SCH_font_height);
    t.sch_font_bold = boolean(ds_SCH_font_bold);
    t.sch_font_italic = boolean(ds_SCH_font_italic);

    t.pcb_pen_width_copper = integer(ds_PCB_pen_width_copper);
    t.pcb_pen_width_silk = integer(ds_PCB_pen_width_silk);
    t.pcb_pen_width_paste = integer(ds_PCB_pen_width_paste);
    t.pcb_pen_width_mask = integer(ds_PCB_pen_width_mask);
    t.pcb_pen_width_board = integer(ds_PCB_pen_width_board);
    t.pcb_pen_width_help = integer(ds_PCB_pen_width_help);
    t.pcb_fill_polygon = boolean(ds_PCB_fill_polygon);
    t.pcb_font_height = integer(ds_PCB_font_height);
    t.pcb_font_bold = boolean(ds_PCB_font_bold);
    t.pcb_font_italic = boolean(ds_PCB_font_italic);

    t.pad_shape = integer(ds_PCB_pad_shape);
    t.pad_width = integer(ds_PCB_pad_width);
    t.pad_height = integer(ds_PCB_pad_height);
    t.pad_layer_from = integer(ds_PCB_pad_layer_from);
    t.pad_layer_to = integer(ds_PCB_pad_layer_to);
    t.pad_drill = integer(ds_PCB_pad_drill);
    t.via_width = integer(ds_PCB_via_width);
    t.via_layer_from = integer(ds_PCB_via_layer_from);
    t.via_layer_to = integer(ds_PCB_via_layer_to);
    t.via_drill = integer(ds_PCB_via_drill);

    t.sch_artistic_grid = real(ds_SCH_artistic_grid);
    t.pcb_grid_visible = boolean(ds_PCB_grid_visible);
    t.pcb_grid_size = real(ds_PCB_grid_size);
    t.pcb_grid_thou = boolean(ds_PCB_grid_thou);
    t.pcb_grid_snap = integer(ds_PCB_grid_snap);
    t.pcb_pad_via_filled = boolean(ds_PCB_pad_via_filled);
}

void default_settings::refresh_working() {
    const typed_default_settings &t = typed;
    for (int w = 0; w < workspace_colour_count; ++w)
        set_value(workspace_colour_setting(w), t.workspace_colours[size_t(w)]);
    for (int l = 0; l < layer_table_size; ++l)
        set_value(layer_colour_setting(l), t.layer_colours[size_t(l)]);

    set_value(ds_SCH_pen_width_normal, t.sch_pen_width_normal);
    set_value(ds_SCH_pen_width_frame, t.sch_pen_width_frame);
    set_value(ds_SCH_pen_width_wire, t.sch_pen_width_wire);
    set_value(ds_SCH_fill_polygon, t.sch_fill_polygon);
    set_value(ds_SCH_font_height, t.sch_font_height);
    set_value(ds_SCH_font_bold, t.sch_font_bold);
    set_value(ds_SCH_font_italic, t.sch_font_italic);

    set_value(ds_PCB_pen_width_copper, t.pcb_pen_width_copper);
    set_value(ds_PCB_pen_width_silk, t.pcb_pen_width_silk);
    set_value(ds_PCB_pen_width_paste, t.pcb_pen_width_paste);
    set_value(ds_PCB_pen_width_mask, t.pcb_pen_width_mask);
    set_value(ds_PCB_pen_width_board, t.pcb_pen_width_board);
    set_value(ds_PCB_pen_width_help, t.pcb_pen_width_help);
    set_value(ds_PCB_fill_polygon, t.pcb_fill_polygon);
    set_value(ds_PCB_font_height, t.pcb_font_height);
    set_value(ds_PCB_font_bold, t.pcb_font_bold);
    set_value(ds_PCB_font_italic, t.pcb_font_italic);

    set_value(ds_PCB_pad_shape, t.pad_shape);
    set_value(ds_PCB_pad_width, t.pad_width);
    set_value(ds_PCB_pad_height, t.pad_height);
    set_value(ds_PCB_pad_layer_from, t.pad_layer_from);
    set_value(ds_PCB_pad_layer_to, t.pad_layer_to);
    set_value(ds_PCB_pad_drill, t.pad_drill);
    set_value(ds_PCB_via_width, t.via_width);
    set_value(ds_PCB_via_layer_from, t.via_layer_from);
    set_value(ds_PCB_via_layer_to, t.via_layer_to);
    set_value(ds_PCB_via_drill, t.via_drill);

    set_value(ds_SCH_artistic_grid, t.sch_artistic_grid);
    set_value(ds_PCB_grid_visible, t.pcb_grid_visible);
    set_value(ds_PCB_grid_size, t.pcb_grid_size);
    set_value(ds_PCB_grid_thou, t.pcb_grid_thou);
    set_value(ds_PCB_grid_snap, t.pcb_grid_snap);
    set_value(ds_PCB_pad_via_filled, t.pcb_pad_via_filled);
}
