// The ground-plane fill: rows and columns around foreign copper, the connection to the plane's
// own net and its spread over crossing segments, the degenerate planes, overlapping planes of
// two nets, and the indexed fill against the plain algorithm on random boards.
#include "check/ground_plane_fill.h"
#include "check/insulation_check.h"
#include "model/geometry.h"
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

#include <QRandomGenerator>
#include <cmath>

namespace {

using namespace board_builder;

myObject *plane(myDocument &doc, const QVector<QPoint> &outline, int grid, double spacing,
                int style = 0, const QString &net = QStringLiteral("GND"), int layer = 7) {
    myObject *o = doc.new_object(obj_groundplane);
    o->points = outline;
    o->width = grid;
    o->penwidth = spacing;
    o->shape = quint8(style);
    o->text = net;
    return add(doc, o, layer);
}

QVector<QPoint> square(int x0, int y0, int x1, int y1) {
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)};
}

// A plus-shaped outline whose arms hold one row (y = 0) and one column (x = 0) of grid points
// from 0 to `length` at a grid of 1000; the other rows and columns cross the arms.
QVector<QPoint> plus_outline(int length) {
    return {QPoint(-500, -500), QPoint(length + 500, -500), QPoint(length + 500, 500),
            QPoint(500, 500),   QPoint(500, length + 500),  QPoint(-500, length + 500)};
}

myObject *with_net(myObject *o, qint32 net) {
    o->net = net;
    return o;
}

QList<QLine> segments_of(const myObject *plane) {
    QList<QLine> out;
    for (int i = 0; i + 1 < plane->lines.size(); i += 2)
        out.append(QLine(plane->lines.at(i), plane->lines.at(i + 1)));
    return out;
}

// The distance of a point to a segment.
double distance(QPointF p, QLineF s) {
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t =
        length2 > 0 ? qBound(0.0, QPointF::dotProduct(p - s.p1(), d) / length2, 1.0) : 0.0;
    const QPointF q = s.p1() + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

// The distance of two segments: 0 when they cross, else the nearest distance of an end of one
// to the other.
double distance(QLineF a, QLineF b) {
    if (a.intersects(b, nullptr) == QLineF::BoundedIntersection)
        return 0;
    return qMin(qMin(distance(a.p1(), b), distance(a.p2(), b)),
                qMin(distance(b.p1(), a), distance(b.p2(), a)));
}

// The segments on the rows and columns of the plane's grid (the others follow edges).
int grid_segments(const myObject *plane) {
    int n = 0;
    for (const QLine &l : segments_of(plane)) {
        n += (l.y1() == l.y2() && l.y1() % plane->width == 0) ||
             (l.x1() == l.x2() && l.x1() % plane->width == 0);
    }
    return n;
}

const QHash<QString, qint32> gnd_is_1{{QStringLiteral("GND"), 1}};

} // namespace

class test_ground_plane_fill : public QObject {
    Q_OBJECT
private slots:
    void rows_and_columns_around_a_foreign_pad();
    void connection_to_the_own_net_data();
    void connection_to_the_own_net();
    void a_passage_between_grid_lines_data();
    void a_passage_between_grid_lines();
    void degenerate_planes_data();
    void degenerate_planes();
    void overlapping_planes_keep_clear_of_each_other();
    void planes_beyond_the_limit_are_refused_data();
    void planes_beyond_the_limit_are_refused();
    void indexed_fill_matches_plain_fill();
};

