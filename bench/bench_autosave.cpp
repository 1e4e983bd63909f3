// The pause autosave puts on the GUI thread with the large synthetic board open in the editor:
// the longest time the event loop cannot run while a recovery copy is taken (the copy of the
// documents is made there in slices), against the same measure around a save done on the GUI
// thread (what a blocking autosave would cost), in the same run. Also prints how long it takes
// until the recovery copy is on disk (the worker thread builds and writes it).
//
//   bench_autosave [scale] [repeats]
//
// Settings and the recovery folder live in a temporary folder for the run.

#include "app/autosave.h"
#include "app/win_main.h"
#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "io/design_writer.h"
#include "io/recovery_store.h"
#include "model/data_folders.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <cstdio>
#include <ctime>

namespace {

// The processor time this thread has used, in nanoseconds.
qint64 thread_cpu_ns() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct pause {
    double wall = 0; // the longest time between two turns of the loop
    double cpu = 0;  // the most processor time the GUI thread spent between two turns
    double total = 0;
};

// Runs `start` from the event loop and spins the loop until `start`'s work quits it. On a busy
// machine the wall-clock pause also holds the time other processes had the processor; the
// processor-time pause is the GUI thread's own work alone.
pause longest_pause(const std::function<void(QEventLoop &)> &start) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0, last_cpu = 0;
    pause worst;
    auto turn = [&] {
        const qint64 now = clock.nsecsElapsed(), cpu = thread_cpu_ns();
        worst.wall = std::max(worst.wall, double(now - last) / 1e9);
        worst.cpu = std::max(worst.cpu, double(cpu - last_cpu) / 1e9);
        last = now;
        last_cpu = cpu;
    };
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, turn);
    QTimer::singleShot(0, &loop, [&] {
        clock.start();
        last = 0;
        last_cpu = thread_cpu_ns();
        probe.start();
        start(loop);
    });
    loop.exec();
    turn();
    worst.total = double(clock.nsecsElapsed()) / 1e9;
    return worst;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    // The window reads and writes the settings store: keep the user's own out of it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    prepare_runtime_dir();
    QApplication app(argc, argv);
    const int scale = bench_argument(argc, argv, 1, 1);
    const int repeats = bench_argument(argc, argv, 2, 5);

    const QString design = dir.path() + QStringLiteral("/synthetic.kvl");
    {
        std::unique_ptr<myProject> project = synthetic_project_ready(scale);
        io_message error;
        if (!design_writer::write_design_file(design, *project, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error.text));
            return 2;
        }
    }
    win_main window;
    if (!window.open_file(design))
        return 2;
    auto store = std::make_unique<recovery_store>(dir.path() + QStringLiteral("/recovery"));
    if (!store->open_session())
        return 2;
    auto *saver = new autosave(&window, std::move(store));

    // Baseline: the whole save on the GUI thread.
    const QString saved = dir.path() + QStringLiteral("/saved.kvl");
    auto best = [](pause &into, const pause &p) {
        into.wall = std::min(into.wall, p.wall);
        into.cpu = std::min(into.cpu, p.cpu);
        into.total = std::min(into.total, p.total);
    };
    pause blocking{1e30, 1e30, 1e30}, saving{1e30, 1e30, 1e30}, idle{1e30, 1e30, 1e30};
    for (int r = 0; r < repeats; ++r) {
        window.mark_changed();
        best(blocking, longest_pause([&](QEventLoop &loop) {
                 window.save_file(saved);
                 QTimer::singleShot(1, &loop, &QEventLoop::quit);
             }));
    }
    // Autosave, until the worker reports the copy written.
    for (int r = 0; r < repeats; ++r) {
        window.mark_changed();
        best(saving, longest_pause([&](QEventLoop &loop) {
                 QObject::connect(saver, &autosave::copy_written, &loop, &QEventLoop::quit);
                 if (!saver->write_now())
                     std::exit(2);
             }));
    }
    // The floor: the same loop left alone for as long.
    for (int r = 0; r < repeats; ++r) {
        best(idle, longest_pause([&](QEventLoop &loop) {
                 QTimer::singleShot(int(saving.total * 1e3) + 1, &loop, &QEventLoop::quit);
             }));
    }
    if (!saver->store().has_copy())
        return 2;

    int objects = 0;
    for (const auto &d : window.docs.project->documents)
        objects += d->object_count();
    std::printf("design: %d objects in %d documents\n", objects,
                window.docs.project->document_count());
    std::printf("longest pause of the GUI thread's event loop   wall clock   GUI thread's time\n");
    std::printf("  idle (floor)                               %8.3f ms     %8.3f ms\n",
                idle.wall * 1e3, idle.cpu * 1e3);
    std::printf("  blocking save (baseline)                   %8.3f ms     %8.3f ms\n",
                blocking.wall * 1e3, blocking.cpu * 1e3);
    std::printf("  autosave                                   %8.3f ms     %8.3f ms\n",
                saving.wall * 1e3, saving.cpu * 1e3);
    std::printf("  ratio autosave / blocking save             %8.3f        %8.3f\n",
                saving.wall / blocking.wall, saving.cpu / blocking.cpu);
    std::printf("recovery copy written after %.3f ms (the worker thread builds and writes it)\n",
                saving.total * 1e3);
    return 0;
}
