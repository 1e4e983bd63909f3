#pragma once
// Lengths and the value texts of files and dialogs. Every coordinate and size is a signed 32-bit
// integer in units of 0.00001 inch; this file holds the display units, the conversions between
// lengths and their texts, the text forms of booleans, points, point lists, text positions and
// schematic pen widths, the input validator patterns and the shown (origin-relative) coordinates.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Internal units per thou, inch and millimetre (a millimetre counts as 3937 units).
constexpr qint32 units_per_thou = 100;
constexpr qint32 units_per_inch = 100000;
constexpr qint32 units_per_mm = 3937;

// --- display units -------------------------------------------------------------------------

enum length_unit : int {
    unit_mm = 0,
    unit_inch = 1,
    unit_thou = 2,
    unit_metre = 3,
    unit_cm = 4,
    unit_micron = 5
};
constexpr int unit_count = 6;

// "mm", "inch", "thou", "metre", "cm", "micron"; empty for an index outside the table.
QString unit_name(int unit);
QStringList unit_names();
// Internal units per display unit, in single precision as the conversions use it.
float unit_factor(int unit);
// Decimals kept when a length is shown in the unit.
int unit_decimals(int unit);
// The first unit whose name equals the text; 0 (mm) when none does.
int unit_from_name(const QString &name);

// The length-unit converter's own table: name and microns per unit, in its order ("cm", "dm",
// "feet", "inch", "metre", "micron", "mm", "thou", "yards").
constexpr int converter_unit_count = 9;
QString converter_unit_name(int index);
float converter_unit_microns(int index);

// --- lengths and reals ---------------------------------------------------------------------

// The value in the unit, rounded half away from zero to the unit's decimals and written in its
// shortest form (at most six significant digits). 1500 in mm gives "0.381".
QString length_to_text(qint64 value, int unit);
// The text read as a number of the unit (with "." or "," as decimal separator), in internal
// units, truncated towards zero. A text that is no number gives 0; a value outside the signed
// 32-bit range is clamped to it. *ok (when given) is false in both cases.
qint32 text_to_length(const QString &text, int unit, bool *ok = nullptr);

// Six decimals in fixed notation with trailing zeros (and a trailing ".") removed: 2.5 -> "2.5".
QString real_to_text(double value);
// Accepts "." and "," as decimal separator.
double text_to_real(const QString &text, bool *ok = nullptr);

// --- value texts ---------------------------------------------------------------------------

// "Y" / "N".
QString bool_to_text(bool value);
// Exactly "Y" or "N"; any other text is a bad value: the result is then true and *ok false.
bool text_to_bool(const QString &text, bool *ok = nullptr);

// "x,y" in internal units.
QString point_to_text(const QPoint &point);
// The first two items of a comma-separated text. A missing or non-integer item reads as 0 and
// makes *ok false; items after the second are ignored.
QPoint text_to_point(const QString &text, bool *ok = nullptr);

// "x1,y1,x2,y2,...".
QString points_to_text(const QVector<QPoint> &points);
// Items taken in pairs (empty items dropped); a final unpaired item is ignored.
QVector<QPoint> text_to_points(const QString &text);

// Text positions are stored as the character codes of 'T', 'B', 'L' and 'R'.
QString text_position_to_text(char position);
// One of "T", "B", "L", "R"; any other text gives 0 and makes *ok false.
char text_to_text_position(const QString &text, bool *ok = nullptr);

// Schematic pen widths: 1000 "Normal", 1600 "SemiBold", anything else "Bold" (translated).
constexpr int sch_pen_width_normal = 1000;
constexpr int sch_pen_width_semibold = 1600;
constexpr int sch_pen_width_bold = 2200;
QString sch_pen_width_name(int width);
// The translated "Normal" gives 1000, "SemiBold" 1600, any other text 2200.
int sch_pen_width_from_name(const QString &name);

// --- input validators (QRegExp patterns, case-sensitive) -----------------------------------

QString signed_length_pattern();   // length entries that may be negative
QString unsigned_length_pattern(); // length entries that may not
QString zoom_pattern();            // the zoom percentage
QString converter_pattern();       // the length-unit converter
QString pin_number_pattern();      // pin and pad numbers 1 to 9999
QString device_entry_pattern();    // device and ungated-pin entries: no ";"

// --- shown coordinates ---------------------------------------------------------------------

// A stored point as the user sees it: relative to the document origin, with y growing upwards
// when y_axis_is_up. Computed in 64 bits, so no difference overflows.
qint64 shown_x(qint64 x, const QPoint &origin);
qint64 shown_y(qint64 y, const QPoint &origin, bool y_axis_is_up);
// The stored coordinate of a shown one (the inverse of the above).
qint64 stored_x(qint64 shown, const QPoint &origin);
qint64 stored_y(qint64 shown, const QPoint &origin, bool y_axis_is_up);