// A square plane at grid 1000, spacing 500, style Full (line width 1000) around a foreign pad of
// radius 500 at its centre: the probe is 2000 wide, so a point counts as clear only more than
// 1500 from the pad's centre. Rows and columns through the pad stop where that distance is
// reached, not at the grid point before it; an own-net via in the corner keeps everything
// connected. Edges follow the outline and go round the pad at the spacing.
void test_ground_plane_fill::rows_and_columns_around_a_foreign_pad() {
    myDocument doc(doc_pcb);
    with_net(via(doc, QPoint(0, 0), 600), 1);
    with_net(pad(doc, pad_ellipse, QPoint(5000, 5000), 1000, 1000), 2);
    myObject *p = plane(doc, square(-500, -500, 10500, 10500), 1000, 500);
    fill_ground_planes(doc, gnd_is_1);
    const QList<QLine> lines = segments_of(p);
    QList<QLine> rows, columns, edges;
    for (const QLine &l : lines) {
        if (l.y1() == l.y2() && l.y1() % 1000 == 0)
            rows.append(l);
        else if (l.x1() == l.x2() && l.x1() % 1000 == 0)
            columns.append(l);
        else
            edges.append(l);
    }
    // Eleven rows and eleven columns; the three through the pad's reach are split in two.
    QCOMPARE(rows.size(), 14);
    QCOMPARE(columns.size(), 14);
    // Through the centre: clear at 1501 from it. The rows start on the outline's left edge and
    // end on its right one (which the odd-even rule leaves outside).
    QVERIFY(rows.contains(QLine(-500, 5000, 3499, 5000)));
    QVERIFY(rows.contains(QLine(6501, 5000, 10499, 5000)));
    // One grid step off the centre: 1119² + 1000² > 1500² > 1118² + 1000².
    QVERIFY(rows.contains(QLine(-500, 4000, 3881, 4000)));
    QVERIFY(rows.contains(QLine(6119, 4000, 10499, 4000)));
    QVERIFY(rows.contains(QLine(-500, 3000, 10499, 3000)));
    QVERIFY(columns.contains(QLine(5000, -500, 5000, 3499)));
    QVERIFY(columns.contains(QLine(5000, 6501, 5000, 10499)));
    // Rows first, in order, then columns, then the edges.
    QCOMPARE(lines.first(), QLine(-500, 0, 10499, 0));
    QCOMPARE(lines.at(14), QLine(0, -500, 0, 10499));
    QCOMPARE(lines.indexOf(edges.first()), 28);
    // The ring round the pad: every corner of it within 1600 of the centre.
    int ring = 0;
    for (const QLine &l : edges) {
        const QPoint d = l.p1() - QPoint(5000, 5000);
        ring += qint64(d.x()) * d.x() + qint64(d.y()) * d.y() < 1600 * 1600;
    }
    QCOMPARE(ring, 12);
    for (const QLine &l : lines)
        QVERIFY2(distance(QPointF(5000, 5000), l) > 1500, qPrintable(QString::number(l.x1())));
}

// The connection of the plus-shaped plane's one row and one column (with the short pieces that
// cross each arm and the edges along the outline). Everything whose copper reaches the own net
// is kept; own copper counts only where it touches the fill's copper, not within the spacing
// around it. `far` tells whether anything is kept beyond x = 3000 on the row's arm.
void test_ground_plane_fill::connection_to_the_own_net_data() {
    QTest::addColumn<QString>("net");
    QTest::addColumn<QStringList>("copper"); // board_builder lines; the first word is the net
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("far");
    const QString gnd = QStringLiteral("GND");
    QTest::newRow("no own copper") << gnd << QStringList{"2 via 0 5000 600"} << false << false;
    QTest::newRow("via on the column") << gnd << QStringList{"1 via 0 5000 600"} << true << true;
    // The arm's copper reaches x = 1000 (its edge line at 500, half a line width more).
    QTest::newRow("via touching the copper")
        << gnd << QStringList{"1 via 1200 5000 600"} << true << true;
    QTest::newRow("via within the spacing only")
        << gnd << QStringList{"1 via 1600 5000 600"} << false << false;
    QTest::newRow("track off the plane, touching the row end")
        << gnd << QStringList{"1 wire 6000 0 9000 0 200"} << true << true;
    // A foreign pad cuts the row near its start: the row's far part, the pieces crossing it and
    // the edges along it touch nothing of their own, so they go; the column stays.
    QTest::newRow("foreign pad cuts the row off")
        << gnd << QStringList{"1 via 0 5000 600", "2 pad E 2000 0 600 600"} << true << false;
    // A name that no net has fills with net 0: free copper of net 0 is not its own.
    QTest::newRow("unknown net name")
        << QStringLiteral("NOPE") << QStringList{"0 via 0 5000 600"} << false << false;
}

