// The pause autosave puts on the GUI thread with the large synthetic board open in the editor:
// the copy of the documents taken there, against a save done on the GUI thread (what a
// blocking autosave would cost), measured in the same run. Also prints how long the worker
// thread then takes until the recovery copy is on disk.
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
#include <cstdio>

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
    const double blocking = best_of(repeats, [&] {
        window.mark_changed();
        window.save_file(saved);
    });

    // Autosave: the GUI thread's share; the worker's share is waited for outside the timing.
    double pause = 1e30, until_written = 1e30;
    for (int r = 0; r < repeats; ++r) {
        window.mark_changed();
        QEventLoop loop;
        QObject::connect(saver, &autosave::copy_written, &loop, &QEventLoop::quit);
        QElapsedTimer t;
        t.start();
        if (!saver->write_now())
            return 2;
        pause = std::min(pause, double(t.nsecsElapsed()) / 1e9);
        loop.exec();
        until_written = std::min(until_written, double(t.nsecsElapsed()) / 1e9);
    }
    if (!saver->store().has_copy())
        return 2;

    int objects = 0;
    for (const auto &d : window.docs.project->documents)
        objects += d->object_count();
    std::printf("design: %d objects in %d documents\n", objects,
                window.docs.project->document_count());
    std::printf("blocking save on the GUI thread (baseline): %8.3f ms\n", blocking * 1e3);
    std::printf("autosave pause on the GUI thread:           %8.3f ms   ratio %.3f\n", pause * 1e3,
                pause / blocking);
    std::printf("  recovery copy written after:              %8.3f ms (worker thread)\n",
                until_written * 1e3);
    return 0;
}
