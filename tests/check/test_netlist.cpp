// The connectivity of a project: sheet nets and the pin-net table (names joined across sheets,
// ungated pins), Update Netlist on the model (pad nets, stale and new footprints, copper joining
// two nets, pad compatibility), connection groups and the ratsnest, Clean Up's candidates and
// Report NC, with the indexed searches against the plain loops on random boards.
#include "bench/example_design.h"
#include "check/board_index.h"
#include "check/clean_up.h"
#include "check/connection_groups.h"
#include "check/ground_plane_fill.h"
#include "check/netlist_update.h"
#include "check/report_nc.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

#include <QRandomGenerator>

namespace {

using namespace board_builder;

// Sheets and boards built by hand: symbols with numbered pins on nodes of their own, power
// symbols, wires, and footprints with pads, linked by idstamps.
struct fixture {
    myProject project;
    QVector<myDocument *> sheets;
    myDocument *board = nullptr;

    explicit fixture(int sheet_count = 1) {
        project.file_type = file_project;
        for (int i = 0; i < sheet_count; ++i)
            sheets << project.add_document(doc_sch, QStringLiteral("Sheet %1").arg(i + 1));
        board = project.add_document(doc_pcb, QStringLiteral("Board"));
    }

    node_data *node(myDocument *doc, QPoint p) {
        node_data *n = doc->new_node();
        n->point = p;
        return n;
    }

    myComponent *symbol(int sheet, const QString &name, int idstamp, int pins,
                        const QString &ungated = QString()) {
        myDocument *doc = sheets.at(sheet);
        myComponent *c = doc->new_component();
        doc->components.append(c);
        c->name = name;
        c->idstamp = idstamp;
        c->ungatedpins = ungated;
        c->footprintlink = QStringLiteral("fp.pff");
        for (int k = 1; k <= pins; ++k) {
            myObject *pin = doc->new_object(obj_pin);
            pin->layer = pin->layerto = 2;
            pin->number = k;
            pin->node1 = node(doc, QPoint(idstamp * 100000, k * 10000));
            myDocument::attach(pin);
            doc->add_object(pin, c);
        }
        return c;
    }
    node_data *pin(const myComponent *c, int number) {
        for (myObject *o : c->objects) {
            if (o->type == obj_pin && o->number == number)
                return o->node1;
        }
        return nullptr;
    }
    node_data *power(int sheet, const QString &text) {
        myDocument *doc = sheets.at(sheet);
        myObject *o = doc->new_object(obj_power);
        o->layer = o->layerto = 2;
        o->text = text;
        o->node1 = node(doc, QPoint(-10000, 0));
        myDocument::attach(o);
        doc->add_object(o);
        return o->node1;
    }
    void wire(int sheet, node_data *a, node_data *b) {
        myDocument *doc = sheets.at(sheet);
        myObject *w = doc->new_object(obj_wire);
        w->layer = w->layerto = 2;
        w->node1 = a;
        w->node2 = b;
        myDocument::attach(w);
        doc->add_object(w);
    }

    myComponent *footprint(const QString &name, int idstamp, const QVector<int> &pads,
                           QPoint at = QPoint()) {
        myComponent *c = board->new_component();
        board->components.append(c);
        c->name = name;
        c->idstamp = idstamp;
        c->footprintlink = QStringLiteral("fp.pff");
        for (int i = 0; i < pads.size(); ++i) {
            myObject *p =
                board_builder::pad(*board, pad_ellipse, at + QPoint(i * 10000, 0), 5000, 5000);
            p->number = pads.at(i);
            c->add_object(p);
        }
        return c;
    }
    myObject *pad(const myComponent *c, int number) { return last_pad_numbered(c, number); }
    qint32 net(const myComponent *c, int number) { return pad(c, number)->node1->net; }
    myObject *track(QPoint a, QPoint b) { return board_builder::wire(*board, a, b, 1000); }

