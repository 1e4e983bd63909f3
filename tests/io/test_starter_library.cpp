// The starter library in data/Library: the committed files are exactly what korvel-libgen
// writes, every file opens with korvel-cli, every device of a symbol names a footprint that
// exists and whose pads fit the symbol's pins, and footprint silk stays off the copper.
//
// After a deliberate change to the generator: build/app/korvel-libgen data
#include "tests/support/test_main.h"

#include "app/libgen/library_builder.h"
#include "io/design_writer.h"
#include "io/device_list.h"
#include "io/library_index.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"

#include <QSet>

namespace {

QString symbols_folder() {
    return korvel_test::repo_data(QStringLiteral("Library/SDT"));
}
QString footprints_folder() {
    return korvel_test::repo_data(QStringLiteral("Library/PCB"));
}

// The index lists folders as entries of their own, so they are dropped here. Sorting lets the
// result be compared directly with another sorted list, whatever order refresh gives.
QStringList files_of(library_index &index) {
    QStringList out;
    for (const library_entry &e : index.refresh())
        if (!e.folder)
            out.append(e.relative_path);
    out.sort();
    return out;
}

// Numbers of the connections of a library part: pins (or part pins) and ungated pins of a
// symbol, pads of a footprint.
QList<int> numbers_of(const myProject &p) {
    const myDocument *doc = p.document(0);
    const myComponent *own = doc->own_component;
    // A symbol with a partcount below 2 carries its connections as obj_pin, one with more parts as
    // obj_partpin. Only the kind that fits is counted, so the other never adds a number.
    const int pin_kind = own->partcount < 2 ? obj_pin : obj_partpin;
    QList<int> numbers;
    QSet<int> seen_gated; // a part pin appears once per part
    for (const myObject *o : doc->objects()) {
        // Pads are not deduplicated: a footprint with two pads numbered 3 yields 3 twice and then
        // differs from a symbol with one pin 3. Only the schematic branch goes through seen_gated.
        if (o->type == obj_pad)
            numbers.append(o->number);
        else if (doc->schematic() && o->type == pin_kind && !seen_gated.contains(o->number)) {
            seen_gated.insert(o->number);
            numbers.append(o->number);
        }
    }
    // The ungated items are a flat list in which every even position holds a pin number and the
    // next one its partner. The loop steps by two, and a last item without a partner is ignored.
    const QStringList ungated = own->ungated_items();
    for (int i = 0; i + 1 < ungated.size(); i += 2)
        numbers.append(ungated.at(i).toInt());
    // Sorted, two lists are equal exactly when they hold the same numbers equally often, so
    // callers can compare with == alone.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

class test_starter_library : public QObject {
    Q_OBJECT
private slots:
    // Checks in both directions: the sorted path lists must match, which catches a missing file as
    // well as a surplus one, and then the XML of each file must equal, byte for byte, what its
    // generator entry produces now.
    void files_are_the_generators() {
        for (bool symbols : {true, false}) {
            const std::vector<library_file> made =
                symbols ? starter_symbols() : starter_footprints();
            library_index index(symbols ? symbols_folder() : footprints_folder(), symbols);
            QStringList expected;
            for (const library_file &f : made)
                expected.append(f.relative_path);
            expected.sort();
            QCOMPARE(files_of(index), expected);
            for (const library_file &f : made) {
                std::unique_ptr<myProject> p = f.make();
                QByteArray xml;
                io_message error;
                const QString path = index.folder() + QLatin1Char('/') + f.relative_path;
                QVERIFY2(xml_sax_handler::read_xml(path, &xml, &error), qPrintable(error.text));
                QVERIFY2(xml == design_writer::design_xml(*p), qPrintable(f.relative_path));
            }
        }
    }

    void every_file_opens_with_the_cli() {
        for (bool symbols : {true, false}) {
            library_index index(symbols ? symbols_folder() : footprints_folder(), symbols);
            for (const QString &relative : files_of(index)) {
                const korvel_test::cli_result r = korvel_test::run_cli(
                    {QStringLiteral("info"), index.folder() + QLatin1Char('/') + relative});
                QVERIFY2(r.exit_code == 0, qPrintable(relative + QLatin1Char(' ') + r.err));
                QVERIFY(r.out.contains(symbols ? QStringLiteral("(symbol")
                                               : QStringLiteral("(footprint")));
            }
        }
    }

    // Pad numbers fit the pins: the same count, the same numbers.
    void devices_name_fitting_footprints() {
        library_index index(symbols_folder(), true);
        int devices = 0;
        for (const library_entry &e : index.refresh()) {
            if (e.folder)
                continue;
            // A symbol without devices fails here, before the loop below could pass it for having
            // nothing to check.
            QVERIFY2(!e.devices.devices.isEmpty() && !e.devices.unpaired(),
                     qPrintable(e.relative_path));
            io_message error;
            std::unique_ptr<myProject> symbol =
                xml_sax_handler::load(index.folder() + QLatin1Char('/') + e.relative_path, &error);
            QVERIFY2(symbol, qPrintable(error.text));
            const QList<int> pins = numbers_of(*symbol);
            for (const device_entry &d : e.devices.devices) {
                QString refusal;
                const QString path =
                    library_file_path(footprints_folder(), d.footprint_path, &refusal);
                QVERIFY2(QFileInfo::exists(path), qPrintable(e.relative_path + ": " + path));
                std::unique_ptr<myProject> footprint = xml_sax_handler::load(path, &error);
                QVERIFY2(footprint, qPrintable(error.text));
                // Ungated pins are among the pins compared, so a pad is needed for each of them
                // too. Pins 1, 2 and 3 with ungated 4 and 5 need pads 1 to 5.
                QVERIFY2(numbers_of(*footprint) == pins,
                         qPrintable(e.relative_path + QStringLiteral(" with ") + d.footprint_path));
                ++devices;
            }
        }
        // Without this lower bound an empty or wrongly located symbol folder would pass, because
        // the loops above would never run.
        QVERIFY(devices > 100);
    }

    // Silk lines keep clear of every pad; each footprint has its ident and value.
    void footprints_have_clear_silk_and_labels() {
        library_index index(footprints_folder(), false);
        for (const QString &relative : files_of(index)) {
            io_message error;
            std::unique_ptr<myProject> p =
                xml_sax_handler::load(index.folder() + QLatin1Char('/') + relative, &error);
            QVERIFY2(p, qPrintable(error.text));
            const myDocument *doc = p->document(0);
            QVector<QRect> pads;
            int labels = 0;
            for (const myObject *o : doc->objects()) {
                // The node is the middle of the pad, so half the size is taken off to get the top
                // left corner. A pad 6000 wide at x 0 starts at -3000.
                if (o->type == obj_pad)
                    pads.append(QRect(o->node1->point.x() - o->width / 2,
                                      o->node1->point.y() - o->height / 2, o->width, o->height));
                // The sum of the comparison is 0 or 1, so labels counts idents and values
                // together, and the check below wants two.
                labels += o->type == obj_ident || o->type == obj_value;
            }
            QVERIFY2(!pads.isEmpty() && labels == 2, qPrintable(relative));
            for (const myObject *o : doc->objects()) {
                // Only polylines on layer 5 are tested; objects of other kinds or layers are
                // passed over.
                if (o->type != obj_polyline || o->layer != 5)
                    continue;
                for (int i = 0; i + 1 < o->points.size(); ++i) {
                    const QPointF a = o->points.at(i), b = o->points.at(i + 1);
                    // Each segment is sampled at 51 evenly spaced points, both ends included; s =
                    // 25 is the middle. On a segment 10000 long the samples lie 200 apart.
                    for (int s = 0; s <= 50; ++s) {
                        const QPoint p = (a + (b - a) * (s / 50.0)).toPoint();
                        // Growing the pad by 400 on each side turns the clearance into a plain
                        // containment test: a pad from -3000 reaches out to -3400, and a sample
                        // inside that fails.
                        for (const QRect &r : qAsConst(pads))
                            QVERIFY2(!r.adjusted(-400, -400, 400, 400).contains(p),
                                     qPrintable(relative));
                    }
                }
            }
        }
    }
};

KORVEL_TEST_MAIN(test_starter_library)
#include "test_starter_library.moc"
