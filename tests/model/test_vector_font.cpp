// Text layout on a small hand-made font: offsets and pen advance for every position code in
// both document kinds, mirror and italic, the "?" fallback, width, bounds and pen widths.
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/vector_font.h"
#include "tests/support/test_main.h"

namespace {

// "A": width 10, a stem from the baseline up 10 steps, a dot at (5, -2) and a descender dot
// at (0, 3). "?": width 6, one segment along the baseline. " ": width 4, no strokes.
glyph_table small_font(bool with_question_mark = true) {
    // Glyph coordinates are in font steps with y growing downwards, so negative y is above the
    // baseline. The table finds a glyph by its code, which must therefore be set before insert.
    glyph_table font;
    char_data a;
    a.code = 'A';
    a.width = 10;
    // One stroke holds both its ends, as x1, y1, x2, y2.
    a.lines = {{0, 0, 0, -10}};
    a.points = {{5, -2}, {0, 3}};
    font.insert(a);
    // Without this glyph a character missing from the table has nothing to fall back on.
    if (with_question_mark) {
        char_data q;
        q.code = '?';
        q.width = 6;
        q.lines = {{1, 0, 5, 0}};
        font.insert(q);
    }
    char_data space;
    // The space has a width but no strokes, so it moves the pen and draws nothing.
    space.code = ' ';
    space.width = 4;
    font.insert(space);
    return font;
}

// Builds an object with just the fields that text layout depends on here. The default height 10
// gives 600 length units per font step, that is 60 per unit of height.
myObject text_object(char position, bool mirror = false, bool italic = false, int height = 10) {
    myObject o(obj_text);
    o.textposition = position;
    o.textmirror = mirror;
    o.italic = italic;
    // The height is stored in eight signed bits, so values above 127 would not survive; the tests
    // go up to 100.
    o.text_height = qint8(height);
    return o;
}

using points = QVector<QPoint>;

} // namespace

