/*
 * Builds comma-separated records and writes lengths as fixed-point text. The lengths stay in
 * integers throughout, so no floating-point error reaches the output: a value is first scaled and
 * rounded, then fixed_point places the decimal point.
 */
#include "output/csv_text.h"

namespace {

// `units` as a fixed-point text with `decimals` decimals, where `scaled` is the value in units
// of 10^-decimals already (rounded by the caller).
QString fixed_point(qint64 scaled, int decimals) {
    // The sign is split off because division and remainder would both carry it: -12345 with 4
    // decimals gives 1 and 2345, then "-1.2345". Zero never gets a minus.
    const bool negative = scaled < 0;
    const qint64 magnitude = negative ? -scaled : scaled;
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = QString::number(magnitude / unit) + QLatin1Char('.') +
                   QString::number(magnitude % unit).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + text : text;
}

// Expects a positive denominator. Integer division truncates towards zero, so negatives are
// mirrored: 254 / 100 gives 3 and -254 / 100 gives -3.
qint64 rounded_division(qint64 numerator, qint64 denominator) {
    const qint64 half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

} // namespace

QString csv_field(const QString &text) {
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                        text != text.trimmed();
    if (!quoted)
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString csv_record(const QStringList &fields) {
    QStringList quoted;
    for (const QString &f : fields)
        quoted << csv_field(f);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString csv_millimetres(qint64 value) {
    // 1 unit = 25.4 / 100000 mm = 254 / 10^6 mm: in units of 10^-4 mm, value × 254 / 100.
    return fixed_point(rounded_division(value * 254, 100), 4);
}

QString csv_inches(qint64 value) {
    // A unit is already 10^-5 inch, so nothing is rounded: 1234 becomes "0.01234".
    return fixed_point(value, 5);
}
