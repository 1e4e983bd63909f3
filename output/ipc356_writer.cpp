/*
 * Builds the electrical-test netlist of a board as text, and the net names that go into it. The
 * names come from a pin table matched to the board's nets through the pads. The writer first
 * collects the pads and vias with their net names, then numbers aliases for the long ones, and
 * only then writes the header, the test-point comments and one fixed-column record per feature.
 * The aliases have to be complete before the first line, because the header and the records both
 * use them.
 */
#include "output/ipc356_writer.h"

#include "check/netlist_update.h"
#include "check/pin_net_table.h"
#include "io/device_list.h"
#include "model/myDocument.h"
#include "model/myProject.h"
#include "model/version.h"

#include <QMap>

namespace {

// Fields are placed at fixed columns (1-based, as the format counts them).
class record {
public:
    record() : line(80, ' ') {}
    // Text that would run past the last column is dropped, so a record never grows beyond its 80
    // characters.
    void put(int column, const QByteArray &text) {
        for (int i = 0; i < text.size() && column - 1 + i < line.size(); ++i)
            line[column - 1 + i] = text.at(i);
    }
    QByteArray text() const {
        QByteArray t = line;
        while (t.endsWith(' '))
            t.chop(1);
        return t + '\n';
    }

private:
    QByteArray line;
};

// Ten-thousandths of an inch from internal units (1/100000 inch), truncated toward zero like
// the Gerber and drill coordinates.
qint64 tenths(qint64 value) {
    return value / 10;
}

QByteArray digits(qint64 value, int width) {
    // Values are clamped to what the field can hold, so a large one cannot shift the columns after
    // it: 12000 at width 4 gives 9999.
    const qint64 limit = width >= 6 ? 999999 : 9999;
    return QByteArray::number(qBound<qint64>(0, value, limit)).rightJustified(width, '0');
}

QByteArray signed_digits(qint64 value) {
    // The sign takes one column before six digits: an internal -123450 becomes -12345 in tenths
    // and prints as -012345.
    return (value < 0 ? QByteArray("-") : QByteArray("+")) + digits(value < 0 ? -value : value, 6);
}

// Net names as the format takes them: printable ASCII without blanks.
QString clean_name(const QString &name) {
    QString out;
    for (const QChar c : name)
        out += (c.unicode() > 32 && c.unicode() < 127) ? c : QLatin1Char('_');
    return out;
}

} // namespace

QHash<qint32, QString> board_net_names(myProject &project) {
    QHash<qint32, QString> names;
    if (!project.board())
        return names;
    const pin_net_table table = prepare_board_nets(project);
    QHash<qint32, qint32> board_net_of; // sheet net -> board net, through the pads
    // Only pads whose node carries a net link the two numberings. If several pads share a sheet
    // net, the last one decides.
    for (const pin_net_entry &e : table.entries) {
        if (e.pad && e.pad->node1 && e.pad->node1->net > 0)
            board_net_of.insert(e.net, e.pad->node1->net);
    }
    for (const pin_net_entry &e : table.entries) {
        if (e.name.isEmpty() || !board_net_of.contains(e.net))
            continue;
        const qint32 net = board_net_of.value(e.net);
        // The first name found for a board net stays; later entries for the same net are ignored.
        if (!names.contains(net))
            names.insert(net, e.name);
    }
    return names;
}

bool is_test_point_link(const QString &footprint_link) {
    return footprint_name(footprint_link)
        .startsWith(QLatin1String("TestPoint"), Qt::CaseInsensitive);
}

QString ipc356_file_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral(".ipc");
}

