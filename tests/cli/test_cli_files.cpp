// korvel-cli info and resave on the bundled example and on a large synthetic board.
#include "tests/support/test_main.h"

#include "bench/synthetic_board.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "tests/support/full_disk.h"

#include <QImage>
#include <sys/stat.h>

class test_cli_files : public QObject {
    Q_OBJECT

    static QByteArray xml_of(const QString &path) {
        QByteArray xml;
        io_message error;
        if (!xml_sax_handler::read_xml(path, &xml, &error))
            return QByteArray("unreadable: ") + error.text.toUtf8();
        return xml;
    }

private slots:
    void info_and_resave_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("example") << korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))
                                 << QStringList{
                                        QStringLiteral("(project, version 1.4.4)"),
                                        QStringLiteral("document 0: sch \"Schematic 1\": 18 "
                                                       "nodes, 51 objects, 4 components"),
                                        QStringLiteral("document 1: pcb \"Board 1\": 16 nodes, "
                                                       "45 objects, 4 components"),
                                        QStringLiteral("document 2: txt \"Info 1\"")};
        QTest::newRow("symbol") << korvel_test::repo_data(
                                       QStringLiteral("Library/SDT/Semiconductor/LED.ssf"))
                                << QStringList{QStringLiteral("(symbol, version 1.4.4)"),
                                               QStringLiteral("document 0: sch \"D***\": 2 "
                                                              "nodes, 13 objects, 1 components")};

        // The synthetic board is written here, through the writer.
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("synthetic"));
        const QString board = dir + QStringLiteral("/synthetic.kvl");
        std::unique_ptr<myProject> p = make_synthetic_project();
        io_message error;
        QVERIFY(design_writer::write_design_file(board, *p, &error));
        QTest::newRow("synthetic board")
            << board
            << QStringList{QStringLiteral("document 0: pcb \"Board 1\": 20182 nodes, 32299 "
                                          "objects, 2091 components"),
                           QStringLiteral("document 4: sch \"Schematic 4\"")};
    }
    void info_and_resave() {
        QFETCH(QString, path);
        QFETCH(QStringList, expected);
        auto info = korvel_test::run_cli({QStringLiteral("info"), path});
        QCOMPARE(info.exit_code, 0);
        for (const QString &line : expected)
            QVERIFY2(info.out.contains(line), qPrintable(info.out));

        const QString out = korvel_test::make_temp_dir(QStringLiteral("resave")) +
                            QStringLiteral("/") + QFileInfo(path).fileName();
        auto resave = korvel_test::run_cli({QStringLiteral("resave"), path, out});
        QCOMPARE(resave.exit_code, 0);
        QCOMPARE(xml_of(out), xml_of(path));
        QCOMPARE(korvel_test::read_file(out), korvel_test::read_file(path));
    }

    void refused_files_exit_2() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("refused"));
        const QString plain = dir + QStringLiteral("/plain.kvl");
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<korvelproject version=\"1\"></korvelproject>\n");
        f.close();
        auto r = korvel_test::run_cli({QStringLiteral("info"), plain});
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("The file %1 is not an Korvel file.").arg(plain)),
                 qPrintable(r.err));
        r = korvel_test::run_cli({QStringLiteral("resave"), plain, dir + QStringLiteral("/x")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(!QFile::exists(dir + QStringLiteral("/x")));

        r = korvel_test::run_cli({QStringLiteral("info"), dir + QStringLiteral("/none.kvl")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QStringLiteral("Cannot read file ")));

        r = korvel_test::run_cli({QStringLiteral("resave"),
                                  korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                                  dir + QStringLiteral("/no/such/dir/out.kvl")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QStringLiteral("Cannot write file ")));
    }

    // Inputs that are no design file are refused before anything is read: a device that never
    // ends, a named pipe that nobody writes (which would block the open), a folder, and a file
    // longer than any design file can be (sparse, so it costs no disk).
    void inputs_refused_before_reading_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("inputs"));
        const QString fifo = dir + QStringLiteral("/pipe.kvl");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString huge = dir + QStringLiteral("/huge.kvl");
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(design_codec::max_file_size() + 1));
        }
        QTest::newRow("endless device")
            << QStringLiteral("/dev/zero") << QStringLiteral("Not a regular file but a device");
        QTest::newRow("named pipe")
            << fifo << QStringLiteral("Not a regular file but a named pipe");
        QTest::newRow("folder") << dir << QStringLiteral("Is a directory");
        QTest::newRow("longer than any design")
            << huge << QStringLiteral("more than a file of this kind can be");
    }
    void inputs_refused_before_reading() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        for (const char *verb : {"info", "bom"}) {
            QProcess p;
            p.start(korvel_test::cli_path(), {QLatin1String(verb), path});
            // Refused at once; a reader that waits on the pipe or reads the device never ends.
            if (!p.waitForFinished(30000)) {
                p.kill();
                p.waitForFinished();
                QFAIL("korvel-cli did not return");
            }
            QCOMPARE(p.exitCode(), 2);
            const QString err = QString::fromLocal8Bit(p.readAllStandardError());
            QVERIFY2(err.startsWith(QStringLiteral("Cannot read file %1:\n").arg(path)),
                     qPrintable(err));
            QVERIFY2(err.contains(reason), qPrintable(err));
        }
    }

    // Every verb that writes: on a full disk it fails with the system's reason and the old
    // files stay as they were, with no temporary file left behind.
    void full_disk_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("targets");
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QTest::newRow("resave") << QStringList{"resave", example, "OUT/example.kvl"}
                                << QStringList{"example.kvl"};
        QTest::newRow("gerber") << QStringList{"gerber", example, "OUT", "--allow-sketch"}
                                << QStringList{"example_Board.gbr", "example_CopperTop.gbr"};
        QTest::newRow("drill") << QStringList{"drill", example, "OUT"}
                               << QStringList{"example_from_Top_to_Bottom.drl"};
        QTest::newRow("image") << QStringList{"image",   example, "--document",
                                              "Board 1", "--out", "OUT/board.png"}
                               << QStringList{"board.png"};
        QTest::newRow("bom") << QStringList{"bom", example, "--out", "OUT/bom.txt"}
                             << QStringList{"bom.txt"};
        QTest::newRow("pdf") << QStringList{"pdf", example, "--out", "OUT/example.pdf"}
                             << QStringList{"example.pdf"};
    }
    void full_disk() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, targets);
        korvel_test::full_disk disk;
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        const QString out = disk.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(out));
        for (const QString &t : targets) {
            QFile old(out + QLatin1Char('/') + t);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        disk.fill();
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const auto r = korvel_test::run_cli(args, korvel_test::repo_data(QString()));
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("No space left on device")), qPrintable(r.err));
        for (const QString &t : targets)
            QCOMPARE(korvel_test::read_file(out + QLatin1Char('/') + t), QByteArray("old"));
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), targets);
    }

    // A pipe, a device or the program's own output stream is never replaced by a file; "-"
    // writes to standard output on purpose.
    void targets_that_are_not_files_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("pipe"); // a named pipe made in DIR before the run
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QTest::newRow("resave to a pipe") << QStringList{"resave", example, "DIR/x.kvl"} << "x.kvl";
        QTest::newRow("bom to /dev/stdout")
            << QStringList{"bom", example, "--out", "/dev/stdout"} << "unused";
        QTest::newRow("image to a pipe")
            << QStringList{"image", example, "--document", "Board 1", "--out", "DIR/x.png"}
            << "x.png";
        QTest::newRow("a Gerber layer is a pipe")
            << QStringList{"gerber", example, "DIR", "--allow-sketch"} << "example_CopperTop.gbr";
    }
    void targets_that_are_not_files() {
        QFETCH(QStringList, args);
        QFETCH(QString, pipe);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("not-files"));
        const QString fifo = dir + QLatin1Char('/') + pipe;
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        args.replaceInStrings(QStringLiteral("DIR"), dir);
        const auto r = korvel_test::run_cli(args, korvel_test::repo_data(QString()));
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("Not a regular file")), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{pipe});
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void dash_writes_to_standard_output() {
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("dash"));
        const auto resaved = korvel_test::run_cli({QStringLiteral("resave"), example, "-"}, dir);
        QCOMPARE(resaved.exit_code, 0);
        QCOMPARE(resaved.out_bytes, korvel_test::read_file(example));
        const auto picture = korvel_test::run_cli(
            {"image", example, "--document", "Board 1", "--width", "200", "--out", "-"}, dir);
        QCOMPARE(picture.exit_code, 0);
        QCOMPARE(QImage::fromData(picture.out_bytes, "PNG").width(), 200);
        const auto bom = korvel_test::run_cli({"bom", example, "--out", "-"}, dir);
        QCOMPARE(bom.exit_code, 0);
        QCOMPARE(bom.out, korvel_test::run_cli({"bom", example}).out);
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

KORVEL_TEST_MAIN(test_cli_files)
#include "test_cli_files.moc"
