// korvel-cli gerber, drill, board-and-drills and bom on the bundled example: every file against
// its golden file and read by gerbv without a complaint, the layer choice, and the failures that
// must end with exit status 2 and a message.

#include "io/design_writer.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "output/bill_of_materials.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "tests/output/output_checks.h"
#include "tests/output/small_board.h"
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

namespace {

QString example() {
    return korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
}

// stderr without the platform's notes about the runtime folder.
QString messages(const korvel_test::cli_result &r) {
    QStringList lines;
    for (const QString &line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("QStandardPaths:")))
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList printed_files(const korvel_test::cli_result &r) {
    QStringList names;
    for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        names << QFileInfo(line).fileName();
    return names;
}

} // namespace

class test_cli_outputs : public QObject {
    Q_OBJECT

private slots:
    void example_files_data();
    void example_files();
    void check_holes(const QString &drill_file, const QString &dir);
    void small_board_through_a_file();
    void chosen_layers();
    void old_through_hole_file_data();
    void old_through_hole_file();
    void bill_of_materials();
    void placement();
    void gerber_x2();
    void fabrication_package();
    void failures_data();
    void failures();
    void output_over_input_data();
    void output_over_input();
};

void test_cli_outputs::example_files_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("gerber") << "gerber"
                            << QStringList({"example_Board.gbr", "example_SilkTop.gbr",
                                            "example_MaskTop.gbr", "example_CopperTop.gbr",
                                            "example_CopperBottom.gbr", "example_MaskBottom.gbr",
                                            "example_SilkBottom.gbr", "example_gerber.sha256"});
    QTest::newRow("drill") << "drill"
                           << QStringList({"example_from_Top_to_Bottom.drl",
                                           "example_drill_report.txt", "example_drill.sha256"});
    QTest::newRow("board-and-drills")
        << "board-and-drills" << QStringList({"example_board_and_drills.gbr"});
}

void test_cli_outputs::example_files() {
    QFETCH(QString, command);
    QFETCH(QStringList, files);
    const QString dir = korvel_test::make_temp_dir(command);
    const QString out = dir + QStringLiteral("/out");
    // The example is stored routed and filled: the netlist update changes nothing, and the
    // outputs of the updated file plot the fill without a warning.
    const QString updated = dir + QStringLiteral("/example.kvl");
    const auto update = korvel_test::run_cli(
        {QStringLiteral("update-netlist"), example(), QStringLiteral("--out"), updated});
    QVERIFY2(update.exit_code == 0, qPrintable(update.out + messages(update)));
    QVERIFY(update.out.contains(QStringLiteral("Netlist updated successfully")));
    const auto r = korvel_test::run_cli({command, updated, out});
    QVERIFY2(r.exit_code == 0, qPrintable(messages(r)));
    QVERIFY2(messages(r).isEmpty(), qPrintable(messages(r)));
    QCOMPARE(printed_files(r), files);
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), files.size());
    for (const QString &name : files) {
        const QString path = out + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1String(".sha256"))) {
            // The manifest of the set, as sha256sum checks it.
            QProcess check;
            check.setWorkingDirectory(out);
            check.start(QStringLiteral("sha256sum"), {QStringLiteral("--check"), name});
            QVERIFY(check.waitForFinished(60000));
            QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
            QCOMPARE(korvel_test::read_file(path).count('\n'), files.size() - 1);
            continue;
        }
        const QString difference = output_checks::golden_difference(
            QStringLiteral("example_outputs"), name, korvel_test::read_file(path));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        if (name.endsWith(QLatin1String(".txt")))
            continue; // the drill report is read by people
        const QStringList problems =
            output_checks::gerbv_problems({path}, dir + QLatin1Char('/') + name + ".png");
        QVERIFY2(problems.isEmpty(),
                 qPrintable(name + QStringLiteral(": ") + problems.join(QLatin1Char('\n'))));
        if (name.endsWith(QLatin1String(".drl")))
            check_holes(path, dir);
    }
}

