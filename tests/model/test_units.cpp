// Lengths and value texts: the conversions every file, dialog and read-out relies on.
#include "tests/support/test_main.h"

#include "model/layers.h"
#include "model/units.h"

#include <QRegExp>
#include <limits>

// Pins down how lengths, reals, flags, points, units, layers and sheet coordinates turn into text
// or shown values and back, and which typed input the patterns let through. Qt Test calls the
// private slots; one ending in _data only fills a table, and its namesake then runs once per row,
// fetching the columns by name. Stored lengths are integers with 100000 steps to the inch, so 100
// steps make a thou and one step is 0.000254 mm. Slots without a table check their cases inline,
// partly as round trips through both directions of a conversion.
class test_units : public QObject {
    Q_OBJECT
private slots:
    void length_to_text_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        // 1500 steps × 0.000254 = 0.381 mm.
        QTest::newRow("mm 1500") << qint64(1500) << int(unit_mm) << "0.381";
        QTest::newRow("thou 5511") << qint64(5511) << int(unit_thou) << "55.11";
        QTest::newRow("inch 100000") << qint64(100000) << int(unit_inch) << "1";
        // -1550 × 0.254 = -393.7 micron, and microns are shown as a whole number.
        QTest::newRow("micron -1550 rounds away from zero")
            << qint64(-1550) << int(unit_micron) << "-394";
        // One step is 0.000254 mm, below the three decimals kept for mm. The negative twin in the
        // next row must also lose its sign, or a read-out would show "-0".
        QTest::newRow("mm 1 rounds to zero") << qint64(1) << int(unit_mm) << "0";
        QTest::newRow("mm -1 shows no minus zero") << qint64(-1) << int(unit_mm) << "0";
        // 3937 × 0.000254 = 0.999998, which rounds to 1.000 and then drops its trailing zeros.
        QTest::newRow("mm 3937") << qint64(3937) << int(unit_mm) << "1";
        // The exact value is 0.64516; the digits past the third decimal are rounded off.
        QTest::newRow("mm 2540") << qint64(2540) << int(unit_mm) << "0.645";
        QTest::newRow("cm 250000") << qint64(250000) << int(unit_cm) << "6.35";
        QTest::newRow("metre 3937000") << qint64(3937000) << int(unit_metre) << "1";
        QTest::newRow("thou negative") << qint64(-250) << int(unit_thou) << "-2.5";
        // The largest 32-bit length is 21474836.47 thou, too long for six significant digits, so
        // the text switches to exponent form.
        QTest::newRow("six significant digits")
            << qint64(2147483647) << int(unit_thou) << "2.14748e+07";
    }
    void length_to_text() {
        QFETCH(qint64, value);
        QFETCH(int, unit);
        QFETCH(QString, text);
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it.
        QCOMPARE(::length_to_text(value, unit), text);
    }

    void text_to_length_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ok");
        // Results outside the 32-bit range are held at these limits and reported as not ok.
        const int max = std::numeric_limits<qint32>::max();
        const int min = std::numeric_limits<qint32>::min();
        QTest::newRow("inch") << "1" << int(unit_inch) << 100000 << true;
        QTest::newRow("thou point") << "1.5" << int(unit_thou) << 150 << true;
        QTest::newRow("thou comma") << "1,5" << int(unit_thou) << 150 << true;
        QTest::newRow("negative") << "-2.5" << int(unit_thou) << -250 << true;
        // On paper 0.381 mm is 1500 steps, but the floating-point result lands just below that and
        // the fraction is cut, not rounded. The text length_to_text gives for 1500 therefore reads
        // back one step short.
        QTest::newRow("truncates") << "0.381" << int(unit_mm) << 1499 << true;
        QTest::newRow("spaces") << " 12 " << int(unit_thou) << 1200 << true;
        QTest::newRow("exponent") << "1e3" << int(unit_thou) << 100000 << true;
        QTest::newRow("not a number") << "abc" << int(unit_mm) << 0 << false;
        QTest::newRow("empty") << "" << int(unit_mm) << 0 << false;
        QTest::newRow("infinite") << "inf" << int(unit_mm) << 0 << false;
        // 30000 × 100000 is 3000000000, above 2147483647, so the value stops at the limit.
        QTest::newRow("too large") << "30000" << int(unit_inch) << max << false;
        QTest::newRow("too small") << "-30000" << int(unit_inch) << min << false;
        QTest::newRow("far too large") << "1e30" << int(unit_metre) << max << false;
        // 1e39 is beyond what a float can hold (about 3.4e38), so reading the number already fails
        // and gives 0. The 1e30 of the row before can be read and only then runs into the limit.
        QTest::newRow("float overflow") << "1e39" << int(unit_mm) << 0 << false;
        // -21474.8 × 100000 would be -2147480000, but floats of this size are 128 apart, and the
        // expected value is the multiple of 128 that comes out.
        QTest::newRow("just inside") << "-21474.8" << int(unit_inch) << -2147480064 << true;
    }
    void text_to_length() {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(int, value);
        QFETCH(bool, ok);
        // Starting from the opposite of the expected flag proves that the function writes it on
        // success as well as on failure.
        bool read_ok = !ok;
        QCOMPARE(::text_to_length(text, unit, &read_ok), value);
        QCOMPARE(read_ok, ok);
    }

    void real_texts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("50") << 50.0 << "50";
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("0.1") << 0.1 << "0.1";
        // Dropping trailing zeros must stop at the decimal point, or 100 would become 1.
        QTest::newRow("100 keeps its zeros") << 100.0 << "100";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -0.25 << "-0.25";
        QTest::newRow("below six decimals") << 1e-7 << "0";
    }
    void real_texts() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(real_to_text(value), text);
        // The comparison is with the number in the text, not with value, because 1e-7 is written
        // as "0" and cannot come back.
        QCOMPARE(text_to_real(text), text.toDouble());
    }
    void text_to_real_accepts_comma() {
        bool ok = false;
        QCOMPARE(text_to_real(QStringLiteral("2,5"), &ok), 2.5);
        QVERIFY(ok);
        text_to_real(QStringLiteral("x"), &ok);
        QVERIFY(!ok);
    }

    void value_texts() {
        bool ok = false;
        QCOMPARE(bool_to_text(true), QStringLiteral("Y"));
        QCOMPARE(bool_to_text(false), QStringLiteral("N"));
        QCOMPARE(text_to_bool(QStringLiteral("N"), &ok), false);
        QVERIFY(ok);
        QCOMPARE(text_to_bool(QStringLiteral("Y"), &ok), true);
        QVERIFY(ok);
        // Only the exact capitals Y and N count. Anything else here gives true with ok cleared, so
        // a caller who skips ok reads bad text as true.
        for (const char *bad : {"y", "n", "", "YES", "true"}) {
            QCOMPARE(text_to_bool(QString::fromLatin1(bad), &ok), true); // fallback
            QVERIFY2(!ok, bad);
        }

        for (const char *p : {"T", "B", "L", "R"}) {
            QCOMPARE(text_to_text_position(QString::fromLatin1(p), &ok), p[0]);
            QVERIFY(ok);
            QCOMPARE(text_position_to_text(p[0]), QString::fromLatin1(p));
        }
        for (const char *bad : {"t", "TB", "", "X"}) {
            // A bad position gives a zero char, which is none of the four codes; lower case and
            // longer texts are refused too.
            QCOMPARE(text_to_text_position(QString::fromLatin1(bad), &ok), char(0));
            QVERIFY2(!ok, bad);
        }

        QCOMPARE(sch_pen_width_name(1000), QStringLiteral("Normal"));
        QCOMPARE(sch_pen_width_name(1600), QStringLiteral("SemiBold"));
        QCOMPARE(sch_pen_width_name(2200), QStringLiteral("Bold"));
        // 1200 is none of the three standard widths and is named Bold, so going through the name
        // turns it into 2200.
        QCOMPARE(sch_pen_width_name(1200), QStringLiteral("Bold"));
        QCOMPARE(sch_pen_width_from_name(QStringLiteral("Normal")), 1000);
        QCOMPARE(sch_pen_width_from_name(QStringLiteral("SemiBold")), 1600);
        QCOMPARE(sch_pen_width_from_name(QStringLiteral("anything")), 2200);
    }

    void points_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "10,-20" << QPoint(10, -20) << true;
        QTest::newRow("extra items ignored") << "1,2,3" << QPoint(1, 2) << true;
        // A missing second item leaves y at 0 but clears ok.
        QTest::newRow("one item") << "10" << QPoint(10, 0) << false;
        QTest::newRow("empty") << "" << QPoint(0, 0) << false;
        // The items are read one by one: the bad x becomes 0 while y is still taken, and ok
        // reports the failure.
        QTest::newRow("not a number") << "a,2" << QPoint(0, 2) << false;
    }
    void points() {
        QFETCH(QString, text);
        QFETCH(QPoint, point);
        QFETCH(bool, ok);
        bool read_ok = !ok;
        QCOMPARE(text_to_point(text, &read_ok), point);
        QCOMPARE(read_ok, ok);
        // Only rows that were read successfully are sent through point_to_text and back.
        if (ok)
            QCOMPARE(text_to_point(point_to_text(point)), point);
    }

    void point_lists() {
        // Numbers are taken in pairs, and the odd fifth one is dropped.
        QCOMPARE(text_to_points(QStringLiteral("1,2,3,4,5")),
                 QVector<QPoint>({QPoint(1, 2), QPoint(3, 4)}));
        // Empty items are skipped before pairing, so 1 and 2 still form one point.
        QCOMPARE(text_to_points(QStringLiteral("1,,2")), QVector<QPoint>({QPoint(1, 2)}));
        QCOMPARE(text_to_points(QString()), QVector<QPoint>());
        const QVector<QPoint> list = {QPoint(-5, 7), QPoint(0, 0), QPoint(100000, -3937)};
        QCOMPARE(points_to_text(list), QStringLiteral("-5,7,0,0,100000,-3937"));
        QCOMPARE(text_to_points(points_to_text(list)), list);
    }

    void units_by_name() {
        QCOMPARE(unit_names(), QStringList({"mm", "inch", "thou", "metre", "cm", "micron"}));
        QCOMPARE(unit_from_name(QStringLiteral("inch")), int(unit_inch));
        QCOMPARE(unit_from_name(QStringLiteral("micron")), int(unit_micron));
        // Names are case-sensitive, and an unknown or empty one falls back to mm without any error
        // flag.
        QCOMPARE(unit_from_name(QStringLiteral("Inch")), int(unit_mm));
        QCOMPARE(unit_from_name(QString()), int(unit_mm));
        // The converter has its own unit numbering, addressed here by bare index; its entry 7 is
        // 25.4 micron, the size of one thou.
        QCOMPARE(converter_unit_name(8), QStringLiteral("yards"));
        QCOMPARE(converter_unit_microns(7), 25.4f);
    }

    void layers_by_name() {
        bool ok = false;
        QCOMPARE(text_to_layer(QStringLiteral("CopperBottom"), &ok), 8);
        QVERIFY(ok);
        QCOMPARE(layer_display_name(8), QStringLiteral("16 Copper (Bottom)"));
        // The fallback 0 is also a real layer index, as the loop below starts there, so only ok
        // tells a bad name from layer 0.
        QCOMPARE(text_to_layer(QStringLiteral("copperbottom"), &ok), 0);
        QVERIFY(!ok);
        // The round trip over the whole table also proves that no two layers share a name.
        for (int l = 0; l < layer_table_size; ++l) {
            QCOMPARE(text_to_layer(layer_to_text(l), &ok), l);
            QVERIFY(ok);
            QCOMPARE(layer_is_copper(l),
                     l == layer_wire || l == layer_copper_top || l == layer_copper_bottom);
            QCOMPARE(layer_is_schematic(l), l < first_board_layer);
        }
        QCOMPARE(workspace_colour_short_name(10), QStringLiteral("ViaBuried"));
        QCOMPARE(workspace_colour_display_name(10), QStringLiteral("Buried Via"));
    }

    void validators_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("signed point") << signed_length_pattern() << "-12.5" << true;
        QTest::newRow("signed comma") << signed_length_pattern() << "12,5" << true;
        QTest::newRow("signed too long") << signed_length_pattern() << "1234567.0" << false;
        QTest::newRow("unsigned minus") << unsigned_length_pattern() << "-1.0" << false;
        QTest::newRow("unsigned") << unsigned_length_pattern() << "0.5" << true;
        QTest::newRow("zoom") << zoom_pattern() << "1234567" << true;
        QTest::newRow("zoom too long") << zoom_pattern() << "12345678" << false;
        QTest::newRow("converter") << converter_pattern() << "1234567890,1" << true;
        // Pin numbers start at 1 and have at most four digits.
        QTest::newRow("pin 0") << pin_number_pattern() << "0" << false;
        QTest::newRow("pin 9999") << pin_number_pattern() << "9999" << true;
        QTest::newRow("pin 10000") << pin_number_pattern() << "10000" << false;
        QTest::newRow("device") << device_entry_pattern() << "BC547" << true;
        QTest::newRow("device semicolon") << device_entry_pattern() << "a;b" << false;
    }
    void validators() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // exactMatch needs the whole text to fit, so a valid beginning such as the first digits of
        // "12345678" is not enough.
        QCOMPARE(QRegExp(pattern).exactMatch(text), accepted);
    }

    void shown_coordinates() {
        const QPoint origin(100, 200);
        QCOMPARE(shown_x(150, origin), qint64(50));
        // With y pointing up the shown value is 200 - 150 = 50; pointing down it is 150 - 200 =
        // -50.
        QCOMPARE(shown_y(150, origin, true), qint64(50));
        QCOMPARE(shown_y(150, origin, false), qint64(-50));
        for (bool up : {true, false}) {
            // With y up, -7 is shown as 200 - (-7) = 207 and must come back as 200 - 207 = -7.
            QCOMPARE(stored_y(shown_y(-7, origin, up), origin, up), qint64(-7));
            QCOMPARE(stored_x(shown_x(-7, origin), origin), qint64(-7));
        }
        // No overflow at the ends of the range.
        const QPoint far(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::min());
        // 2147483647 - (-2147483648) needs 33 bits with its sign, so the subtraction has to be
        // done in 64 bits.
        QCOMPARE(shown_x(std::numeric_limits<qint32>::max(), far), qint64(4294967295LL));
    }
};

KORVEL_TEST_MAIN(test_units)
#include "test_units.moc"
