// korvel-cli import-kicad: small KiCad libraries written for these tests become footprint and
// symbol files equal to the golden ones, with one log line per item left out or approximated;
// a malformed file is named with its line and the import goes on; hostile names write nothing
// outside the target.
//
// After a deliberate change of the import: KORVEL_BLESS=1 build/tests/cli_test_cli_import_kicad
#include "tests/support/test_main.h"

#include "io/xml_sax_handler.h"

#include <QDir>
#include <QDirIterator>

namespace {

QString source() {
    return korvel_test::test_data(QStringLiteral("kicad_import/source"));
}
QString expected() {
    return korvel_test::test_data(QStringLiteral("kicad_import/expected"));
}

// Every file below a folder, relative to it, sorted.
QStringList files_below(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

void compare_or_bless(const QString &golden, const QByteArray &actual) {
    if (qEnvironmentVariableIsSet("KORVEL_BLESS")) {
        QDir().mkpath(QFileInfo(golden).path());
        QFile f(golden);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(korvel_test::read_file(golden)));
}

} // namespace

class test_cli_import_kicad : public QObject {
    Q_OBJECT
private slots:
    void fixtures_give_the_golden_files() {
        const QString target =
            korvel_test::make_temp_dir(QStringLiteral("import")) + QStringLiteral("/My Library");
        const korvel_test::cli_result r = korvel_test::run_cli(
            {QStringLiteral("import-kicad"), source(), QStringLiteral("--to"), target});
        // The broken footprint makes the run report problems, and the rest is imported.
        QCOMPARE(r.exit_code, 1);
        QString log = r.out;
        log.replace(QDir::toNativeSeparators(source()), QStringLiteral("SOURCE"));
        log.replace(QDir::toNativeSeparators(target), QStringLiteral("TARGET"));
        compare_or_bless(expected() + QStringLiteral("/log.txt"), log.toUtf8());

        const QStringList written = files_below(target);
        if (!qEnvironmentVariableIsSet("KORVEL_BLESS")) {
            QStringList goldens = files_below(expected());
            goldens.removeAll(QStringLiteral("log.txt"));
            for (QString &g : goldens)
                g.chop(4); // ".xml"
            QCOMPARE(written, goldens);
        }
        for (const QString &file : written) {
            QByteArray xml;
            io_message error;
            QVERIFY2(xml_sax_handler::read_xml(target + QLatin1Char('/') + file, &xml, &error),
                     qPrintable(error.text));
            compare_or_bless(expected() + QLatin1Char('/') + file + QStringLiteral(".xml"), xml);
        }
        // What was imported passes the library check, the broken file aside.
        const korvel_test::cli_result check =
            korvel_test::run_cli({QStringLiteral("check-library"), target});
        QVERIFY2(check.exit_code == 0 || check.exit_code == 1, qPrintable(check.err));
        for (const QString &line : check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.contains(QLatin1String("offers no device")) ||
                         line.contains(QLatin1String("origin lies outside")),
                     qPrintable(line));
    }

    // Names inside files and file names like "..kicad_mod" stay inside the target.
    void hostile_names_stay_inside() {
        const QString root = korvel_test::make_temp_dir(QStringLiteral("hostile"));
        const QString target = root + QStringLiteral("/a/b/target");
        for (const QString &what :
             {korvel_test::test_data(QStringLiteral("kicad_import/hostile/x.pretty")),
              source() + QStringLiteral("/Fixture.kicad_sym")}) {
            const korvel_test::cli_result r = korvel_test::run_cli(
                {QStringLiteral("import-kicad"), what, QStringLiteral("--to"), target});
            QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
        }
        const QStringList all = files_below(root);
        QVERIFY(!all.isEmpty());
        for (const QString &f : all)
            QVERIFY2(f.startsWith(QLatin1String("a/b/target/")), qPrintable(f));
        QVERIFY(all.contains(QStringLiteral("a/b/target/PCB/x/_.pff")));
        QVERIFY(all.contains(QStringLiteral("a/b/target/SDT/Fixture/_.._x.ssf")));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no target") << QStringList{"import-kicad", "x"} << "--to FOLDER is missing";
        QTest::newRow("not a library")
            << QStringList{"import-kicad", "/etc/hostname", "--to", "T"} << "is no KiCad library";
        QTest::newRow("program data") << QStringList{"import-kicad", "SRC", "--to", "DATA"}
                                      << "the program's own data folder";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const QString temp = korvel_test::make_temp_dir(QStringLiteral("refusal"));
        for (QString &a : args) {
            a.replace(QStringLiteral("SRC"), source());
            if (a == QLatin1String("T"))
                a = temp + QStringLiteral("/t");
            if (a == QLatin1String("DATA"))
                a = korvel_test::repo_data(QStringLiteral("Library/Imported"));
        }
        const korvel_test::cli_result r = korvel_test::run_cli(args);
        QCOMPARE(r.exit_code, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(korvel_test::repo_data(QStringLiteral("Library/Imported"))));
    }
};

KORVEL_TEST_MAIN(test_cli_import_kicad)
#include "test_cli_import_kicad.moc"