// gerbv finds every drilled pad and via of the example at its place, with its size.
void test_cli_outputs::check_holes(const QString &drill_file, const QString &dir) {
    io_message error;
    const auto project = xml_sax_handler::load(example(), &error);
    QVERIFY2(project && project->board(), qPrintable(error.text));
    QVector<output_checks::flash> expected;
    for (const myObject *o : project->board()->objects()) {
        if ((o->type == obj_pad || o->type == obj_via) && o->layer == 7 && o->layerto == 8)
            expected.append({o->node1->point.x() / 10, -o->node1->point.y() / 10, o->drill / 10});
    }
    QString problem;
    QVector<output_checks::flash> read =
        output_checks::gerbv_drill_flashes(drill_file, dir, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    auto order = [](const output_checks::flash &a, const output_checks::flash &b) {
        return std::tie(a.x, a.y, a.size) < std::tie(b.x, b.y, b.size);
    };
    std::sort(read.begin(), read.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    QVERIFY(expected.size() > 3);
    QVERIFY(read == expected);
}

// The small board of the writer tests, saved and read back: the command line writes the files
// the writers give for the design it reads, under the same names.
void test_cli_outputs::small_board_through_a_file() {
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 0);
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("small"));
    const QString path = dir + QStringLiteral("/small.kvl");
    auto project = small_board::make();
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, *project, &error), qPrintable(error.text));
    const QString out = dir + QStringLiteral("/out");
    for (const char *command : {"gerber", "drill", "board-and-drills"}) {
        const auto r = korvel_test::run_cli({QString::fromLatin1(command), path, out});
        QVERIFY2(r.exit_code == 0 && messages(r).isEmpty(), qPrintable(messages(r)));
    }
    const auto read = xml_sax_handler::load(path, &error);
    QVERIFY2(read && read->board(), qPrintable(error.text));
    const myDocument &board = *read->board();
    QVector<output_file> expected =
        gerber_files(board, out, QStringLiteral("small"), gerber_layers_with_objects(board));
    expected.append(board_and_drills_file(board, out, QStringLiteral("small_board_and_drills")));
    expected += drill_files(board, out, QStringLiteral("small"));
    QCOMPARE(expected.size(), 8 + 1 + 2);
    // With the manifests of the Gerber and the drill set and the drill report.
    QCOMPARE(QDir(out).entryList(QDir::Files).size(), expected.size() + 3);
    for (const output_file &f : expected)
        QVERIFY2(korvel_test::read_file(f.path) == f.data, qPrintable(f.path));
    const auto bom =
        korvel_test::run_cli({QStringLiteral("bom"), path, QStringLiteral("--grouped")});
    QCOMPARE(bom.out.toUtf8(), bom_default_text(*read, true));

    // Ground planes saved without their fill lines: refused with the fill command named, and
    // plotted as they are, after a warning, with --allow-sketch.
    for (myObject *o : project->board()->objects()) {
        if (o->type == obj_groundplane)
            o->lines.clear();
    }
    QVERIFY(design_writer::write_design_file(path, *project, &error));
    const QByteArray before = korvel_test::read_file(out + QStringLiteral("/small_CopperTop.gbr"));
    const auto refused = korvel_test::run_cli({QStringLiteral("gerber"), path, out});
    QCOMPARE(refused.exit_code, 2);
    QVERIFY2(messages(refused).contains(QStringLiteral("korvel-cli fill ")) &&
                 messages(refused).contains(QStringLiteral("--allow-sketch")),
             qPrintable(messages(refused)));
    QCOMPARE(korvel_test::read_file(out + QStringLiteral("/small_CopperTop.gbr")), before);
    const auto sketched = korvel_test::run_cli(
        {QStringLiteral("gerber"), path, out, QStringLiteral("--allow-sketch")});
    QCOMPARE(sketched.exit_code, 0);
    QCOMPARE(messages(sketched), QStringLiteral("Warning: Ground Planes are only sketched."));
}

