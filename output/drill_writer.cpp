/*
 * Collects the drilled pads and vias of a board, groups them by layer span and drill size, and
 * renders each span as Excellon text. spans() gives the keys that tools() and span_file() take;
 * both of these go through span_holes(), which is why the report and the drill file number their
 * tools alike. Nothing is kept between calls: each one walks the board's objects again, so the
 * board must not change between them. drill_set() joins the files, the report and the names they
 * replace.
 */
#include "output/drill_writer.h"

#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/node_data.h"
#include "output/drill_report.h"
#include "output/output_layers.h"

#include <QHash>

namespace {

// An internal unit is a hundred-thousandth of an inch, so dividing by 10 leaves the four decimals
// the header declares: one inch, 100000, is written as 10000.
void append_drill_number(QByteArray &out, qint64 value) {
    out += QByteArray::number(value / 10);
}

void append_size(QByteArray &out, qint64 value) {
    qint64 tenths = value / 10; // ten-thousandths of an inch
    // The sign is written separately because the whole-inch part may be 0 and could not carry it:
    // -3200 becomes 320 tenths and then -0.0320.
    if (tenths < 0) {
        out += '-';
        tenths = -tenths;
    }
    out += QByteArray::number(tenths / 10000);
    out += '.';
    // Without the padding the zeros after the point would be lost: 320 must give 0.0320, not
    // 0.320.
    out += QByteArray::number(tenths % 10000).rightJustified(4, '0');
}

} // namespace

QString drill_number(qint64 value) {
    QByteArray text;
    append_drill_number(text, value);
    return QString::fromLatin1(text);
}

QString drill_size_text(qint64 value) {
    QByteArray text;
    append_size(text, value);
    return QString::fromLatin1(text);
}

drill_writer::drill_writer(const myDocument &document, bool selected_only)
    : board(document), only_selected(selected_only) {}

bool drill_writer::drilled(const myObject *o) const {
    if (only_selected && !o->selected)
        return false;
    // An object that starts and ends on the same layer has no hole. The test of node1 is what lets
    // span_file() read the node's point without checking it again.
    return (o->type == obj_pad || o->type == obj_via) && o->layer != o->layerto && o->node1;
}

QList<int> drill_writer::spans() const {
    QList<int> list;
    for (const myObject *o : board.objects()) {
        if (!drilled(o))
            continue;
        // The key keeps the order of the ends: 3 to 12 gives 780, but 12 to 3 gives 3075 and
        // counts as a span of its own.
        const int span = drill_span(o->layer, o->layerto);
        if (!list.contains(span))
            list.append(span);
    }
    return list;
}

// Appends to its three lists, so callers pass them empty. hole_tool runs parallel to holes, and
// its values are indexes into sizes.
void drill_writer::span_holes(int span, QVector<const myObject *> &holes, QVector<int> &hole_tool,
                              QVector<QByteArray> &sizes) const {
    const int first = span / 256;
    const int last = span % 256;
    for (const myObject *o : board.objects()) {
        if (drilled(o) && o->layer == first && o->layerto == last)
            holes.append(o);
    }

    // Tools in order of first use; a size is identified by its text, so sizes that differ
    // below a ten-thousandth of an inch share a tool.
    QHash<QByteArray, int> tool_of;
    hole_tool.reserve(holes.size());
    for (const myObject *o : holes) {
        QByteArray size;
        append_size(size, o->drill);
        auto found = tool_of.constFind(size);
        // A new size takes the current length of sizes as its index before it is appended. Drills
        // of 3200, 3205 and 4000 give the texts 0.0320, 0.0320 and 0.0400, and so the tools 0, 0
        // and 1.
        if (found == tool_of.constEnd()) {
            tool_of.insert(size, sizes.size());
            hole_tool.append(sizes.size());
            sizes.append(size);
        } else {
            hole_tool.append(found.value());
        }
    }
}

