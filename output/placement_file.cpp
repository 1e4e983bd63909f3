/*
 * Lists where the components of a board sit and writes that list as CSV text. placement_rows
 * computes position, rotation and side per component, sorts the rows and gathers the problems;
 * placement_csv then picks the rows of the wanted side and formats them in the wanted units. A
 * component whose rotation cannot be derived keeps its row, so it is still placed in the file.
 */
#include "output/placement_file.h"

#include "io/device_list.h"
#include "model/myDocument.h"
#include "model/version.h"
#include "output/csv_text.h"
#include "output/footprint_references.h"
#include "output/ident_order.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("placement_file", text);
}

} // namespace

placement_list placement_rows(const myDocument &board, footprint_references &references) {
    placement_list list;
    for (const myComponent *c : board.components) {
        placement_row row;
        row.ident = c->name;
        row.value = c->value;
        row.footprint = footprint_name(c->footprintlink);
        // Subtracted in 64 bits, as the difference of two ints can overflow. Y changes sign
        // because the file counts it upwards: an anchor at (500, 200) with the origin at (100,
        // 300) gives 400 and 100.
        row.x = qint64(c->anchorpoint.x()) - board.origin.x();
        row.y = -(qint64(c->anchorpoint.y()) - board.origin.y());
        QString why;
        const myComponent *reference = references.find(c->footprintlink, &why);
        footprint_orientation orientation;
        if (reference && derive_orientation(*c, *reference, &orientation, &why)) {
            row.rotation = orientation.rotation;
            row.bottom = orientation.bottom;
        } else {
            // The side is still told by the layers of what it draws.
            for (const myObject *o : c->objects) {
                // An object whose layer and layerto differ decides nothing here; the first one
                // lying wholly on a layer from 8 to 11 puts the component on the bottom.
                if (o->layer == o->layerto && o->layer >= 8 && o->layer <= 11) {
                    row.bottom = true;
                    break;
                }
            }
            row.problem = tr("The rotation of %1 cannot be derived: %2.").arg(c->name, why);
        }
        list.rows.append(row);
    }
    // Stable, so components whose idents compare equal keep the board's order and the file comes
    // out the same each time.
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [](const placement_row &a, const placement_row &b) {
                         return ident_less(a.ident, b.ident);
                     });
    // Gathered after the sort, so the problems are in the same order as the rows.
    for (const placement_row &r : list.rows) {
        if (!r.problem.isEmpty())
            list.problems << r.problem;
    }
    return list;
}

QByteArray placement_csv(const placement_list &list, placement_side side, placement_units units) {
    const bool mm = units == placement_units::millimetres;
    QString text;
    text += QStringLiteral("# Component placement written by Korvel %1\r\n")
                .arg(QLatin1String(korvel_version_text));
    text += QStringLiteral("# Position: the footprint's origin from the board origin, in %1; X to "
                           "the right, Y upwards, as seen from the top.\r\n")
                .arg(mm ? QStringLiteral("millimetres") : QStringLiteral("inches"));
    text += QStringLiteral("# Rotation: degrees counter-clockwise as seen from the top, from the "
                           "footprint as drawn in the library. A bottom footprint is seen from "
                           "the top: its library drawing flipped about its own Y axis, then "
                           "rotated. An empty rotation could not be derived.\r\n");
    text += csv_record({QStringLiteral("Ident"), QStringLiteral("Value"),
                        QStringLiteral("Footprint"), QStringLiteral("X"), QStringLiteral("Y"),
                        QStringLiteral("Rotation"), QStringLiteral("Side")});
    for (const placement_row &r : list.rows) {
        // A side other than top or bottom lets all rows through.
        if ((side == placement_side::top && r.bottom) ||
            (side == placement_side::bottom && !r.bottom))
            continue;
        // A negative rotation marks one that was not derived and leaves the field empty, while 0
        // is a real angle and is written.
        text +=
            csv_record({r.ident, r.value, r.footprint, mm ? csv_millimetres(r.x) : csv_inches(r.x),
                        mm ? csv_millimetres(r.y) : csv_inches(r.y),
                        r.rotation < 0 ? QString() : QString::number(r.rotation),
                        r.bottom ? QStringLiteral("bottom") : QStringLiteral("top")});
    }
    return text.toUtf8();
}

QString placement_file_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_placement.csv");
}