void test_cli_outputs::chosen_layers() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("layers"));
    // Names in any case or numbers; a layer without objects still gets its file when named.
    const auto r = korvel_test::run_cli(
        {QStringLiteral("gerber"), example(), dir, QStringLiteral("--layers"),
         QStringLiteral("coppertop,11,MaskTop"), QStringLiteral("--allow-sketch")});
    QVERIFY2(r.exit_code == 0, qPrintable(messages(r)));
    QCOMPARE(printed_files(r), QStringList({"example_MaskTop.gbr", "example_CopperTop.gbr",
                                            "example_PasteBottom.gbr", "example_gerber.sha256"}));
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/example_PasteBottom.gbr")),
             QByteArray("*G04 Gerber R-274X file produced by Korvel 1.4.4*\n%FSLAX24Y24*%\n"
                        "%MOIN*%\n%ADD10C,0.0550*%M02*\n"));
}

void test_cli_outputs::old_through_hole_file_data() {
    QTest::addColumn<bool>("blind_via");
    QTest::addColumn<QStringList>("printed");
    const QString removed =
        QStringLiteral("Removed OUT/b_from_Top_to_Bottom.drl: not part of the new set.");
    QTest::newRow("no holes") << false
                              << QStringList{"The board has no drilled pads or vias: no drill "
                                             "file written.",
                                             removed};
    QTest::newRow("blind via only")
        << true
        << QStringList{"OUT/b_from_MaskTop_to_Top.drl", "OUT/b_drill_report.txt",
                       "OUT/b_drill.sha256", removed};
}

// A board with no through hole left must not leave an earlier through-hole file beside the new
// drill files, where a board maker would take it for part of the order.
void test_cli_outputs::old_through_hole_file() {
    QFETCH(bool, blind_via);
    QFETCH(QStringList, printed);
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("old-drill"));
    const QString path = dir + QStringLiteral("/b.kvl");
    myProject project;
    project.file_type = file_project;
    myDocument *board = project.add_document(doc_pcb, QStringLiteral("Board"));
    small_board::add_wire(board, QPoint(0, 0), QPoint(10000, 0), 7, 1000);
    if (blind_via) {
        small_board::add_pad(board, obj_via, QPoint(5000, 5000), 0, 3000, 3000, 1200, 6, 7);
    }
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, project, &error), qPrintable(error.text));
    const QString out = dir + QStringLiteral("/out");
    QVERIFY(QDir().mkpath(out));
    const QString old = out + QStringLiteral("/b_from_Top_to_Bottom.drl");
    QVERIFY(save_output_file(old, "M48\nold\n").isEmpty());
    const auto r = korvel_test::run_cli({QStringLiteral("drill"), path, out});
    QVERIFY2(r.exit_code == 0, qPrintable(messages(r)));
    printed.replaceInStrings(QStringLiteral("OUT"), out);
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), printed);
    QVERIFY(!QFileInfo::exists(old));
}

void test_cli_outputs::bill_of_materials() {
    const QVector<QPair<QString, QStringList>> forms = {
        {QStringLiteral("bom.txt"), {}},
        {QStringLiteral("bom_grouped.txt"), {QStringLiteral("--grouped")}},
        {QStringLiteral("bom.csv"), {QStringLiteral("--csv")}},
        {QStringLiteral("bom_board.csv"), {QStringLiteral("--csv"), QStringLiteral("--board")}}};
    for (const auto &form : forms) {
        const QString name = form.first;
        const QStringList args = QStringList({QStringLiteral("bom"), example()}) + form.second;
        const auto printed = korvel_test::run_cli(args);
        QCOMPARE(printed.exit_code, 0);
        const QString difference = output_checks::golden_difference(
            QStringLiteral("example_outputs"), name, printed.out.toUtf8());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const QString path = korvel_test::make_temp_dir(QStringLiteral("bom")) + "/" + name;
        const auto saved =
            korvel_test::run_cli(args + QStringList({QStringLiteral("--out"), path}));
        QCOMPARE(saved.exit_code, 0);
        QCOMPARE(korvel_test::read_file(path), printed.out.toUtf8());
    }
}

