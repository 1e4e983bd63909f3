/*
 * Drives all default settings from one table, whose rows hold a key, a type, a factory value and
 * two functions that read and write the matching member of a typed record. A row's position is its
 * index, so the rows must follow the order of the ds_ constants. New values go through convert(),
 * which yields either a usable value of the row's type or the factory value, and set_value() then
 * writes the result through the row's function. load_stored() and store() walk the same table to
 * exchange values with QSettings.
 */
#include "model/default_settings.h"

#include <QSettings>
#include <QVector>
#include <cmath>
#include <type_traits>

namespace {

// Taking the member as a template argument gives each field a plain function of the same
// signature, so that its address can stand in a table row.
template <auto member> QVariant read_field(const typed_default_settings &t) {
    return QVariant(t.*member);
}

// The field's type is deduced from the member. decltype yields a reference here, which has to be
// stripped before it can be used with value().
template <auto member> void write_field(typed_default_settings &t, const QVariant &v) {
    using field = std::remove_reference_t<decltype(t.*member)>;
    t.*member = v.value<field>();
}

// Each colour setting is the colour of one workspace entry or one layer.
template <typename record>
auto colour_field(record &t, int setting) -> decltype(&t.workspace_colours[0]) {
    // The record type is deduced as const for reading and non-const for writing, so one search
    // serves both. Workspace entries are tried before layers.
    for (int w = 0; w < workspace_colour_count; ++w) {
        if (workspace_colour_setting(w) == setting)
            return &t.workspace_colours[size_t(w)];
    }
    for (int l = 0; l < layer_table_size; ++l) {
        if (layer_colour_setting(l) == setting)
            return &t.layer_colours[size_t(l)];
    }
    // read_colour and write_colour dereference the result without a test, so each setting named in
    // a COLOUR_FIELD row must belong to a workspace entry or a layer.
    return nullptr;
}

// The setting is a template argument for the same reason as the member above: the function then
// fits the table's signature. The search runs again on each call.
template <int setting> QVariant read_colour(const typed_default_settings &t) {
    return *colour_field(t, setting);
}

template <int setting> void write_colour(typed_default_settings &t, const QVariant &v) {
    *colour_field(t, setting) = v.value<QColor>();
}

// Expands to the last two members of a row, the reader before the writer.
#define FIELD(name)                                                                                \
    &read_field<&typed_default_settings::name>, &write_field<&typed_default_settings::name>
// The setting given here must be the constant of the row it stands in; otherwise the key and the
// colour it reads would belong to different settings.
#define COLOUR_FIELD(setting) &read_colour<setting>, &write_colour<setting>

// Keys, types and factory values, declared here once; the order is the index order.
const QVector<default_setting_entry> &table() {
    // Built once, on the first call, so a settings object created during static initialisation
    // finds it ready. Factory values are written without passing through convert(), so each must
    // be usable as it stands. A new setting needs its row at the position of its constant, and
    // default_setting_count must equal the number of rows.
    static const QVector<default_setting_entry> rows = {
        {"SCH_colour_background", setting_colour, QColor(100, 100, 100),
         COLOUR_FIELD(ds_SCH_colour_background)},
        {"SCH_colour_page", setting_colour, QColor(255, 255, 255),
         COLOUR_FIELD(ds_SCH_colour_page)},
        {"SCH_colour_grid", setting_colour, QColor(0, 0, 0), COLOUR_FIELD(ds_SCH_colour_grid)},
        {"SCH_colour_selection", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_SCH_colour_selection)},
        {"PCB_colour_background", setting_colour, QColor(0, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_background)},
        {"PCB_colour_grid", setting_colour, QColor(255, 255, 255),
         COLOUR_FIELD(ds_PCB_colour_grid)},
        {"PCB_colour_pad_through", setting_colour, QColor(0, 255, 0),
         COLOUR_FIELD(ds_PCB_colour_pad_through)},
        {"PCB_colour_pad_top", setting_colour, QColor(0, 255, 0),
         COLOUR_FIELD(ds_PCB_colour_pad_top)},
        {"PCB_colour_pad_bottom", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_pad_bottom)},
        {"PCB_colour_via", setting_colour, QColor(0, 0, 255), COLOUR_FIELD(ds_PCB_colour_via)},
        {"PCB_colour_buried_via", setting_colour, QColor(0, 0, 255),
         COLOUR_FIELD(ds_PCB_colour_buried_via)},
        {"PCB_colour_ratsnest", setting_colour, QColor(255, 255, 255),
         COLOUR_FIELD(ds_PCB_colour_ratsnest)},
        {"PCB_colour_dynamic_ratsnest", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_dynamic_ratsnest)},
        {"PCB_colour_selection", setting_colour, QColor(255, 255, 255),
         COLOUR_FIELD(ds_PCB_colour_selection)},
        {"SCH_colour_normal", setting_colour, QColor(0, 0, 0), COLOUR_FIELD(ds_SCH_colour_normal)},
        {"SCH_colour_frame", setting_colour, QColor(0, 0, 0), COLOUR_FIELD(ds_SCH_colour_frame)},
        {"SCH_colour_wire", setting_colour, QColor(0, 0, 255), COLOUR_FIELD(ds_SCH_colour_wire)},
        {"PCB_colour_board", setting_colour, QColor(0, 0, 255), COLOUR_FIELD(ds_PCB_colour_board)},
        {"PCB_colour_pastetop", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_pastetop)},
        {"PCB_colour_silktop", setting_colour, QColor(255, 255, 0),
         COLOUR_FIELD(ds_PCB_colour_silktop)},
        {"PCB_colour_masktop", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_masktop)},
        {"PCB_colour_copper1", setting_colour, QColor(0, 255, 0),
         COLOUR_FIELD(ds_PCB_colour_copper1)},
        {"PCB_colour_copper16", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_copper16)},
        {"PCB_colour_maskbottom", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_maskbottom)},
        {"PCB_colour_silkbottom", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_silkbottom)},
        {"PCB_colour_pastebottom", setting_colour, QColor(255, 0, 0),
         COLOUR_FIELD(ds_PCB_colour_pastebottom)},
        {"PCB_colour_help", setting_colour, QColor(0, 0, 0), COLOUR_FIELD(ds_PCB_colour_help)},
        {"SCH_pen_width_normal", setting_integer, 1000, FIELD(sch_pen_width_normal)},
        {"SCH_pen_width_frame", setting_integer, 1000, FIELD(sch_pen_width_frame)},
        {"SCH_pen_width_wire", setting_integer, 1000, FIELD(sch_pen_width_wire)},
        {"SCH_fill_polygon", setting_boolean, false, FIELD(sch_fill_polygon)},
        {"SCH_font_height", setting_integer, 10, FIELD(sch_font_height)},
        {"SCH_font_bold", setting_boolean, false, FIELD(sch_font_bold)},
        {"SCH_font_italic", setting_boolean, false, FIELD(sch_font_italic)},
        {"PCB_pen_width_copper", setting_integer, 1500, FIELD(pcb_pen_width_copper)},
        {"PCB_pen_width_silk", setting_integer, 500, FIELD(pcb_pen_width_silk)},
        {"PCB_pen_width_paste", setting_integer, 500, FIELD(pcb_pen_width_paste)},
        {"PCB_pen_width_mask", setting_integer, 500, FIELD(pcb_pen_width_mask)},
        {"PCB_pen_width_board", setting_integer, 500, FIELD(pcb_pen_width_board)},
        {"PCB_pen_width_help", setting_integer, 500, FIELD(pcb_pen_width_help)},
        {"PCB_fill_polygon", setting_boolean, false, FIELD(pcb_fill_polygon)},
        {"PCB_font_height", setting_integer, 10, FIELD(pcb_font_height)},
        {"PCB_font_bold", setting_boolean, false, FIELD(pcb_font_bold)},
        {"PCB_font_italic", setting_boolean, false, FIELD(pcb_font_italic)},
        {"PCB_pad_shape", setting_integer, 0, FIELD(pad_shape)},
        {"PCB_pad_width", setting_integer, 5511, FIELD(pad_width)},
        {"PCB_pad_height", setting_integer, 5511, FIELD(pad_height)},
        {"PCB_pad_layer_from", setting_integer, 7, FIELD(pad_layer_from)},
        {"PCB_pad_layer_to", setting_integer, 8, FIELD(pad_layer_to)},
        {"PCB_pad_drill", setting_integer, 3149, FIELD(pad_drill)},
        {"PCB_via_width", setting_integer, 5511, FIELD(via_width)},
        {"PCB_via_layer_from", setting_integer, 7, FIELD(via_layer_from)},
        {"PCB_via_layer_to", setting_integer, 8, FIELD(via_layer_to)},
        {"PCB_via_drill", setting_integer, 3149, FIELD(via_drill)},
        {"SCH_artistic_grid", setting_real, 2500.0, FIELD(sch_artistic_grid)},
        {"PCB_grid_visible", setting_boolean, true, FIELD(pcb_grid_visible)},
        {"PCB_grid_size", setting_real, 50.0, FIELD(pcb_grid_size)},
        {"PCB_grid_thou", setting_boolean, true, FIELD(pcb_grid_thou)},
        {"PCB_grid_snap", setting_integer, 73, FIELD(pcb_grid_snap)},
        {"PCB_pad_via_filled", setting_boolean, false, FIELD(pcb_pad_via_filled)},
    };
    return rows;
}

