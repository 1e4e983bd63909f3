/*
 * Gives a test program surroundings of its own and runs the command-line program in them. The
 * environment is set first, because the application object reads the platform and locale when it
 * is created; the application's names follow once it exists. Temporary folders lie below one root
 * directory, held in a static until exit. Programs started later inherit the changed variables, so
 * they use the same private folders.
 */
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include "model/data_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <clocale>
#include <memory>

namespace korvel_test {

// Empty until prepare_environment fills it. Its destruction at exit removes the folder and what is
// in it.
static std::unique_ptr<QTemporaryDir> &root_dir() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void prepare_environment() {
    root_dir().reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/korvel-test-XXXXXX")));
    const QString root = root_dir()->path();
    QDir(root).mkpath(QStringLiteral("home"));
    QDir(root).mkpath(QStringLiteral("config"));
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/home/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/home/.cache")));
    // A platform chosen by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    std::setlocale(LC_ALL, "C.UTF-8");
    // Has to follow the LC_ALL call, which sets the number format too.
    std::setlocale(LC_NUMERIC, "C");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       root + QStringLiteral("/config"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       root + QStringLiteral("/config"));
    QStandardPaths::setTestModeEnabled(true);
    prepare_runtime_dir();
    // Tests read the repository's data folder, whatever the caller's environment names.
    qunsetenv("KORVEL_DATA_DIR");
}

void prepare_application() {
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setOrganizationName(QStringLiteral("Mardo"));
    QCoreApplication::setApplicationName(QStringLiteral("Korvel"));
}

QString temp_root() {
    // Without a prepared root this falls back to the system's temporary folder.
    return root_dir() ? root_dir()->path() : QDir::tempPath();
}

QString make_temp_dir(const QString &name) {
    static int counter = 0;
    const QString path = QStringLiteral("%1/%2-%3").arg(temp_root(), name).arg(++counter);
    // The counter starts anew in each process, so a folder of this name may be left from an
    // earlier run in that shared place.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString test_data(const QString &relative) {
    return QStringLiteral(KORVEL_TEST_DATA_DIR "/") + relative;
}

QString repo_data(const QString &relative) {
    return QStringLiteral(KORVEL_DATA_DIR_FOR_TESTS "/") + relative;
}

QString cli_path() {
    return QStringLiteral(KORVEL_CLI_PATH);
}

cli_result run_cli(const QStringList &args, const QString &working_dir) {
    QProcess p;
    if (!working_dir.isEmpty())
        p.setWorkingDirectory(working_dir);
    p.start(QStringLiteral(KORVEL_CLI_PATH), args);
    cli_result r;
    // After a timeout the exit code keeps its initial -1, and waiting again lets the killed
    // process end before p is destroyed.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("korvel-cli did not finish");
        return r;
    }
    // A crash is reported as -1, because exitCode() is only valid after a normal exit.
    r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out_bytes = p.readAllStandardOutput();
    r.out = QString::fromLocal8Bit(r.out_bytes);
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

QByteArray read_file(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace korvel_test
