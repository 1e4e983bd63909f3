#pragma once
// Common start for every test program: a pinned locale, settings and home folder in a
// temporary directory (no test touches the user's real settings), and helpers to find test
// data and run korvel-cli.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace korvel_test {

// Called before the application object exists: points HOME, XDG folders and QSettings at a
// private temporary directory and pins the locale.
void prepare_environment();
// Called once the application object exists.
void prepare_application();

// The private temporary directory of this test run (removed at exit).
QString temp_root();
// A fresh, empty folder below temp_root().
QString make_temp_dir(const QString &name);

// tests/data and the repository's data/ folder.
QString test_data(const QString &relative);
QString repo_data(const QString &relative);

struct cli_result {
    int exit_code = -1;
    QString out;
    QString err;
    QByteArray out_bytes; // stdout as written, for outputs that are not text
};
// The korvel-cli program of this build.
QString cli_path();
// Runs korvel-cli with the arguments and waits for it (at most 5 minutes).
cli_result run_cli(const QStringList &args, const QString &working_dir = QString());

// Reads a whole file; an empty array when it cannot be read.
QByteArray read_file(const QString &path);

} // namespace korvel_test

#define KORVEL_TEST_MAIN_WITH(AppType, TestClass)                                                  \
    int main(int argc, char **argv) {                                                              \
        korvel_test::prepare_environment();                                                        \
        AppType app(argc, argv);                                                                   \
        korvel_test::prepare_application();                                                        \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// Tests of the libraries without widgets.
#define KORVEL_TEST_MAIN(TestClass) KORVEL_TEST_MAIN_WITH(QGuiApplication, TestClass)
// Tests of widgets: include <QApplication> in the test file.
#define KORVEL_GUI_TEST_MAIN(TestClass) KORVEL_TEST_MAIN_WITH(QApplication, TestClass)
