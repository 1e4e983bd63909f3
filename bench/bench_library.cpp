// The library browser on a generated library of 5,000 symbols (each with three devices) and
// 5,000 footprints: opening the browser (the first opening builds the device-list index, later
// ones only check file times) and answering one keystroke of the name filter. Baselines in the
// same run: listing the folders alone, and matching the pattern against every name alone.
//
//   QT_QPA_PLATFORM=offscreen bench_library [symbols] [repeats]

#include "bench/bench_common.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/library_index.h"
#include "library/win_add_component.h"
#include "model/default_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Builds a project with one document holding eight pads or pins, numbered 1 to 8 in a column at y
// = 0, 10000 and so on up to 70000. The result is plain design XML, and callers pass it through
// design_codec::encode before writing it to disk.
QByteArray library_bytes(bool footprint, const QString &devices) {
    myProject p;
    p.file_type = footprint ? file_footprint : file_symbol;
    myDocument *doc = p.add_document(footprint ? doc_pcb : doc_sch, QStringLiteral("U***"));
    doc->own_component = doc->new_component();
    doc->own_component->alias = QStringLiteral("U");
    doc->own_component->devices = devices;
    for (int i = 0; i < 8; ++i) {
        myObject *o = doc->new_object(footprint ? obj_pad : obj_pin);
        o->layer = footprint ? 7 : 0;
        o->layerto = footprint ? 8 : 0;
        o->node1 = doc->new_node();
        o->node1->point = QPoint(0, i * 10000);
        o->number = i + 1;
        o->textposition = 'R';
        o->width = o->height = 6000;
        myDocument::attach(o);
        doc->add_object(o);
    }
    return design_writer::design_xml(p);
}

