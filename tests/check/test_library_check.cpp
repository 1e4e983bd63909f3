// korvel-cli check-library: the starter library passes, and each kind of fault in a small
// library made for the case is named with its file.
#include "tests/support/test_main.h"

#include "app/libgen/library_builder.h"
#include "check/library_check.h"
#include "io/design_writer.h"
#include "model/myProject.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Takes ownership of the project, which is freed once the file is written. QVERIFY2 returns from
// this helper only, so a failed write is recorded as a failure while the calling test runs on.
void write(const QString &path, std::unique_ptr<myProject> p) {
    // A case's library starts as an empty folder, so the first file in each subfolder has to
    // create it.
    QDir().mkpath(QFileInfo(path).path());
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, *p, &error), qPrintable(error.text));
}

// A two-pin symbol with pins at the given ends and a device list.
std::unique_ptr<myProject> symbol(QPoint pin1, QPoint pin2, const QString &devices) {
    part_drawing d(false, QStringLiteral("R"));
    d.pin(pin1, 1, QStringLiteral("1"), 'R');
    d.pin(pin2, 2, QStringLiteral("2"), 'L');
    d.symbol_labels(QPoint(0, -10000), QPoint(0, 10000));
    // The list alternates device names and footprint paths, parted by semicolons. An empty string
    // leaves the symbol with pins but no device.
    d.own->devices = devices;
    return d.take();
}

// A footprint of `pads` pads 2.54 mm apart along x from `first_x` (mm), 1.6 mm across with a
// drill; labels unless left out.
std::unique_ptr<myProject> footprint(int pads, double first_x = -1.27, double size = 1.6,
                                     double drill = 0.8, bool labels = true) {
    part_drawing d(true, QStringLiteral("R"));
    // Pads are numbered from 1 to match the pins of symbol(). With the defaults, two pads land at
    // -1.27 and 1.27, so the origin lies midway between them.
    for (int i = 0; i < pads; ++i)
        d.pad({first_x + 2.54 * i, 0}, i + 1, pad_ellipse, size, size, drill);
    if (labels)
        d.footprint_labels(QRectF(-2, -1, 4, 2));
    return d.take();
}

// The path is relative to the library's PCB folder: this names PCB/THT/Two.pff, which
// faults_are_named() writes for every case.
const QString good_devices = QStringLiteral("THT;THT/Two.pff");

} // namespace

class test_library_check : public QObject {
    Q_OBJECT
private slots:
    void starter_library_passes() {
        const korvel_test::cli_result r = korvel_test::run_cli(
            {QStringLiteral("check-library"), korvel_test::repo_data(QStringLiteral("Library"))});
        QVERIFY2(r.exit_code == 0, qPrintable(r.out + r.err));
        // Output must be empty too, so a finding printed along with exit code 0 still fails.
        QCOMPARE(r.out, QString());
    }

