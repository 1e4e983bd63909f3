// The design rules beyond the clearances: one small board per rule with one case just inside
// the limit and one just outside it, at exact integer distances; the indexed search against the
// plain loop over all pairs on random boards; and the whole deck's flags and counts.
#include "check/board_nets.h"
#include "check/design_rules.h"
#include "io/glyph_file.h"
#include "model/layers.h"
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

#include <QRandomGenerator>

namespace {

using namespace board_builder;

// Builds a board from lines of board_builder::parse, each optionally followed by the words
// "net=N" (the net of the object's nodes), "drill=N" and "layer=N" (a single layer, e.g. the
// board outline 3 or the top silk 5). Returns the objects in line order.
QVector<myObject *> build(myDocument &doc, const QStringList &lines) {
    // Works in three stages per line: the option words are taken out, parse makes the object from
    // the rest, then drill, layer and node nets are set before the geometry is computed. The nets
    // of the whole board follow once the last object exists. The returned index equals the line
    // index, which is how the expected strings name objects.
    QVector<myObject *> made;
    for (const QString &line : lines) {
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // -1 means the word was absent and the value parse gave stays, so drill=0 is a real
        // override. Net has no such mark: without net=N the nodes get net 0.
        int net = 0, drill = -1, layer = -1;
        // Runs from the back because removeAt shifts the words behind i, which have been visited
        // by then. If an option is given twice, the leftmost one wins, being read last.
        for (int i = words.size() - 1; i >= 0; --i) {
            const QString &w = words.at(i);
            if (w.startsWith(QLatin1String("net=")))
                net = w.mid(4).toInt();
            else if (w.startsWith(QLatin1String("drill=")))
                drill = w.mid(6).toInt();
            else if (w.startsWith(QLatin1String("layer=")))
                layer = w.mid(6).toInt();
            else
                continue;
            words.removeAt(i);
        }
        myObject *o = parse(doc, words.join(QLatin1Char(' ')));
        if (drill >= 0)
            o->drill = drill;
        if (layer >= 0)
            doc.set_layer(o, quint8(layer), quint8(layer));
        // Either node may be null, as an object need not have two ends. The net goes on the nodes,
        // and compute_object_nets below works from there.
        for (node_data *n : {o->node1, o->node2}) {
            if (n)
                n->net = net;
        }
        // Has to come after the drill and layer changes, so that the geometry is computed from the
        // final values.
        update_geometry(o, &doc);
        made.append(o);
    }
    compute_object_nets(doc);
    return made;
}

// "kind first second measured" per violation, objects by their line number (-1 for none).
QStringList describe(const QVector<rule_violation> &found, const QVector<myObject *> &made) {
    // Keeps the order of the violations, so comparing two of these lists also compares the order
    // in which they were found. indexOf gives -1 for a null second object, as in "annular_ring 1
    // -1 999.5". Measured values print with six significant digits: 50000 stays whole, but 1000000
    // would turn into exponent form.
    QStringList out;
    for (const rule_violation &v : found)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(rule_kind_key(v.kind))
                   .arg(made.indexOf(v.first))
                   .arg(made.indexOf(v.second))
                   .arg(v.measured);
    return out;
}

} // namespace

// Qt Test runs initTestCase first and then the other slots, calling one_rule once per row of
// one_rule_data. Each test builds its own documents; the vector font loaded at the start is what
// they share.
class test_design_rules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void one_rule_data();
    void one_rule();
    void indexed_matches_plain_loop();
    void deck_flags_and_counts();
    void presets_fill_every_limit();
};

// The text objects on the boards are drawn with this font, so it must be loaded before a board
// with a text line is built. A failure here stops the whole class.
void test_design_rules::initTestCase() {
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 90);
}

