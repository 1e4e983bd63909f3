// The pair test of the clearance check against hand-computed cases: every pair of shapes,
// touching, crossing and just clear, with the clearance class of each pair.
#include "check/clearance.h"
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

// Qt Test runs pair() and shapes() once for each row of the _data slot of the same name. The pair
// rows test the verdict on two objects, and the shapes rows test the simplified copper that an
// object is turned into, which helps to tell a wrong shape from a wrong distance.
class test_clearance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pair_data();
    void pair();
    void shapes_data();
    void shapes();
};

void test_clearance::initTestCase() {
    // A tiny font whose strokes are easy to measure: "I" is one stroke 10 grid steps up from the
    // pen, "." one dot at the pen.
    glyph_table font;
    char_data i;
    i.code = 'I';
    i.width = 4;
    i.lines.append(char_data::segment{0, 0, 0, -10});
    char_data dot;
    dot.code = '.';
    dot.width = 2;
    dot.points.append(char_data::dot{0, 0});
    font.insert(i);
    font.insert(dot);
    // Replaces the shared font before any row runs. The numbers in the text rows hold for these
    // two glyphs only, so a change to a stroke here changes the expected distances there.
    vector_font() = font;
}

// The first three columns are the clearances by class, a and b are descriptions for
// board_builder::parse(), and ok is the expected verdict. D in the notes is the clearance plus the
// radii of both objects. Many cases come as two rows, one at exactly D and one a unit beyond, so
// that an error of one unit in a radius or in the comparison shows.
void test_clearance::pair_data() {
    QTest::addColumn<int>("line_line");
    QTest::addColumn<int>("line_via");
    QTest::addColumn<int>("via_via");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ok");

    // Two parallel tracks of pen 1000: D = 5000 + 500 + 500 = 6000. Equality is a violation.
    QTest::newRow("tracks 6000 apart") << 5000 << 0 << 0 << "wire 0 0 100000 0 1000"
                                       << "wire 0 6000 100000 6000 1000" << false;
    // One unit more than D = 6000 is enough to pass.
    QTest::newRow("tracks 6001 apart") << 5000 << 0 << 0 << "wire 0 0 100000 0 1000"
                                       << "wire 0 6001 100000 6001 1000" << true;
    QTest::newRow("tracks 7000 apart") << 5000 << 0 << 0 << "wire 0 0 100000 0 1000"
                                       << "wire 0 7000 100000 7000 1000" << true;
    QTest::newRow("vertical tracks 6000 apart") << 5000 << 0 << 0 << "wire 0 0 0 50000 1000"
                                                << "wire 6000 0 6000 50000 1000" << false;
    // Odd pens: each radius is truncated (500), so D = 6000, not 6001.
    QTest::newRow("odd pens 6000") << 5000 << 0 << 0 << "wire 0 0 100000 0 1001"
                                   << "wire 0 6000 100000 6000 1001" << false;
    // If the halves of the pens were kept, D would be 5000 + 500.5 + 500.5 = 6001 and this row
    // would fail.
    QTest::newRow("odd pens 6001") << 5000 << 0 << 0 << "wire 0 0 100000 0 1001"
                                   << "wire 0 6001 100000 6001 1001" << true;
    // Crossing tracks at right angles, and one ending 1 unit short of the other's copper.
    QTest::newRow("crossing") << 0 << 0 << 0 << "wire -10000 0 10000 0 1000"
                              << "wire 0 -10000 0 10000 1000" << false;
    // With no pen and no clearance D is 0, and the distance at the crossing is 0 as well. Equality
    // counts as a violation, so touching centre lines are still caught.
    QTest::newRow("crossing thin") << 0 << 0 << 0 << "wire -10000 0 10000 0 0"
                                   << "wire 0 -10000 0 10000 0" << false;
    // The second track starts on the middle of the first, so the two meet without passing through
    // each other.
    QTest::newRow("T-junction thin") << 0 << 0 << 0 << "wire 0 0 10000 0 0"
                                     << "wire 5000 0 5000 10000 0" << false;
    // The end at y = -1001 is 1001 from the other centre line, one more than the two radii 500 +
    // 500.
    QTest::newRow("ending 1 short, zero") << 0 << 0 << 0 << "wire -10000 0 10000 0 1000"
                                          << "wire 0 -10000 0 -1001 1000" << true;
    // The same tracks as before, but with a clearance of 5000 D is 6000 and the distance of 1001
    // falls short.
    QTest::newRow("ending 1 short, 5000") << 5000 << 0 << 0 << "wire -10000 0 10000 0 1000"
                                          << "wire 0 -10000 0 -1001 1000" << false;
    QTest::newRow("ending touching") << 0 << 0 << 0 << "wire -10000 0 10000 0 1000"
                                     << "wire 0 -10000 0 -1000 1000" << false;
    // The tracks lie on one line, so the cross products of a crossing test are all zero and the
    // overlap has to be found in another way.
    QTest::newRow("collinear overlap") << 0 << 0 << 0 << "wire 0 0 10000 0 0"
                                       << "wire 5000 0 20000 0 0" << false;
    // Also on one line, but with a gap of 1 between the ends, which is more than D = 0.
    QTest::newRow("collinear gap 1") << 0 << 0 << 0 << "wire 0 0 10000 0 0"
                                     << "wire 10001 0 20000 0 0" << true;
    // The nearest points are two ends, (0, 10000) and (3000, 14000). They are 3000 and 4000 apart
    // along the axes, so the distance is exactly 5000, equal to D.
    QTest::newRow("diagonal end") << 5000 << 0 << 0 << "wire 0 0 0 10000 0"
                                  << "wire 3000 14000 9000 22000 0" << false;
    QTest::newRow("diagonal end clear") << 5000 << 0 << 0 << "wire 0 0 0 10000 0"
                                        << "wire 3000 14001 9000 22000 0" << true;
    // Both ends of the first track coincide, so it has no direction and acts as a disc of radius
    // 500. D = 1500 + 500 + 0 = 2000.
    QTest::newRow("point track") << 1500 << 0 << 0 << "wire 0 0 0 0 1000"
                                 << "wire 2000 0 2000 5000 0" << false;
    QTest::newRow("point track clear") << 1500 << 0 << 0 << "wire 0 0 0 0 1000"
                                       << "wire 2001 0 2001 5000 0" << true;
    // Round pad 6000 and via 4000: D = 5000 + 3000 + 2000 = 10000.
    QTest::newRow("pad via 10000") << 0 << 0 << 5000 << "pad E 0 0 6000 6000"
                                   << "via 10000 0 4000" << false;
    QTest::newRow("pad via 10001") << 0 << 0 << 5000 << "pad E 0 0 6000 6000"
                                   << "via 10001 0 4000" << true;
    // The centres are 3000 and 4000 apart along the axes, so the distance is 5000, and D = 3000 +
    // 1000 + 1000 is the same.
    QTest::newRow("vias 3-4-5") << 0 << 0 << 3000 << "via 0 0 2000"
                                << "via 3000 4000 2000" << false;
    QTest::newRow("vias 3-4-5 clear") << 0 << 0 << 3000 << "via 0 0 2000"
                                      << "via 3001 4000 2000" << true;
    // Classes: a track and a via use line to via, two vias via to via, two tracks line to line.
    QTest::newRow("class line-via") << 9000 << 1000 << 9000 << "wire -5000 0 5000 0 1000"
                                    << "via 0 2500 2000" << false;
    // D = 1000 + 500 + 1000 = 2500. The other two classes are set to 9000, so taking the wrong one
    // would make D at least 10500 and turn the row into a violation.
    QTest::newRow("class line-via clear") << 9000 << 1000 << 9000 << "wire -5000 0 5000 0 1000"
                                          << "via 0 2501 2000" << true;
    // D = 1000 + 1000 + 1000 = 3000, one less than the distance. The classes that do not apply are
    // again 9000.
    QTest::newRow("class via-via") << 9000 << 9000 << 1000 << "via 0 0 2000"
                                   << "via 3001 0 2000" << true;
    QTest::newRow("class line-line") << 1000 << 9000 << 9000 << "wire 0 0 5000 0 0"
                                     << "wire 0 1001 5000 1001 0" << true;
    // Rectangular pad 4000 x 2000: top edge at y = -1000; D = 2500 + 500.
    QTest::newRow("rect pad track") << 0 << 2500 << 0 << "pad R 0 0 4000 2000"
                                    << "wire -10000 -4000 10000 -4000 1000" << false;
    // The track is 3001 from the top edge of the pad, and D is 3000.
    QTest::newRow("rect pad track clear") << 0 << 2500 << 0 << "pad R 0 0 4000 2000"
                                          << "wire -10000 -4001 10000 -4001 1000" << true;
    // The nearest edge is 10000 away and D is 0, so the violation can be found only by seeing that
    // the track lies inside the pad.
    QTest::newRow("track inside rect pad") << 0 << 0 << 0 << "pad R 0 0 40000 20000"
                                           << "wire -1000 0 1000 0 0" << false;
    // Abutting rectangular pads touch (their rectangles are 1 apart, their copper is not).
    QTest::newRow("rect pads abutting") << 0 << 0 << 0 << "pad R 0 0 4000 4000"
                                        << "pad R 4000 0 4000 4000" << false;
    // The first pad ends at x = 2000 and the second starts at 4001 - 2000 = 2001, a gap of 1
    // against D = 0.
    QTest::newRow("rect pads 1 apart") << 0 << 0 << 0 << "pad R 0 0 4000 4000"
                                       << "pad R 4001 0 4000 4000" << true;
    // Rounded rectangle 6000 x 2000: segment x -2000..2000, radius 1000.
    QTest::newRow("rr pad via") << 0 << 0 << 2000 << "pad RR 0 0 6000 2000"
                                << "via 6000 0 2000" << false;
    // The right end of the pad's segment is at x = 2000, so the via is 4001 away, against D = 2000
    // + 1000 + 1000 = 4000.
    QTest::newRow("rr pad via clear") << 0 << 0 << 2000 << "pad RR 0 0 6000 2000"
                                      << "via 6001 0 2000" << true;
    // Taller than wide: a vertical segment y -2000..2000 with radius 1000.
    QTest::newRow("tall rr pad side") << 0 << 0 << 2000 << "pad RR 0 0 2000 6000"
                                      << "via 4000 0 2000" << false;
    QTest::newRow("tall rr pad side clear") << 0 << 0 << 2000 << "pad RR 0 0 2000 6000"
                                            << "via 4001 0 2000" << true;
    // The lower end of the segment is at y = 2000, and 6000 - 2000 = 4000 equals D. A pad laid out
    // along the wrong axis would be 6000 away and pass.
    QTest::newRow("tall rr pad end") << 0 << 0 << 2000 << "pad RR 0 0 2000 6000"
                                     << "via 0 6000 2000" << false;
    QTest::newRow("tall rr pad end clear") << 0 << 0 << 2000 << "pad RR 0 0 2000 6000"
                                           << "via 0 6001 2000" << true;
    // Square rounded pad: a point with radius 2000.
    QTest::newRow("square rr pad") << 0 << 0 << 1000 << "pad RR 0 0 4000 4000"
                                   << "via 4000 0 2000" << false;
    // D = 1000 + 2000 + 1000 = 4000, and the via is 4001 from the centre.
    QTest::newRow("square rr pad clear") << 0 << 0 << 1000 << "pad RR 0 0 4000 4000"
                                         << "via 4001 0 2000" << true;
    // Oval pad 6000 x 2000: its polygon has the vertex (3000, 0); D = 5000 + 500.
    QTest::newRow("oval pad track") << 0 << 5000 << 0 << "pad E 0 0 6000 2000"
                                    << "wire 8500 -10000 8500 10000 1000" << false;
    QTest::newRow("oval pad track clear") << 0 << 5000 << 0 << "pad E 0 0 6000 2000"
                                          << "wire 8501 -10000 8501 10000 1000" << true;
    // The outline is about 10000 from the via, far more than D = 500, so the inside of the pad has
    // to count as copper.
    QTest::newRow("via inside oval pad") << 0 << 0 << 0 << "pad E 0 0 60000 20000"
                                         << "via 0 0 1000" << false;
    // Ellipse 10000 x 6000 at (0, 0): vertex (10000, 3000); D = 5000 + 0 + 500.
    QTest::newRow("ellipse track") << 5000 << 0 << 0 << "ellipse 0 0 10000 6000 0"
                                   << "wire 15500 -10000 15500 10000 1000" << false;
    QTest::newRow("ellipse track clear") << 5000 << 0 << 0 << "ellipse 0 0 10000 6000 0"
                                         << "wire 15501 -10000 15501 10000 1000" << true;
    // A via inside a rectangle, 5000 from each edge; D = 3000 + 500 + 500.
    QTest::newRow("via in open rect") << 0 << 3000 << 0 << "rect 0 0 10000 10000 1000"
                                      << "via 5000 5000 1000" << true;
    // The same geometry as the open rectangle: the edges are beyond D = 4000, and the fill alone
    // makes the difference.
    QTest::newRow("via in filled rect") << 0 << 3000 << 0 << "rect 0 0 10000 10000 1000 filled"
                                        << "via 5000 5000 1000" << false;
    // The right edge is at x = 10000, so the via is 4000 away, equal to D = 3000 + 500 + 500.
    QTest::newRow("rect edge via") << 0 << 3000 << 0 << "rect 0 0 10000 10000 1000"
                                   << "via 14000 5000 1000" << false;
    QTest::newRow("rect edge via clear") << 0 << 3000 << 0 << "rect 0 0 10000 10000 1000"
                                         << "via 14001 5000 1000" << true;
    // A track far inside a filled polygon.
    QTest::newRow("track in filled polygon")
        << 5000 << 0 << 0 << "polygon 0 0 0 100000 0 100000 100000 0 100000 filled"
        << "wire 40000 50000 60000 50000 1000" << false;
    // The nearest edge is 40000 from the track, and without the fill the area between the edges
    // holds no copper.
    QTest::newRow("track in open polygon")
        << 5000 << 0 << 0 << "polygon 0 0 0 100000 0 100000 100000 0 100000"
        << "wire 40000 50000 60000 50000 1000" << true;
    // The closing edge of a polygon counts, a polyline has none.
    QTest::newRow("polygon closing edge")
        << 0 << 3000 << 0 << "polygon 1000 0 0 10000 0 10000 10000"
        << "via 3000 5000 1000" << false;
    // The missing edge would run from (10000, 10000) back to (0, 0) and pass about 1414 from the
    // via. The nearest edge that does exist is 5000 away, more than D = 3000 + 500 + 500 = 4000.
    QTest::newRow("polyline no closing edge")
        << 0 << 3000 << 0 << "polyline 1000 0 0 10000 0 10000 10000"
        << "via 3000 5000 1000" << true;
    // The via is 10000 from both drawn edges, against D = 4000. A filled polyline thus has an
    // inside, bounded by the line from its last point to its first, although that line is not an
    // edge.
    QTest::newRow("via in filled polyline")
        << 0 << 3000 << 0 << "polyline 1000 0 0 40000 0 40000 40000 filled"
        << "via 30000 10000 1000" << false;
    QTest::newRow("via by open polyline")
        << 0 << 3000 << 0 << "polyline 1000 0 0 40000 0 40000 40000"
        << "via 30000 10000 1000" << true;
    // A filled polygon's pen counts although its rectangle leaves it out: D = 0 + 500 + 0.
    QTest::newRow("filled polygon pen")
        << 0 << 0 << 0 << "polygon 1000 0 0 10000 0 10000 10000 0 10000 filled"
        << "wire 10500 0 10500 10000 0" << false;
    QTest::newRow("filled polygon pen clear")
        << 0 << 0 << 0 << "polygon 1000 0 0 10000 0 10000 10000 0 10000 filled"
        << "wire 10501 0 10501 10000 0" << true;
    // Chains: the first point of one inside the other filled one.
    QTest::newRow("small inside filled big")
        << 5000 << 0 << 0 << "polygon 0 0 0 100000 0 100000 100000 0 100000 filled"
        << "polygon 0 40000 40000 60000 40000 60000 60000 40000 60000" << false;
    // The outer polygon is not filled and its edges are 40000 from the inner one. The fill of the
    // inner polygon does not matter, as no part of the outer one lies in it.
    QTest::newRow("big around filled small")
        << 5000 << 0 << 0 << "polygon 0 0 0 100000 0 100000 100000 0 100000"
        << "polygon 0 40000 40000 60000 40000 60000 60000 40000 60000 filled" << true;
    // The corners (10000, 0) and (11000, 0) are nearest, 1000 apart, which equals D because the
    // pens are 0.
    QTest::newRow("polygons edges") << 1000 << 0 << 0 << "polygon 0 0 0 10000 0 5000 5000"
                                    << "polygon 0 11000 0 20000 0 15000 5000" << false;
    QTest::newRow("polygons edges clear") << 1000 << 0 << 0 << "polygon 0 0 0 10000 0 5000 5000"
                                          << "polygon 0 11001 0 20000 0 15000 5000" << true;
    // Texts of height 10 (600 units per grid step): "I" is a stroke from the anchor 6000 up,
    // inflated by 420 (plain) or 540 (bold). D = 1000 + 420 + 1000 against a via of 2000.
    QTest::newRow("text via") << 0 << 1000 << 0 << "text 0 0 10 I"
                              << "via 2420 -3000 2000" << false;
    QTest::newRow("text via clear") << 0 << 1000 << 0 << "text 0 0 10 I"
                                    << "via 2421 -3000 2000" << true;
    // The wider stroke gives D = 1000 + 540 + 1000 = 2540. The plain text would already be clear
    // here, so the row shows that bold is taken into account.
    QTest::newRow("bold text via") << 0 << 1000 << 0 << "text 0 0 10 I bold"
                                   << "via 2540 -3000 2000" << false;
    QTest::newRow("bold text via clear") << 0 << 1000 << 0 << "text 0 0 10 I bold"
                                         << "via 2541 -3000 2000" << true;
    // The dot sits at the anchor with radius 420, so D = 1000 + 420 + 500 = 1920. Against a track
    // a text uses the line to line clearance.
    QTest::newRow("text dot track") << 1000 << 0 << 0 << "text 0 0 10 ."
                                    << "wire -5000 1920 5000 1920 1000" << false;
    QTest::newRow("text dot track clear") << 1000 << 0 << 0 << "text 0 0 10 ."
                                          << "wire -5000 1921 5000 1921 1000" << true;
    // Two upright strokes side by side: D = 1000 + 420 + 420 = 1840.
    QTest::newRow("texts") << 1000 << 0 << 0 << "text 0 0 10 I"
                           << "text 1840 0 10 I" << false;
    QTest::newRow("texts clear") << 1000 << 0 << 0 << "text 0 0 10 I"
                                 << "text 1841 0 10 I" << true;
    // The dot lies beside the middle of the stroke, which runs from y = 0 to y = -6000, so the
    // nearest point is not one of the stroke's ends.
    QTest::newRow("dot and stroke") << 1000 << 0 << 0 << "text 0 0 10 I"
                                    << "text 1840 -3000 10 ." << false;
    QTest::newRow("text in filled polygon")
        << 5000 << 0 << 0 << "polygon 0 -50000 -50000 50000 -50000 50000 50000 -50000 50000 filled"
        << "text 0 0 10 I" << false;
    // Coordinates near the ends of the 32-bit range: no square or cross product overflows.
    QTest::newRow("huge crossing") << 0 << 0 << 0 << "wire -2000000000 0 2000000000 0 0"
                                   << "wire 0 -2000000000 0 2000000000 0" << false;
    // The axis differences are 4000000000, beyond 32 bits, and one squared is 1.6e19, beyond a
    // signed 64-bit integer. A wrapped result could look like a small distance.
    QTest::newRow("huge apart") << 0 << 0 << 2147483647 << "via -2000000000 -2000000000 1000"
                                << "via 2000000000 2000000000 1000" << true;
    // D = 2147483647 + 500 + 500 no longer fits in 32 bits. The distance of 2000000000 is below
    // it, so a wrapped D would wrongly let the pair pass.
    QTest::newRow("huge near") << 0 << 0 << 2147483647 << "via -1000000000 0 1000"
                               << "via 1000000000 0 1000" << false;
    // Layer spans: copper on different sides never violates.
    QTest::newRow("other side") << 5000 << 5000 << 5000 << "wire -10000 0 10000 0 1000 L7"
                                << "wire 0 -10000 0 10000 1000 L8" << true;
    // The via spans layers 7 to 8 and the track is on 8. One common layer is enough for the pair
    // to be compared.
    QTest::newRow("via reaches both sides") << 5000 << 5000 << 5000 << "via 0 0 1000"
                                            << "wire 0 -10000 0 10000 1000 L8" << false;
    // L7 cuts the pad's usual span down to layer 7, so it shares no layer with the track that
    // crosses it.
    QTest::newRow("top pad, bottom track") << 5000 << 5000 << 5000 << "pad R 0 0 4000 4000 L7"
                                           << "wire 0 -10000 0 10000 1000 L8" << true;
}