#undef FIELD
#undef COLOUR_FIELD

// Guards the table access in the functions below, which holds only while the count matches the
// table.
bool valid_index(int index) {
    return index >= 0 && index < default_setting_count;
}

// Takes a colour or any text QColor can parse, such as "#ff0000". Alpha is dropped: "#80ff0000"
// gives 255, 0, 0. On failure the result is left untouched.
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

// Settings read back from an INI file arrive as text, so words and digits are accepted besides a
// real boolean. Case and outer blanks do not matter: " TRUE " is true, while "2" is refused and
// leaves the result untouched.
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
    // The value has already been converted to the row's type, so the number conversions below
    // cannot fail. Settings without a case here are accepted on their type alone.
    switch (index) {
    case ds_PCB_grid_size:
    case ds_SCH_artistic_grid: {
        const double size = value.toDouble();
        // Text such as "inf" converts to a double, so the test for a positive size alone would let
        // infinity through.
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

// Each row's write function puts its factory value into the record, so editing a row is enough to
// change what a new record and restore_factory() contain.
typed_default_settings::typed_default_settings() {
    for (const default_setting_entry &e : table())
        e.write(*this, e.factory);
}

// An index out of range yields row 0, so the reference is valid for any argument. Callers that
// must tell the difference test the index first; type() does not, so type(-1) answers
// setting_colour.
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

// Searches the rows in order for an exact match, including case; -1 means that the key is unknown.
int default_settings::index_of(const QString &key) {
    const QVector<default_setting_entry> &rows = table();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).key == key)
            return i;
    }
    return -1;
}

