// The Gerber and drill writers: number formats, the contents of every file of a small board
// against golden files, gerbv reading each file without a complaint and finding every hole at
// its place and size, the selection rules and the saving of the files.

#include "io/glyph_file.h"
#include "model/myProject.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "tests/output/output_checks.h"
#include "tests/output/small_board.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <limits>
#include <unistd.h>

namespace {

QString header() {
    return QStringLiteral("*G04 Gerber R-274X file produced by Korvel 1.4.4*\n"
                          "%FSLAX24Y24*%\n%MOIN*%\n");
}

QStringList lines_of(const QByteArray &data) {
    return QString::fromLatin1(data).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class test_gerber_drill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void number_formats_data();
    void number_formats();
    void empty_layer_file();
    void small_board_golden_and_gerbv();
    void drill_holes_read_back_by_gerbv();
    void only_selected();
    void pad_shapes();
    void filled_shapes_are_regions();
    void layers_with_objects();
    void coordinate_out_of_range_data();
    void coordinate_out_of_range();
    void saving_files();
    void sets_replaced_whole();
};

void test_gerber_drill::initTestCase() {
    // Board texts are plotted with the program's stroke font.
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 90);
}

void test_gerber_drill::number_formats_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("coordinate");
    QTest::addColumn<QString>("aperture");
    QTest::addColumn<QString>("drill");
    QTest::addColumn<QString>("size");
    QTest::newRow("origin") << qint64(0) << "00001"
                            << "0.0001"
                            << "0"
                            << "0.0000";
    QTest::newRow("below ten units") << qint64(-5) << "-00001"
                                     << "-0.0001"
                                     << "0"
                                     << "0.0000";
    QTest::newRow("three digits") << qint64(1230) << "00123"
                                  << "0.0123"
                                  << "123"
                                  << "0.0123";
    QTest::newRow("default aperture") << qint64(5500) << "00550"
                                      << "0.0550"
                                      << "550"
                                      << "0.0550";
    QTest::newRow("four digits") << qint64(32000) << "003200"
                                 << "0.3200"
                                 << "3200"
                                 << "0.3200";
    QTest::newRow("five digits") << qint64(123456) << "012345"
                                 << "1.2345"
                                 << "12345"
                                 << "1.2345";
    QTest::newRow("1.2 inches") << qint64(120000) << "012000"
                                << "1.2000"
                                << "12000"
                                << "1.2000";
    QTest::newRow("negative") << qint64(-4321) << "-00432"
                              << "-0.0432"
                              << "-432"
                              << "-0.0432";
    QTest::newRow("largest") << qint64(9999999) << "999999"
                             << "99.9999"
                             << "999999"
                             << "99.9999";
    QTest::newRow("100 inches") << qint64(10000000) << ""
                                << ""
                                << "1000000"
                                << "100.0000";
}

void test_gerber_drill::number_formats() {
    QFETCH(qint64, value);
    QFETCH(QString, coordinate);
    QFETCH(QString, aperture);
    QFETCH(QString, drill);
    QFETCH(QString, size);
    QCOMPARE(gerber_number(value, false), coordinate);
    QCOMPARE(gerber_number(value, true), aperture);
    QCOMPARE(drill_number(value), drill);
    QCOMPARE(drill_size_text(value), size);
}

