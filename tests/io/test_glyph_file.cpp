// Glyph files of the stroke font: the exact file form, lenient reading, the folder loader, and
// the font that ships in data/Internal_Vector_Font.
#include "io/glyph_file.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

// Takes the width as int and narrows it to the stored qint8. The code keeps its default value; a
// test that needs one sets it afterwards.
char_data glyph_of(int width, QVector<char_data::dot> points, QVector<char_data::segment> lines) {
    char_data g;
    g.width = qint8(width);
    g.points = points;
    g.lines = lines;
    return g;
}

// The file is closed when f goes out of scope, so the bytes are on disk before the caller hands
// the path to the loader.
void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// QTest columns hold their values in a QVariant, which needs this declaration for char_data; it
// has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(char_data)

class test_glyph_file : public QObject {
    Q_OBJECT
private slots:
    void write_then_read_is_identical() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("roundtrip"));
        const QString path = dir + QStringLiteral("/0041.chr");
        // Rows count downwards in memory and upwards in the file, so each y changes its sign. A
        // dot is written as a stroke with equal ends: {3, -2} becomes "3;2;3;2". Dots come before
        // strokes.
        char_data g = glyph_of(11, {{3, -2}, {0, 5}}, {{1, 0, 1, -9}, {-3, 4, 19, -14}});
        g.code = 0x41;
        QString error;
        QVERIFY(save_char_file(path, g, &error));
        QCOMPARE(korvel_test::read_file(path),
                 QByteArray("11\n3;2;3;2\n0;-5;0;-5\n1;0;1;9\n-3;-4;19;14\n"));
        char_data back;
        // The file holds just the width and the strokes, no character code, so the code is set by
        // hand on both sides for the comparison.
        back.code = 0x41;
        QVERIFY(load_char_file(path, back, &error));
        QCOMPARE(back, g);
        // Writing what was read gives the same bytes again.
        QCOMPARE(char_file_bytes(back), korvel_test::read_file(path));
    }

    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<char_data>("expected");
        QTest::newRow("example") << QByteArray("11\n3;2;3;2\n1;0;1;9\n")
                                 << glyph_of(11, {{3, -2}}, {{1, 0, 1, -9}});
        // A last line without a line end still counts.
        QTest::newRow("width only, no strokes") << QByteArray("7") << glyph_of(7, {}, {});
        // Only two characters are read as the width, so "123" gives 12, not 123.
        QTest::newRow("first two characters of the width")
            << QByteArray("123\n") << glyph_of(12, {}, {});
        QTest::newRow("bad width") << QByteArray("x1\n") << glyph_of(0, {}, {});
        QTest::newRow("empty file") << QByteArray() << glyph_of(0, {}, {});
        // The ends coincide, so this becomes a point, and the file's y of -3 becomes 3.
        QTest::newRow("coinciding ends read as a dot")
            << QByteArray("5\n4;-3;4;-3\n") << glyph_of(5, {{4, 3}}, {});
        // The fourth number is absent, so y2 is 0 while the other three are kept.
        QTest::newRow("missing fields give 0")
            << QByteArray("5\n1;2;3\n") << glyph_of(5, {}, {{1, -2, 3, 0}});
        // There are two dots: one from "abc", one from the empty line after it. Nothing is read
        // after the final line end.
        QTest::newRow("bad stroke line becomes a dot at 0,0")
            << QByteArray("5\nabc\n\n") << glyph_of(5, {{0, 0}, {0, 0}}, {});
        // Compared as full integers, stored truncated: 300 and 44 differ, both store as 44.
        QTest::newRow("truncated after comparing")
            << QByteArray("5\n300;0;44;0\n") << glyph_of(5, {}, {{44, 0, 44, 0}});
        // The carriage return must not spoil the number before it, neither the width 9 nor the
        // last y.
        QTest::newRow("CR LF line ends")
            << QByteArray("9\r\n1;1;2;2\r\n") << glyph_of(9, {}, {{1, -1, 2, -2}});
        // The sign takes one of the two characters, which leaves room for a single digit.
        QTest::newRow("negative width") << QByteArray("-3\n") << glyph_of(-3, {}, {});
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(char_data, expected);
        char_data g = glyph_of(99, {{1, 1}}, {{1, 1, 2, 2}}); // replaced, not appended to
        // Parsing reports no failure: bad input gives zeros or dots, and each row states which.
        parse_char_file(bytes, g);
        QCOMPARE(g, expected);
    }

    void failures_are_reported() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("failures"));
        char_data g;
        QString error;
        QVERIFY(!load_char_file(dir + QStringLiteral("/missing.chr"), g, &error));
        QVERIFY(error.startsWith(QStringLiteral("Cannot open file ")));
        // The error argument may be left out; the failure must then still come back as false.
        QVERIFY(!load_char_file(dir + QStringLiteral("/missing.chr"), g)); // no error text wanted
        // Cleared so that the message of the failed load cannot be mistaken for that of the save.
        error.clear();
        // The writer does not create missing folders on the way to the target.
        QVERIFY(!save_char_file(dir + QStringLiteral("/no/such/folder/0041.chr"), g, &error));
        QVERIFY(error.startsWith(QStringLiteral("Cannot write file ")));
    }

    void folder_loader() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("folder"));
        // The file name, read as a hexadecimal number, gives the code, so this file and 41.chr
        // both stand for 0x41.
        write(dir + QStringLiteral("/0041.chr"), "4\n");
        write(dir + QStringLiteral("/41.chr"), "6\n"); // later in name order: wins
        write(dir + QStringLiteral("/3f"), "8\n");     // no extension needed
        write(dir + QStringLiteral("/notes.txt"), "9\n");
        QVERIFY(QDir(dir).mkdir(QStringLiteral("0042.chr"))); // folders are skipped
        glyph_table table;
        table.insert(glyph_of(1, {}, {})); // cleared first
        // No file in the folder gives code 0x99, so its absence afterwards proves that the loader
        // empties the table first.
        table.insert([] {
            char_data stale = glyph_of(1, {}, {});
            stale.code = 0x99;
            return stale;
        }());
        // The count is of characters, not of files: four files are read, but two share 0x41, which
        // leaves 0x41, 0x3f and 0.
        QCOMPARE(load_vector_font(dir, table), 3);
        QCOMPARE(table.find(0x41)->width, qint8(6));
        QCOMPARE(table.find(0x3f)->width, qint8(8));
        QCOMPARE(table.find(0)->width, qint8(9)); // a name that is not hexadecimal gives 0
        QVERIFY(!table.contains(0x42));
        QVERIFY(!table.contains(0x99));
        // A folder that does not exist counts as an empty font, not as an error.
        QCOMPARE(load_vector_font(dir + QStringLiteral("/none"), table), 0);
    }

    // The font that ships with the program: every character it promises, inside the glyph grid,
    // and every file exactly in the form the writer produces.
    void shipped_font() {
        const QString folder = korvel_test::repo_data(QStringLiteral("Internal_Vector_Font"));
        glyph_table table;
        // A coarse check first: the list below names 211 different codes, and it is what decides
        // whether the font is complete.
        QVERIFY(load_vector_font(folder, table) > 200);

        QVector<int> required;
        for (int c = 0x20; c <= 0x7e; ++c)
            required << c;
        for (int c = 0xc0; c <= 0xff; ++c)
            required << c;
        // U+03A2 is unassigned in Unicode. Adding 0x20 gives the small letter, as 0x391 gives
        // 0x3b1, so skipping 0x3a2 also leaves out 0x3c2, the final sigma.
        for (int c = 0x391; c <= 0x3a9; ++c) {
            if (c != 0x3a2)
                required << c << c + 0x20;
        }
        // 0xd7 and 0xf7 already lie in the range 0xc0 to 0xff and are just looked up twice. The
        // ohm sign 0x2126 is a code apart from the Greek capital 0x3a9.
        required << 0xb0 << 0xb1 << 0xb5 << 0xd7 << 0xf7 << 0x2126;
        for (int code : required) {
            const char_data *g = table.find(code);
            QVERIFY2(g, qPrintable(QStringLiteral("no glyph U+%1").arg(code, 4, 16)));
            QVERIFY(g->width > 0);
            // The space alone may have nothing to draw, but it still needs a width above 0.
            if (code != 0x20)
                QVERIFY2(!g->lines.isEmpty() || !g->points.isEmpty(),
                         qPrintable(QStringLiteral("empty glyph U+%1").arg(code, 4, 16)));
        }

        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.chr")});
        for (const QFileInfo &info : files) {
            const QByteArray bytes = korvel_test::read_file(info.filePath());
            char_data g;
            parse_char_file(bytes, g);
            // Since reading is lenient, a file could load well and still differ from the written
            // form, for example through CR LF line ends; the bytes must match exactly.
            QCOMPARE(char_file_bytes(g), bytes);
            // The grid has 20 columns, 0 to 19, and 20 rows, -14 to 5, with the baseline at row 0.
            for (const char_data::dot &d : g.points)
                QVERIFY(d.x >= 0 && d.x <= 19 && d.y >= -14 && d.y <= 5);
            for (const char_data::segment &s : g.lines) {
                QVERIFY2(s.x1 >= 0 && s.x1 <= 19 && s.x2 >= 0 && s.x2 <= 19,
                         qPrintable(info.fileName()));
                QVERIFY2(s.y1 >= -14 && s.y1 <= 5 && s.y2 >= -14 && s.y2 <= 5,
                         qPrintable(info.fileName()));
            }
        }
    }

    // Punctuation of the shipped font sits on the baseline (row 0, y downwards): a full stop or
    // the lower dot of a colon at most one row above it, a comma's or semicolon's tail below
    // it, the underscore on the first row under it; "Doc. Num." must not read "Doc· Num·".
    void punctuation_on_the_baseline_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("top_from"); // the glyph's highest row lies in top_from..top_to
        QTest::addColumn<int>("top_to");
        QTest::addColumn<int>("bottom_from"); // its lowest row in bottom_from..bottom_to
        QTest::addColumn<int>("bottom_to");
        QTest::newRow("full stop") << int('.') << -1 << 0 << -1 << 0;
        QTest::newRow("comma") << int(',') << -2 << 0 << 1 << 3;
        // The top range belongs to the upper dot and the bottom range to the lower one.
        QTest::newRow("colon") << int(':') << -9 << -5 << -1 << 0;
        QTest::newRow("semicolon") << int(';') << -9 << -5 << 1 << 3;
        QTest::newRow("underscore") << int('_') << 0 << 1 << 0 << 1;
        QTest::newRow("exclamation mark") << int('!') << -12 << -12 << -1 << 0;
    }
    void punctuation_on_the_baseline() {
        QFETCH(int, code);
        QFETCH(int, top_from);
        QFETCH(int, top_to);
        QFETCH(int, bottom_from);
        QFETCH(int, bottom_to);
        glyph_table table;
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 table) > 0);
        const char_data *g = table.find(code);
        QVERIFY(g);
        // Both start values lie far outside the grid, so a glyph with nothing drawn keeps them and
        // fails the ranges below.
        int top = 100, bottom = -100;
        for (const char_data::dot &d : g->points) {
            top = std::min(top, int(d.y));
            bottom = std::max(bottom, int(d.y));
        }
        for (const char_data::segment &l : g->lines) {
            // Strokes are straight, so their highest and lowest rows are at their ends and no
            // point between needs a look.
            top = std::min({top, int(l.y1), int(l.y2)});
            bottom = std::max({bottom, int(l.y1), int(l.y2)});
        }
        QVERIFY2(top >= top_from && top <= top_to, qPrintable(QString::number(top)));
        QVERIFY2(bottom >= bottom_from && bottom <= bottom_to, qPrintable(QString::number(bottom)));
    }
};

KORVEL_TEST_MAIN(test_glyph_file)
#include "test_glyph_file.moc"