QByteArray ipc356_netlist(const myDocument &board, const QHash<qint32, QString> &net_names,
                          const QString &job_name) {
    struct feature {
        const myObject *object;
        QString net;
    };
    QVector<feature> features;
    QMap<QString, QString> aliases; // long name -> NNAME alias, in name order
    auto net_of = [&](const myObject *o) {
        // The node's net wins over the object's own number, which serves only when the node has
        // none.
        qint32 net = o->node1 && o->node1->net > 0 ? o->node1->net : o->net;
        if (net <= 0)
            return QStringLiteral("N/C");
        return clean_name(net_names.value(net, QStringLiteral("N%1").arg(net)));
    };
    for (const myObject *o : board.objects()) {
        if ((o->type != obj_pad && o->type != obj_via) || !o->node1)
            continue;
        features.append({o, net_of(o)});
        if (features.last().net.size() > 14)
            aliases.insert(features.last().net, QString());
    }
    // The map is sorted by name, so alias numbers depend on the set of long names and not on the
    // order of objects.
    int n = 0;
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        it.value() = QStringLiteral("NNAME%1").arg(++n);

    QByteArray out;
    out += "C  IPC-D-356A netlist written by Korvel ";
    out += korvel_version_text;
    out += "\n";
    out += "C  Units: 0.0001 inch; coordinates as in the Gerber files of the board.\n";
    out += "P  JOB   " + clean_name(job_name).toLatin1() + "\n";
    out += "P  CODE  00\n";
    out += "P  UNITS CUST 0\n";
    out += "P  VER   IPC-D-356A\n";
    out += "P  IMAGE PRIMARY\n";
    for (auto it = aliases.cbegin(); it != aliases.cend(); ++it)
        out += "P  " + it.value().toLatin1().leftJustified(11, ' ') + it.key().toLatin1() + "\n";
    for (const feature &f : features) {
        const myObject *o = f.object;
        if (o->comp && is_test_point_link(o->comp->footprintlink))
            out += "C  TEST POINT " + clean_name(o->comp->name).toLatin1() + " NET " +
                   f.net.toLatin1() + "\n";
    }

    for (const feature &f : features) {
        const myObject *o = f.object;
        const bool drilled = o->layer != o->layerto;
        record r;
        r.put(1, drilled ? "317" : "327");
        // A short name is not in the map and falls through as itself; a long one is replaced by
        // its alias.
        r.put(4, aliases.value(f.net, f.net).toLatin1().left(14));
        if (o->type == obj_via) {
            r.put(21, "VIA");
        } else {
            r.put(21, o->comp ? clean_name(o->comp->name).toLatin1().left(6) : QByteArray("PAD"));
            r.put(27, "-");
            r.put(28, QByteArray::number(o->number).left(4));
        }
        // Vias join copper on the way; testers probe the ends of a net first.
        if (o->type == obj_via)
            r.put(32, "M");
        if (drilled) {
            // The letter and four digits fill columns 33 to 37: a drill of 3500 prints as D0350.
            r.put(33, "D" + digits(tenths(o->drill), 4));
            // A hole with copper around it is plated; a bare hole is not.
            r.put(38, qMin(o->width, o->height) > o->drill ? "P" : "U");
        }
        const int first = qMin(o->layer, o->layerto), last = qMax(o->layer, o->layerto);
        // Layers 7 and 8 decide the access side. A span from 7 to 8 includes both and gives A00,
        // layer 8 alone gives A02, and all other spans give A01.
        const bool top = first <= 7 && last >= 7, bottom = first <= 8 && last >= 8;
        r.put(39, top && bottom ? "A00" : bottom ? "A02" : "A01");
        const QPoint p = o->node1->point;
        r.put(42, "X" + signed_digits(tenths(p.x())));
        // The value is widened before the minus sign, so negating the smallest 32-bit coordinate
        // cannot overflow.
        r.put(50, "Y" + signed_digits(tenths(-qint64(p.y()))));
        // A via is round here: its width is written for both sizes, and its height is not read.
        const qint32 height = o->type == obj_via ? o->width : o->height;
        r.put(58, "X" + digits(tenths(o->width), 4));
        r.put(63, "Y" + digits(tenths(height), 4));
        r.put(68, "R000");
        // Every pad and via is open in the solder mask (the mask files draw them all).
        r.put(73, "S0");
        out += r.text();
    }
    out += "999\n";
    return out;
}