void test_gerber_drill::empty_layer_file() {
    myDocument board(doc_pcb, QStringLiteral("Board"));
    gerber_writer writer(board);
    QString error;
    const QByteArray text = writer.layer_file(7, false, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(QString::fromLatin1(text), header() + QStringLiteral("%ADD10C,0.0550*%M02*\n"));
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("empty"));
    QVERIFY(save_output_file(dir + QStringLiteral("/empty.gbr"), text).isEmpty());
    const QStringList problems =
        output_checks::gerbv_problems({dir + QStringLiteral("/empty.gbr")}, dir + "/empty.png");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Every file of the small board: Gerber of every layer, board and drills, drill files.
void test_gerber_drill::small_board_golden_and_gerbv() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("small"));
    QList<int> all_layers;
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer)
        all_layers << layer;
    QVector<output_file> files = gerber_files(board, dir, QStringLiteral("small"), all_layers);
    QCOMPARE(files.size(), 10);
    QCOMPARE(files.first().path, dir + QStringLiteral("/small_Board.gbr"));
    QCOMPARE(files.at(4).path, dir + QStringLiteral("/small_CopperTop.gbr"));
    files.append(board_and_drills_file(board, dir, QStringLiteral("small_board_and_drills")));
    QCOMPARE(files.last().path, dir + QStringLiteral("/small_board_and_drills.gbr"));
    const QVector<output_file> drills = drill_files(board, dir, QStringLiteral("small"));
    QCOMPARE(drills.size(), 2);
    QCOMPARE(drills.at(0).path, dir + QStringLiteral("/small_from_Top_to_Bottom.drl"));
    QCOMPARE(drills.at(1).path, dir + QStringLiteral("/small_from_MaskTop_to_Top.drl"));
    files += drills;

    QVERIFY(save_output_files(files).isEmpty());
    for (const output_file &f : files) {
        QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
        const QString name = QFileInfo(f.path).fileName();
        const QString difference = output_checks::golden_difference(
            QStringLiteral("small_board"), name, korvel_test::read_file(f.path));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Every file starts its aperture table at D10.
        if (name.endsWith(QLatin1String(".gbr")))
            QVERIFY(f.data.contains("\n%ADD10"));
        const QStringList problems =
            output_checks::gerbv_problems({f.path}, dir + QStringLiteral("/") + name + ".png");
        QVERIFY2(problems.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
    }
    // Value labels never appear; the tool table shares sizes: 3200 twice is one tool.
    const QByteArray through = drills.at(0).data;
    QVERIFY(through.contains("T1C0.0320\nT2C0.0321\nT3C0.0280\n%"));
}

// gerbv finds every drilled pad and via at its position with its size.
void test_gerber_drill::drill_holes_read_back_by_gerbv() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("holes"));
    const QVector<output_file> drills = drill_files(board, dir, QStringLiteral("holes"));
    QVERIFY(save_output_files(drills).isEmpty());
    for (const output_file &f : drills) {
        QString problem;
        QVector<output_checks::flash> read =
            output_checks::gerbv_drill_flashes(f.path, dir, &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVector<output_checks::flash> expected;
        for (const myObject *o : board.objects()) {
            if ((o->type != obj_pad && o->type != obj_via) || o->layer == o->layerto)
                continue;
            if (drill_file_name(dir, QStringLiteral("holes"), o->layer, o->layerto) != f.path)
                continue;
            expected.append({o->node1->point.x() / 10, -o->node1->point.y() / 10, o->drill / 10});
        }
        auto order = [](const output_checks::flash &a, const output_checks::flash &b) {
            return std::tie(a.x, a.y, a.size) < std::tie(b.x, b.y, b.size);
        };
        std::sort(read.begin(), read.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(read.size(), expected.size());
        for (int i = 0; i < read.size(); ++i) {
            QVERIFY2(
                read.at(i) == expected.at(i),
                qPrintable(QStringLiteral("hole %1: read %2,%3 size %4, expected %5,%6 size %7")
                               .arg(i)
                               .arg(read.at(i).x)
                               .arg(read.at(i).y)
                               .arg(read.at(i).size)
                               .arg(expected.at(i).x)
                               .arg(expected.at(i).y)
                               .arg(expected.at(i).size)));
        }
    }
}

void test_gerber_drill::only_selected() {
    auto project = small_board::make();
    myDocument &board = *project->board();
    // Nothing selected: every Gerber file is header, default aperture and end; no drill file.
    gerber_writer writer(board, true);
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer)
        QCOMPARE(QString::fromLatin1(writer.layer_file(layer, false)),
                 header() + QStringLiteral("%ADD10C,0.0550*%M02*\n"));
    QVERIFY(drill_files(board, QStringLiteral("/x"), QStringLiteral("n"), true).isEmpty());
    QVERIFY(gerber_layers_with_objects(board, true).isEmpty());

    // One selected through pad: one drill file holding that hole only, the Gerber files of
    // its copper and mask layers hold the pad alone.
    myObject *pad = nullptr;
    for (myObject *o : board.objects()) {
        if (o->type == obj_pad && o->drill == 3210)
            pad = o;
    }
    QVERIFY(pad);
    pad->selected = true;
    const QVector<output_file> drills =
        drill_files(board, QStringLiteral("/x"), QStringLiteral("n"), true);
    QCOMPARE(drills.size(), 1);
    QCOMPARE(lines_of(drills.first().data).mid(4),
             QStringList({"T1C0.0321", "%", "G05", "T1", "X15000Y10000", "T00", "M30"}));
    QCOMPARE(gerber_layers_with_objects(board, true), QList<int>({6, 7, 8, 9}));
    QCOMPARE(lines_of(writer.layer_file(6, false)).mid(3),
             QStringList({"%ADD10O,0.0800X0.0500*%", "D10*", "X015000Y010000D03*", "M02*"}));
}