// Most tests hand their own font table to the functions, so they do not depend on the
// application-wide one; only application_table fills that and empties it again.
class test_vector_font : public QObject {
    Q_OBJECT
private slots:
    // s = 600. "A" laid out at (100, 200): dots at glyph (5, -2) and (0, 3), stem (0,0)-(0,-10).
    void layout_data() {
        // Each row lists the expected points in drawing order. Segments are a flat list in which
        // every two neighbouring entries form one line. Offsets from o are glyph coordinates times
        // 600, turned by the position code.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<char>("position");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<points>("dots");
        QTest::addColumn<points>("segments");
        const QPoint o(100, 200);
        const int pcb = doc_pcb, sch = doc_sch;
        // Nothing is turned: (5, -2) becomes (3000, -1200) and (0, 3) becomes (0, 1800).
        QTest::newRow("board R") << "A" << pcb << 'R' << false << false
                                 << points{o + QPoint(3000, -1200), o + QPoint(0, 1800)}
                                 << points{o, o + QPoint(0, -6000)};
        // Mirroring negates x, so the dot moves to -3000 while the stem at x = 0 stays.
        QTest::newRow("board R mirrored") << "A" << pcb << 'R' << true << false
                                          << points{o + QPoint(-3000, -1200), o + QPoint(0, 1800)}
                                          << points{o, o + QPoint(0, -6000)};
        // A quarter turn maps (x, y) to (y, -x): (5, -2) becomes (-2, -5), or (-1200, -3000).
        QTest::newRow("board T reads upwards")
            << "A" << pcb << 'T' << false << false
            << points{o + QPoint(-1200, -3000), o + QPoint(1800, 0)}
            << points{o, o + QPoint(-6000, 0)};
        // Mirroring acts along the reading direction, before the turn, so only the 3000 changes
        // sign and the text runs down.
        QTest::newRow("board T mirrored") << "A" << pcb << 'T' << true << false
                                          << points{o + QPoint(-1200, 3000), o + QPoint(1800, 0)}
                                          << points{o, o + QPoint(-6000, 0)};
        // Both signs flip: (5, -2) becomes (-5, 2), or (-3000, 1200).
        QTest::newRow("board L upside down")
            << "A" << pcb << 'L' << false << false
            << points{o + QPoint(-3000, 1200), o + QPoint(0, -1800)}
            << points{o, o + QPoint(0, 6000)};
        // The mirror undoes the flip of x and leaves that of y. The second A starts one glyph
        // width further on, at 10 × 600 = 6000.
        QTest::newRow("board L mirrored runs right")
            << "AA" << pcb << 'L' << true << false
            << points{o + QPoint(3000, 1200), o + QPoint(0, -1800), o + QPoint(9000, 1200),
                      o + QPoint(6000, -1800)}
            << points{o, o + QPoint(0, 6000), o + QPoint(6000, 0), o + QPoint(6000, 6000)};
        // The quarter turn the other way maps (x, y) to (-y, x): (5, -2) becomes (2, 5), or (1200,
        // 3000).
        QTest::newRow("board B reads downwards")
            << "A" << pcb << 'B' << false << false
            << points{o + QPoint(1200, 3000), o + QPoint(-1800, 0)}
            << points{o, o + QPoint(6000, 0)};
        QTest::newRow("board B mirrored") << "A" << pcb << 'B' << true << false
                                          << points{o + QPoint(1200, -3000), o + QPoint(-1800, 0)}
                                          << points{o, o + QPoint(6000, 0)};
        // A schematic never shows text upside down. Two letters are used so that the pen's
        // direction is checked along with the glyph's.
        QTest::newRow("schematic L reads like R")
            << "AA" << sch << 'L' << false << false
            << points{o + QPoint(3000, -1200), o + QPoint(0, 1800), o + QPoint(9000, -1200),
                      o + QPoint(6000, 1800)}
            << points{o, o + QPoint(0, -6000), o + QPoint(6000, 0), o + QPoint(6000, -6000)};
        // The pen also moves upwards, so the second A's first dot lies at -3000 - 6000 = -9000.
        QTest::newRow("schematic B reads like T")
            << "AA" << sch << 'B' << false << false
            << points{o + QPoint(-1200, -3000), o + QPoint(1800, 0), o + QPoint(-1200, -9000),
                      o + QPoint(1800, -6000)}
            << points{o, o + QPoint(-6000, 0), o + QPoint(0, -6000), o + QPoint(-6000, -6000)};
        QTest::newRow("schematic T same as board")
            << "A" << sch << 'T' << false << false
            << points{o + QPoint(-1200, -3000), o + QPoint(1800, 0)}
            << points{o, o + QPoint(-6000, 0)};
        // Italic: X − Y/4. Above the baseline moves right, a descender left.
        QTest::newRow("italic") << "A" << pcb << 'R' << false << true
                                << points{o + QPoint(3300, -1200), o + QPoint(-450, 1800)}
                                << points{o, o + QPoint(1500, -6000)};
        // The space shifts the A by 4 × 600 = 2400, so its dot lands at 2400 + 3000 = 5400.
        QTest::newRow("space advances the pen")
            << " A" << pcb << 'R' << false << false
            << points{o + QPoint(5400, -1200), o + QPoint(2400, 1800)}
            << points{o + QPoint(2400, 0), o + QPoint(2400, -6000)};
        // Z takes both the strokes and the width of "?", so the A starts at 6 × 600 = 3600.
        QTest::newRow("missing character draws as ?")
            << "ZA" << pcb << 'R' << false << false
            << points{o + QPoint(6600, -1200), o + QPoint(3600, 1800)}
            << points{o + QPoint(600, 0), o + QPoint(3000, 0), o + QPoint(3600, 0),
                      o + QPoint(3600, -6000)};
        // An unknown code multiplies every offset away but still yields each stroke, so the result
        // is not empty.
        QTest::newRow("unknown position: everything at the pen")
            << "A" << pcb << 'X' << false << false << points{o, o} << points{o, o};
        QTest::newRow("empty") << "" << pcb << 'R' << false << false << points{} << points{};
        QTest::newRow("spaces only")
            << "   " << pcb << 'R' << false << false << points{} << points{};
    }
    // The vectors are compared whole, so the order of dots and segments is part of what is
    // checked.
    void layout() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(char, position);
        QFETCH(bool, mirror);
        QFETCH(bool, italic);
        QFETCH(points, dots);
        QFETCH(points, segments);
        const glyph_table font = small_font();
        const myObject o = text_object(position, mirror, italic);
        points got_dots{QPoint(1, 1)}, got_segments{QPoint(2, 2)}; // cleared first
        text_strokes(font, &o, text, 100, 200, kind, got_dots, got_segments);
        QCOMPARE(got_dots, dots);
        QCOMPARE(got_segments, segments);
    }

    void width_and_bounds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<char>("position");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("bounds");
        // Built from corners because some expected boxes are inverted and because QRect then
        // returns exactly these values as topLeft and bottomRight.
        auto r = [](int x1, int y1, int x2, int y2) {
            return QRect(QPoint(x1, y1), QPoint(x2, y2));
        };
        // The width is the pen advance, 10 × 600, while the box covers only the strokes and so
        // ends at the dot at 3000.
        QTest::newRow("A") << "A" << 'R' << int(doc_pcb) << 6000 << r(0, -6000, 3000, 1800);
        // 6000 + 2400 + 6000 = 14400. The second A starts at 8400, and its dot at 8400 + 3000 sets
        // the right edge.
        QTest::newRow("A A") << "A A" << 'R' << int(doc_pcb) << 14400 << r(0, -6000, 11400, 1800);
        QTest::newRow("turned: width ignores orientation")
            << "A" << 'T' << int(doc_pcb) << 6000 << r(-6000, -3000, 1800, 0);
        // Without strokes the left edge stays at 10000 and the other edges at 0. Such a QRect is
        // not valid, so a caller must not take it for a real area.
        QTest::newRow("empty") << "" << 'R' << int(doc_pcb) << 0 << r(10000, 0, 0, 0);
        QTest::newRow("spaces") << "  " << 'R' << int(doc_pcb) << 4800 << r(10000, 0, 0, 0);
        QTest::newRow("board L: max x never below 0")
            << "A" << 'L' << int(doc_pcb) << 6000 << r(-3000, -1800, 0, 6000);
        QTest::newRow("missing uses ? width")
            << "Z" << 'R' << int(doc_sch) << 3600 << r(600, 0, 3000, 0);
    }
    void width_and_bounds() {
        QFETCH(QString, text);
        QFETCH(char, position);
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(QRect, bounds);
        const glyph_table font = small_font();
        const myObject o = text_object(position);
        QCOMPARE(text_width(font, &o, text), width);
        // text_bounds is given no position, so its box is relative to the text's origin.
        const QRect got = text_bounds(font, &o, text, kind);
        QCOMPARE(got.topLeft(), bounds.topLeft());
        QCOMPARE(got.bottomRight(), bounds.bottomRight());
    }

    // Neither the character nor "?" has a glyph: skipped with zero advance, no crash.
    void font_without_question_mark() {
        const myObject o = text_object('R');
        points dots, segments;
        const glyph_table font = small_font(false);
        // Only the A draws, and it starts at 0 because the Z before it did not move the pen.
        text_strokes(font, &o, QStringLiteral("ZAZ"), 0, 0, doc_pcb, dots, segments);
        QCOMPARE(dots, (points{QPoint(3000, -1200), QPoint(0, 1800)}));
        QCOMPARE(text_width(font, &o, QStringLiteral("ZAZ")), 6000);
        const glyph_table empty;
        // The vectors still hold the A from the call above, so finding them empty also proves that
        // they are cleared when nothing is drawn.
        text_strokes(empty, &o, QStringLiteral("AB"), 0, 0, doc_pcb, dots, segments);
        QVERIFY(dots.isEmpty() && segments.isEmpty());
        QCOMPARE(text_width(empty, &o, QStringLiteral("AB")), 0);
        // Surrogate pairs are looked up one code unit at a time.
        QCOMPARE(text_width(font, &o, QString::fromUtf8("\xF0\x9F\x98\x80")), 0);
    }

    void pen_widths_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pen");
        QTest::addColumn<int>("half");
        // Half strokes are exact decimal products: 600 × 1.3 = 780, 600 × 0.9 = 540.
        QTest::newRow("normal") << 10 << false << 0.01 << 10 << 540;
        // The pen is the full stroke times the scale with the fraction cut: 2 × 780 × 0.01 = 15.6
        // gives 15.
        QTest::newRow("bold") << 10 << true << 0.01 << 15 << 780;
        // Only the size of the scale counts, not its sign.
        QTest::newRow("negative scale") << 10 << false << -0.01 << 10 << 540;
        // 2 × 540 × 0.002 = 2.16 is below 3 and becomes 0, which Qt draws as a cosmetic line one
        // pixel wide.
        QTest::newRow("thin becomes cosmetic") << 10 << false << 0.002 << 0 << 540;
        // 1080 × 0.0028 = 3.024, cut to 3, is the thinnest pen that keeps its width.
        QTest::newRow("exactly 3 stays") << 10 << false << 0.0028 << 3 << 540;
        // 8 × 60 = 480 per step, so the half stroke is 480 × 0.9 = 432 and the pen 864 × 0.05 =
        // 43.2, cut to 43.
        QTest::newRow("height 8") << 8 << false << 0.05 << 43 << 432;
        QTest::newRow("height 8 bold") << 8 << true << 0.05 << 62 << 624;
        QTest::newRow("height 100 bold") << 100 << true << 1.0 << 15600 << 7800;
    }
    void pen_widths() {
        QFETCH(int, height);
        QFETCH(bool, bold);
        QFETCH(double, scale);
        QFETCH(int, pen);
        QFETCH(int, half);
        myObject o = text_object('R', false, false, height);
        o.bold = bold;
        QCOMPARE(text_pen_width(&o, scale), pen);
        // The half stroke is a length in document units and takes no scale.
        QCOMPARE(text_half_stroke(&o), half);
    }

    // The application-wide table is what the short forms read.
    void application_table() {
        vector_font() = small_font();
        const myObject o = text_object('R');
        QCOMPARE(text_width(&o, QStringLiteral("A")), 6000);
        QCOMPARE(text_bounds(&o, QStringLiteral("A"), doc_pcb).top(), -6000);
        // The table is shared by the whole process, so it is left empty again.
        vector_font().clear();
    }
};

KORVEL_TEST_MAIN(test_vector_font)
#include "test_vector_font.moc"