void test_design_rules::one_rule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QStringList>("expected");

    // Distances: a gap equal to the limit is a violation, one more unit is not.
    QTest::newRow("hole to hole") << int(rule_hole_to_hole) << 1000
                                  << QStringList{"via 0 0 6000 drill=2000 net=1",
                                                 "via 0 3000 2400 drill=2000 net=1",
                                                 "via 100000 0 6000 drill=2000",
                                                 "via 100000 3001 6000 drill=2000 net=2"}
                                  << QStringList{"hole_to_hole 0 1 1000"};
    // The hole's radius is 1000 and the first track's lower edge lies at 2500 - 500 = 2000, a gap
    // of exactly 1000. The track at 2501 leaves 1001 and passes.
    QTest::newRow("hole to copper")
        << int(rule_hole_to_copper) << 1000
        << QStringList{"via 0 0 3000 drill=2000 net=1", "wire -9000 2500 9000 2500 1000 net=2",
                       "via 100000 0 3000 drill=2000 net=1",
                       "wire 91000 2501 109000 2501 1000 net=2",
                       // copper of the hole's own net may come as near as it likes
                       "wire -9000 -1000 9000 -1000 1000 net=1"}
        << QStringList{"hole_to_copper 0 1 1000"};
    // The same distances as the row before, but with the tracks on L8: the rule must look at that
    // layer too.
    QTest::newRow("hole to copper on every layer the hole passes")
        << int(rule_hole_to_copper) << 1000
        << QStringList{"via 0 0 3000 drill=2000 net=1", "wire -9000 2500 9000 2500 1000 net=2 L8",
                       "via 100000 0 3000 drill=2000 net=1",
                       "wire 91000 2501 109000 2501 1000 net=2 L8"}
        << QStringList{"hole_to_copper 0 1 1000"};
    // The left track's edge is at 1500 - 500 = 1000 from the line x = 0, which is a violation. The
    // right one ends at 98499 + 500 = 98999, so 1001 remain to x = 100000. The gap runs to the
    // outline's centre line.
    QTest::newRow("copper to edge") << int(rule_copper_to_edge) << 1000
                                    << QStringList{"rect 0 0 100000 100000 1000 layer=3",
                                                   "wire 1500 10000 1500 20000 1000 net=1",
                                                   "wire 98499 10000 98499 20000 1000 net=1"}
                                    << QStringList{"copper_to_edge 1 0 1000"};
    // The contour lies wholly inside the polygon and crosses none of its sides; the nearest side,
    // y = -5000, is 5000 away. A check against the sides alone would find nothing at a limit of
    // 1000, so the filled area has to count as distance 0.
    QTest::newRow("copper to edge inside a filled zone")
        << int(rule_copper_to_edge) << 1000
        << QStringList{"polyline 0 30000 0 40000 0 40000 10000 layer=3",
                       "polygon 0 20000 -5000 60000 -5000 60000 30000 20000 30000 filled"}
        << QStringList{"copper_to_edge 1 0 0"};
    // Sizes: one unit below the limit is a violation, the limit itself is not.
    QTest::newRow("annular ring per axis")
        << int(rule_annular_ring) << 1000
        << QStringList{"via 0 0 5000 drill=3000", "pad R 100000 0 8000 4999 drill=3000",
                       "pad R 200000 0 4999 4999 drill=3000 L7"}
        << QStringList{"annular_ring 1 -1 999.5"};
    // The third wire is half the limit wide but lies on silk layer 5, so it shows that the rule
    // skips lines that are not copper.
    QTest::newRow("track width") << int(rule_track_width) << 1000
                                 << QStringList{"wire 0 0 10000 0 999",
                                                "wire 0 9000 10000 9000 1000",
                                                "wire 0 20000 10000 20000 500 layer=5"}
                                 << QStringList{"track_width 0 -1 999"};
    QTest::newRow("via drill") << int(rule_via_drill) << 1000
                               << QStringList{"via 0 0 5000 drill=1000",
                                              "via 100000 0 5000 drill=999"}
                               << QStringList{"via_drill 1 -1 999"};
    // The pad reaches y = 2000 and the silk line's lower edge is at 3500 - 500 = 3000, a gap of
    // 1000. At 3501 it is 1001.
    QTest::newRow("silk over pad")
        << int(rule_silk_over_pad) << 1000
        << QStringList{"pad R 0 0 4000 4000", "wire -9000 3500 9000 3500 1000 layer=5",
                       "pad R 100000 0 4000 4000", "wire 91000 3501 109000 3501 1000 layer=5",
                       // bottom silk does not print over a pad of the top copper alone
                       "pad R 200000 0 4000 4000 L7", "wire 191000 0 209000 0 1000 layer=10"}
        << QStringList{"silk_over_pad 1 0 1000"};
    // With a limit of 0 an overlap still counts, because a gap equal to the limit is a violation.
    QTest::newRow("silk text over pad")
        << int(rule_silk_over_pad) << 0
        << QStringList{"pad E 0 0 4000 4000", "text -2000 0 10 KORVEL layer=5"}
        << QStringList{"silk_over_pad 1 0 0"};
    // Net 1 is joined by its track and stays silent. The pads of net 2 are 30000 and 40000 apart
    // along the axes, so the missing link measures 50000 from centre to centre, not from edge to
    // edge.
    QTest::newRow("unconnected") << int(rule_unconnected) << 0
                                 << QStringList{"pad R 0 0 4000 4000 net=1",
                                                "pad R 20000 0 4000 4000 net=1",
                                                "wire 0 0 20000 0 1000 net=1",
                                                "pad R 0 30000 4000 4000 net=2",
                                                "pad R 30000 70000 4000 4000 net=2"}
                                 << QStringList{"unconnected 4 3 50000"};
    // The limit of 0 has no effect here: this rule compares with the deck's clearances. The first
    // two tracks are 6000 - 500 - 500 = 5000 apart and are reported; the next pair has 13001 -
    // 6000 - 1000 = 6001.
    QTest::newRow("clearance") << int(rule_clearance) << 0
                               << QStringList{"wire 0 0 10000 0 1000 net=1",
                                              "wire 0 6000 10000 6000 1000 net=2",
                                              "wire 0 13001 10000 13001 1000 net=3"}
                               << QStringList{"clearance 0 1 5000"};
}