void test_gerber_drill::pad_shapes() {
    myDocument board(doc_pcb);
    small_board::add_pad(&board, obj_pad, QPoint(100000, 0), pad_rounded_rectangle, 6000, 2000, 0,
                         7, 7);
    small_board::add_pad(&board, obj_pad, QPoint(0, -100000), pad_rounded_rectangle, 2000, 6000, 0,
                         7, 7);
    small_board::add_pad(&board, obj_pad, QPoint(0, 0), pad_rounded_rectangle, 3000, 3000, 0, 7, 7);
    small_board::add_pad(&board, obj_pad, QPoint(0, 0), 7, 3000, 3000, 0, 7, 7);
    gerber_writer writer(board);
    // The stroke runs between the centres of the round ends: the pad stays 6000 long.
    QCOMPARE(lines_of(writer.layer_file(7, false)).mid(3),
             QStringList({"%ADD10C,0.0200*%", "%ADD11C,0.0300*%", "D10*", "X009800Y00001D02*",
                          "X010200Y00001D01*", "D10*", "X00001Y010200D02*", "X00001Y009800D01*",
                          "D11*", "X00001Y00001D02*", "X00001Y00001D01*", "M02*"}));
    // Through pads and vias in the board-and-drills file are flashed with their drill.
    myDocument through(doc_pcb);
    small_board::add_pad(&through, obj_pad, QPoint(100000, 0), pad_rectangle, 6000, 6000, 3200, 7,
                         8);
    small_board::add_pad(&through, obj_via, QPoint(0, 0), pad_ellipse, 5000, 5000, 2800, 7, 8);
    QCOMPARE(lines_of(gerber_writer(through).layer_file(3, true)).mid(3),
             QStringList({"%ADD10C,0.0320*%", "%ADD11C,0.0280*%", "D10*", "X010000Y00001D03*",
                          "D11*", "X00001Y00001D03*", "M02*"}));
}

