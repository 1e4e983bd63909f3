// Importing a whole KiCad footprint collection (by default the installed Debian package,
// /usr/share/kicad/footprints) into a scratch library, then the library browser on the starter
// library plus the imported one: opening it once its index exists, and one keystroke of the
// name filter. Baseline in the same run: reading every source file without converting it.
//
//   QT_QPA_PLATFORM=offscreen bench_kicad_import [source folder] [repeats]

#include "bench/bench_common.h"
#include "io/kicad_import.h"
#include "io/library_index.h"
#include "library/win_add_component.h"
#include "model/default_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The kernel keeps this figure as a high-water mark for the whole process, so it never falls when
// memory is freed. It has to be read straight after the step it should describe, since later work
// can only raise it.
double peak_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

// Returns true when the goal is met, and a value equal to the goal passes. Value and goal must be
// in the same unit, so callers convert seconds to milliseconds themselves. Callers write
// report(...) && ok with the call on the left, so that a figure is still measured and printed
// after an earlier miss.
bool report(const char *what, double value, double goal, const char *unit) {
    const bool over = value > goal;
    std::printf("%-44s %10.1f %s  (goal %.0f %s)%s\n", what, value, unit, goal, unit,
                over ? "  over goal" : "");
    return !over;
}

} // namespace

int main(int argc, char **argv) {
    // Has to happen before QApplication is constructed, because the platform plugin is chosen
    // there. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString source =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/share/kicad/footprints");
    const int repeats = bench_argument(argc, argv, 2, 5);
    if (!QFileInfo(source).isDir()) {
        std::printf("no KiCad footprints at %s (install kicad-footprints or name a folder)\n",
                    qPrintable(source));
        // Exit code 2 means that the benchmark could not run, as distinct from 1 for a missed
        // goal.
        return 2;
    }
    // Removed with its contents on leaving main. The browsers are declared later and so are
    // destroyed before it.
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/Library");

    // Baseline: every source file read once, nothing converted.
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    int sources = 0;
    QDirIterator it(source, {QStringLiteral("*.kicad_mod")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            bytes += f.readAll().size();
        // Counts a file even when it could not be opened, while bytes grows only by what was
        // really read.
        ++sources;
    }
    const double reading = double(timer.nsecsElapsed()) / 1e9;

    kicad_import importer(target);
    int log_lines = 0;
    importer.log = [&](const QString &) { ++log_lines; };
    timer.restart();
    QString error;
    if (!importer.import(source, &error)) {
        std::printf("%s\n", qPrintable(error));
        return 2;
    }
    const double import_seconds = double(timer.nsecsElapsed()) / 1e9;
    // Taken before any browser exists, so the figure covers the start-up, the baseline and the
    // import but not the library window.
    const double peak = peak_megabytes();
    std::printf("source: %d footprint files, %.1f MB; %d written, %d not imported, %d items "
                "left out, %d log lines\n",
                sources, bytes / 1e6, importer.footprints_written(), importer.files_failed(),
                importer.items_skipped(), log_lines);
    std::printf("%-44s %10.1f s   (baseline)\n", "reading the source files alone", reading);
    bool ok = report("import of the footprints", import_seconds, 60, "s ");
    std::printf("%-44s %10.1f x   baseline\n", "import against reading alone",
                import_seconds / std::max(reading, 1e-9));
    ok = report("peak memory after the import", peak, 2048, "MB") && ok;

    const QString data = QStringLiteral(KORVEL_SOURCE_DIR "/data/Library");
    default_settings settings;
    const user_library_folders user{target + QStringLiteral("/SDT"),
                                    target + QStringLiteral("/PCB")};
    // Builds a browser and destroys it on return, so a timed call includes the teardown. The flag
    // chooses symbols when true and footprints when false.
    auto open = [&](bool schematic) {
        win_add_component browser(win_add_component::placement, schematic,
                                  data + QStringLiteral("/SDT"), data + QStringLiteral("/PCB"),
                                  &settings, nullptr, user);
    };
    timer.restart();
    open(false);
    const double first_open = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%-44s %10.1f ms  (builds the index)\n", "first opening, footprints",
                first_open * 1e3);
    ok = report("open browser, footprints, index built",
                best_of(repeats, [&] { open(false); }) * 1e3, 300, "ms") &&
         ok;
    // An untimed opening, so that one-off work for the symbols stays out of the figure below.
    open(true);
    ok = report("open browser, symbols, index built", best_of(repeats, [&] { open(true); }) * 1e3,
                300, "ms") &&
         ok;

    win_add_component browser(win_add_component::placement, false, data + QStringLiteral("/SDT"),
                              data + QStringLiteral("/PCB"), &settings, nullptr, user);
    browser.filter_check()->setChecked(true);
    double worst = 0;
    QString before = QStringLiteral("*");
    // Each pattern is timed as a change from the one before it: "r_*" starts from "r*", and the
    // closing "*" starts from "soic*" and brings the full list back.
    for (const QString &pattern :
         {QStringLiteral("r*"), QStringLiteral("r_*"), QStringLiteral("r_0*"),
          QStringLiteral("*0805*"), QStringLiteral("soic*"), QStringLiteral("*")}) {
        double t = 1e30;
        for (int r = 0; r < repeats; ++r) {
            // Going back to the previous pattern is part of each run but happens before the clock
            // starts. Without it, the second run would set a text that is already there and
            // measure no change.
            browser.filter_edit()->setText(before);
            browser.apply_filter();
            QElapsedTimer keystroke;
            keystroke.start();
            browser.filter_edit()->setText(pattern);
            browser.apply_filter();
            t = std::min(t, double(keystroke.nsecsElapsed()) / 1e9);
        }
        std::printf("filter keystroke %-27s %10.2f ms\n", qPrintable(pattern), t * 1e3);
        before = pattern;
        // The lowest time of the repeats stands for a pattern, which removes noise, and the
        // slowest pattern is then held against the goal.
        worst = std::max(worst, t);
    }
    ok = report("worst filter keystroke", worst * 1e3, 30, "ms") && ok;
    return ok ? 0 : 1;
}