// The placement file of the example. Its footprints are the starter library's, so every
// rotation is derived; footprints whose pads do not match
// their library part are the placement rotation test's subject.
void test_cli_outputs::placement() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("placement"));
    const QString path = dir + QStringLiteral("/example_placement.csv");
    const auto r = korvel_test::run_cli(
        {QStringLiteral("placement"), example(), QStringLiteral("--out"), path});
    QVERIFY2(r.exit_code == 0 && messages(r).isEmpty(), qPrintable(messages(r)));
    QCOMPARE(printed_files(r), QStringList({"example_placement.csv"}));
    const QString difference = output_checks::golden_difference(
        QStringLiteral("example_outputs"), QStringLiteral("example_placement.csv"),
        korvel_test::read_file(path));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const auto inches = korvel_test::run_cli({QStringLiteral("placement"), example(),
                                              QStringLiteral("--out"), QStringLiteral("-"),
                                              QStringLiteral("--side"), QStringLiteral("bottom"),
                                              QStringLiteral("--units"), QStringLiteral("in")});
    // No footprint on the bottom: the header alone.
    QCOMPARE(inches.exit_code, 0);
    QVERIFY(inches.out.contains(QStringLiteral("in inches")));
    QVERIFY(inches.out.endsWith(QStringLiteral("Ident,Value,Footprint,X,Y,Rotation,Side\r\n")));
}

namespace {

// The example with its netlist updated (planes filled), in `dir`.
QString updated_example(const QString &dir) {
    const QString updated = dir + QStringLiteral("/example.kvl");
    const auto update = korvel_test::run_cli(
        {QStringLiteral("update-netlist"), example(), QStringLiteral("--out"), updated});
    return update.exit_code == 0 ? updated : QString();
}

// Where scripts/install-deps.sh puts the second Gerber reader.
const char node_modules[] = "/usr/local/lib/korvel-test-node/node_modules";

// What @tracespace/parser finds in the files (see tests/output/x2_check.cjs), by file name.
QJsonObject second_reader(const QStringList &files, QString *problem) {
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), QString::fromLatin1(node_modules));
    node.setProcessEnvironment(env);
    node.start(QStringLiteral("node"),
               QStringList{QStringLiteral(KORVEL_SOURCE_DIR "/tests/output/x2_check.cjs")} + files);
    if (!node.waitForFinished(120000) || node.exitCode() != 0) {
        *problem = QStringLiteral("node could not read the files (is @tracespace/parser installed "
                                  "in %1? scripts/install-deps.sh does it): %2")
                       .arg(QString::fromLatin1(node_modules),
                            QString::fromLocal8Bit(node.readAllStandardError()));
        return QJsonObject();
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// A job file with its creation date fixed, for the golden file.
QByteArray without_date(QByteArray job) {
    const QRegularExpression date(QStringLiteral("\"CreationDate\": \"[^\"]*\""));
    return QString::fromUtf8(job)
        .replace(date, QStringLiteral("\"CreationDate\": \"DATE\""))
        .toUtf8();
}

} // namespace

