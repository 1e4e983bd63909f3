// korvel-cli fill, update-netlist and report: what they print, what they write (only with --out
// or --in-place) and their exit status.
#include "bench/example_design.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "tests/support/test_main.h"

#include <QFile>

namespace {

// Path of the stored design itself, not of a copy. Tests that need a file the command may change
// write their own into a temporary folder, so this one serves only commands that read it or are
// expected to refuse.
QString example() {
    return korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
}

// The example as a board is saved whose planes are only sketched (the example itself is stored
// filled), so that fill and update have something to write.
QString copy_of_example(const QString &name) {
    const QString path = korvel_test::make_temp_dir(name) + QStringLiteral("/example.kvl");
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(example(), &error);
    // A failed load or a project without a board yields an empty path instead of a file name.
    if (!project || !project->board())
        return QString();
    // Only the fill lines of ground planes go; the plane objects stay on the board. With no lines,
    // planes_filled() is false for the copy until a command has filled it again.
    for (myObject *o : project->board()->objects()) {
        if (o->type == obj_groundplane)
            o->lines.clear();
    }
    design_writer::write_design_file(path, *project, &error);
    return path;
}

// stderr without the platform's notes about the runtime folder.
QString messages(const korvel_test::cli_result &r) {
    // Blank lines are dropped as well, so the result is empty when stderr held nothing but those
    // notes. That lets bad_arguments() test for a real message, and lets other tests compare the
    // start of the text with startsWith().
    QStringList lines;
    for (const QString &line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("QStandardPaths:")))
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

// Reads the written file back rather than relying on what the command printed. True needs a
// loadable project with a board, at least one ground plane, fill lines in each plane, and the
// board's sketch flag off.
bool planes_filled(const QString &path) {
    io_message error;
    const auto project = xml_sax_handler::load(path, &error);
    if (!project || !project->board())
        return false;
    int planes = 0;
    for (const myObject *o : project->board()->objects()) {
        if (o->type == obj_groundplane) {
            ++planes;
            if (o->lines.isEmpty())
                return false;
        }
    }
    // The count guards the case of no planes at all: the loop would then find nothing empty, and a
    // board that lost its plane would pass as filled.
    return planes > 0 && !project->board()->ground_planes_sketch;
}

} // namespace

// Qt Test runs a slot whose name ends in _data first, then calls the slot without that ending once
// per row. A pair must keep matching names, or QFETCH finds no columns.
class test_cli_connect : public QObject {
    Q_OBJECT
private slots:
    void writes_only_when_asked_data();
    void writes_only_when_asked();
    void report_of_the_example();
    void update_with_problems_exits_1();
    void refuses_a_plane_beyond_the_fill_limit_data();
    void refuses_a_plane_beyond_the_fill_limit();
    void bad_arguments_data();
    void bad_arguments();
};

void test_cli_connect::writes_only_when_asked_data() {
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("mode"); // "", "--out" or "--in-place"
    QTest::addColumn<QString>("printed");
    // Three modes for two verbs make six rows. The printed text has to be a complete line of
    // stdout, because the test looks it up in a list of lines, not as a part of the output.
    for (const char *mode : {"", "--out", "--in-place"}) {
        QTest::addRow("fill %s", mode)
            << "fill" << mode << "Ground plane GND on CopperBottom: 286 segments.";
        QTest::addRow("update-netlist %s", mode)
            << "update-netlist" << mode << "Netlist updated successfully";
    }
}

void test_cli_connect::writes_only_when_asked() {
    QFETCH(QString, verb);
    QFETCH(QString, mode);
    QFETCH(QString, printed);
    // Verb and mode together name the folder, for example "fill--out", so each row asks for a name
    // of its own. The bytes are read before the command runs, to compare with afterwards.
    const QString input = copy_of_example(verb + mode);
    const QByteArray before = korvel_test::read_file(input);
    const QString out = input + QStringLiteral(".out.kvl");
    QStringList args{verb, input};
    if (mode == QLatin1String("--out"))
        args << mode << out;
    else if (!mode.isEmpty())
        args << mode;
    const auto r = korvel_test::run_cli(args);
    QCOMPARE(r.exit_code, 0);
    QVERIFY2(r.out.split(QLatin1Char('\n')).contains(printed), qPrintable(r.out));
    // Both sides are truth values: the input must be unchanged except with --in-place, where it
    // must differ. That second half holds only because copy_of_example() emptied the planes and so
    // left the command something to change.
    QCOMPARE(korvel_test::read_file(input) == before, mode != QLatin1String("--in-place"));
    QCOMPARE(QFile::exists(out), mode == QLatin1String("--out"));
    // Without a mode the command still succeeds with status 0, and the hint that no file was
    // written goes to stderr. Otherwise the file that was asked for is loaded and its planes are
    // examined.
    if (mode.isEmpty())
        QVERIFY(messages(r).startsWith(QStringLiteral("Nothing written")));
    else
        QVERIFY(planes_filled(mode == QLatin1String("--out") ? out : input));
}