// For a valid index the result is filled in either way, and the return value tells whether it came
// from the input. For a bad index the result is not touched. With PCB_via_drill, "3000" gives 3000
// and true, while "abc" gives the factory value 3149 and false.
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
    // Only a value that converted is tested for its range. A PCB_grid_size of "0" converts well
    // but is not above zero, so 50.0 is returned with false.
    ok = ok && possible(index, converted);
    *result = ok ? converted : e.factory;
    return ok;
}

QVariant default_settings::value(int index) const {
    return valid_index(index) ? entry(index).read(typed) : QVariant();
}

// An unknown key gives an invalid QVariant, the same answer as a bad index.
QVariant default_settings::value(const QString &key) const {
    const int index = index_of(key);
    return index < 0 ? QVariant() : value(index);
}

// False does not mean that nothing changed: a refused value resets the setting to its factory
// value. If PCB_via_width holds 6000, setting it to "wide" leaves 5511. Only a bad index leaves
// the record as it was.
bool default_settings::set_value(int index, const QVariant &value) {
    if (!valid_index(index))
        return false;
    QVariant converted;
    const bool ok = convert(index, value, &converted);
    entry(index).write(typed, converted);
    return ok;
}

// Changes the record in memory only; a QSettings store keeps its old values until store() is
// called.
void default_settings::restore_factory() {
    typed = typed_default_settings();
}

// Overwrites each setting, so changes not yet stored are lost. A missing key takes the factory
// value, and so does a stored value that set_value() refuses; neither is reported.
void default_settings::load_stored(const QSettings &store) {
    for (int i = 0; i < default_setting_count; ++i) {
        const default_setting_entry &e = entry(i);
        set_value(i, store.value(e.key, e.factory));
    }
}

// Writes factory values too, not just changed ones. Once stored, a setting no longer follows a
// later change of its factory value in the table.
void default_settings::store(QSettings &store) const {
    for (int i = 0; i < default_setting_count; ++i)
        store.setValue(entry(i).key, value(i));
}
