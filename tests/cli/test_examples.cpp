// Every example project of data/Examples, as a user meets it: Update Netlist finds nothing to
// change, the full design-rule check under the rules its info page states finds nothing, and the
// fabrication package is written whole, every file non-empty and every Gerber and drill file
// read by gerbv without a complaint.

#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "tests/output/output_checks.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The drc options an info page states ("korvel-cli drc FILE --rules all ..."), or nothing.
QStringList stated_rules(const myProject &project) {
    static const QRegularExpression line(QStringLiteral("korvel-cli drc FILE ([^<\\n]*)"));
    for (const auto &d : project.documents) {
        const QRegularExpressionMatch m = line.match(d->html);
        if (m.hasMatch())
            return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

QByteArray xml_of(const QString &path) {
    QByteArray xml;
    io_message error;
    if (!xml_sax_handler::read_xml(path, &xml, &error))
        return QByteArray();
    return xml;
}

} // namespace

class test_examples : public QObject {
    Q_OBJECT

private slots:
    void example_data();
    void example();
};

void test_examples::example_data() {
    QTest::addColumn<QString>("path");
    const QDir folder(korvel_test::repo_data(QStringLiteral("Examples")));
    const QStringList files = folder.entryList({QStringLiteral("*.kvl")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &f : files)
        QTest::newRow(qPrintable(f)) << folder.filePath(f);
}

void test_examples::example() {
    QFETCH(QString, path);
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(path, &error);
    QVERIFY2(project, qPrintable(error.text));
    QVERIFY(project->board());
    const QStringList rules = stated_rules(*project);
    QVERIFY2(rules.contains(QStringLiteral("--rules")) && rules.contains(QStringLiteral("all")),
             "the info page states no full rule set");

    const QString dir = korvel_test::make_temp_dir(QStringLiteral("examples"));

    // Update Netlist: nothing to report, and the design written back is the one read.
    const QString resaved = dir + QStringLiteral("/resaved.kvl");
    const QString updated = dir + QStringLiteral("/updated.kvl");
    korvel_test::cli_result r = korvel_test::run_cli({QStringLiteral("resave"), path, resaved});
    QVERIFY2(r.exit_code == 0, qPrintable(r.err));
    r = korvel_test::run_cli(
        {QStringLiteral("update-netlist"), path, QStringLiteral("--out"), updated});
    QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
    QVERIFY(r.out.contains(QStringLiteral("Netlist updated successfully")));
    QVERIFY(r.out.contains(QStringLiteral("0 Active Ratsnest(s)")));
    const QByteArray before = xml_of(resaved);
    QVERIFY(!before.isEmpty());
    QCOMPARE(xml_of(updated), before);

    // The full check under the stated rules.
    r = korvel_test::run_cli(QStringList{QStringLiteral("drc"), path} + rules);
    QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
    QVERIFY2(r.out.trimmed().isEmpty(), qPrintable(r.out));

    // The fabrication package.
    const QString fab = dir + QStringLiteral("/fab");
    r = korvel_test::run_cli({QStringLiteral("fab"), path, QStringLiteral("--out"), fab});
    QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
    const QFileInfoList written = QDir(fab).entryInfoList(QDir::Files, QDir::Name);
    QVERIFY(written.size() >= 10);
    QStringList plotted;
    for (const QFileInfo &f : written) {
        QVERIFY2(f.size() > 0, qPrintable(f.fileName() + QStringLiteral(" is empty")));
        if (f.suffix() == QLatin1String("gbr") || f.suffix() == QLatin1String("drl"))
            plotted << f.filePath();
    }
    QVERIFY(plotted.size() >= 5);
    for (const QString &file : plotted) {
        const QStringList problems =
            output_checks::gerbv_problems({file}, dir + QStringLiteral("/gerbv.png"));
        QVERIFY2(problems.isEmpty(), qPrintable(QFileInfo(file).fileName() + QStringLiteral(": ") +
                                                problems.join(QLatin1Char('\n'))));
    }
}

KORVEL_TEST_MAIN(test_examples)
#include "test_examples.moc"