void test_gerber_drill::filled_shapes_are_regions() {
    myDocument board(doc_pcb);
    myObject *rect = small_board::add(&board, obj_rectangle, 5);
    rect->point1 = QPoint(10000, -20000);
    rect->width = 30000;
    rect->height = 10000;
    rect->penwidth = 1000;
    rect->fillpolygon = true;
    myObject *ellipse = small_board::add(&board, obj_ellipse, 5);
    ellipse->point1 = QPoint(0, 0);
    ellipse->width = 10000;
    ellipse->height = 10000;
    ellipse->penwidth = 1000;
    ellipse->fillpolygon = true;
    const QStringList lines = lines_of(gerber_writer(board).layer_file(5, false));
    // The rectangle: its inside as a region, then its outline with the pen.
    QCOMPARE(lines.mid(4, 14),
             QStringList({"D10*", "G36*", "X001000Y002000D02*", "X004000Y002000D01*",
                          "X004000Y001000D01*", "X001000Y001000D01*", "X001000Y002000D01*", "G37*",
                          "X001000Y002000D02*", "X004000Y002000D01*", "X004000Y001000D01*",
                          "X001000Y001000D01*", "X001000Y002000D01*", "D10*"}));
    // The ellipse: a region of its 36 outline points closed, then the outline.
    QCOMPARE(lines.at(18), QStringLiteral("G36*"));
    QCOMPARE(lines.at(18 + 38), QStringLiteral("G37*"));
    QCOMPARE(lines.size(), 18 + 39 + 37 + 1);
}

void test_gerber_drill::layers_with_objects() {
    auto project = small_board::make();
    // The masks get files because pads reach the copper of their side.
    QCOMPARE(gerber_layers_with_objects(*project->board()), QList<int>({3, 5, 6, 7, 8, 9, 10, 12}));
    myDocument empty(doc_pcb);
    QVERIFY(gerber_layers_with_objects(empty).isEmpty());
}

void test_gerber_drill::coordinate_out_of_range_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("wire") << int(obj_wire);
    // Corners and stroke ends beyond the 32-bit range: too far for the format, never wrapped
    // round to a coordinate that would fit.
    QTest::newRow("rectangle beyond the range") << int(obj_rectangle);
    QTest::newRow("rounded pad beyond the range") << int(obj_pad);
}

void test_gerber_drill::coordinate_out_of_range() {
    QFETCH(int, kind);
    myDocument board(doc_pcb);
    const int far = std::numeric_limits<int>::max() - 10;
    if (kind == obj_wire) {
        small_board::add_wire(&board, QPoint(0, 0), QPoint(10000000, 0), 7, 1000);
    } else if (kind == obj_rectangle) {
        myObject *o = small_board::add(&board, obj_rectangle, 7);
        o->point1 = QPoint(far, -far);
        o->width = o->height = 2000000000;
        o->penwidth = 1000;
    } else {
        small_board::add_pad(&board, obj_pad, QPoint(far, 0), pad_rounded_rectangle, 2000000000, 10,
                             0, 7, 7);
    }
    QString error;
    QVERIFY(gerber_writer(board).layer_file(7, false, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    const QVector<output_file> files =
        gerber_files(board, korvel_test::make_temp_dir("range"), "n", {7});
    QCOMPARE(files.size(), 1);
    const QVector<output_failure> failures = save_output_files(files);
    QCOMPARE(failures.size(), 1);
    QVERIFY(!QFileInfo::exists(files.first().path));
}

void test_gerber_drill::saving_files() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("save"));
    const QString path = dir + QStringLiteral("/a.drl");
    QVERIFY(save_output_file(path, "old").isEmpty());
    QCOMPARE(existing_output_files({{path, "new", {}}, {dir + "/b.drl", "b", {}}}),
             QStringList({path}));
    // A failed write reports the reason; the files of one export are replaced together, so the
    // others keep their old contents too.
    QVector<output_file> files = {{dir + QStringLiteral("/missing/x.gbr"), "x", {}},
                                  {path, "new", {}}};
    const QVector<output_failure> failures = save_output_files(files);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().path, files.first().path);
    QVERIFY(!failures.first().reason.isEmpty());
    QCOMPARE(korvel_test::read_file(path), QByteArray("old"));
    QVERIFY(save_output_files({{path, "new", {}}}).isEmpty());
    QCOMPARE(korvel_test::read_file(path), QByteArray("new"));
    QFile(path).setPermissions(QFileDevice::ReadOwner);
    QFile(dir).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString reason = save_output_file(path, "newer");
    QFile(dir).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    if (::geteuid() != 0) {
        QVERIFY(!reason.isEmpty());
        QCOMPARE(korvel_test::read_file(path), QByteArray("new"));
    }
}