// With --x2 every Gerber file carries the file attributes and its apertures their functions;
// gerbv reads each without complaint, a second reader finds the attributes where they belong,
// and the job file names every file with its function. (Without --x2 the files stay as the
// golden files of example_files.)
void test_cli_outputs::gerber_x2() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("x2"));
    const QString design = updated_example(dir);
    QVERIFY(!design.isEmpty());
    const QString out = dir + QStringLiteral("/out");
    const auto r =
        korvel_test::run_cli({QStringLiteral("gerber"), design, out, QStringLiteral("--x2")});
    QVERIFY2(r.exit_code == 0 && messages(r).isEmpty(), qPrintable(messages(r)));
    const QStringList written = printed_files(r);
    QVERIFY(written.contains(QStringLiteral("example.gbrjob")));
    QStringList gerbers;
    for (const QString &name : written) {
        if (name.endsWith(QLatin1String(".gbr")))
            gerbers << out + QLatin1Char('/') + name;
    }
    QCOMPARE(gerbers.size(), 7);
    for (const QString &path : gerbers) {
        const QStringList problems = output_checks::gerbv_problems({path}, path + ".png");
        QVERIFY2(problems.isEmpty(), qPrintable(path + ": " + problems.join('\n')));
    }
    QString problem;
    const QJsonObject read = second_reader(gerbers, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QJsonDocument job =
        QJsonDocument::fromJson(korvel_test::read_file(out + QStringLiteral("/example.gbrjob")));
    QVERIFY(job.isObject());
    QHash<QString, QString> job_functions;
    for (const QJsonValue v : job.object().value(QStringLiteral("FilesAttributes")).toArray())
        job_functions.insert(v[QStringLiteral("Path")].toString(),
                             v[QStringLiteral("FileFunction")].toString());
    QCOMPARE(job_functions.size(), gerbers.size());
    for (const QString &path : gerbers) {
        const QString name = QFileInfo(path).fileName();
        const QJsonObject file = read.value(name).toObject();
        QVERIFY2(file.value(QStringLiteral("done")).toBool(), qPrintable(name));
        QVERIFY2(file.value(QStringLiteral("unknown")).toArray().isEmpty(), qPrintable(name));
        const QJsonObject attributes = file.value(QStringLiteral("attributes")).toObject();
        for (const char *key : {"GenerationSoftware", "CreationDate", "SameCoordinates", "Part",
                                "FileFunction", "FilePolarity"})
            QVERIFY2(attributes.contains(QLatin1String(key)), qPrintable(name + ": " + key));
        QCOMPARE(attributes.value(QStringLiteral("FileFunction")).toString(),
                 job_functions.value(name));
        QCOMPARE(attributes.value(QStringLiteral("SameCoordinates")).toString(),
                 QStringLiteral("example"));
    }
    const QJsonObject top = read.value(QStringLiteral("example_CopperTop.gbr")).toObject();
    QCOMPARE(top.value(QStringLiteral("attributes"))[QStringLiteral("FileFunction")].toString(),
             QStringLiteral("Copper,L1,Top"));
    QStringList functions;
    for (const QJsonValue v : top.value(QStringLiteral("apertures")).toObject())
        functions << v.toString();
    functions.removeDuplicates();
    functions.sort();
    QCOMPARE(functions, QStringList({"ComponentPad", "Conductor", "SMDPad,CuDef", "ViaPad"}));
    QCOMPARE(
        read.value(QStringLiteral(
            "example_MaskTop.gbr"))[QStringLiteral("attributes")][QStringLiteral("FilePolarity")]
            .toString(),
        QStringLiteral("Negative"));
    const QString difference = output_checks::golden_difference(
        QStringLiteral("example_outputs"), QStringLiteral("example.gbrjob"),
        without_date(korvel_test::read_file(out + QStringLiteral("/example.gbrjob"))));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// korvel-cli fab: the whole package in one folder with a line per file, every file non-empty,
// readers clean; the same as one zip archive; a sketched board refused without --allow-sketch.
void test_cli_outputs::fabrication_package() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("fab"));
    const QString sketched = dir + QStringLiteral("/sketched.kvl");
    QVERIFY(output_checks::write_sketched_copy(example(), sketched));
    const auto refused = korvel_test::run_cli(
        {QStringLiteral("fab"), sketched, QStringLiteral("--out"), dir + QStringLiteral("/no")});
    QCOMPARE(refused.exit_code, 2);
    QVERIFY(messages(refused).contains(QStringLiteral("korvel-cli fill")));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/no")));

    const QString design = updated_example(dir);
    QVERIFY(!design.isEmpty());
    const QString out = dir + QStringLiteral("/package");
    const auto r = korvel_test::run_cli(
        {QStringLiteral("fab"), design, QStringLiteral("--out"), out, QStringLiteral("--x2")});
    QVERIFY2(r.exit_code == 0 && messages(r).isEmpty(), qPrintable(messages(r)));
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.last(), QStringLiteral("Wrote 14 files to %1").arg(out));
    QStringList names = QDir(out).entryList(QDir::Files);
    names.sort();
    QStringList expected_names(
        {"example.gbrjob", "example.ipc", "example_Board.gbr", "example_bom.csv",
         "example_CopperBottom.gbr", "example_CopperTop.gbr", "example_drill_report.txt",
         "example_fabrication.sha256", "example_from_Top_to_Bottom.drl", "example_MaskBottom.gbr",
         "example_MaskTop.gbr", "example_placement.csv", "example_SilkBottom.gbr",
         "example_SilkTop.gbr"});
    expected_names.sort();
    QCOMPARE(names, expected_names);
    QCOMPARE(lines.size(), names.size() + 1);
    for (const QString &name : names) {
        const QString path = out + QLatin1Char('/') + name;
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(name));
        QVERIFY2(r.out.contains(name + QStringLiteral(": ")), qPrintable(name));
        if (name.endsWith(QLatin1String(".gbr")) || name.endsWith(QLatin1String(".drl"))) {
            const QStringList problems = output_checks::gerbv_problems({path}, path + ".png");
            QVERIFY2(problems.isEmpty(), qPrintable(name + ": " + problems.join('\n')));
        }
    }
    // The same placement and bill of materials as their own commands give; the netlist and
    // the drill report against golden files.
    QCOMPARE(korvel_test::read_file(out + QStringLiteral("/example_placement.csv")),
             korvel_test::read_file(
                 korvel_test::test_data(QStringLiteral("example_outputs/example_placement.csv"))));
    QCOMPARE(korvel_test::read_file(out + QStringLiteral("/example_bom.csv")),
             korvel_test::read_file(
                 korvel_test::test_data(QStringLiteral("example_outputs/bom_board.csv"))));
    for (const char *name : {"example.ipc", "example_drill_report.txt"}) {
        const QString difference = output_checks::golden_difference(
            QStringLiteral("example_outputs"), QLatin1String(name),
            korvel_test::read_file(out + QLatin1Char('/') + QLatin1String(name)));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    QProcess check;
    check.setWorkingDirectory(out);
    check.start(QStringLiteral("sha256sum"),
                {QStringLiteral("--check"), QStringLiteral("example_fabrication.sha256")});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);

    // One archive: unzip finds every file intact, and the loose files stay as they were.
    const auto zipped = korvel_test::run_cli(
        {QStringLiteral("fab"), design, QStringLiteral("--out"), out, QStringLiteral("--zip")});
    QCOMPARE(zipped.exit_code, 0);
    const QString archive = out + QStringLiteral("/example_fabrication.zip");
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    QVERIFY(unzip.waitForFinished(60000));
    QVERIFY2(unzip.exitCode() == 0, unzip.readAllStandardOutput().constData());
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    QVERIFY(unzip.waitForFinished(60000));
    QStringList entries = QString::fromUtf8(unzip.readAllStandardOutput())
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(entries.size(), 13); // without X2: no job file
    QVERIFY(entries.contains(QStringLiteral("example_fabrication.sha256")));
    QVERIFY(QFileInfo::exists(out + QStringLiteral("/example.gbrjob")));
}