    netlist_report update(const QString &library = QString(), double grid = 1) {
        netlist_options options;
        options.footprint_library = library;
        options.grid = grid;
        options.load_footprint = [this](const QString &path, myDocument &buffer, QString *why) {
            io_message error;
            myComponent *c = xml_sax_handler::import_file(path, &buffer, project.settings, &error);
            if (!c)
                *why = error.text;
            return c;
        };
        direct_netlist_editor editor;
        return update_netlist(project, options, editor);
    }
};

QStringList texts(const netlist_report &r) {
    QStringList out;
    for (const report_line &l : r.lines)
        out << QString(QLatin1Char(l.kind)) + QLatin1Char(' ') + l.text;
    return out;
}

// A random board of pads (some in components with counterparts), vias and tracks, for the
// differential tests.
void random_board(myDocument &doc, quint32 seed) {
    QRandomGenerator rng(seed);
    myComponent *c = doc.new_component();
    c->counterpart = c;
    doc.components.append(c);
    QVector<node_data *> ends;
    for (int i = 0; i < 250; ++i) {
        const QPoint p(rng.bounded(200000), rng.bounded(200000));
        switch (rng.bounded(4)) {
        case 0: {
            myObject *o =
                pad(doc, rng.bounded(3), p, 2000 + rng.bounded(4000), 2000 + rng.bounded(4000));
            o->node1->net = 1 + rng.bounded(6);
            if (rng.bounded(2))
                c->add_object(o);
            ends << o->node1;
            break;
        }
        case 1:
            ends << via(doc, p, 2000 + rng.bounded(2000))->node1;
            break;
        default: {
            const QPoint q = ends.isEmpty() || rng.bounded(3) == 0
                                 ? p + QPoint(rng.bounded(30000), rng.bounded(30000))
                                 : ends.at(rng.bounded(ends.size()))->point;
            wire(doc, p, q, 500 + rng.bounded(1500), 7 + rng.bounded(2));
            break;
        }
        }
    }
    // Two filled planes whose fill segments lie anywhere: they join what they touch.
    for (int k = 0; k < 2; ++k) {
        myObject *plane = doc.new_object(obj_groundplane);
        plane->points = {QPoint(0, 0), QPoint(200000, 0), QPoint(200000, 200000)};
        plane->width = 1000 + rng.bounded(3000);
        plane->shape = quint8(rng.bounded(3));
        for (int i = 0; i < 30; ++i) {
            const QPoint a(rng.bounded(200000), rng.bounded(200000));
            plane->lines << a
                         << a + (rng.bounded(2) ? QPoint(rng.bounded(20000), 0)
                                                : QPoint(0, rng.bounded(20000)));
        }
        add(doc, plane, 7 + k);
    }
}

QVector<qint32> groups_of(const myDocument &doc) {
    QVector<qint32> out;
    for (const myObject *o : doc.objects())
        out << o->group;
    return out;
}

QVector<QPair<QPoint, QPoint>> ratsnest_of(const myDocument &doc) {
    QVector<QPair<QPoint, QPoint>> out;
    for (const auto &line : doc.ratsnest)
        out << qMakePair(line.first->point, line.second->point);
    return out;
}

} // namespace

class test_netlist : public QObject {
    Q_OBJECT
private slots:
    void power_symbols_join_nets_across_sheets();
    void ungated_pins_take_named_nets();
    void track_joining_two_nets_is_removed();
    void stale_footprints_go_and_new_ones_come();
    void new_footprints_stand_in_a_row();
    void pad_compatibility_data();
    void pad_compatibility();
    void ratsnest_data();
    void ratsnest();
    void indexed_searches_match_plain_loops();
    void filled_plane_joins_its_pads_data();
    void filled_plane_joins_its_pads();
    void update_netlist_counts_the_plane();
    void clean_up_data();
    void clean_up();
    void report_nc_data();
    void report_nc();
};

