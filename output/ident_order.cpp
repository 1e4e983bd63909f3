/*
 * Sorts two strings by cutting both into runs of digits and non-digits and comparing them pair by
 * pair until one differs.
 */
#include "output/ident_order.h"

namespace {

// The next run of digits or of other characters from `at`.
QStringRef run_at(const QString &text, int at) {
    const bool digits = text.at(at).isDigit();
    int end = at;
    while (end < text.size() && text.at(end).isDigit() == digits)
        ++end;
    return text.midRef(at, end - at);
}

QStringRef without_leading_zeros(QStringRef digits) {
    int k = 0;
    while (k + 1 < digits.size() && digits.at(k) == QLatin1Char('0'))
        ++k;
    return digits.mid(k);
}

} // namespace

bool ident_less(const QString &a, const QString &b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringRef x = run_at(a, i), y = run_at(b, j);
        i += x.size();
        j += y.size();
        if (x.at(0).isDigit() && y.at(0).isDigit()) {
            const QStringRef tx = without_leading_zeros(x), ty = without_leading_zeros(y);
            // With zeros stripped, the longer run is the larger number, so no conversion can
            // overflow: 9 precedes 10 by length alone.
            if (tx.size() != ty.size())
                return tx.size() < ty.size();
            if (tx != ty)
                return tx < ty;
        } else if (x != y) {
            return x < y;
        }
    }
    if ((i < a.size()) != (j < b.size()))
        return j < b.size();
    // Reached when all runs match, as for R01 and R1; plain text order keeps different strings
    // from comparing equal.
    return a < b;
}