void test_design_rules::one_rule() {
    QFETCH(int, kind);
    QFETCH(int, limit);
    QFETCH(QStringList, board);
    QFETCH(QStringList, expected);
    myDocument doc(doc_pcb);
    const QVector<myObject *> made = build(doc, board);
    rule_deck deck;
    // The other limits keep their defaults, which does not matter because check_rule is asked for
    // this one kind.
    deck.limits.limit[size_t(kind)] = limit;
    // Both searches must give the expected list, in the same order.
    for (pair_search how : {pair_search::indexed, pair_search::all_pairs})
        QCOMPARE(describe(check_rule(doc, kind, deck, how), made), expected);
}

void test_design_rules::indexed_matches_plain_loop() {
    // Random boards dense with holes, tracks, pads of every shape, texts, silk and a board
    // outline, so that every rule that pairs objects finds many violations.
    int totals[rule_kind_count] = {};
    for (quint32 seed = 1; seed <= 25; ++seed) {
        // The seed fixes the whole board. Adding, removing or reordering a draw changes everything
        // drawn after it, and with it the totals checked at the end.
        QRandomGenerator rng(seed);
        myDocument doc(doc_pcb);
        const int size = 300000;
        // Gives -150000 to 149999. The outline below starts at -130000, so some objects fall
        // outside or across it.
        auto coord = [&]() { return int(rng.bounded(size)) - size / 2; };
        // The suffix starts with a space because it is appended straight after the net number;
        // without it the two would merge into one word. About a third of the tracks get L8.
        auto copper = [&]() { return rng.bounded(3) == 0 ? QStringLiteral(" L8") : QString(); };
        QStringList lines;
        lines << QStringLiteral("rect %1 %2 %3 %4 1000 layer=3")
                     .arg(-size / 2 + 20000)
                     .arg(-size / 2 + 20000)
                     .arg(size - 40000)
                     .arg(size - 40000);
        // A second contour through three random points, with no regard to the rectangle, so that
        // outline edges also run through the middle of the copper.
        lines << QStringLiteral("polyline 0 %1 %2 %3 %4 %5 %6 layer=3")
                     .arg(coord())
                     .arg(coord())
                     .arg(coord())
                     .arg(coord())
                     .arg(coord())
                     .arg(coord());
        for (int i = 0; i < 350; ++i) {
            const int x = coord(), y = coord(), net = int(rng.bounded(5));
            // Two of the seven values make tracks, so tracks are about twice as frequent as the
            // other kinds. The default branch is value 6.
            switch (rng.bounded(7)) {
            case 0:
                // Size and drill are drawn independently, so a hole can be wider than its via, for
                // example 2900 in 2000.
                lines << QStringLiteral("via %1 %2 %3 drill=%4 net=%5")
                             .arg(x)
                             .arg(y)
                             .arg(2000 + rng.bounded(5000))
                             .arg(500 + rng.bounded(2500))
                             .arg(net);
                break;
            case 1: {
                static const char *shapes[] = {"E", "R", "RR"};
                lines << QStringLiteral("pad %1 %2 %3 %4 %5 drill=%6 net=%7%8")
                             .arg(QLatin1String(shapes[rng.bounded(3)]))
                             .arg(x)
                             .arg(y)
                             .arg(2000 + rng.bounded(6000))
                             .arg(2000 + rng.bounded(6000))
                             .arg(rng.bounded(3000))
                             .arg(net)
                             .arg(rng.bounded(4) ? QString() : QStringLiteral(" L7"));
                break;
            }
            case 2:
            case 3:
                // The end lies up to 20000 from the start on both axes, and the width may be 0.
                lines << QStringLiteral("wire %1 %2 %3 %4 %5 net=%6%7")
                             .arg(x)
                             .arg(y)
                             .arg(x + int(rng.bounded(40000)) - 20000)
                             .arg(y + int(rng.bounded(40000)) - 20000)
                             .arg(rng.bounded(2000))
                             .arg(net)
                             .arg(copper());
                break;
            case 4:
                lines << QStringLiteral("wire %1 %2 %3 %4 %5 layer=%6")
                             .arg(x)
                             .arg(y)
                             .arg(x + int(rng.bounded(30000)))
                             .arg(y)
                             .arg(rng.bounded(1500))
                             .arg(rng.bounded(2) ? 5 : 10);
                break;
            case 5:
                lines << QStringLiteral("text %1 %2 %3 R%4%5%6")
                             .arg(x)
                             .arg(y)
                             .arg(5 + rng.bounded(15))
                             .arg(i)
                             .arg(rng.bounded(2) ? QStringLiteral(" layer=5") : QString())
                             .arg(rng.bounded(2) ? QStringLiteral(" bold") : QString());
                break;
            default:
                // A right triangle with its corner at (x, y). A leg can come out as 0, which makes
                // the shape degenerate; both searches must agree on that as well.
                lines << QStringLiteral("polygon %1 %2 %3 %4 %5 %6 %7 %8%9")
                             .arg(rng.bounded(800))
                             .arg(x)
                             .arg(y)
                             .arg(x + int(rng.bounded(20000)))
                             .arg(y)
                             .arg(x)
                             .arg(y + int(rng.bounded(20000)))
                             .arg(rng.bounded(2) ? QStringLiteral(" filled") : QString())
                             .arg(rng.bounded(2) ? QStringLiteral(" layer=5") : QString());
                break;
            }
        }
        const QVector<myObject *> made = build(doc, lines);
        rule_deck deck;
        // Limits from 0 to 2999 are drawn anew for every board, after the objects.
        for (int kind = 0; kind < rule_kind_count; ++kind)
            deck.limits.limit[size_t(kind)] = qint32(rng.bounded(3000));
        for (int kind = 0; kind < rule_kind_count; ++kind) {
            const QStringList plain =
                describe(check_rule(doc, kind, deck, pair_search::all_pairs), made);
            const QStringList indexed =
                describe(check_rule(doc, kind, deck, pair_search::indexed), made);
            // The plain loop serves as the reference. Kind, objects, measured value and order must
            // all match.
            QCOMPARE(indexed, plain);
            totals[kind] += plain.size();
        }
    }
    // Guards against a comparison of empty lists. The sum runs over all 25 boards, and the message
    // names the kind that came up short.
    for (int kind : {rule_hole_to_hole, rule_hole_to_copper, rule_copper_to_edge,
                     rule_silk_over_pad, rule_unconnected, rule_clearance})
        QVERIFY2(totals[kind] > 20, qPrintable(rule_kind_key(kind)));
}

