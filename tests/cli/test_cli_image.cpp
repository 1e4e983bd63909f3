// korvel-cli image: pictures of the example project's sheet and board, and the refusals.
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include "tests/output/picture_compare.h"

#include <QImage>

class test_cli_image : public QObject {
    Q_OBJECT
private slots:
    void pictures_of_the_example_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("stored");
        QTest::newRow("sheet") << QStringLiteral("Schematic 1") << QStringLiteral("example_sheet");
        QTest::newRow("board") << QStringLiteral("Board 1") << QStringLiteral("example_board");
        // Without --document: the first sheet or board.
        QTest::newRow("first") << QString() << QStringLiteral("example_sheet");
    }
    void pictures_of_the_example() {
        QFETCH(QString, document);
        QFETCH(QString, stored);
        const QString out = korvel_test::make_temp_dir(stored) + QStringLiteral("/out.png");
        QStringList arguments{QStringLiteral("image"),
                              korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                              QStringLiteral("--out"),
                              out,
                              QStringLiteral("--width"),
                              QStringLiteral("1000")};
        if (!document.isEmpty())
            arguments << QStringLiteral("--document") << document;
        const auto r = korvel_test::run_cli(arguments);
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        const QImage image(out);
        QCOMPARE(image.width(), 1000);
        QString why;
        QVERIFY2(picture_compare::matches(image, QStringLiteral("paint/%1.png").arg(stored), &why),
                 qPrintable(why));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QTest::newRow("no such document")
            << QStringList{example, "--document", "Nope", "--out", "x.png"} << "Nope";
        QTest::newRow("information page")
            << QStringList{example, "--document", "Info 1", "--out", "x.png"} << "information page";
        QTest::newRow("bad width")
            << QStringList{example, "--document", "Board 1", "--out", "x.png", "--width", "0"}
            << "width";
        QTest::newRow("missing file")
            << QStringList{"/nonexistent/x.kvl", "--document", "A", "--out", "x.png"} << "";
        QTest::newRow("no output")
            << QStringList{example, "--document", "Board 1"} << "--out is required";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const auto r = korvel_test::run_cli(QStringList{QStringLiteral("image")} + arguments,
                                            korvel_test::make_temp_dir(QStringLiteral("refused")));
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(message));
        QVERIFY(!r.err.isEmpty());
    }

    void unwritable_output_is_reported() {
        const auto r = korvel_test::run_cli(
            {QStringLiteral("image"),
             korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
             QStringLiteral("--document"), QStringLiteral("Board 1"), QStringLiteral("--out"),
             QStringLiteral("/nonexistent-folder/out.png")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QStringLiteral("Cannot write file")));
    }

    // A picture the memory cannot hold is an error, not an empty file and success.
    void picture_beyond_the_memory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the limit allows");
#endif
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("memory"));
        const QString out = dir + QStringLiteral("/board.png");
        QVERIFY(QFile(out).open(QIODevice::WriteOnly)); // an older picture, empty here
        // 400 MB of address space runs the program but cannot hold 16384 x 10936 pixels.
        QProcess p;
        p.start(QStringLiteral("sh"),
                {QStringLiteral("-c"), QStringLiteral("ulimit -v 400000 && exec \"$0\" \"$@\""),
                 QStringLiteral(KORVEL_CLI_PATH), QStringLiteral("image"),
                 korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                 QStringLiteral("--document"), QStringLiteral("Board 1"), QStringLiteral("--width"),
                 QStringLiteral("16384"), QStringLiteral("--out"), out});
        QVERIFY(p.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QCOMPARE(p.exitCode(), 2);
        QVERIFY2(err.contains(QStringLiteral("Not enough memory")), qPrintable(err));
        QVERIFY(QFileInfo::exists(out));
        QCOMPARE(QFileInfo(out).size(), qint64(0));
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"board.png"});
    }
};

KORVEL_TEST_MAIN(test_cli_image)
#include "test_cli_image.moc"