void test_cli_outputs::failures_data() {
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("failures"));
    QFile plain(dir + QStringLiteral("/plain.kvl"));
    plain.open(QIODevice::WriteOnly);
    plain.write("not a design");
    plain.close();
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << QStringList({"gerber", dir + "/none.kvl", dir}) << "none.kvl";
    QTest::newRow("not a design") << QStringList({"drill", plain.fileName(), dir}) << "plain.kvl";
    QTest::newRow("unknown layer")
        << QStringList({"gerber", example(), dir, "--layers", "CopperTop,Inner1"}) << "Inner1";
    QTest::newRow("no folder argument")
        << QStringList({"board-and-drills", example()}) << "Usage: korvel-cli board-and-drills";
    QTest::newRow("folder cannot be made")
        << QStringList({"gerber", example(), plain.fileName() + "/sub", "--allow-sketch"})
        << "Cannot create folder";
    QTest::newRow("bom file cannot be written")
        << QStringList({"bom", example(), "--out", dir + "/missing/bom.txt"})
        << "Cannot write file";
    QTest::newRow("bom unknown option")
        << QStringList({"bom", example(), "--sorted"}) << "Usage: korvel-cli bom";
    QTest::newRow("bom grouped and csv")
        << QStringList({"bom", example(), "--csv", "--grouped"}) << "always grouped";
    QTest::newRow("placement without --out")
        << QStringList({"placement", example()}) << "--out is required";
    QTest::newRow("placement unknown side")
        << QStringList({"placement", example(), "--out", "-", "--side", "left"})
        << "--side is top, bottom or both";
}

