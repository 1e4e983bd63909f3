// korvel-cli info and resave on the bundled example and on a large synthetic board.
#include "tests/support/test_main.h"

#include "bench/synthetic_board.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"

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
                                        QStringLiteral("document 0: sch \"Schematic 1\": 19 "
                                                       "nodes, 51 objects, 4 components"),
                                        QStringLiteral("document 1: pcb \"Board 1\": 15 nodes, "
                                                       "37 objects, 4 components"),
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
            << QStringList{QStringLiteral("document 0: pcb \"Board 1\": 20000 nodes, 32026 "
                                          "objects, 2000 components")};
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
};

KORVEL_TEST_MAIN(test_cli_files)
#include "test_cli_files.moc"