void test_ground_plane_fill::connection_to_the_own_net() {
    QFETCH(QString, net);
    QFETCH(QStringList, copper);
    QFETCH(bool, kept);
    QFETCH(bool, far);
    myDocument doc(doc_pcb);
    for (const QString &line : copper) {
        const int space = line.indexOf(QLatin1Char(' '));
        with_net(parse(doc, line.mid(space + 1)), line.left(space).toInt());
    }
    myObject *p = plane(doc, plus_outline(5000), 1000, 500, 0, net);
    fill_ground_planes(doc, gnd_is_1);
    const QList<QLine> lines = segments_of(p);
    QCOMPARE(!lines.isEmpty(), kept);
    bool column = false, beyond = false;
    for (const QLine &l : lines) {
        column = column || (l.x1() == 0 && l.x2() == 0 && qMin(l.y1(), l.y2()) <= 0 &&
                            qMax(l.y1(), l.y2()) >= 5000);
        beyond = beyond || qMin(l.x1(), l.x2()) >= 3000;
    }
    QCOMPARE(column, kept);
    QCOMPARE(beyond, far);
}

// A wall of foreign tracks (200 wide) splits the plane with a gap in the middle, between the
// grid's rows; the own net is on the left only. Where the line (1000) and twice the spacing (500)
// fit between the tracks' ends, the fill passes round them and the right half is kept; where
// they do not, the right half is an island and goes.
void test_ground_plane_fill::a_passage_between_grid_lines_data() {
    QTest::addColumn<int>("gap"); // between the tracks' ends
    QTest::addColumn<bool>("joined");
    QTest::newRow("the line fits") << 2400 << true;
    QTest::newRow("the line does not fit") << 1800 << false;
}

void test_ground_plane_fill::a_passage_between_grid_lines() {
    QFETCH(int, gap);
    QFETCH(bool, joined);
    myDocument doc(doc_pcb);
    with_net(via(doc, QPoint(0, 0), 600), 1);
    with_net(wire(doc, QPoint(5000, -2000), QPoint(5000, 5500 - gap / 2), 200), 2);
    with_net(wire(doc, QPoint(5000, 5500 + gap / 2), QPoint(5000, 13000), 200), 2);
    myObject *p = plane(doc, square(-500, -500, 10500, 10500), 1000, 500);
    fill_ground_planes(doc, gnd_is_1);
    bool right = false;
    for (const QLine &l : segments_of(p)) {
        right = right || qMin(l.x1(), l.x2()) > 6500;
        QVERIFY(distance(QLineF(5000, -2000, 5000, 5500 - gap / 2), l) > 1100);
        QVERIFY(distance(QLineF(5000, 5500 + gap / 2, 5000, 13000), l) > 1100);
    }
    QCOMPARE(right, joined);
    QVERIFY(!segments_of(p).isEmpty());
}

void test_ground_plane_fill::degenerate_planes_data() {
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("width"); // expected fill line width
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("size");
    QTest::newRow("full") << 1000 << 0 << 4 << 1000 << true << 3500;
    QTest::newRow("medium") << 1000 << 1 << 4 << 500 << true << 3500;
    QTest::newRow("thin") << 1000 << 2 << 4 << 250 << true << 3500;
    QTest::newRow("unknown style plots at the grid") << 1000 << 7 << 4 << 1000 << true << 3500;
    QTest::newRow("thin at a grid of 3: lines of width 0") << 3 << 2 << 4 << 0 << true << 30;
    QTest::newRow("grid 0") << 0 << 0 << 4 << 0 << false << 3500;
    QTest::newRow("negative grid") << -1000 << 0 << 4 << -1000 << false << 3500;
    QTest::newRow("two corners") << 1000 << 0 << 2 << 1000 << false << 3500;
}

void test_ground_plane_fill::degenerate_planes() {
    QFETCH(int, grid);
    QFETCH(int, style);
    QFETCH(int, corners);
    QFETCH(int, width);
    QFETCH(bool, filled);
    QFETCH(int, size);
    myDocument doc(doc_pcb);
    with_net(via(doc, QPoint(0, 0), 600), 1);
    myObject *p =
        plane(doc, square(-size / 7, -size / 7, size, size).mid(0, corners), grid, 500, style);
    p->lines = {QPoint(1, 1), QPoint(2, 2)}; // stale lines never survive a refill
    QCOMPARE(fill_line_width(*p), width);
    fill_ground_planes(doc, gnd_is_1);
    QCOMPARE(!p->lines.isEmpty(), filled);
}

