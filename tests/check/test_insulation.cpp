// The board-level checks: the indexed pair search against the plain loop over all pairs on
// random boards, the low-insulation, net-crossing and own-net tests, board nets and the
// Insulation Check's flags.
#include "check/board_nets.h"
#include "check/connection_groups.h"
#include "check/insulation_check.h"
#include "io/glyph_file.h"
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

#include <QRandomGenerator>

namespace {

using namespace board_builder;

// A random board: tracks, pads of every shape, vias, polygons, polylines, rectangles, ellipses
// and texts on both copper layers, packed densely enough for many violations and contacts.
void random_board(myDocument &doc, quint32 seed, int count) {
    QRandomGenerator rng(seed);
    const int size = 400000;
    // Both signs of coordinates, so that truncation towards zero is exercised either way.
    auto coord = [&]() { return rng.bounded(size) - size / 2; };
    auto near = [&](QPoint p, int r) {
        return p + QPoint(rng.bounded(2 * r + 1) - r, rng.bounded(2 * r + 1) - r);
    };
    auto layer = [&]() { return 7 + int(rng.bounded(2)); };
    QVector<myComponent *> comps;
    for (int i = 0; i < 8; ++i) {
        myComponent *c = doc.new_component();
        c->counterpart = rng.bounded(2) ? c : nullptr; // any non-null link keeps pad nets
        doc.components.append(c);
        comps.append(c);
    }
    for (int i = 0; i < count; ++i) {
        const QPoint p(coord(), coord());
        myObject *o = nullptr;
        switch (rng.bounded(10)) {
        case 0:
        case 1:
        case 2: {
            // Tracks sometimes share a node with an earlier track, as routed tracks do.
            QPoint q = rng.bounded(2) ? near(p, 20000) : QPoint(p.x() + rng.bounded(30000), p.y());
            o = wire(doc, p, q, 500 * rng.bounded(5) + rng.bounded(2), layer());
            break;
        }
        case 3: {
            const int w = 1000 + rng.bounded(8000);
            const int h = rng.bounded(3) ? 1000 + rng.bounded(8000) : w;
            const int l = layer();
            o = pad(doc, rng.bounded(3), p, w, h, rng.bounded(2) ? 7 : l, rng.bounded(2) ? 8 : l);
            if (rng.bounded(2))
                comps[rng.bounded(comps.size())]->add_object(o);
            break;
        }
        case 4:
            o = via(doc, p, 1000 + rng.bounded(6000));
            break;
        case 5:
        case 6: {
            QVector<QPoint> pts;
            const int n = 1 + rng.bounded(6);
            for (int k = 0; k < n; ++k)
                pts.append(near(p, 30000));
            o = chain(doc, rng.bounded(2) ? obj_polygon : obj_polyline, pts, 300 * rng.bounded(4),
                      rng.bounded(2), layer());
            break;
        }
        case 7:
            o = box(doc, rng.bounded(2) ? obj_rectangle : obj_ellipse, p, rng.bounded(30000),
                    rng.bounded(30000), 250 * rng.bounded(4), rng.bounded(2), layer());
            break;
        case 8:
            o = text(doc, p, QStringLiteral("K%1").arg(i), 5 + rng.bounded(20), rng.bounded(2),
                     layer());
            break;
        default: {
            // Objects off copper must never take part.
            o = box(doc, obj_rectangle, p, 20000, 20000, 1000, true, 5);
            break;
        }
        }
        Q_UNUSED(o);
    }
    // Random node nets, a few of them shared.
    for (node_data *n : doc.nodes)
        n->net = rng.bounded(4) ? int(rng.bounded(6)) : 0;
    compute_object_nets(doc);
}

QStringList describe(const QVector<clearance_violation> &found, const myDocument &doc) {
    QHash<const myObject *, int> index;
    for (int i = 0; i < doc.objects().size(); ++i)
        index.insert(doc.objects()[i], i);
    QStringList lines;
    for (const clearance_violation &v : found)
        lines << QStringLiteral("%1 %2 %3-%4 %5,%6")
                     .arg(index.value(v.first))
                     .arg(index.value(v.second))
                     .arg(v.layer_from)
                     .arg(v.layer_to)
                     .arg(v.where.x())
                     .arg(v.where.y());
    return lines;
}

QVector<qint32> nets_of(const myDocument &doc) {
    QVector<qint32> nets;
    for (const myObject *o : doc.objects())
        nets << o->net;
    for (const node_data *n : doc.nodes)
        nets << n->net;
    return nets;
}

QVector<int> groups_of(const myDocument &doc) {
    QVector<int> groups;
    for (const myObject *o : doc.objects())
        groups << o->group;
    return groups;
}

} // namespace