void test_cli_connect::report_of_the_example() {
    const auto r = korvel_test::run_cli({QStringLiteral("report"), example()});
    QCOMPARE(r.exit_code, 0);
    // Compares the whole of stdout, blank line and final newline included, so any added or
    // reordered line fails here.
    QCOMPARE(r.out, QStringLiteral("Schematic 1\n\nAll pins connected.\n"
                                   "3 Net(s), 1 Via(s), 8 Pad(s)\n"
                                   "0 Active Ratsnest(s), 5 Wired Ratsnest(s)\n"));
}

// A component whose footprint link names no library file: its old footprint goes, the new one
// cannot come; a warning, an error and exit status 1.
void test_cli_connect::update_with_problems_exits_1() {
    std::unique_ptr<myProject> project = make_example_project();
    // The link is changed on the schematic sheet only. The board still holds the old footprint of
    // C1 when the file is written, which is why the update has one to remove.
    myDocument *sheet = project->document(0);
    for (myComponent *c : sheet->components) {
        if (c->name == QLatin1String("C1"))
            c->footprintlink = QStringLiteral("Nowhere.pff");
    }
    const QString path =
        korvel_test::make_temp_dir(QStringLiteral("problems")) + QStringLiteral("/p.kvl");
    io_message error;
    QVERIFY(design_writer::write_design_file(path, *project, &error));
    const auto r = korvel_test::run_cli({QStringLiteral("update-netlist"), path});
    QCOMPARE(r.exit_code, 1);
    // Against the report of the example, pads drop from 8 to 6 and wired ratsnests from 5 to 3,
    // while nets and vias stay the same. Status 1 means the command ran and met problems; 2 is for
    // a refusal.
    QCOMPARE(r.out, QStringLiteral("Warning: Removed C1.\n"
                                   "Error: Footprint of component C1 not found.\n"
                                   "3 Net(s), 1 Via(s), 6 Pad(s)\n"
                                   "0 Active Ratsnest(s), 3 Wired Ratsnest(s)\n"
                                   "1 Warning(s), 1 Error(s)\n"));
}

void test_cli_connect::refuses_a_plane_beyond_the_fill_limit_data() {
    QTest::addColumn<QString>("verb");
    QTest::newRow("fill") << "fill";
    QTest::newRow("update-netlist") << "update-netlist";
}

// The example's plane at a grid of 1 would have about 14 billion grid points: both commands
// that fill refuse at once, say why on stderr, exit 2 and leave the file as it was.
void test_cli_connect::refuses_a_plane_beyond_the_fill_limit() {
    QFETCH(QString, verb);
    std::unique_ptr<myProject> project = make_example_project();
    // In a ground plane, width is the grid step of the fill, so the smallest step gives the most
    // points.
    for (myObject *o : project->board()->objects()) {
        if (o->type == obj_groundplane)
            o->width = 1;
    }
    const QString path = korvel_test::make_temp_dir(verb) + QStringLiteral("/fine.kvl");
    io_message error;
    QVERIFY(design_writer::write_design_file(path, *project, &error));
    const QByteArray before = korvel_test::read_file(path);
    // Asking for --in-place is what gives the final comparison its meaning: without it the file
    // would stay the same even if the plane had been filled.
    const auto r = korvel_test::run_cli({verb, path, QStringLiteral("--in-place")});
    QCOMPARE(r.exit_code, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(messages(r).startsWith(
                 QStringLiteral("Ground plane GND on CopperBottom cannot be filled: at its grid")),
             qPrintable(messages(r)));
    QCOMPARE(korvel_test::read_file(path), before);
}

void test_cli_connect::bad_arguments_data() {
    QTest::addColumn<QStringList>("args");
    // The first four rows are wrong as command lines. The last two are well formed but name a file
    // that does not exist or one that holds a symbol instead of a design.
    QTest::newRow("no file") << QStringList{"fill"};
    // Both paths exist, so only their number can be the reason for the refusal.
    QTest::newRow("two files") << QStringList{"report", example(), example()};
    QTest::newRow("out and in place")
        << QStringList{"update-netlist", example(), "--out", "x.kvl", "--in-place"};
    QTest::newRow("unknown option") << QStringList{"fill", example(), "--fast"};
    QTest::newRow("no such file") << QStringList{"update-netlist", "/nonexistent/x.kvl"};
    QTest::newRow("a symbol file") << QStringList{
        "fill", korvel_test::repo_data(QStringLiteral("Library/SDT/Semiconductor/LED.ssf"))};
}

void test_cli_connect::bad_arguments() {
    QFETCH(QStringList, args);
    const auto r = korvel_test::run_cli(args);
    QCOMPARE(r.exit_code, 2);
    QVERIFY(!messages(r).isEmpty());
}

KORVEL_TEST_MAIN(test_cli_connect)
#include "test_cli_connect.moc"