void test_clearance::pair() {
    QFETCH(int, line_line);
    QFETCH(int, line_via);
    QFETCH(int, via_via);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ok);
    myDocument doc(doc_pcb);
    myObject *oa = board_builder::parse(doc, a);
    myObject *ob = board_builder::parse(doc, b);
    const clearance_set c{line_line, line_via, via_via};
    QPoint where;
    QCOMPARE(clearance_ok(*oa, *ob, c, &where), ok);
    // The verdict must not depend on the order of the objects, though the two may be of different
    // kinds and take different paths.
    QCOMPARE(clearance_ok(*ob, *oa, c), ok);
    // The reported point is checked for violations alone, since a clear pair has no place to
    // report.
    if (!ok) {
        // The reported point lies between the two objects' rectangles.
        const QRect around = (oa->bounding_rect | ob->bounding_rect).adjusted(-1, -1, 1, 1);
        QVERIFY2(around.contains(where),
                 qPrintable(QStringLiteral("%1,%2").arg(where.x()).arg(where.y())));
    }
}

void test_clearance::shapes_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("points");

    // Odd sizes are used in several rows to pin the rounding: a pen of 1001 gives a radius of 500.
    QTest::newRow("wire") << "wire 1 2 3 4 1001" << int(shape_segment) << 500 << "1,2 3,4";
    // An E pad with equal sides becomes a circle, here with radius 6001 / 2, truncated to 3000.
    QTest::newRow("round pad") << "pad E 10 20 6001 6001" << int(shape_circle) << 3000 << "10,20";
    QTest::newRow("via") << "via 10 20 4000" << int(shape_circle) << 2000 << "10,20";
    // The corners are at the truncated half sizes 2000 and 1000 from the centre. The radius is 0
    // because the chain already follows the edge of the copper.
    QTest::newRow("rect pad") << "pad R 0 0 4001 2001" << int(shape_chain) << 0
                              << "-2000,-1000 -2000,1000 2000,1000 2000,-1000";
    // The radius is half the shorter side, 1000, and the segment reaches the rest of the half
    // length, 3000 - 1000 = 2000, to either side.
    QTest::newRow("wide rr pad") << "pad RR 0 0 6001 2000" << int(shape_segment) << 1000
                                 << "-2000,0 2000,0";
    QTest::newRow("tall rr pad") << "pad RR 0 0 2000 6001" << int(shape_segment) << 1000
                                 << "0,-2000 0,2000";
    // Equal sides leave no length, so both ends fall on the centre. The shape stays a segment and
    // keeps two points.
    QTest::newRow("square rr pad")
        << "pad RR 5 5 3001 3001" << int(shape_segment) << 1500 << "5,5 5,5";
    // The far corner is the start plus the full size, 1 + 10 = 11 and 2 + 20 = 22, and the pen of
    // 7 gives a radius of 3.
    QTest::newRow("rectangle") << "rect 1 2 10 20 7" << int(shape_chain) << 3
                               << "1,2 1,22 11,22 11,2";
}

void test_clearance::shapes() {
    QFETCH(QString, description);
    QFETCH(int, kind);
    QFETCH(int, radius);
    QFETCH(QString, points);
    myDocument doc(doc_pcb);
    copper_shape s;
    make_copper_shape(*board_builder::parse(doc, description), s);
    QCOMPARE(int(s.kind), kind);
    QCOMPARE(int(s.radius), radius);
    QStringList got;
    for (const QPoint &p : s.points)
        got << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    // Comparing the joined text checks the number of points and their order as well as the values,
    // and a failure prints both lists.
    QCOMPARE(got.join(QLatin1Char(' ')), points);
}

KORVEL_TEST_MAIN(test_clearance)
#include "test_clearance.moc"
