// korvel-cli drc: one line per violation and the exit statuses, on a small board written through
// the design file writer.
#include "io/design_writer.h"
#include "model/myProject.h"
#include "tests/support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A project whose board holds a footprint "R1" (linked to its schematic symbol, so its pads keep
// their nets) with two square pads of nets 1 and 2, 4000 wide with centres 10000 apart: their
// copper is 6000 apart. A free track of net 0 runs far away.
QString write_board(const QString &folder, bool with_text = false) {
    myProject project;
    project.file_type = file_project;
    myDocument *sheet = project.add_document(doc_sch, QStringLiteral("Schematic 1"));
    myComponent *symbol = sheet->new_component();
    // The footprint below gets the same idstamp; this shared value is the link between the two.
    symbol->idstamp = 1;
    symbol->name = QStringLiteral("R1");
    sheet->components.append(symbol);

    myDocument *board = project.add_document(doc_pcb, QStringLiteral("Board 1"));
    myComponent *footprint = board->new_component();
    footprint->idstamp = 1;
    footprint->name = QStringLiteral("R1");
    board->components.append(footprint);
    // The first pass makes pad 1 on net 1 at 100000,100000 and the second pad 2 on net 2 at
    // 110000,100000. With half a width of 2000, the facing edges lie at x 102000 and 108000, which
    // gives the gap of 6000. The nets must differ for the pair to count as a clearance violation.
    for (int i = 0; i < 2; ++i) {
        node_data *node = board->new_node();
        node->point = QPoint(100000 + 10000 * i, 100000);
        node->net = i + 1;
        myObject *pad = board->new_object(obj_pad);
        pad->node1 = node;
        pad->number = i + 1;
        pad->shape = pad_rectangle;
        pad->width = pad->height = 4000;
        // Together with the width this sets the annular ring: (4000 - 1000) / 2 = 1500, the value
        // the tests expect as measured.
        pad->drill = 1000;
        // Layers 7 to 8 appear in the reports as CopperTop-CopperBottom. The track further down
        // lies on 8 alone and is reported on CopperBottom.
        pad->layer = 7;
        pad->layerto = 8;
        myDocument::attach(pad);
        board->add_object(pad, footprint);
    }
    node_data *a = board->new_node();
    node_data *b = board->new_node();
    // The pads start at x 98000 and end at y 102000, so this track stays roughly 200000 away from
    // them and clearances of a few thousand units never reach it.
    a->point = QPoint(0, 300000);
    b->point = QPoint(50000, 300000);
    myObject *track = board->new_object(obj_wire);
    track->node1 = a;
    track->node2 = b;
    // The end points are held twice, in the nodes and in the track, and have to agree. The first
    // one, 0,300000, is also the place the track_width lines name.
    track->point1 = a->point;
    track->point2 = b->point;
    track->penwidth = 1000;
    track->layer = track->layerto = 8;
    myDocument::attach(track);
    board->add_object(track);

    if (with_text) {
        // Copper text on the top side whose strokes reach up into pad 1.
        myObject *text = board->new_object(obj_text);
        text->text = QStringLiteral("GND");
        // The text starts 5000 below the lower edge of pad 1, on the layer where that pad begins,
        // so only the height of its strokes can bring the two together.
        text->point1 = QPoint(97000, 107000);
        text->text_height = 10;
        text->textposition = 'R';
        text->layer = text->layerto = 7;
        board->add_object(text);
    }

    const QString path = folder + QStringLiteral("/board.kvl");
    io_message error;
    // QVERIFY leaves a function with a plain return, which a helper returning a path cannot use.
    // qFatal ends the whole test program instead, so no test goes on with a missing board.
    if (!design_writer::write_design_file(path, project, &error))
        qFatal("cannot write the test board: %s", qPrintable(error.text));
    return path;
}

} // namespace

class test_cli_drc : public QObject {
    Q_OBJECT
private slots:
    // Texts must be measured with the font when the file is read, or the rectangle filter would
    // pass them by.
    void copper_text_is_checked() {
        const QString path =
            write_board(korvel_test::make_temp_dir(QStringLiteral("drc-text")), true);
        const auto r =
            korvel_test::run_cli({QStringLiteral("drc"), path}, korvel_test::repo_data(QString()));
        // The same board without the text has no violation at the default clearances, as the
        // "defaults clean" row of statuses() shows, so status 1 here comes from the text.
        QCOMPARE(r.exit_code, 1);
        QVERIFY2(r.out.contains(QStringLiteral("text")), qPrintable(r.out));
    }

