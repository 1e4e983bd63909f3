// The installed program: `cmake --install` into a temporary prefix lays out the programs, their
// data, the manual page and the desktop files; the installed korvel-cli finds the installed
// data and exports the installed example's Gerber and drill files as expected; the desktop
// entry is valid and the design file types are known to the desktop's MIME database.
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString prefix() {
    static QString installed;
    if (installed.isEmpty()) {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("prefix"));
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KORVEL_CMAKE_COMMAND),
                {QStringLiteral("--install"), QStringLiteral(KORVEL_BUILD_DIR),
                 QStringLiteral("--prefix"), dir});
        if (p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit &&
            p.exitCode() == 0)
            installed = dir;
        else
            qWarning("cmake --install failed:\n%s", p.readAll().constData());
    }
    return installed;
}

struct run_result {
    int exit_code = -1;
    QString out;
    QString err;
};

run_result run(const QString &program, const QStringList &args,
               const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
               const QString &working_dir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!working_dir.isEmpty())
        p.setWorkingDirectory(working_dir);
    p.start(program, args);
    run_result r;
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.exit_code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class test_install : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(!prefix().isEmpty(), "cmake --install failed"); }

    void layout_data() {
        QTest::addColumn<QString>("path");
        for (const char *path : {"bin/korvel-cli", "share/korvel/Internal_Vector_Font/0041.chr",
                                 "share/korvel/Library/SDT", "share/korvel/Library/PCB",
                                 "share/korvel/Examples/example.kvl", "share/man/man1/korvel-cli.1",
                                 "share/mime/packages/korvel.xml"})
            QTest::newRow(path) << QString::fromLatin1(path);
        if (QFileInfo::exists(QStringLiteral(KORVEL_BUILD_DIR "/app/korvel"))) {
            for (const char *path : {"bin/korvel", "share/applications/korvel.desktop",
                                     "share/icons/hicolor/scalable/apps/korvel.svg",
                                     "share/icons/hicolor/128x128/apps/korvel.png"})
                QTest::newRow(path) << QString::fromLatin1(path);
        }
    }
    void layout() {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo::exists(prefix() + QLatin1Char('/') + path), qPrintable(path));
    }

    // Started from an unrelated folder without KORVEL_DATA_DIR, the installed korvel-cli finds
    // the installed font and writes the example's outputs as the build's own golden files.
    void installed_cli_exports_the_example() {
        const QString out = korvel_test::make_temp_dir(QStringLiteral("installed-out"));
        const QString elsewhere = korvel_test::make_temp_dir(QStringLiteral("elsewhere"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KORVEL_DATA_DIR"));
        const QString cli = prefix() + QStringLiteral("/bin/korvel-cli");
        const QString installed = prefix() + QStringLiteral("/share/korvel/Examples/example.kvl");
        // The golden files show the example after Update Netlist (its ground plane filled),
        // which the installed korvel-cli does with the installed library.
        const QString updated = korvel_test::make_temp_dir(QStringLiteral("updated"));
        const QString example = updated + QStringLiteral("/example.kvl");
        const run_result update = run(
            cli, {QStringLiteral("update-netlist"), installed, QStringLiteral("--out"), example},
            env, elsewhere);
        QVERIFY2(update.exit_code != 2, qPrintable(update.err));
        for (const char *command : {"gerber", "drill"}) {
            const run_result r = run(cli, {QLatin1String(command), example, out}, env, elsewhere);
            QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        }
        const QString expected = korvel_test::test_data(QStringLiteral("example_outputs"));
        const QStringList written = QDir(out).entryList(QDir::Files, QDir::Name);
        QVERIFY(written.size() >= 8);
        for (const QString &name : written) {
            // The checksum lists of the sets follow from the files compared here.
            if (name.endsWith(QLatin1String(".sha256")))
                continue;
            QVERIFY2(QFileInfo::exists(expected + QLatin1Char('/') + name), qPrintable(name));
            QVERIFY2(korvel_test::read_file(out + QLatin1Char('/') + name) ==
                         korvel_test::read_file(expected + QLatin1Char('/') + name),
                     qPrintable(name));
        }
    }

    void desktop_entry_is_valid() {
        const QString entry = prefix() + QStringLiteral("/share/applications/korvel.desktop");
        if (!QFileInfo::exists(entry))
            QSKIP("the editor is not built");
        if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            QSKIP("desktop-file-validate (Debian package desktop-file-utils) is not installed");
        const run_result r = run(QStringLiteral("desktop-file-validate"), {entry});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.out + r.err, QString());
    }

    // With the installed file types in a fresh MIME database, a file manager (through GIO)
    // names our types by file name, and a design without its ending by its content.
    void file_types_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("project") << "board.kvl"
                                 << "application/x-korvel-project";
        QTest::newRow("symbol") << "part.ssf"
                                << "application/x-korvel-symbol";
        QTest::newRow("footprint") << "pads.pff"
                                   << "application/x-korvel-footprint";
        QTest::newRow("no ending") << "design"
                                   << "application/x-korvel-design";
    }
    void file_types() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        for (const char *tool : {"update-mime-database", "xdg-mime", "gio"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian packages "
                                                "shared-mime-info, xdg-utils, libglib2.0-bin)")
                                     .arg(QLatin1String(tool))));
        }
        static QString data_home;
        if (data_home.isEmpty()) {
            data_home = korvel_test::make_temp_dir(QStringLiteral("xdg-data"));
            QVERIFY(QDir().mkpath(data_home + QStringLiteral("/mime/packages")));
            QVERIFY(QFile::copy(prefix() + QStringLiteral("/share/mime/packages/korvel.xml"),
                                data_home + QStringLiteral("/mime/packages/korvel.xml")));
            QCOMPARE(
                run(QStringLiteral("update-mime-database"), {data_home + QStringLiteral("/mime")})
                    .exit_code,
                0);
        }
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("typed"));
        const QString file = dir + QLatin1Char('/') + name;
        // Symbols and footprints have the same compressed form as projects.
        QVERIFY(QFile::copy(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), file));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data_home);
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        const run_result r = run(QStringLiteral("xdg-mime"),
                                 {QStringLiteral("query"), QStringLiteral("filetype"), file}, env);
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.out.trimmed(), type);
    }
};

KORVEL_TEST_MAIN(test_install)
#include "test_install.moc"