void test_netlist::power_symbols_join_nets_across_sheets() {
    fixture f(2);
    myComponent *r1 = f.symbol(0, QStringLiteral("R1"), 1, 2);
    myComponent *r2 = f.symbol(1, QStringLiteral("R2"), 2, 2);
    f.wire(0, f.pin(r1, 1), f.power(0, QStringLiteral("VCC")));
    f.wire(1, f.pin(r2, 1), f.power(1, QStringLiteral("VCC")));
    myComponent *p1 = f.footprint(QStringLiteral("R1"), 1, {1, 2}, QPoint(0, 0));
    myComponent *p2 = f.footprint(QStringLiteral("R2"), 2, {1, 2}, QPoint(0, 50000));
    QVERIFY(f.update().lines.isEmpty());
    QVERIFY(f.net(p1, 1) > 0);
    QCOMPARE(f.net(p2, 1), f.net(p1, 1));
    QVERIFY(f.net(p1, 2) != f.net(p2, 2));
    // The two VCC pads are not joined by copper: one ratsnest line.
    QCOMPARE(f.board->ratsnest.size(), 1);
    QVERIFY(!f.board->ground_planes_sketch);
}

// 14 takes the net of every VCC symbol, 7 the net named GND; the pins on those nets do not
// spread a name, so VCC, GND and the symbol's own pins stay apart.
void test_netlist::ungated_pins_take_named_nets() {
    fixture f;
    f.symbol(0, QStringLiteral("U1"), 1, 2, QStringLiteral("14;VCC;7;GND"));
    myComponent *r1 = f.symbol(0, QStringLiteral("R1"), 2, 2);
    f.wire(0, f.pin(r1, 1), f.power(0, QStringLiteral("VCC")));
    f.wire(0, f.pin(r1, 2), f.power(0, QStringLiteral("GND")));
    myComponent *pu = f.footprint(QStringLiteral("U1"), 1, {1, 2, 7, 14});
    myComponent *pr = f.footprint(QStringLiteral("R1"), 2, {1, 2}, QPoint(0, 50000));
    f.update();
    QCOMPARE(f.net(pu, 14), f.net(pr, 1));
    QCOMPARE(f.net(pu, 7), f.net(pr, 2));
    const QSet<qint32> nets{f.net(pr, 1), f.net(pr, 2), f.net(pu, 1), f.net(pu, 2)};
    QCOMPARE(nets.size(), 4);
}

void test_netlist::track_joining_two_nets_is_removed() {
    fixture f;
    myComponent *r1 = f.symbol(0, QStringLiteral("R1"), 1, 2);
    f.wire(0, f.pin(r1, 1), f.power(0, QStringLiteral("VCC")));
    myComponent *p1 = f.footprint(QStringLiteral("R1"), 1, {1, 2});
    myObject *shorting = f.track(f.pad(p1, 1)->node1->point, f.pad(p1, 2)->node1->point);
    myObject *stub = f.track(f.pad(p1, 1)->node1->point, QPoint(0, -20000));
    const netlist_report r = f.update();
    QCOMPARE(texts(r), QStringList{"W DRC error. Removed 1 object(s)."});
    QVERIFY(!f.board->contains_object(shorting));
    QVERIFY(f.board->contains_object(stub));
}

// A board footprint without a schematic component goes; a component whose footprint link
// changed loses its old footprint and gets the new one in the same update; names and values
// follow the sheet.
void test_netlist::stale_footprints_go_and_new_ones_come() {
    std::unique_ptr<myProject> project = make_example_project();
    myDocument *sheet = project->document(0);
    myDocument *board = project->board();
    myComponent *capacitor = nullptr, *resistor = nullptr;
    for (myComponent *c : sheet->components) {
        if (c->name == QLatin1String("C1"))
            capacitor = c;
        if (c->name == QLatin1String("R1"))
            resistor = c;
    }
    capacitor->footprintlink = QStringLiteral("Chip/R_0805.pff");
    resistor->value = QStringLiteral("470");
    myComponent *orphan = board->new_component();
    orphan->name = QStringLiteral("X9");
    orphan->idstamp = 99;
    board->components.append(orphan);
    fixture f;
    f.project.documents.swap(project->documents);
    f.sheets = {sheet};
    f.board = board;
    const netlist_report r = f.update(korvel_test::repo_data(QStringLiteral("Library/PCB")), 5000);
    QCOMPARE(texts(r), QStringList({"W Removed C1.", "W Removed X9.", "W Added C1."}));
    QVERIFY(!board->components.contains(orphan));
    QCOMPARE(capacitor->counterpart->footprintlink, QStringLiteral("Chip/R_0805.pff"));
    QVERIFY(board->components.contains(capacitor->counterpart));
    QCOMPARE(resistor->counterpart->value, QStringLiteral("470"));
    // The new footprint's pads carry the capacitor's nets.
    QVERIFY(last_pad_numbered(capacitor->counterpart, 1)->node1->net > 0);
    QVERIFY(board->ratsnest.size() >= 1);
}

