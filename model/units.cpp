/*
 * Converts between the integers the model stores and the texts that files and dialogs show.
 * Lengths pass through a per-unit factor in single precision, so formatting rounds and parsing
 * truncates; the remaining value texts are plain encodings. Parsers return a usable value even for
 * bad input and report the failure through an optional ok flag where they have one. The functions
 * share only constant tables, so they can be called in any order.
 */
#include "model/units.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace {

struct unit_row {
    const char *name;
    float factor;
    int decimals;
};

// Rows are indexed by length_unit, so their order must follow that enum.
const unit_row unit_table[unit_count] = {
    {"mm", 3937.0f, 3},       {"inch", 100000.0f, 5}, {"thou", 100.0f, 2},
    {"metre", 3937000.0f, 6}, {"cm", 39370.0f, 4},    {"micron", 3.937f, 0},
};

struct converter_row {
    const char *name;
    float microns;
};

const converter_row converter_table[converter_unit_count] = {
    {"cm", 10000.0f}, {"dm", 100000.0f}, {"feet", 304800.0f}, {"inch", 25400.0f},   {"metre", 1e6f},
    {"micron", 1.0f}, {"mm", 1000.0f},   {"thou", 25.4f},     {"yards", 914400.0f},
};

bool valid_unit(int unit) {
    return unit >= 0 && unit < unit_count;
}

// Lengths and reals are typed with either separator; the C locale reads only ".".
QString with_decimal_point(const QString &text) {
    QString t = text;
    // Every comma is replaced, so "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5" and fails
    // to parse.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

} // namespace

QString unit_name(int unit) {
    return valid_unit(unit) ? QString::fromLatin1(unit_table[unit].name) : QString();
}

QStringList unit_names() {
    QStringList names;
    for (int u = 0; u < unit_count; ++u)
        names << unit_name(u);
    return names;
}

float unit_factor(int unit) {
    // An index outside the table falls back to mm here, although unit_name gives an empty text for
    // it.
    return unit_table[valid_unit(unit) ? unit : 0].factor;
}

int unit_decimals(int unit) {
    return unit_table[valid_unit(unit) ? unit : 0].decimals;
}

int unit_from_name(const QString &name) {
    for (int u = 0; u < unit_count; ++u) {
        if (name == QLatin1String(unit_table[u].name))
            return u;
    }
    return unit_mm;
}

QString converter_unit_name(int index) {
    if (index < 0 || index >= converter_unit_count)
        return QString();
    return QString::fromLatin1(converter_table[index].name);
}

float converter_unit_microns(int index) {
    // The result for a bad index is 0, so a caller that divides by it must check the index first.
    if (index < 0 || index >= converter_unit_count)
        return 0.0f;
    return converter_table[index].microns;
}

QString length_to_text(qint64 value, int unit) {
    const float v = float(value) / unit_factor(unit);
    const int decimals = unit_decimals(unit);
    const float scale = std::pow(10.0f, float(decimals));
    // Rounding works on the magnitude so that negative values mirror positive ones. For 1500 in
    // mm, 1500 / 3937 is about 0.3810; adding 0.0005 and scaling by 1000 gives about 381.5, which
    // truncates to 381 and yields 0.381.
    float magnitude = std::fabs(v) + 0.5f / scale;
    magnitude = std::trunc(magnitude * scale) / scale;
    const double shown = v < 0 ? -double(magnitude) : double(magnitude);
    // A value that rounds to zero from below is shown as "0", not "-0".
    return QStringLiteral("%1").arg(shown == 0.0 ? 0.0 : shown, 0, 'g', -1);
}

qint32 text_to_length(const QString &text, int unit, bool *ok) {
    bool number = false;
    const float typed = with_decimal_point(text).toFloat(&number);
    const float value = typed * unit_factor(unit);
    // toFloat also accepts "inf" and "nan". They must be stopped here, since a NaN would pass both
    // range comparisons below and reach the integer conversion.
    if (!number || !std::isfinite(value)) {
        if (ok)
            *ok = false;
        return 0;
    }
    // Clamp before converting: a float beyond the int range has no defined conversion.
    const float low = float(std::numeric_limits<qint32>::min());  // exactly -2^31
    const float high = float(std::numeric_limits<qint32>::max()); // rounds up to 2^31
    // The bounds are treated differently because low is itself a valid qint32, whereas high is one
    // past the largest and has to be rejected.
    if (value < low || value >= high) {
        if (ok)
            *ok = false;
        return value < 0 ? std::numeric_limits<qint32>::min() : std::numeric_limits<qint32>::max();
    }
    if (ok)
        *ok = true;
    // Truncation means a shown length need not read back unchanged: "0.381" in mm is about
    // 1499.997 and gives 1499, not 1500.
    return qint32(value); // truncates towards zero
}