QVector<drill_tool> drill_writer::tools(int span) const {
    QVector<const myObject *> holes;
    QVector<int> hole_tool;
    QVector<QByteArray> sizes;
    span_holes(span, holes, hole_tool, sizes);
    QVector<drill_tool> list(sizes.size());
    for (int i = 0; i < holes.size(); ++i) {
        drill_tool &t = list[hole_tool.at(i)];
        const myObject *o = holes.at(i);
        // Cut to the precision of the size text, so that every hole of a tool sets the same
        // diameter: 3200 and 3207 both give 3200.
        t.diameter = o->drill / 10 * 10;
        ++t.count;
        // Compares the uncut drill with the smaller side of the copper; copper exactly as wide as
        // the hole does not count as plated.
        if (qMin(o->width, o->height) > o->drill)
            ++t.plated;
    }
    return list;
}

QByteArray drill_writer::span_file(int span) const {
    QVector<const myObject *> holes;
    QVector<int> hole_tool;
    QVector<QByteArray> sizes;
    span_holes(span, holes, hole_tool, sizes);

    QByteArray out;
    out.reserve(64 + holes.size() * 20);
    // Inches, trailing zeros kept and leading zeros left out, 2 integer and 4 decimal digits.
    out += "M48\n;FILE_FORMAT=2:4\nM72\nINCH,TZ\n";
    if (sizes.isEmpty())
        out += "T1C0.0550\n";
    // The header defines the tools with the very texts that span_holes() told them apart by, so no
    // two definitions have the same size.
    for (int t = 0; t < sizes.size(); ++t) {
        out += 'T';
        out += QByteArray::number(t + 1);
        out += 'C';
        out += sizes.at(t);
        out += '\n';
    }
    out += "%\nG05\n";
    for (int t = 0; t < sizes.size(); ++t) {
        out += 'T';
        out += QByteArray::number(t + 1);
        out += '\n';
        // Scans all holes once per tool, which groups the coordinates under their tool while
        // keeping scene order within it.
        for (int i = 0; i < holes.size(); ++i) {
            if (hole_tool.at(i) != t)
                continue;
            const QPoint p = holes.at(i)->node1->point;
            out += 'X';
            append_drill_number(out, p.x());
            out += 'Y';
            // Model y grows downwards.
            append_drill_number(out, -qint64(p.y()));
            out += '\n';
        }
    }
    out += "T00\nM30\n";
    return out;
}

QString drill_file_name(const QString &folder, const QString &root, int first, int last) {
    QString a = output_layer_key(first);
    QString b = output_layer_key(last);
    a.remove(QStringLiteral("Copper"));
    b.remove(QStringLiteral("Copper"));
    return folder + QLatin1Char('/') + root + QStringLiteral("_from_") + a +
           QStringLiteral("_to_") + b + QStringLiteral(".drl");
}

// The files come in the order of spans(), one for each; build_fab_package() pairs them by index.
QVector<output_file> drill_files(const myDocument &board, const QString &folder,
                                 const QString &root, bool only_selected) {
    drill_writer writer(board, only_selected);
    QVector<output_file> files;
    for (int span : writer.spans()) {
        output_file f;
        f.path = drill_file_name(folder, root, span / 256, span % 256);
        f.data = writer.span_file(span);
        files.append(f);
    }
    return files;
}

QString drill_manifest_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_drill.sha256");
}

output_file_set drill_set(const myDocument &board, const QString &folder, const QString &root,
                          bool only_selected) {
    output_file_set set;
    set.files = drill_files(board, folder, root, only_selected);
    // The drill table goes beside the files it describes.
    if (!set.files.isEmpty())
        set.files.append(drill_report_file(board, folder, root, only_selected));
    // Named even when no report was made, so that an older report is covered once the board has
    // lost its last hole.
    set.own_names << drill_report_file_name(folder, root);
    // Spans run between board layers; the names do not depend on the order of the ends.
    for (int first = 3; first <= 12; ++first) {
        // Both directions are listed because drill_file_name() puts the ends in the order given:
        // 10 layers with 9 partners each make 90 names.
        for (int last = 3; last <= 12; ++last) {
            if (first != last)
                set.own_names << drill_file_name(folder, root, first, last);
        }
    }
    set.manifest = drill_manifest_name(folder, root);
    return set;
}