// Two planes of different nets overlap: the later one keeps its spacing from the earlier one's
// fill lines (each line half the fill width on either side), the earlier one is filled as if
// alone.
void test_ground_plane_fill::overlapping_planes_keep_clear_of_each_other() {
    myDocument doc(doc_pcb);
    with_net(via(doc, QPoint(0, 0), 600), 1);
    with_net(via(doc, QPoint(15000, 15000), 600), 2);
    myObject *first = plane(doc, square(-500, -500, 10500, 10500), 1000, 500, 0);
    myObject *second =
        plane(doc, square(4500, 4500, 15500, 15500), 1000, 700, 1, QStringLiteral("VCC"));
    const QHash<QString, qint32> nets{{QStringLiteral("GND"), 1}, {QStringLiteral("VCC"), 2}};
    fill_ground_planes(doc, nets);
    QCOMPARE(grid_segments(first), 22); // alone: eleven full rows and columns
    const QList<QLine> later = segments_of(second);
    QVERIFY(!later.isEmpty());
    // Nearest allowed distance: spacing 700 + 1000 / 2 + 500 / 2.
    for (const QLine &b : later) {
        for (const QLine &a : segments_of(first))
            QVERIFY(distance(a, b) > 1450);
    }
}

// A plane whose fill window holds more grid points than the limit is refused before any scan
// (it would take hours or all memory): it keeps no lines, the refusal names it, and the other
// planes of the board still fill. The window of a plane from (500, 500) to (X, Y) at grid 1000
// has X / 1000 + 2 columns and Y / 1000 + 2 rows.
void test_ground_plane_fill::planes_beyond_the_limit_are_refused_data() {
    QTest::addColumn<QVector<QPoint>>("outline");
    QTest::addColumn<int>("grid");
    QTest::addColumn<qint64>("points");
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    QTest::newRow("the whole coordinate range")
        << square(lo, lo, hi, hi) << 1000 << Q_INT64_C(4294968) * 4294968;
    QTest::newRow("a board of 100 mm at grid 1")
        << square(0, 0, 393700, 393700) << 1 << Q_INT64_C(393702) * 393702;
    QTest::newRow("one column more than the limit")
        << square(500, 500, 3999500, 4998500) << 1000 << Q_INT64_C(4001) * 5000;
    QTest::newRow("at the limit") << square(500, 500, 3998500, 4998500) << 1000
                                  << Q_INT64_C(4000) * 5000;
}

void test_ground_plane_fill::planes_beyond_the_limit_are_refused() {
    QFETCH(QVector<QPoint>, outline);
    QFETCH(int, grid);
    QFETCH(qint64, points);
    myDocument doc(doc_pcb);
    with_net(via(doc, QPoint(0, 0), 600), 1);
    myObject *big = plane(doc, outline, grid, 0);
    QCOMPARE(fill_grid_points(*big), points);
    const bool refused = points > fill_grid_point_limit;
    QCOMPARE(!fill_refusal(*big).isEmpty(), refused);
    QCOMPARE(fill_refusal(doc), fill_refusal(*big));
    if (!refused)
        return; // filling it is allowed (and slow): the limit is what this test is about
    QVERIFY(fill_refusal(*big).startsWith(QStringLiteral("Ground plane GND on CopperTop cannot "
                                                         "be filled")));
    QVERIFY(fill_refusal(*big).contains(QString::number(points)));
    big->lines = {QPoint(1, 1), QPoint(2, 2)};
    myObject *small = plane(doc, square(-500, -500, 3500, 3500), 1000, 500);
    const QStringList refusals = fill_ground_planes(doc, gnd_is_1);
    QCOMPARE(refusals, QStringList{fill_refusal(*big)});
    QVERIFY(big->lines.isEmpty());
    QCOMPARE(grid_segments(small), 8);
}