void test_cli_outputs::failures() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const auto r = korvel_test::run_cli(args);
    QCOMPARE(r.exit_code, 2);
    QVERIFY2(messages(r).contains(message), qPrintable(messages(r)));
}

void test_cli_outputs::output_over_input_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("link");
    // IN is a copy of the example; LINK, when named, is made to lead to IN first.
    QTest::newRow("bom, same path") << QStringList({"bom", "IN", "--out", "IN"}) << "";
    QTest::newRow("bom, other spelling")
        << QStringList({"bom", "IN", "--grouped", "--out", "DIR/./in.kvl"}) << "";
    QTest::newRow("pdf, symbolic link")
        << QStringList({"pdf", "IN", "--out", "DIR/link.pdf"}) << "DIR/link.pdf";
    QTest::newRow("image, hard link")
        << QStringList({"image", "IN", "--document", "Board", "--out", "DIR/hard.png"})
        << "hard:DIR/hard.png";
    QTest::newRow("gerber, layer file linked to the input")
        << QStringList({"gerber", "IN", "DIR", "--allow-sketch"}) << "DIR/in_CopperTop.gbr";
    QTest::newRow("ipc356, same path") << QStringList({"ipc356", "IN", "--out", "IN"}) << "";
    QTest::newRow("fab, netlist linked to the input")
        << QStringList({"fab", "IN", "--out", "DIR", "--allow-sketch"}) << "DIR/in.ipc";
}

// An output that is the design being read, under whatever name, is refused before anything is
// written: the design stays as it was.
void test_cli_outputs::output_over_input() {
    QFETCH(QStringList, args);
    QFETCH(QString, link);
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("over-input"));
    const QString in = dir + QStringLiteral("/in.kvl");
    QVERIFY(QFile::copy(example(), in));
    const QByteArray design = korvel_test::read_file(in);
    args.replaceInStrings(QStringLiteral("IN"), in);
    args.replaceInStrings(QStringLiteral("DIR"), dir);
    link.replace(QStringLiteral("DIR"), dir);
    if (link.startsWith(QLatin1String("hard:")))
        QCOMPARE(
            ::link(QFile::encodeName(in).constData(), QFile::encodeName(link.mid(5)).constData()),
            0);
    else if (!link.isEmpty())
        QVERIFY(QFile::link(in, link));
    const auto r = korvel_test::run_cli(args);
    QCOMPARE(r.exit_code, 2);
    QVERIFY2(messages(r).contains(QStringLiteral("it is the design file being read")),
             qPrintable(messages(r)));
    QCOMPARE(korvel_test::read_file(in), design);
    QVERIFY(r.out.isEmpty());
}

KORVEL_TEST_MAIN(test_cli_outputs)
#include "test_cli_outputs.moc"
