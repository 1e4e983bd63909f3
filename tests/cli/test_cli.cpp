// korvel-cli's own surface: help, version, unknown commands.
#include "tests/support/test_main.h"

class test_cli : public QObject {
    Q_OBJECT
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
};

KORVEL_TEST_MAIN(test_cli)
#include "test_cli.moc"
