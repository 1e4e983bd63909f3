/*
 * Turns the spans and tool lists of a drill_writer into a plain-text table with one block per
 * layer span. The writer walks the same board with the same selection flag as the drill files, so
 * tool numbers and hole counts agree with them. The result is returned in memory as an
 * output_file.
 */
#include "output/drill_report.h"

#include "model/version.h"
#include "output/csv_text.h"
#include "output/drill_writer.h"
#include "output/output_layers.h"

#include <QFileInfo>

QString drill_report_file_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_drill_report.txt");
}

output_file drill_report_file(const myDocument &board, const QString &folder, const QString &root,
                              bool only_selected) {
    const drill_writer writer(board, only_selected);
    QString text = QStringLiteral("Drill report of %1, written by Korvel %2\n")
                       .arg(root, QLatin1String(korvel_version_text));
    int total = 0;
    const QList<int> spans = writer.spans();
    if (spans.isEmpty())
        text += QStringLiteral("\nThe board has no drilled holes.\n");
    for (int span : spans) {
        // Undoes drill_span(): a span from layer 3 to layer 12 is 3 * 256 + 12 = 780, and 780 /
        // 256 = 3, 780 % 256 = 12.
        const int first = span / 256, last = span % 256;
        text += QStringLiteral("\nHoles from %1 to %2: %3\n")
                    .arg(output_layer_key(first), output_layer_key(last),
                         QFileInfo(drill_file_name(folder, root, first, last)).fileName());
        text += QStringLiteral("Tool  Diameter (mm)  Diameter (in)  Holes  Plated\n");
        int holes = 0;
        const QVector<drill_tool> tools = writer.tools(span);
        for (int t = 0; t < tools.size(); ++t) {
            const drill_tool &tool = tools.at(t);
            // Plating is a count because holes of one size share a tool whether or not copper
            // surrounds them; 3 plated holes out of 5 read "3 of 5".
            const QString plated =
                tool.plated == tool.count ? QStringLiteral("yes")
                : tool.plated == 0        ? QStringLiteral("no")
                                   : QStringLiteral("%1 of %2").arg(tool.plated).arg(tool.count);
            // t + 1 is the number span_file() gives the same tool. The padding never cuts a value,
            // so a long one shifts the row instead of losing digits.
            text += QStringLiteral("T%1").arg(t + 1).leftJustified(4) +
                    csv_millimetres(tool.diameter).rightJustified(15) +
                    drill_size_text(tool.diameter).rightJustified(15) +
                    QString::number(tool.count).rightJustified(7) + QStringLiteral("  ") + plated +
                    QLatin1Char('\n');
            holes += tool.count;
        }
        text += QStringLiteral("%1 holes with %2 tools\n").arg(holes).arg(tools.size());
        total += holes;
    }
    text += QStringLiteral("\nTotal: %1 holes\n").arg(total);
    return {drill_report_file_name(folder, root), text.toUtf8(), QString()};
}