void test_design_rules::deck_flags_and_counts() {
    myDocument doc(doc_pcb);
    myComponent *c = doc.new_component();
    doc.components.append(c);
    c->counterpart = c; // stands for the schematic symbol: the pads keep their nets
    const QVector<myObject *> made =
        build(doc, {"pad R 0 0 4000 4000 drill=3500 net=1", "pad R 20000 0 4000 4000 net=1",
                    "wire 0 9000 10000 9000 300 net=0", "polygon 1000 0 0 50000 0 50000 50000"});
    // Moves the two pads into the component. The same pointers are added back, so the indices in
    // made stay valid.
    for (int i = 0; i < 2; ++i) {
        doc.remove_object(made[i]);
        doc.add_object(made[i], c);
    }
    // The plane starts as a polygon because build makes objects from lines of text; its first
    // number, 1000, then acts as the plane's spacing.
    made[3]->type = obj_groundplane;
    doc.ground_planes_sketch = true;
    // Needed again because the pads have moved and the plane has changed type since build computed
    // the geometry.
    update_document_geometry(&doc);

    rule_deck deck; // default limits: ring 500, track 600
    rule_report report = run_design_rules(doc, deck);
    // The first pad has a ring of (4000 - 3500) / 2 = 250 against 500, and the track is 300 wide
    // against 600. The two pads of net 1 have no copper between them, which gives one missing
    // link.
    QCOMPARE(report.counts[rule_annular_ring], 1);
    QCOMPARE(report.counts[rule_track_width], 1);
    QCOMPARE(report.counts[rule_unconnected], 1);
    QCOMPARE(report.counts[rule_stale_fill], 1);
    QCOMPARE(report.counts[rule_plane_spacing], 1); // 1000 below the clearances of 5000
    // Equals the sum of the five counts above, so no other rule may report anything on this board.
    QCOMPARE(report.violations.size(), 5);
    QVERIFY(doc.highlight_switch);
    // The second pad has no fault of its own and is flagged as one end of the missing link.
    for (myObject *o : made)
        QVERIFY(o->highlighted);

    // Switched off, a rule neither reports nor flags; the clearance check of old always runs.
    deck.limits.enabled.fill(false);
    report = run_design_rules(doc, deck);
    QCOMPARE(describe(report.violations, made), QStringList{"plane_spacing 3 -1 1000"});
    // The first pad and the track were flagged by the earlier run, so a run has to clear old flags
    // before it sets new ones.
    QVERIFY(!made[0]->highlighted && !made[2]->highlighted && made[3]->highlighted);
    // With extra off, the enabled switches have no say: all are on, yet a single violation remains
    // of the five.
    deck.extra = false;
    deck.limits.enabled.fill(true);
    QCOMPARE(run_design_rules(doc, deck).violations.size(), 1);
}