class test_insulation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void indexed_matches_plain_loop();
    void single_object_tests_match();
    void board_nets_match();
    void low_insulation_and_crossing();
    void own_net();
    void insulation_check_flags();
    void board_nets_flood_and_conflicts();
};

void test_insulation::initTestCase() {
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 90);
}

void test_insulation::indexed_matches_plain_loop() {
    int total = 0;
    for (quint32 seed = 1; seed <= 60; ++seed) {
        myDocument doc(doc_pcb);
        random_board(doc, seed, 400);
        const clearance_set c{int(seed % 4) * 1500, int(seed % 3) * 2000, int(seed % 5) * 1000};
        const copper_scene plain(doc, pair_search::all_pairs);
        const copper_scene indexed(doc, pair_search::indexed);
        const QStringList a = describe(find_clearance_violations(plain, c), doc);
        const QStringList b = describe(find_clearance_violations(indexed, c), doc);
        QCOMPARE(b, a);
        total += a.size();
    }
    QVERIFY2(total > 1000, "the random boards should produce many violations");
}

void test_insulation::single_object_tests_match() {
    for (quint32 seed = 100; seed < 110; ++seed) {
        myDocument doc(doc_pcb);
        random_board(doc, seed, 300);
        myDocument probes(doc_pcb);
        random_board(probes, seed + 1000, 200);
        const copper_scene plain(doc, pair_search::all_pairs);
        const copper_scene indexed(doc, pair_search::indexed);
        const clearance_set c{3000, 2000, 1000};
        int failing = 0;
        for (const myObject *probe : probes.objects()) {
            const bool ok = insulation_ok(*probe, plain, c);
            QCOMPARE(insulation_ok(*probe, indexed, c), ok);
            QCOMPARE(clear_of_other_nets(*probe, indexed), clear_of_other_nets(*probe, plain));
            QCOMPARE(touches_own_net(*probe, indexed), touches_own_net(*probe, plain));
            failing += ok ? 0 : 1;
        }
        QVERIFY(failing > 0);
    }
}

void test_insulation::board_nets_match() {
    // The plain loop, the index, and one scene gathered before the nets change and then shared
    // with the connection groups (as a route does) give the same nets and groups.
    for (quint32 seed = 200; seed < 230; ++seed) {
        myDocument a(doc_pcb), b(doc_pcb), c(doc_pcb);
        random_board(a, seed, 400);
        random_board(b, seed, 400);
        random_board(c, seed, 400);
        recompute_board_nets(a, pair_search::all_pairs);
        recompute_board_nets(b, pair_search::indexed);
        const copper_scene shared(c);
        recompute_board_nets(c, shared);
        QCOMPARE(nets_of(b), nets_of(a));
        QCOMPARE(nets_of(c), nets_of(a));
        QCOMPARE(compute_connection_groups(c, shared),
                 compute_connection_groups(a, pair_search::all_pairs));
        QCOMPARE(groups_of(c), groups_of(a));
    }
}

void test_insulation::low_insulation_and_crossing() {
    myDocument doc(doc_pcb);
    myObject *track = wire(doc, QPoint(-10000, 0), QPoint(10000, 0), 1000);
    track->net = 1;
    myDocument probes(doc_pcb);
    myObject *crossing = wire(probes, QPoint(0, -10000), QPoint(0, 10000), 1000);
    myObject *short_of = wire(probes, QPoint(0, -10000), QPoint(0, -1001), 1000);
    crossing->net = short_of->net = 2;
    const clearance_set c;
    QVERIFY(!clear_of_other_nets(*crossing, doc));
    QVERIFY(clear_of_other_nets(*short_of, doc));
    QVERIFY(!insulation_ok(*short_of, doc, c));
    // The same net never violates.
    short_of->net = 1;
    QVERIFY(insulation_ok(*short_of, doc, c));
}

void test_insulation::own_net() {
    myDocument doc(doc_pcb);
    myObject *track = wire(doc, QPoint(0, 0), QPoint(10000, 0), 1000);
    track->net = 3;
    myDocument probes(doc_pcb);
    myObject *probe = wire(probes, QPoint(10501, -5000), QPoint(10501, 5000), 0);
    probe->net = 3;
    QVERIFY(!touches_own_net(*probe, doc)); // 1 unit beyond the track's end cap
    probe->node1->point = QPoint(10500, -5000);
    probe->node2->point = QPoint(10500, 5000);
    refresh(probe, &probes);
    QVERIFY(touches_own_net(*probe, doc));
    probe->net = 4;
    QVERIFY(!touches_own_net(*probe, doc));
    QVERIFY(!clear_of_other_nets(*probe, doc));
}

