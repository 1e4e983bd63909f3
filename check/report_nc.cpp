/*
 * Finds the pins of one sheet that are alone on their net and words the result for the user. The
 * pin-net table is rebuilt for the whole project first, because a pin's partner may be on another
 * sheet; this renumbers the nets of every sheet, although the sheet itself is passed as const. Two
 * indexes over the table then answer, for each pin number of each component, which entry it has
 * and how many pins share its net.
 */
#include "check/report_nc.h"

#include "check/pin_net_table.h"
#include "model/myComponent.h"
#include "model/myProject.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("report_nc", text);
}

} // namespace

nc_report report_nc(myProject &project, const myDocument &sheet) {
    const pin_net_table table = build_pin_net_table(project);
    // Per net, how many entries of pins (with a component) it holds; per component and
    // number, the last entry.
    QHash<qint32, int> pins_on_net;
    // Keyed by the component's address, so the sheet must be the project's own: other component
    // objects would find no entries.
    QHash<QPair<const myComponent *, qint32>, int> entry_of;
    for (int i = 0; i < table.entries.size(); ++i) {
        const pin_net_entry &e = table.entries.at(i);
        if (!e.component)
            continue;
        pins_on_net[e.net] += 1;
        entry_of.insert(qMakePair(static_cast<const myComponent *>(e.component), e.number), i);
    }
    nc_report report;
    for (const myComponent *s : sheet.components) {
        // A set, so a number that occurs in several pin objects is judged and listed once.
        QSet<qint32> numbers;
        for (const myObject *o : s->objects) {
            if (o->type == obj_pin)
                numbers.insert(o->number);
        }
        const QStringList items = s->ungated_items();
        // The list is read in pairs whose first string is the pin number; an incomplete last pair
        // is skipped.
        for (int i = 0; i + 1 < items.size(); i += 2)
            numbers.insert(items.at(i).toInt());
        QStringList open;
        const int highest = s->highest_pin_number();
        // Counting upwards, rather than walking the unordered set, lists the open pins in
        // ascending order.
        for (int n = 0; n <= highest; ++n) {
            if (!numbers.contains(n))
                continue;
            // A pin without an entry has no net: it is not connected.
            const int k = entry_of.value(qMakePair(s, qint32(n)), -1);
            if (k < 0) {
                open << QString::number(n);
                continue;
            }
            const pin_net_entry &e = table.entries.at(k);
            // Without a counterpart there is no footprint to search, so the pin is not counted as
            // lacking a pad.
            if (s->counterpart && !e.pad)
                ++report.pins_without_pad;
            // The entry itself is one of the pins on its net.
            if (pins_on_net.value(e.net) < 2)
                open << QString::number(n);
        }
        if (!open.isEmpty())
            report.unconnected << s->name + QStringLiteral(" (") + open.join(QLatin1Char(',')) +
                                      QLatin1Char(')');
    }
    std::sort(report.unconnected.begin(), report.unconnected.end());
    report.message = sheet.name + QStringLiteral("\n\n");
    if (report.unconnected.isEmpty()) {
        report.message += tr("All pins connected.");
    } else {
        report.message += tr("Not connected pins:") + QLatin1Char('\n');
        for (const QString &line : report.unconnected)
            report.message += line + QLatin1Char('\n');
    }
    if (report.pins_without_pad > 0)
        report.message +=
            QLatin1Char('\n') + QCoreApplication::translate("report_nc",
                                                            "%n pin(s) without a pad on the board.",
                                                            nullptr, report.pins_without_pad);
    return report;
}