// Two footprints of an empty board: in one row from the origin, the taller first, 5000 apart,
// their bottoms on the row's line.
void test_netlist::new_footprints_stand_in_a_row() {
    fixture f;
    myComponent *r = f.symbol(0, QStringLiteral("R1"), 1, 2);
    myComponent *d = f.symbol(0, QStringLiteral("D1"), 2, 2);
    r->footprintlink = QStringLiteral("Chip/R_0805.pff");
    d->footprintlink = QStringLiteral("THT/LED_5mm.pff");
    myComponent *none = f.symbol(0, QStringLiteral("X1"), 3, 1);
    none->footprintlink.clear();
    myComponent *missing = f.symbol(0, QStringLiteral("X2"), 4, 1);
    missing->footprintlink = QStringLiteral("nowhere.pff");
    // A link climbing out of the folder to a real footprint file is refused, not loaded.
    myComponent *outside = f.symbol(0, QStringLiteral("X3"), 5, 2);
    outside->footprintlink = QStringLiteral("../PCB/Chip/R_0805.pff");
    const netlist_report report = f.update(korvel_test::repo_data(QStringLiteral("Library/PCB")));
    QCOMPARE(texts(report),
             QStringList({"W Added R1.", "W Added D1.", "W Component X1 has no footprint.",
                          "E Footprint of component X2 not found.",
                          "E Footprint of component X3 refused: The library path "
                          "../PCB/Chip/R_0805.pff leaves the library folder: only paths inside "
                          "the library folder are used."}));
    QVERIFY(!outside->counterpart);
    const QRect tall = d->counterpart->bounding_rect, small = r->counterpart->bounding_rect;
    QVERIFY(tall.height() > small.height());
    QCOMPARE(tall.left(), 0);
    QCOMPARE(tall.bottom(), 0);
    QCOMPARE(small.left(), tall.right() + 1 + 5000);
    QCOMPARE(small.bottom(), 0);
}

void test_netlist::pad_compatibility_data() {
    QTest::addColumn<int>("pins");
    QTest::addColumn<QString>("ungated");
    QTest::addColumn<QVector<int>>("pads");
    QTest::addColumn<bool>("fits");
    QTest::newRow("8 pins, pads 1-8")
        << 8 << QString() << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8} << true;
    QTest::newRow("8 pins, pads 1-7 and 9")
        << 8 << QString() << QVector<int>{1, 2, 3, 4, 5, 6, 7, 9} << false;
    QTest::newRow("8 pins, 7 pads") << 8 << QString() << QVector<int>{1, 2, 3, 4, 5, 6, 7} << false;
    QTest::newRow("ungated pad 9 present")
        << 8 << QStringLiteral("9;GND") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << true;
    QTest::newRow("ungated pad 9 missing")
        << 8 << QStringLiteral("9;GND") << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8, 10} << false;
}

void test_netlist::pad_compatibility() {
    QFETCH(int, pins);
    QFETCH(QString, ungated);
    QFETCH(QVector<int>, pads);
    QFETCH(bool, fits);
    fixture f;
    QCOMPARE(pads_fit(*f.symbol(0, QStringLiteral("U1"), 1, pins, ungated),
                      *f.footprint(QStringLiteral("U1"), 1, pads)),
             fits);
}

void test_netlist::ratsnest_data() {
    QTest::addColumn<QStringList>("tracks"); // pad index pairs joined by a track
    QTest::addColumn<int>("lines");
    QTest::newRow("three unjoined pads") << QStringList() << 2;
    QTest::newRow("two joined") << QStringList{"0 1"} << 1;
    QTest::newRow("all joined") << QStringList{"0 1", "1 2"} << 0;
}