void test_insulation::insulation_check_flags() {
    myDocument doc(doc_pcb);
    myComponent *comp = doc.new_component();
    doc.components.append(comp);
    comp->counterpart = comp;
    myObject *p1 = pad(doc, pad_rectangle, QPoint(0, 0), 4000, 4000);
    myObject *p2 = pad(doc, pad_rectangle, QPoint(10000, 0), 4000, 4000);
    comp->add_object(p1);
    comp->add_object(p2);
    p1->node1->net = 1;
    p2->node1->net = 2;
    myObject *far = via(doc, QPoint(100000, 0), 2000);
    myObject *plane = doc.new_object(obj_groundplane);
    plane->penwidth = 4000;
    add(doc, plane, 7);
    doc.nodes.first()->mark = 5;
    far->highlighted = true;

    // Pads 6000 apart at the edges: a violation at 6000, clean at 5000.
    clearance_set c{3000, 3000, 6000};
    insulation_report r = run_insulation_check(doc, c);
    QCOMPARE(r.violations.size(), 1);
    QCOMPARE(r.violations[0].first, p1);
    QCOMPARE(r.violations[0].second, p2);
    QCOMPARE(r.violations[0].layer_from, 7);
    QCOMPARE(r.violations[0].layer_to, 8);
    QVERIFY(p1->highlighted && p2->highlighted && !far->highlighted);
    QCOMPARE(doc.nodes.first()->mark, quint8(0));
    QVERIFY(r.narrow_ground_planes.isEmpty()); // spacing 4000 is not below 3000
    QVERIFY(!plane->highlighted);

    c = clearance_set{3000, 5000, 5000};
    r = run_insulation_check(doc, c);
    QVERIFY(r.violations.isEmpty());
    QVERIFY(!p1->highlighted && !p2->highlighted);
    QCOMPARE(r.narrow_ground_planes, QVector<myObject *>{plane});
    QVERIFY(plane->highlighted);
    QVERIFY(!r.clean());
}

void test_insulation::board_nets_flood_and_conflicts() {
    myDocument doc(doc_pcb);
    myComponent *comp = doc.new_component();
    doc.components.append(comp);
    comp->counterpart = comp;
    myComponent *loose = doc.new_component(); // board-only footprint: its pads lose their nets
    doc.components.append(loose);

    myObject *pa = pad(doc, pad_ellipse, QPoint(0, 0), 4000, 4000);
    myObject *pb = pad(doc, pad_ellipse, QPoint(100000, 0), 4000, 4000);
    myObject *pc = pad(doc, pad_ellipse, QPoint(0, 100000), 4000, 4000);
    comp->add_object(pa);
    comp->add_object(pb);
    loose->add_object(pc);
    pa->node1->net = 1;
    pb->node1->net = 2;
    pc->node1->net = 3;
    // Pad a → track → via → track: the net floods through the via's node.
    myObject *t1 = doc.new_object(obj_wire);
    t1->node1 = pa->node1;
    t1->node2 = node_at(doc, QPoint(30000, 0));
    t1->point1 = t1->node1->point;
    t1->point2 = t1->node2->point;
    t1->penwidth = 1000;
    add(doc, t1, 7);
    myObject *v = doc.new_object(obj_via);
    v->node1 = t1->node2;
    v->width = v->height = 3000;
    add(doc, v, 7, 8);
    // A free track of no net touching the via's copper joins net 1 by contact.
    myObject *touching = wire(doc, QPoint(31000, 0), QPoint(31000, 40000), 1000, 8);
    // A free track touching pads of nets 1 and 2 joins two nets: -1.
    myObject *bridge = wire(doc, QPoint(0, 50000), QPoint(100000, 50000), 1000);
    myObject *leg1 = wire(doc, QPoint(0, 1000), QPoint(0, 50000), 1000);
    myObject *leg2 = wire(doc, QPoint(100000, 1000), QPoint(100000, 50000), 1000);
    recompute_board_nets(doc);
    QCOMPARE(pa->net, 1);
    QCOMPARE(pb->net, 2);
    QCOMPARE(pc->net, 0);
    QCOMPARE(t1->net, 1);
    QCOMPARE(v->net, 1);
    QCOMPARE(touching->net, 1);
    QCOMPARE(leg1->net, 1);
    // leg2 touches pad b (net 2) and the bridge, which spread net 1 from leg1: a free object
    // of another net touched by a spreading one becomes -1.
    QCOMPARE(bridge->net, 1);
    QCOMPARE(leg2->net, -1);
}

KORVEL_TEST_MAIN(test_insulation)
#include "test_insulation.moc"