// Random boards with several planes of random grids, spacings, styles and nets, some of them
// overlapping: the indexed fill gives exactly the plain algorithm's segments, and every fill
// line keeps its plane's spacing from the copper of other nets.
void test_ground_plane_fill::indexed_fill_matches_plain_fill() {
    int kept = 0;
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator rng(seed);
        myDocument a(doc_pcb), b(doc_pcb);
        const int size = 60000;
        auto coord = [&]() { return rng.bounded(size) - size / 4; };
        QStringList objects;
        for (int i = 0; i < 60; ++i) {
            const int x = coord(), y = coord();
            QString line;
            switch (rng.bounded(4)) {
            case 0:
                line = QStringLiteral("wire %1 %2 %3 %4 %5")
                           .arg(x)
                           .arg(y)
                           .arg(x + rng.bounded(20000) - 10000)
                           .arg(y + rng.bounded(20000) - 10000)
                           .arg(200 + rng.bounded(1500));
                break;
            case 1:
                line = QStringLiteral("via %1 %2 %3").arg(x).arg(y).arg(500 + rng.bounded(3000));
                break;
            case 2:
                line = QStringLiteral("pad %1 %2 %3 %4 %5")
                           .arg(QStringList{"E", "R", "RR"}.at(rng.bounded(3)))
                           .arg(x)
                           .arg(y)
                           .arg(500 + rng.bounded(4000))
                           .arg(500 + rng.bounded(4000));
                break;
            default:
                line = QStringLiteral("polygon 300 %1 %2 %3 %4 %5 %6")
                           .arg(x)
                           .arg(y)
                           .arg(x + rng.bounded(8000))
                           .arg(y)
                           .arg(x)
                           .arg(y + rng.bounded(8000));
                break;
            }
            if (rng.bounded(3) == 0)
                line += QStringLiteral(" L8");
            objects << line;
        }
        QVector<qint32> nets;
        for (int i = 0; i < objects.size(); ++i)
            nets << qint32(rng.bounded(4));
        const QStringList names{"GND", "VCC", "SIG"};
        struct plane_case {
            QVector<QPoint> outline;
            int grid, style, layer;
            double spacing;
            QString net;
        };
        QVector<plane_case> planes;
        for (int k = 0; k < 4; ++k) {
            QVector<QPoint> outline;
            const int corners = 3 + rng.bounded(4);
            for (int c = 0; c < corners; ++c)
                outline << QPoint(coord(), coord());
            planes << plane_case{outline,
                                 400 + int(rng.bounded(1600)),
                                 int(rng.bounded(4)),
                                 7 + int(rng.bounded(2)),
                                 double(rng.bounded(1200)),
                                 names.at(rng.bounded(names.size()))};
        }
        QVector<myObject *> planes_a, planes_b;
        for (myDocument *doc : {&a, &b}) {
            for (int i = 0; i < objects.size(); ++i)
                with_net(parse(*doc, objects.at(i)), nets.at(i));
            for (const plane_case &s : planes) {
                myObject *p = plane(*doc, s.outline, s.grid, s.spacing, s.style, s.net, s.layer);
                (doc == &a ? planes_a : planes_b) << p;
            }
        }
        const QHash<QString, qint32> by_name{
            {QStringLiteral("GND"), 1}, {QStringLiteral("VCC"), 2}, {QStringLiteral("SIG"), 3}};
        fill_ground_planes(a, by_name, pair_search::all_pairs);
        fill_ground_planes(b, by_name, pair_search::indexed);
        // The clearance check finds no fill line (of the fill's width) nearer than the plane's
        // spacing to copper of another net.
        const copper_scene copper(a);
        for (int k = 0; k < planes_a.size(); ++k) {
            const myObject *plane = planes_a.at(k);
            QCOMPARE(planes_b.at(k)->lines, plane->lines);
            kept += plane->lines.size() / 2;
            const qint32 spacing = qint32(plane->penwidth);
            const clearance_set clearances{spacing, spacing, spacing};
            for (int i = 0; i + 1 < plane->lines.size(); i += 2) {
                myObject line(obj_wire);
                line.layer = line.layerto = plane->layer;
                line.penwidth = fill_line_width(*plane);
                line.net = by_name.value(plane->text);
                line.point1 = plane->lines.at(i);
                line.point2 = plane->lines.at(i + 1);
                update_geometry(&line, nullptr);
                QVERIFY(insulation_ok(line, copper, clearances));
            }
        }
    }
    QVERIFY(kept > 100); // the boards are not all empty fills
}

KORVEL_TEST_MAIN(test_ground_plane_fill)
#include "test_ground_plane_fill.moc"
