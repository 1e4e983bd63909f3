// korvel-cli on a bare machine: no runtime folder in the environment, yet nothing on stderr.
#include "tests/support/test_main.h"
#include "korvel_paths.h"

class test_cli_environment : public QObject {
    Q_OBJECT
private slots:
    void quiet_without_runtime_dir() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KORVEL_CLI_PATH), {QStringLiteral("--version")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString());
    }
};

KORVEL_TEST_MAIN(test_cli_environment)
#include "test_cli_environment.moc"