    // The number selects the case in the switch of faults_are_named(). The text is only the
    // beginning of the first output line, so a row may stop early, as the one for "Out" does.
    void faults_are_named_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pin off the grid")
            << 0 << "SDT/Bad.ssf: pin 2 ends at (25000, 0), off the 0.1 in grid";
        QTest::newRow("missing footprint")
            << 1 << "SDT/Bad.ssf: device \"SO\": footprint SMD/None.pff does not exist";
        QTest::newRow("pads that do not fit")
            << 2
            << "SDT/Bad.ssf: device \"Three\": the pad numbers of THT/Three.pff do not "
               "fit the pins";
        QTest::newRow("footprint that does not read")
            << 3 << "SDT/Bad.ssf: device \"Broken\": footprint THT/Broken.pff cannot be read";
        QTest::newRow("footprint outside the library") << 4 << "SDT/Bad.ssf: device \"Out\": ";
        QTest::newRow("pins without a device") << 5 << "SDT/Bad.ssf: has pins but offers no device";
        QTest::newRow("device without footprint")
            << 6 << "SDT/Bad.ssf: the device \"Lone\" names no footprint";
        QTest::newRow("no value text") << 7 << "PCB/THT/Bad.pff: has no value text";
        QTest::newRow("empty pad") << 8 << "PCB/THT/Bad.pff: pad 1 has the size 0 x 0";
        // The message gives the drill in units of which 10000 make 0.1 in: 0.8 mm / 2.54 mm *
        // 10000 = 3149.6, rounded to 3150.
        QTest::newRow("drill as wide as the pad")
            << 9 << "PCB/THT/Bad.pff: pad 1: the drill 3150 is not smaller than the pad";
        QTest::newRow("origin away from the pads")
            << 10 << "PCB/THT/Bad.pff: the origin lies outside the bounds of the pads";
        // The names differ in case and folder, yet must count as the same.
        QTest::newRow("two files of one name")
            << 11 << "PCB/Z/two.pff: has the same name as PCB/THT/Two.pff";
    }
    void faults_are_named() {
        QFETCH(int, fault);
        QFETCH(QString, expected);
        const QString lib = korvel_test::make_temp_dir(QStringLiteral("lib%1").arg(fault));
        const QString sdt = lib + QStringLiteral("/SDT/"), pcb = lib + QStringLiteral("/PCB/");
        // A sound part beside every fault: it must bring no finding of its own.
        write(sdt + QStringLiteral("Good.ssf"),
              symbol(QPoint(-20000, 0), QPoint(20000, 0), good_devices));
        write(pcb + QStringLiteral("THT/Two.pff"), footprint(2));
        const QPoint a(-20000, 0), b(20000, 0);
        switch (fault) {
        case 0:
            write(sdt + QStringLiteral("Bad.ssf"), symbol(a, QPoint(25000, 0), good_devices));
            break;
        case 1:
            write(sdt + QStringLiteral("Bad.ssf"), symbol(a, b, QStringLiteral("SO;SMD/None.pff")));
            break;
        case 2:
            // Pads 1, 2 and 3 at -2.54, 0 and 2.54 mm meet a symbol with pins 1 and 2 only; the
            // origin stays inside the pads, so that check has nothing to report.
            write(pcb + QStringLiteral("THT/Three.pff"), footprint(3, -2.54));
            write(sdt + QStringLiteral("Bad.ssf"),
                  symbol(a, b, QStringLiteral("Three;THT/Three.pff")));
            break;
        case 3: {
            // QFile does not create folders; PCB/THT exists because Two.pff was written above.
            QFile broken(pcb + QStringLiteral("THT/Broken.pff"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not a footprint");
            broken.close();
            write(sdt + QStringLiteral("Bad.ssf"),
                  symbol(a, b, QStringLiteral("Broken;THT/Broken.pff")));
            break;
        }
        case 4:
            // Seen from PCB, this path leads to a file that does exist, so the finding must come
            // from leaving the footprint folder and not from a missing file.
            write(sdt + QStringLiteral("Bad.ssf"),
                  symbol(a, b, QStringLiteral("Out;../SDT/Good.ssf")));
            break;
        case 5:
            write(sdt + QStringLiteral("Bad.ssf"), symbol(a, b, QString()));
            break;
        case 6:
            write(sdt + QStringLiteral("Bad.ssf"),
                  symbol(a, b, good_devices + QStringLiteral(";Lone")));
            break;
        case 7:
            // Built by hand because footprint() adds its labels together or not at all. The pads
            // match footprint(2), leaving the labels as the only difference.
            write(pcb + QStringLiteral("THT/Bad.pff"), [] {
                // The ident alone.
                part_drawing d(true, QStringLiteral("R"));
                d.pad({-1.27, 0}, 1, pad_ellipse, 1.6, 1.6, 0.8);
                d.pad({1.27, 0}, 2, pad_ellipse, 1.6, 1.6, 0.8);
                myObject *ident = d.doc->new_object(obj_ident);
                ident->layer = ident->layerto = 5;
                ident->textposition = 'R';
                ident->text_height = 6;
                d.doc->add_object(ident);
                return d.take();
            }());
            break;
        case 8:
            write(pcb + QStringLiteral("THT/Bad.pff"), footprint(2, -1.27, 0, 0));
            break;
        case 9:
            // Pad and drill are both 0.8 mm, which pins the limit: an equal drill already counts
            // as a fault.
            write(pcb + QStringLiteral("THT/Bad.pff"), footprint(2, -1.27, 0.8, 0.8));
            break;
        case 10:
            // The pads sit at 3.0 and 5.54 mm; with a radius of 0.8 mm their bounds begin at 2.2
            // mm, to the right of the origin.
            write(pcb + QStringLiteral("THT/Bad.pff"), footprint(2, 3.0));
            break;
        case 11:
            write(pcb + QStringLiteral("Z/two.pff"), footprint(2));
            break;
        }
        const korvel_test::cli_result r =
            korvel_test::run_cli({QStringLiteral("check-library"), lib});
        QCOMPARE(r.exit_code, 1);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The emptiness test must come first, since first() needs a non-empty list. Only the first
        // line is compared, so a fault may bring further findings.
        QVERIFY2(!lines.isEmpty() && lines.first().startsWith(expected), qPrintable(r.out));
        // The sound files may be mentioned inside another file's finding: the duplicate-name
        // message ends with PCB/THT/Two.pff. Hence the colon after Good.ssf and the match at the
        // start of the line for Two.pff.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1String("Good.ssf:")) &&
                         !line.startsWith(QLatin1String("PCB/THT/Two.pff")),
                     qPrintable(line));
    }

    void folder_without_library_fails() {
        const QString empty = korvel_test::make_temp_dir(QStringLiteral("empty"));
        const korvel_test::cli_result r =
            korvel_test::run_cli({QStringLiteral("check-library"), empty});
        // Exit code 2 sets a folder that cannot be checked apart from code 1, which reports
        // findings; the message goes to the error stream.
        QCOMPARE(r.exit_code, 2);
        QVERIFY(r.err.contains(QLatin1String("SDT")));
    }
};

KORVEL_TEST_MAIN(test_library_check)
#include "test_library_check.moc"