    void statuses_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("lines");
        QTest::newRow("defaults clean") << QStringList() << 0 << 0;
        // The via clearance governs pads too. This row and the next fix the boundary: a gap of
        // 6000 is reported at a limit of 6000 but not at 5999, so a gap equal to the limit counts
        // as a violation.
        QTest::newRow("via to via 6000")
            << QStringList{QStringLiteral("--clearance-via"), QStringLiteral("6000")} << 1 << 1;
        QTest::newRow("via to via 5999")
            << QStringList{QStringLiteral("--clearance-via"), QStringLiteral("5999")} << 0 << 0;
        // A length may carry a unit. At about 3937 units per millimetre, 2mm becomes roughly 7874,
        // more than the gap of 6000.
        QTest::newRow("in mm") << QStringList{QStringLiteral("--clearance-via"),
                                              QStringLiteral("2mm")}
                               << 1 << 1;
        // 1000000 is the top of the accepted range; 1000001 is refused in failures(). The board
        // stays clean because it has a single track and so no pair of lines to compare.
        QTest::newRow("largest clearance")
            << QStringList{QStringLiteral("--clearance-line"), QStringLiteral("1000000")} << 0 << 0;
        // The pads are only 6000 apart, so 9000 would report them if either line clearance were
        // applied to a pair of pads. The track is too far off for the line to via limit.
        QTest::newRow("line clearances do not apply")
            << QStringList{QStringLiteral("--clearance-line"), QStringLiteral("9000"),
                           QStringLiteral("--clearance-line-via"), QStringLiteral("9000")}
            << 0 << 0;
    }

    void statuses() {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(int, lines);
        const QString path = write_board(korvel_test::make_temp_dir(QStringLiteral("drc")));
        const auto r = korvel_test::run_cli(QStringList{QStringLiteral("drc"), path} + options,
                                            korvel_test::repo_data(QString()));
        QCOMPARE(r.exit_code, status);
        const QStringList out = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(out.size(), lines);
        // The reported place lies between the facing edges: x is (102000 + 108000) / 2 = 105000,
        // and y is 102000, an edge of the pads, not their centre line at 100000.
        if (lines == 1) {
            QCOMPARE(out.first(), QStringLiteral("pad 1 of R1 (net 1) and pad 2 of R1 (net 2) on "
                                                 "CopperTop-CopperBottom at 105000,102000"));
        }
    }

    void all_rules_text() {
        const QString path = write_board(korvel_test::make_temp_dir(QStringLiteral("drc-all")));
        const QString data = korvel_test::repo_data(QString());
        // Every rule at its default limits: the small board is clean.
        auto r = korvel_test::run_cli(
            {QStringLiteral("drc"), path, QStringLiteral("--rules"), QStringLiteral("all")}, data);
        QCOMPARE(r.exit_code, 0);
        QVERIFY(r.out.isEmpty());
        // One unit above the 1000 of the track, and a ring of 1500 against 1501.
        r = korvel_test::run_cli({QStringLiteral("drc"), path, QStringLiteral("--rules=all"),
                                  QStringLiteral("--track-width"), QStringLiteral("1001"),
                                  QStringLiteral("--annular-ring"), QStringLiteral("1501")},
                                 data);
        QCOMPARE(r.exit_code, 1);
        // The list is compared in order, so the annular_ring lines must come before the
        // track_width line. Pads are placed by their centre and the track by its first point.
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"annular_ring: pad 1 of R1 (net 1) on CopperTop-CopperBottom at "
                              "100000,100000: 1500, required 1501",
                              "annular_ring: pad 2 of R1 (net 2) on CopperTop-CopperBottom at "
                              "110000,100000: 1500, required 1501",
                              "track_width: wire on CopperBottom at 0,300000: 1000, required "
                              "1001"}));
    }

    // A fabricator preset sets every limit at once; an option given beside it wins.
    void preset() {
        const QString path = write_board(korvel_test::make_temp_dir(QStringLiteral("drc-preset")));
        const QString data = korvel_test::repo_data(QString());
        // The preset name is a separate argument here and joined with an equals sign in the later
        // runs, so both ways of writing it are covered.
        auto r = korvel_test::run_cli({QStringLiteral("drc"), path, QStringLiteral("--rules=all"),
                                       QStringLiteral("--preset"), QStringLiteral("home")},
                                      data);
        QCOMPARE(r.exit_code, 1);
        // 0.3 mm is 1181 units (truncated): the 1000-unit track is too narrow.
        QVERIFY2(r.out.contains(QStringLiteral("track_width: wire on CopperBottom at 0,300000: "
                                               "1000, required 1181")),
                 qPrintable(r.out));
        // The track is exactly 1000 wide and passes at a limit of 1000: unlike a clearance, a
        // width equal to its limit is no violation. Only the missing track_width line is checked,
        // not the status, since the other limits of the preset stay in force.
        r = korvel_test::run_cli({QStringLiteral("drc"), path, QStringLiteral("--rules=all"),
                                  QStringLiteral("--preset=home"), QStringLiteral("--track-width"),
                                  QStringLiteral("1000")},
                                 data);
        QVERIFY2(!r.out.contains(QStringLiteral("track_width")), qPrintable(r.out));
        r = korvel_test::run_cli({QStringLiteral("drc"), path, QStringLiteral("--rules=all"),
                                  QStringLiteral("--preset=fine")},
                                 data);
        // Status 0 with all rules on means that the limits of this preset lie within what the
        // board has: a track of 1000 and rings of 1500.
        QCOMPARE(r.exit_code, 0);
    }

    void json_report() {
        const QString path = write_board(korvel_test::make_temp_dir(QStringLiteral("drc-json")));
        // The two limits are picked to give one violation each: the pad gap of 6000 meets its
        // limit exactly, and the track of 1000 is one unit short of 1001.
        const auto r = korvel_test::run_cli(
            {QStringLiteral("drc"), path, QStringLiteral("--rules"), QStringLiteral("all"),
             QStringLiteral("--clearance-via"), QStringLiteral("6000"),
             QStringLiteral("--track-width"), QStringLiteral("1001"), QStringLiteral("--format"),
             QStringLiteral("json")},
            korvel_test::repo_data(QString()));
        QCOMPARE(r.exit_code, 1);
        QJsonParseError error;
        const QJsonObject root = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
        // The parser returns a null document on bad input and object() then gives an empty object,
        // so this check tells broken JSON apart from a report that merely lacks its fields.
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(root.value("rules").toString(), QStringLiteral("all"));
        // The total over all kinds: one clearance and one track_width.
        QCOMPARE(root.value("count").toInt(), 2);
        const QJsonObject counts = root.value("counts").toObject();
        QCOMPARE(counts.size(), 11); // every kind that ran, found or not
        QCOMPARE(counts.value("clearance").toInt(), 1);
        QCOMPARE(counts.value("track_width").toInt(), 1);
        QCOMPARE(counts.value("unconnected").toInt(), 0);
        const QJsonArray list = root.value("violations").toArray();
        QCOMPARE(list.size(), 2);
        // Violations are read by position, so this relies on clearance coming before track_width
        // in the report.
        const QJsonObject pads = list.at(0).toObject();
        QCOMPARE(pads.value("kind").toString(), QStringLiteral("clearance"));
        QCOMPARE(pads.value("objects").toArray(),
                 QJsonArray({"pad 1 of R1 (net 1)", "pad 2 of R1 (net 2)"}));
        QCOMPARE(pads.value("layers").toArray(), QJsonArray({"CopperTop", "CopperBottom"}));
        QCOMPARE(pads.value("x").toInt(), 105000);
        QCOMPARE(pads.value("y").toInt(), 102000);
        // Measured and required are equal, the boundary case that still counts as a violation for
        // clearances.
        QCOMPARE(pads.value("measured").toDouble(), 6000.0);
        QCOMPARE(pads.value("required").toDouble(), 6000.0);
        const QJsonObject track = list.at(1).toObject();
        QCOMPARE(track.value("kind").toString(), QStringLiteral("track_width"));
        QCOMPARE(track.value("objects").toArray(), QJsonArray({"wire"}));
        QCOMPARE(track.value("layers").toArray(), QJsonArray({"CopperBottom"}));
        QCOMPARE(track.value("measured").toDouble(), 1000.0);
        QCOMPARE(track.value("required").toDouble(), 1001.0);

        // Without --rules the JSON holds the clearance check alone.
        const auto plain =
            korvel_test::run_cli({QStringLiteral("drc"), path, QStringLiteral("--format=json")},
                                 korvel_test::repo_data(QString()));
        // Same file as above but without the tightened limits, so the clean result also shows that
        // the two violations came from the options alone.
        QCOMPARE(plain.exit_code, 0);
        const QJsonObject clean = QJsonDocument::fromJson(plain.out.toUtf8()).object();
        QCOMPARE(clean.value("rules").toString(), QStringLiteral("clearance"));
        // keys() returns the names in sorted order, so the expected list is alphabetical whatever
        // order the checks ran in. plane_spacing is counted even when no rule set is named.
        QCOMPARE(clean.value("counts").toObject().keys(),
                 QStringList({"clearance", "plane_spacing"}));
        QVERIFY(clean.value("violations").toArray().isEmpty());
    }

    void failures_data() {
        // BOARD and NOTDESIGN are placeholders. The folder is made anew in failures(), so the real
        // paths are not known while the rows are built and are put in there.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no file") << QStringList{QStringLiteral("drc")};
        QTest::newRow("missing file")
            << QStringList{QStringLiteral("drc"), QStringLiteral("/nonexistent/x.kvl")};
        QTest::newRow("bad length")
            << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                           QStringLiteral("--clearance-line"), QStringLiteral("-5")};
        // The Insulation Check dialog's range holds on the command line too.
        for (const char *beyond : {"1000001", "2147483647", "300mm"}) {
            // The values are one above the range, the largest 32-bit signed integer, and a length
            // with a unit that passes the limit only once converted: 300mm is about 1181000 units.
            QTest::newRow(beyond) << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                                                 QStringLiteral("--clearance-line-via"),
                                                 QString::fromLatin1(beyond)};
        }
        QTest::newRow("bad unit") << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                                                 QStringLiteral("--clearance-via"),
                                                 QStringLiteral("3furlong")};
        QTest::newRow("unknown rule set") << QStringList{
            QStringLiteral("drc"), QStringLiteral("BOARD"), QStringLiteral("--rules=some")};
        // A single limit such as --track-width is accepted only along with --rules=all. The preset
        // row below expects the same, so an option that would have no effect is refused rather
        // than ignored.
        QTest::newRow("limit without the rule")
            << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                           QStringLiteral("--track-width"), QStringLiteral("1000")};
        QTest::newRow("unknown preset")
            << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                           QStringLiteral("--rules=all"), QStringLiteral("--preset=cheap")};
        QTest::newRow("preset without the rules") << QStringList{
            QStringLiteral("drc"), QStringLiteral("BOARD"), QStringLiteral("--preset=fine")};
        QTest::newRow("unknown format")
            << QStringList{QStringLiteral("drc"), QStringLiteral("BOARD"),
                           QStringLiteral("--format"), QStringLiteral("xml")};
        QTest::newRow("unknown option") << QStringList{
            QStringLiteral("drc"), QStringLiteral("BOARD"), QStringLiteral("--fast")};
        QTest::newRow("not a design file")
            << QStringList{QStringLiteral("drc"), QStringLiteral("NOTDESIGN")};
    }

    void failures() {
        QFETCH(QStringList, args);
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("drcfail"));
        const QString board = write_board(folder);
        QFile junk(folder + QStringLiteral("/junk.kvl"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The name ends like that of a design file, so the refusal has to come from the content.
        junk.write("not a design");
        // Closing flushes the text to disk before the command opens the file.
        junk.close();
        args.replaceInStrings(QStringLiteral("NOTDESIGN"), junk.fileName());
        // Rows without a placeholder pass through unchanged. The others get a board that really
        // exists and is valid, which leaves the option under test as the only cause of failure.
        args.replaceInStrings(QStringLiteral("BOARD"), board);
        const auto r = korvel_test::run_cli(args, korvel_test::repo_data(QString()));
        // Status 2 keeps a run that could not be made apart from 1, which means violations were
        // found. The reason goes to stderr and stdout stays empty, so an error text cannot be
        // taken for a violation line.
        QCOMPARE(r.exit_code, 2);
        QVERIFY(!r.err.trimmed().isEmpty());
        QVERIFY(r.out.isEmpty());
    }
};

KORVEL_TEST_MAIN(test_cli_drc)
#include "test_cli_drc.moc"