// Three pads of one net and one pad of another, all in a row 10000 apart.
void test_netlist::ratsnest() {
    QFETCH(QStringList, tracks);
    QFETCH(int, lines);
    myDocument doc(doc_pcb);
    QVector<myObject *> pads;
    for (int i = 0; i < 4; ++i) {
        pads << pad(doc, pad_ellipse, QPoint(i * 10000, 0), 3000, 3000);
        pads.last()->node1->net = i < 3 ? 5 : 6;
    }
    for (const QString &t : tracks) {
        const QStringList ends = t.split(QLatin1Char(' '));
        wire(doc, pads.at(ends.at(0).toInt())->node1->point,
             pads.at(ends.at(1).toInt())->node1->point, 1000);
    }
    QCOMPARE(rebuild_ratsnest(doc), lines);
    // Each line joins the nearest pads: neighbours in the row.
    for (const auto &l : doc.ratsnest)
        QCOMPARE(qAbs(l.first->point.x() - l.second->point.x()), 10000);
}

void test_netlist::indexed_searches_match_plain_loops() {
    for (quint32 seed = 1; seed <= 6; ++seed) {
        myDocument a(doc_pcb), b(doc_pcb);
        random_board(a, seed);
        random_board(b, seed);
        QCOMPARE(compute_connection_groups(b, pair_search::indexed),
                 compute_connection_groups(a, pair_search::all_pairs));
        QCOMPARE(groups_of(b), groups_of(a));
        rebuild_ratsnest(a, pair_search::all_pairs);
        rebuild_ratsnest(b, pair_search::indexed);
        QCOMPARE(ratsnest_of(b), ratsnest_of(a));
        QVERIFY(!a.ratsnest.isEmpty());
        const QVector<myObject *> ca = clean_up_candidates(a, pair_search::all_pairs);
        const QVector<myObject *> cb = clean_up_candidates(b, pair_search::indexed);
        QCOMPARE(groups_of(b), groups_of(a)); // the search numbers the groups as well
        QCOMPARE(cb.size(), ca.size());
        for (int i = 0; i < ca.size(); ++i)
            QCOMPARE(b.objects().indexOf(cb.at(i)), a.objects().indexOf(ca.at(i)));
        QCOMPARE(clean_up_cluster(b, cb, pair_search::indexed).size(),
                 clean_up_cluster(a, ca, pair_search::all_pairs).size());

        // The connection group of a pad searched from it (routing) is the group the plain loop
        // numbers.
        if (seed > 3)
            continue;
        myDocument c(doc_pcb);
        random_board(c, seed);
        board_index kept;
        kept.refresh(c);
        compute_connection_groups(c, pair_search::all_pairs);
        const copper_scene &scene = kept.scene();
        std::vector<char> reached;
        int differing = 0;
        for (int i = 0; i < scene.size(); ++i) {
            if (scene.object(i)->type != obj_pad)
                continue;
            kept.connected(i, reached);
            for (int j = 0; j < scene.size(); ++j)
                differing +=
                    bool(reached[size_t(j)]) != (scene.object(j)->group == scene.object(i)->group);
        }
        QCOMPARE(differing, 0);
    }
}

void test_netlist::filled_plane_joins_its_pads_data() {
    QTest::addColumn<bool>("sketch");
    QTest::addColumn<bool>("wall"); // a track of another net across the plane, between the pads
    QTest::addColumn<int>("lines");
    QTest::newRow("filled") << false << false << 0;
    QTest::newRow("sketched") << true << false << 1;
    QTest::newRow("filled, split by a track of another net") << false << true << 1;
}

