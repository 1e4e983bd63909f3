// korvel-cli's own surface: help, version, unknown commands, and the option rules that every
// verb shares.
#include "tests/support/test_main.h"

class test_cli : public QObject {
    Q_OBJECT

    static QString example() {
        return korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
    }

private slots:
    void version_and_help() {
        auto v = korvel_test::run_cli({QStringLiteral("--version")});
        QCOMPARE(v.exit_code, 0);
        QVERIFY(v.out.startsWith(QStringLiteral("korvel-cli ")));
        auto h = korvel_test::run_cli({QStringLiteral("--help")});
        QCOMPARE(h.exit_code, 0);
        QVERIFY(h.out.contains(QStringLiteral("Usage: korvel-cli")));
    }
    void unknown_command_fails() {
        auto r = korvel_test::run_cli({QStringLiteral("no-such-command")});
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QStringLiteral("unknown command")));
    }

    void verb_help() {
        // Help wins over everything else on the line and writes nothing.
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("help"));
        auto r = korvel_test::run_cli({QStringLiteral("bom"), example(), QStringLiteral("--help"),
                                       QStringLiteral("--out"), dir + QStringLiteral("/bom.txt")});
        QCOMPARE(r.exit_code, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("Usage: korvel-cli bom FILE")), qPrintable(r.out));
        QVERIFY(r.out.contains(QStringLiteral("--grouped")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/bom.txt")));
    }

    // Every wrong command line exits 2, names what is wrong, shows the usage, and writes nothing.
    void wrong_command_lines_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString out = QStringLiteral("out.kvl");
        QTest::newRow("unknown option")
            << QStringList{"resave", example(), "--bogus"} << "unknown option --bogus";
        QTest::newRow("unknown option with value")
            << QStringList{"gerber", example(), ".", "--layer=Board"} << "unknown option --layer";
        QTest::newRow("repeated option")
            << QStringList{"bom", example(), "--out", "a.txt", "--out", "b.txt"}
            << "--out is given more than once";
        QTest::newRow("repeated flag") << QStringList{"bom", example(), "--grouped", "--grouped"}
                                       << "--grouped is given more than once";
        QTest::newRow("repeated in both forms")
            << QStringList{"gerber", example(), ".", "--layers=Board", "--layers", "Help"}
            << "--layers is given more than once";
        QTest::newRow("missing value")
            << QStringList{"bom", example(), "--out"} << "--out needs a value";
        QTest::newRow("option as value")
            << QStringList{"drc", example(), "--clearance-line", "--clearance-via", "5"}
            << "--clearance-line needs a value";
        QTest::newRow("value to a flag")
            << QStringList{"bom", example(), "--grouped=yes"} << "--grouped takes no value";
        QTest::newRow("too many") << QStringList{"resave", example(), out, "extra"}
                                  << "unexpected argument \"extra\"";
        QTest::newRow("too few") << QStringList{"drill", example()} << "missing arguments";
        QTest::newRow("short option")
            << QStringList{"info", "-x", example()} << "unknown option -x";
    }
    void wrong_command_lines() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("wrong"));
        const auto r = korvel_test::run_cli(args, dir);
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(QStringLiteral("korvel-cli %1: %2").arg(args.first(), message)),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("Usage: korvel-cli ") + args.first()),
                 qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    void double_dash_ends_the_options() {
        // A file whose name starts with "--" can still be named.
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("dashes"));
        const auto r = korvel_test::run_cli(
            {QStringLiteral("resave"), QStringLiteral("--"), example(), QStringLiteral("--odd")},
            dir);
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        QVERIFY(QFile::exists(dir + QStringLiteral("/--odd")));
    }
};

KORVEL_TEST_MAIN(test_cli)
#include "test_cli.moc"
