/*
 * Translates object kinds and shapes to and from their file words, using the position in a table
 * as the code. Both directions read the same tables, so reordering entries changes the meaning of
 * stored numbers.
 */
#include "model/myObject.h"

#include <QStringList>

namespace {

const char *const kind_names[object_kind_count] = {
    "wire", "polyline", "ellipse", "rectangle", "polygon", "text",        "ident", "value",
    "pin",  "pad",      "via",     "port",      "power",   "groundplane", "",      "partpin"};

// The same letter can stand for different codes: "E" is 0 for a pad but 2 for a power symbol, so
// the kind must be known first.
const QStringList &shape_table(int kind) {
    static const QStringList pin = {"N", "L", "C", "D", "DC"};
    static const QStringList port = {"G", "I", "O", "B"};
    static const QStringList power = {"P", "S", "E", "C", "B"};
    static const QStringList pad = {"E", "R", "RR"};
    static const QStringList none;
    switch (kind) {
    case obj_pin:
    case obj_partpin:
        return pin;
    case obj_port:
        return port;
    case obj_power:
        return power;
    case obj_pad:
        return pad;
    default:
        return none;
    }
}

} // namespace

QString object_kind_name(int kind) {
    if (kind < 0 || kind >= object_kind_count)
        return QString();
    return QString::fromLatin1(kind_names[kind]);
}

int object_kind_from_name(const QString &name) {
    // The transient edge has an empty name in the table, which an empty text would otherwise
    // match.
    if (name.isEmpty())
        return -1;
    for (int k = 0; k < object_kind_count; ++k) {
        if (name == QLatin1String(kind_names[k]))
            return k;
    }
    return -1;
}

QString shape_code_text(int kind, int shape) {
    const QStringList &table = shape_table(kind);
    if (shape < 0 || shape >= table.size())
        return QString();
    return table.at(shape);
}

int shape_code_from_text(int kind, const QString &text) {
    // Kinds without shapes get the empty table, where indexOf gives -1.
    return shape_table(kind).indexOf(text);
}

int shape_code_count(int kind) {
    return shape_table(kind).size();
}