// Two pads of net 5 far apart under one plane of net 5, a pad of net 6 beside each (whose net
// the plane keeps away from): the fill is copper of net 5 for the groups, the ratsnest and the
// targets of a route, and joins nothing while the planes are sketched.
void test_netlist::filled_plane_joins_its_pads() {
    QFETCH(bool, sketch);
    QFETCH(bool, wall);
    QFETCH(int, lines);
    myDocument doc(doc_pcb);
    QVector<myObject *> pads;
    for (int i = 0; i < 4; ++i) {
        pads << pad(doc, pad_ellipse, QPoint(i < 2 ? 10000 : 90000, i % 2 ? 30000 : 10000), 4000,
                    4000);
        pads.last()->node1->net = i % 2 ? 6 : 5;
        pads.last()->net = pads.last()->node1->net;
    }
    if (wall) {
        myObject *w = wire(doc, QPoint(50000, -10000), QPoint(50000, 60000), 2000);
        w->node1->net = w->node2->net = w->net = 7;
    }
    myObject *plane = doc.new_object(obj_groundplane);
    plane->points = {QPoint(0, 0), QPoint(100000, 0), QPoint(100000, 20000), QPoint(0, 20000)};
    plane->penwidth = 1000;
    plane->width = 2000;
    add(doc, plane, 7);
    fill_ground_plane(*plane, 5, copper_scene(doc));
    QVERIFY(!plane->lines.isEmpty());
    doc.ground_planes_sketch = sketch;

    QCOMPARE(rebuild_ratsnest(doc), lines + 1); // the pads of net 6 stay apart
    QCOMPARE(pads.at(0)->group == pads.at(2)->group, lines == 0);
    QVERIFY(pads.at(1)->group != pads.at(3)->group);
    QVERIFY(pads.at(0)->group != pads.at(1)->group);
    // The plain loop gives the same groups and lines.
    const QVector<qint32> groups = groups_of(doc);
    const QVector<QPair<QPoint, QPoint>> rats = ratsnest_of(doc);
    rebuild_ratsnest(doc, pair_search::all_pairs);
    QCOMPARE(groups_of(doc), groups);
    QCOMPARE(ratsnest_of(doc), rats);

    // A route from the first pad aims at the second only while no fill joins them; switching
    // sketch mode (which no undo command records) renews the kept index.
    board_index kept;
    kept.refresh(doc);
    std::vector<char> reached;
    kept.connected(kept.item_of(pads.at(0)), reached);
    QCOMPARE(bool(reached[size_t(kept.item_of(pads.at(2)))]), lines == 0);
    QVERIFY(!reached[size_t(kept.item_of(pads.at(1)))]);
    doc.ground_planes_sketch = !sketch;
    QVERIFY(kept.refresh(doc));
}

// Update Netlist fills the plane and counts its fill: the GND pads it joins need no ratsnest.
void test_netlist::update_netlist_counts_the_plane() {
    fixture f;
    myComponent *r1 = f.symbol(0, QStringLiteral("R1"), 1, 2);
    myComponent *r2 = f.symbol(0, QStringLiteral("R2"), 2, 2);
    f.wire(0, f.pin(r1, 1), f.power(0, QStringLiteral("GND")));
    f.wire(0, f.pin(r2, 1), f.power(0, QStringLiteral("GND")));
    myComponent *p1 = f.footprint(QStringLiteral("R1"), 1, {1, 2}, QPoint(10000, 10000));
    myComponent *p2 = f.footprint(QStringLiteral("R2"), 2, {1, 2}, QPoint(80000, 10000));
    myObject *plane = f.board->new_object(obj_groundplane);
    plane->points = {QPoint(0, 0), QPoint(120000, 0), QPoint(120000, 20000), QPoint(0, 20000)};
    plane->text = QStringLiteral("GND");
    plane->penwidth = 1000;
    plane->width = 2000;
    add(*f.board, plane, 7);
    f.board->ground_planes_sketch = true;
    QVERIFY(f.update().lines.isEmpty());
    QVERIFY(!plane->lines.isEmpty());
    QCOMPARE(f.net(p1, 1), f.net(p2, 1));
    QCOMPARE(f.board->ratsnest.size(), 0);
    const board_totals totals = count_board_totals(*f.board);
    QCOMPARE(totals.active, 0);
    QCOMPARE(totals.wired(), 1);
}