QString real_to_text(double value) {
    QString t = QString::number(value, 'f', 6);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The fixed format always writes six decimals, so stripping stops at the point and never eats
    // integer zeros: "100.000000" becomes "100." and then "100".
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

double text_to_real(const QString &text, bool *ok) {
    return with_decimal_point(text).toDouble(ok);
}

QString bool_to_text(bool value) {
    return value ? QStringLiteral("Y") : QStringLiteral("N");
}

bool text_to_bool(const QString &text, bool *ok) {
    const bool known = text == QLatin1String("Y") || text == QLatin1String("N");
    if (ok)
        *ok = known;
    // The comparison is case-sensitive, so "n" yields true with *ok false.
    return text != QLatin1String("N");
}

QString point_to_text(const QPoint &point) {
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QPoint text_to_point(const QString &text, bool *ok) {
    const QStringList items = text.split(QLatin1Char(','));
    bool ok_x = false, ok_y = false;
    // A missing item leaves its flag false, so "12" gives (12, 0) and *ok false.
    const int x = items.size() > 0 ? items.at(0).toInt(&ok_x) : 0;
    const int y = items.size() > 1 ? items.at(1).toInt(&ok_y) : 0;
    if (ok)
        *ok = ok_x && ok_y;
    return QPoint(x, y);
}

QString points_to_text(const QVector<QPoint> &points) {
    QStringList items;
    items.reserve(points.size() * 2);
    for (const QPoint &p : points)
        items << QString::number(p.x()) << QString::number(p.y());
    return items.join(QLatin1Char(','));
}

QVector<QPoint> text_to_points(const QString &text) {
    // Dropping empty items shifts the pairing: "1,,2,3" gives the single point (1, 2) and the 3 is
    // left over. Items that are not integers read as 0 without any report.
    const QStringList items = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVector<QPoint> points;
    points.reserve(items.size() / 2);
    for (int i = 0; i + 1 < items.size(); i += 2)
        points.append(QPoint(items.at(i).toInt(), items.at(i + 1).toInt()));
    return points;
}

QString text_position_to_text(char position) {
    return QString(QLatin1Char(position));
}

char text_to_text_position(const QString &text, bool *ok) {
    // The size test comes first because at(0) needs a non-empty text.
    const bool known = text.size() == 1 && QStringLiteral("TBLR").contains(text.at(0));
    if (ok)
        *ok = known;
    return known ? char(text.at(0).toLatin1()) : 0;
}

QString sch_pen_width_name(int width) {
    if (width == sch_pen_width_normal)
        return QCoreApplication::translate("units", "Normal");
    if (width == sch_pen_width_semibold)
        return QCoreApplication::translate("units", "SemiBold");
    // Going through the name loses other widths: 2000 is named "Bold", which reads back as 2200.
    return QCoreApplication::translate("units", "Bold");
}

int sch_pen_width_from_name(const QString &name) {
    // Names are matched in the current translation, so a name obtained under another language may
    // fall through to bold.
    if (name == QCoreApplication::translate("units", "Normal"))
        return sch_pen_width_normal;
    if (name == QCoreApplication::translate("units", "SemiBold"))
        return sch_pen_width_semibold;
    return sch_pen_width_bold;
}

QString signed_length_pattern() {
    // The separator is required but the digits on either side are not: ".5" and "12," match in
    // full, "12" does not.
    return QStringLiteral("(-?\\d{0,6})[.,](\\d{0,6})");
}

QString unsigned_length_pattern() {
    return QStringLiteral("(\\d{0,6})[.,](\\d{0,6})");
}

QString zoom_pattern() {
    return QStringLiteral("(\\d{1,7})");
}

QString converter_pattern() {
    // The separator is optional, so that a whole number such as "1" is complete input.
    return QStringLiteral("(\\d{0,10})([.,](\\d{0,10}))?");
}

QString pin_number_pattern() {
    return QStringLiteral("[1-9]\\d{0,3}");
}

QString device_entry_pattern() {
    return QStringLiteral("[^;]+");
}

qint64 shown_x(qint64 x, const QPoint &origin) {
    return x - origin.x();
}

qint64 shown_y(qint64 y, const QPoint &origin, bool y_axis_is_up) {
    // With the origin at y = 500, a stored 200 is shown as 300 when y points up and as -300 when
    // it points down.
    return y_axis_is_up ? origin.y() - y : y - origin.y();
}

qint64 stored_x(qint64 shown, const QPoint &origin) {
    return shown + origin.x();
}

qint64 stored_y(qint64 shown, const QPoint &origin, bool y_axis_is_up) {
    // For an upward axis the same subtraction undoes itself: 500 - 300 gives back 200. Any change
    // here must be mirrored in shown_y.
    return y_axis_is_up ? origin.y() - shown : shown + origin.y();
}