namespace {

// What "sha256sum -c" says of a manifest: empty when every file it lists matches.
QString manifest_problems(const QString &manifest) {
    QProcess p;
    p.setWorkingDirectory(QFileInfo(manifest).absolutePath());
    p.start(QStringLiteral("sha256sum"), {QStringLiteral("--check"), QStringLiteral("--strict"),
                                          QFileInfo(manifest).fileName()});
    if (!p.waitForFinished(60000))
        return QStringLiteral("sha256sum did not finish");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// A Gerber or drill export replaces the earlier one whole: files of the root name that the new
// set does not have go, and the manifest that "sha256sum -c" checks is there only while the
// files on disk are one whole set.
void test_gerber_drill::sets_replaced_whole() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("sets"));
    const QString manifest = dir + QStringLiteral("/s_gerber.sha256");
    const QString bottom = dir + QStringLiteral("/s_CopperBottom.gbr");
    const QString other = dir + QStringLiteral("/t_CopperBottom.gbr"); // another root: kept
    QVERIFY(save_output_file(other, "other").isEmpty());

    output_file_set_result first = save_output_set(gerber_set(board, dir, "s", {7, 8}));
    QVERIFY(first.failures.isEmpty());
    QCOMPARE(first.written.size(), 3);
    QCOMPARE(first.written.last(), manifest);
    QVERIFY2(manifest_problems(manifest).isEmpty(), qPrintable(manifest_problems(manifest)));

    // The bottom layer left out: its old file is not part of the new set.
    const output_file_set second_set = gerber_set(board, dir, "s", {7});
    QCOMPARE(replaced_output_files(second_set),
             QStringList({dir + QStringLiteral("/s_CopperTop.gbr"), bottom}));
    const output_file_set_result second = save_output_set(second_set);
    QVERIFY(second.failures.isEmpty());
    QCOMPARE(second.removed, QStringList({bottom}));
    QVERIFY(!QFileInfo::exists(bottom));
    QVERIFY(QFileInfo::exists(other));
    QCOMPARE(korvel_test::read_file(manifest).count('\n'), 1);
    QVERIFY(manifest_problems(manifest).isEmpty());

    // A set that cannot be written leaves the old one, with its manifest, as it was.
    QVERIFY(QDir().mkpath(bottom)); // a folder where the bottom layer's file would go
    const QByteArray top_before = korvel_test::read_file(dir + QStringLiteral("/s_CopperTop.gbr"));
    const output_file_set_result failed = save_output_set(gerber_set(board, dir, "s", {3, 7, 8}));
    QCOMPARE(failed.failures.size(), 1);
    QCOMPARE(failed.failures.first().path, bottom);
    QVERIFY(failed.written.isEmpty());
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/s_Board.gbr")));
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/s_CopperTop.gbr")), top_before);
    QVERIFY(manifest_problems(manifest).isEmpty());
    QVERIFY(QDir(bottom).removeRecursively());

    // Drill files: a board without holes removes the earlier set and its manifest stays away.
    QVERIFY(save_output_set(drill_set(board, dir, "s")).failures.isEmpty());
    QVERIFY(manifest_problems(dir + QStringLiteral("/s_drill.sha256")).isEmpty());
    myDocument empty(doc_pcb);
    const output_file_set_result none = save_output_set(drill_set(empty, dir, "s"));
    QVERIFY(none.failures.isEmpty());
    QCOMPARE(none.removed.size(), 3); // two drill files and their report
    QCOMPARE(
        QDir(dir).entryList({QStringLiteral("s_*.drl"), QStringLiteral("s_drill.*")}, QDir::Files),
        QStringList());
}

KORVEL_TEST_MAIN(test_gerber_drill)
#include "test_gerber_drill.moc"