void test_netlist::clean_up_data() {
    // Two pads at (0, 0) and (40000, 0); tracks and vias by builder lines.
    QTest::addColumn<QStringList>("copper");
    QTest::addColumn<QVector<int>>("offered"); // indexes into `copper`
    QTest::addColumn<int>("cluster");          // size of the first cluster
    QTest::newRow("pad to pad track")
        << QStringList{"wire 0 0 40000 0 1000"} << QVector<int>{} << 0;
    QTest::newRow("stub off a connected track")
        << QStringList{"wire 0 0 40000 0 1000", "wire 20000 0 20000 20000 1000",
                       "wire 20000 20000 30000 20000 1000"}
        << QVector<int>{1, 2} << 2;
    QTest::newRow("two parallel tracks: the first is offered")
        << QStringList{"wire 0 0 40000 0 1000", "wire 0 0 40000 0 1000"} << QVector<int>{0} << 1;
    QTest::newRow("lone via") << QStringList{"via 20000 30000 3000"} << QVector<int>{0} << 1;
    QTest::newRow("via between two tracks of a route")
        << QStringList{"wire 0 0 20000 0 1000 L7", "via 20000 0 3000",
                       "wire 20000 0 40000 0 1000 L8"}
        << QVector<int>{} << 0;
    QTest::newRow("track off copper")
        << QStringList{"wire 0 9000 40000 9000 1000 L5"} << QVector<int>{0} << 1;
}

void test_netlist::clean_up() {
    QFETCH(QStringList, copper);
    QFETCH(QVector<int>, offered);
    QFETCH(int, cluster);
    myDocument doc(doc_pcb);
    myComponent *c = doc.new_component();
    doc.components.append(c);
    for (QPoint p : {QPoint(0, 0), QPoint(40000, 0)})
        c->add_object(pad(doc, pad_ellipse, p, 4000, 4000));
    QVector<myObject *> objects;
    for (QString line : copper) {
        int layer = 7;
        if (line.endsWith(QLatin1String(" L5"))) {
            line.chop(3);
            layer = 5;
        }
        myObject *o = parse(doc, line);
        if (layer == 5)
            doc.set_layer(o, 5, 5);
        objects << o;
    }
    const QVector<myObject *> found = clean_up_candidates(doc);
    QVector<int> indexes;
    for (myObject *o : found)
        indexes << objects.indexOf(o);
    QCOMPARE(indexes, offered);
    QCOMPARE(clean_up_cluster(doc, found).size(), cluster);
}

void test_netlist::report_nc_data() {
    QTest::addColumn<QStringList>("joins"); // "a b": pin a of U1 wired to pin b of R1; "a NAME":
                                            // pin a of U1 wired to a power symbol
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("all connected") << QStringList{"1 1", "2 2"} << QStringList{};
    QTest::newRow("U1 (2,5,7)") << QStringList{"1 1", "3 2", "4 2", "6 1"}
                                << QStringList{"U1 (2,5,7)"};
    QTest::newRow("pin on a power symbol alone")
        << QStringList{"1 1", "2 2", "3 VCC"} << QStringList{"U1 (3,4,5,6,7)"};
    QTest::newRow("pins joined through two symbols of one name")
        << QStringList{"3 VCC", "4 VCC", "1 1", "2 2"} << QStringList{"U1 (5,6,7)"};
}

void test_netlist::report_nc() {
    QFETCH(QStringList, joins);
    QFETCH(QStringList, lines);
    fixture f;
    myComponent *u1 = f.symbol(0, QStringLiteral("U1"), 1, 7);
    myComponent *r1 = f.symbol(0, QStringLiteral("R1"), 2, 2);
    for (const QString &j : joins) {
        const QStringList w = j.split(QLatin1Char(' '));
        bool number = false;
        const int other = w.at(1).toInt(&number);
        f.wire(0, f.pin(u1, w.at(0).toInt()), number ? f.pin(r1, other) : f.power(0, w.at(1)));
    }
    if (QByteArray(QTest::currentDataTag()) == "all connected") {
        // U1's pins 3 to 7 are joined among themselves in a chain.
        for (int k = 3; k < 7; ++k)
            f.wire(0, f.pin(u1, k), f.pin(u1, k + 1));
    }
    const nc_report r = ::report_nc(f.project, *f.sheets.first());
    QCOMPARE(r.unconnected, lines);
    QVERIFY(r.message.startsWith(QStringLiteral("Sheet 1\n\n")));
    QCOMPARE(r.message.endsWith(QStringLiteral("All pins connected.")), lines.isEmpty());
}

KORVEL_TEST_MAIN(test_netlist)
#include "test_netlist.moc"