// Scratch files of the benchmark: plain writes, no need for the editor's safe replacement.
void write_file(const QString &path, const QByteArray &bytes) {
    // A file that cannot be opened is skipped without a message here. It shows up later, when main
    // finds a file count other than 2 * count.
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Writes one symbol and one footprint per index. The footprint bytes are the same for each index
// and are encoded once, while a symbol carries its own device list and is encoded anew each time.
void write_library(const QString &base, int count) {
    const QByteArray footprint = design_codec::encode(library_bytes(true, QString()));
    const QStringList families = {"Resistor",  "Capacitor", "Diode", "Transistor",
                                  "Regulator", "OpAmp",     "Logic", "Connector"};
    for (int i = 0; i < count; ++i) {
        // The family goes by the index modulo 8 and the subfolder by blocks of 500. Index 1234
        // gives 1234 % 8 = 2 and 1234 / 500 = 2, so the symbol is Diode/2/Diode_1234.ssf and its
        // footprint Diode/2/FP_1234_SO.pff. A full block of 500 is shared by the eight families,
        // which leaves 62 or 63 files of a kind in a folder.
        const QString family = families.at(i % families.size());
        const QString folder = QStringLiteral("%1/%2").arg(family).arg(i / 500);
        const QString name = QStringLiteral("%1_%2").arg(family).arg(i);
        const QString fp = QStringLiteral("%1/FP_%2").arg(folder).arg(i);
        // Pairs of device name and footprint path, separated by semicolons. Of the three
        // footprints named, only the SO one is written below, which keeps the library at one
        // footprint file per symbol.
        const QString devices =
            QStringLiteral("DIP;%1_DIP.pff;SO;%1_SO.pff;TSSOP;%1_TSSOP.pff").arg(fp);
        QDir().mkpath(base + QStringLiteral("/SDT/") + folder);
        QDir().mkpath(base + QStringLiteral("/PCB/") + folder);
        write_file(base + QStringLiteral("/SDT/%1/%2.ssf").arg(folder, name),
                   design_codec::encode(library_bytes(false, devices)));
        write_file(base + QStringLiteral("/PCB/%1_SO.pff").arg(fp), footprint);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = bench_argument(argc, argv, 1, 5000);
    const int repeats = bench_argument(argc, argv, 2, 5);
    // Declared ahead of the browsers, so the generated library is deleted only after they are
    // destroyed.
    QTemporaryDir dir;
    write_library(dir.path(), count);
    const QString sdt = dir.path() + QStringLiteral("/SDT"),
                  pcb = dir.path() + QStringLiteral("/PCB");
    default_settings settings;
    std::printf("library: %d symbols with 3 devices each, %d footprints\n", count, count);

    // Baseline: listing the two folders, nothing read.
    const double listing = best_of(repeats, [&] {
        int files = 0;
        for (const QString &root : {sdt, pcb}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++files;
            }
        }
        // Also checks the generated library: one symbol and one footprint per index must be found,
        // 10,000 files for the default count.
        if (files != 2 * count)
            std::printf("unexpected file count %d\n", files);
    });
    QElapsedTimer cold;
    cold.start();
    // Must run before the first browser is constructed, or the index would already be built and
    // this would time a mere refresh. Cold refers to the index and not to the disk, as the files
    // were written moments ago and may still be in the system's cache.
    library_index::shared(sdt, true).refresh();
    const double first = double(cold.nsecsElapsed()) / 1e9;
    const double warm = best_of(repeats, [&] { library_index::shared(sdt, true).refresh(); });
    const double open_symbols = best_of(repeats, [&] {
        // The browser lives only inside the lambda, so its destruction is timed as well.
        win_add_component browser(win_add_component::placement, true, sdt, pcb, &settings);
    });
    const double open_footprints = best_of(repeats, [&] {
        win_add_component browser(win_add_component::placement, false, sdt, pcb, &settings);
    });
    std::printf("listing the folders (baseline)      %8.1f ms\n", listing * 1e3);
    std::printf("first index build (reads every file) %8.1f ms\n", first * 1e3);
    std::printf("index refresh, nothing changed      %8.1f ms\n", warm * 1e3);
    std::printf("open browser, symbols               %8.1f ms  (%.1fx baseline, limit 300 ms)\n",
                open_symbols * 1e3, open_symbols / listing);
    std::printf("open browser, footprints            %8.1f ms  (%.1fx baseline, limit 300 ms)\n",
                open_footprints * 1e3, open_footprints / listing);

    // One keystroke: the pattern grows by a character and the rows follow.
    win_add_component browser(win_add_component::placement, true, sdt, pcb, &settings);
    browser.filter_check()->setChecked(true);
    QStringList names;
    for (QTreeWidgetItem *item : browser.file_items())
        names.append(item->text(0));
    // The first three patterns narrow the list as if typed one after another. The others jump to a
    // different set of rows, and the last one brings all of them back from "s*".
    const QStringList typed = {QStringLiteral("r*"),  QStringLiteral("re*"), QStringLiteral("reg*"),
                               QStringLiteral("*1*"), QStringLiteral("s*"),  QStringLiteral("*")};
    double worst = 0, floor = 0;
    QString before = QStringLiteral("*");
    for (const QString &pattern : typed) {
        // Each run starts from the pattern before the keystroke.
        double t = 1e30;
        for (int r = 0; r < repeats; ++r) {
            browser.filter_edit()->setText(before);
            browser.apply_filter();
            QElapsedTimer timer;
            timer.start();
            browser.filter_edit()->setText(pattern);
            browser.apply_filter();
            t = std::min(t, double(timer.nsecsElapsed()) / 1e9);
        }
        before = pattern;
        // Compiled outside the timed part, so the baseline is pure matching. The converted
        // expression is anchored at both ends: "r*" accepts Resistor_0 and Regulator_4 but not
        // Capacitor_1.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        const double m = best_of(repeats, [&] {
            int hits = 0;
            for (const QString &n : qAsConst(names))
                hits += re.match(n).hasMatch();
            // Never true, as hits only grows from zero. The test gives the count a use, so that
            // the matching loop is not optimised away.
            if (hits < 0)
                std::printf("?");
        });
        std::printf("filter keystroke %-6s               %8.2f ms  (matching alone %.2f ms, "
                    "%.1fx)\n",
                    qPrintable(pattern), t * 1e3, m * 1e3, t / m);
        worst = std::max(worst, t);
        floor = std::max(floor, m);
    }
    std::printf("worst filter keystroke              %8.2f ms  (limit 30 ms)\n", worst * 1e3);

    // As the user meets it: the browser on screen with a symbol chosen (its previews shown), the
    // key typed into the filter, and the tree laid out and painted before the time is taken.
    win_add_component shown(win_add_component::placement, true, sdt, pcb, &settings);
    shown.resize(1000, 700);
    shown.show();
    // Lets the first layout and painting finish here, so that they are not charged to the first
    // key.
    QCoreApplication::processEvents();
    shown.filter_check()->setChecked(true);
    QTreeWidgetItem *chosen = nullptr;
    // Looks for the SO device row below the symbol Regulator_4. Index 4 falls to the family
    // Regulator, so the symbol exists in a library of at least five; in a smaller one chosen stays
    // null and the keys are timed with no row selected.
    for (QTreeWidgetItem *item : shown.file_items())
        if (item->text(0) == QLatin1String("SO") && item->parent() &&
            item->parent()->text(0) == QLatin1String("Regulator_4"))
            chosen = item;
    if (chosen)
        shown.tree()->setCurrentItem(chosen);
    QCoreApplication::processEvents();
    double shown_worst = 0;
    // The filter text before the key, and the key itself. The character goes in front of the
    // closing "*", so "re*" with g becomes "reg*", and "*" with 1 becomes "1*".
    const QList<QPair<QString, QChar>> keys = {{QStringLiteral("*"), QLatin1Char('r')},
                                               {QStringLiteral("r*"), QLatin1Char('e')},
                                               {QStringLiteral("re*"), QLatin1Char('g')},
                                               {QStringLiteral("*"), QLatin1Char('1')},
                                               {QStringLiteral("*"), QLatin1Char('s')}};
    for (const auto &k : keys) {
        double t = 1e30;
        for (int r = 0; r < repeats; ++r) {
            QLineEdit *edit = shown.filter_edit();
            edit->setText(k.first);
            shown.apply_filter();
            // setText leaves the cursor at the end, where the key would land behind the star. For
            // "re*" the position is 3 - 1 = 2, between the e and the star.
            edit->setCursorPosition(k.first.size() - 1); // before the closing "*"
            // Clears the events left by the reset before the clock starts, so that repainting the
            // old rows is not counted.
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            // The key code is 0 because the line edit inserts the text carried by the event.
            // sendEvent returns once the edit has handled the key, and processEvents then runs the
            // layout and painting that were queued, all within the timed span.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(k.second));
            QCoreApplication::sendEvent(edit, &press);
            QCoreApplication::processEvents();
            t = std::min(t, double(timer.nsecsElapsed()) / 1e9);
        }
        std::printf("shown, key %c after %-6s            %8.2f ms\n", k.second.toLatin1(),
                    qPrintable(k.first), t * 1e3);
        shown_worst = std::max(shown_worst, t);
    }
    std::printf("worst keystroke, shown and painted  %8.2f ms  (limit 30 ms)\n", shown_worst * 1e3);
    // The times are in seconds here, so 0.3 and 0.03 are the printed limits of 300 ms and 30 ms.
    // The four limits decide the exit code; the listing, the index build and its refresh are
    // printed for information only.
    return open_symbols <= 0.3 && open_footprints <= 0.3 && worst <= 0.03 && shown_worst <= 0.03
               ? 0
               : 1;
}