void test_design_rules::presets_fill_every_limit() {
    QVERIFY(fab_presets().size() >= 3);
    for (const fab_preset &p : fab_presets()) {
        // Three different start values, so the equality below holds only if the preset has written
        // all three clearances.
        clearance_set c{1, 2, 3};
        rule_limits limits;
        // -1 marks a limit as untouched. The loop then checks both directions: a kind with a limit
        // must be filled in, and one without must be left alone.
        limits.limit.fill(-1);
        apply_preset(p, c, limits);
        QVERIFY(c.line_line > 0 && c.line_line == c.line_via && c.line_line == c.via_via);
        for (int kind = 0; kind < rule_kind_count; ++kind)
            QCOMPARE(limits.limit[size_t(kind)] >= 0, rule_has_limit(kind));
    }
    // 0.15 mm is 590.55 units, truncated as a typed length is.
    clearance_set c;
    rule_limits limits;
    // Relies on the order of the presets: the one at index 1 must stay the 0.15 mm one.
    apply_preset(fab_presets().at(1), c, limits);
    QCOMPARE(c.line_line, 590);
    // At the same scale 0.3 mm is 1181.1 units, truncated to 1181.
    QCOMPARE(limits.limit[rule_via_drill], 1181);
}

KORVEL_TEST_MAIN(test_design_rules)
#include "test_design_rules.moc"
