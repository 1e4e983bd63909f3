#include "app/autosave.h"

#include "app/win_main.h"
#include "dialogs/win_options.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/recovery_store.h"
#include "model/document_copy.h"
#include "model/myProject.h"

#include <QDateTime>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QUndoStack>
#include <algorithm>

namespace {

// How long one turn of copying may keep the GUI thread, and how many records it copies between
// looks at the clock.
constexpr qint64 slice_ns = 2 * 1000 * 1000;
constexpr int records_per_step = 256;

// The number of steps an undo stack has taken since autosave first looked at it.
const char *const steps_property = "autosave_steps";

} // namespace

autosave::autosave(win_main *main_window, std::unique_ptr<recovery_store> store)
    : QObject(main_window), window(main_window), recovery(std::move(store)) {
    setObjectName(QStringLiteral("autosave"));
    worker.setMaxThreadCount(1);
    ticker.setInterval(1000);
    connect(&ticker, &QTimer::timeout, this, &autosave::check);
    slicer.setSingleShot(true);
    slicer.setInterval(0);
    connect(&slicer, &QTimer::timeout, this, &autosave::continue_copy);
    connect(window, &win_main::file_saved_or_closed, this, &autosave::file_released);
    ticker.start();
}

autosave::~autosave() {
    ticker.stop();
    slicer.stop();
    worker.waitForDone();
    recovery->close_session();
}

int autosave::interval_seconds(const win_main &w) {
    // The Options dialog sets it; a value from elsewhere is held to the dialog's range.
    bool ok = false;
    const int seconds =
        w.state.settings->value(QLatin1String(option_autosave_interval), default_autosave_interval)
            .toInt(&ok);
    return ok ? std::clamp(seconds, 0, max_autosave_interval) : default_autosave_interval;
}

std::vector<quint64> autosave::current_stamp() const {
    const document_set &docs = window->docs;
    std::vector<quint64> stamp;
    stamp.push_back(quintptr(docs.project.get()));
    stamp.push_back(docs.changed_outside_undo);
    stamp.push_back(quint64(docs.outside_changes));
    for (const myGraphicsView *v : docs.graphic_views) {
        QUndoStack *stack = v->undo_stack();
        // Every push, undo and redo is counted: after an undo, a new edit can leave the index
        // where it was.
        if (!stack->property(steps_property).isValid()) {
            stack->setProperty(steps_property, 0);
            connect(stack, &QUndoStack::indexChanged, stack, [stack] {
                stack->setProperty(steps_property, stack->property(steps_property).toInt() + 1);
            });
        }
        stamp.push_back(quintptr(stack));
        stamp.push_back(quint64(stack->index()));
        stamp.push_back(quint64(stack->property(steps_property).toInt()));
    }
    for (const QTextEdit *e : docs.info_editors)
        stamp.push_back(quint64(e->document()->revision()));
    return stamp;
}

// A copy being taken: the documents in the order a save writes them, each copied in steps.
struct autosave::pending_copy {
    std::vector<quint64> stamp; // what the design was when the copy began
    std::shared_ptr<myProject> project;
    std::vector<std::unique_ptr<document_copy_job>> jobs; // null for information pages
    std::vector<const myDocument *> sources;              // the originals, in that order
    std::vector<const myDocument *> modified_sources;     // sheets a save would date
    size_t current = 0;
    recovery_entry about;
};

std::unique_ptr<autosave::pending_copy> autosave::begin_copy() {
    const document_set &docs = window->docs;
    const myProject *project = docs.project.get();
    if (!project)
        return nullptr;
    auto pending = std::make_unique<pending_copy>();
    pending->stamp = current_stamp();
    pending->project = std::make_shared<myProject>();
    myProject &copy = *pending->project;
    copy.file_type = project->file_type;
    copy.version = project->version;
    copy.settings = window->state.defaults;

    // A save writes the documents in tab order, which the documents manager may have changed.
    std::vector<const myDocument *> order;
    if (docs.tabs) {
        for (int i = 0; i < docs.tabs->count(); ++i) {
            if (const myDocument *d = docs.document_of(docs.tabs->widget(i)))
                order.push_back(d);
        }
    }
    for (const auto &d : project->documents) {
        if (std::find(order.begin(), order.end(), d.get()) == order.end())
            order.push_back(d.get());
    }
    for (const myDocument *d : order) {
        if (d->kind != doc_txt) {
            // The place is filled when the job is done.
            copy.documents.push_back(nullptr);
            pending->jobs.push_back(std::make_unique<document_copy_job>(*d));
            for (const myGraphicsView *v : docs.schematic_views) {
                if (v->document() == d && v->undo_stack()->canUndo())
                    pending->modified_sources.push_back(d);
            }
            pending->sources.push_back(d);
            continue;
        }
        auto page = std::make_unique<myDocument>(doc_txt, d->name);
        page->html = d->html;
        for (QTextEdit *editor : docs.info_editors) {
            if (docs.document_of(editor) == d)
                page->html = editor->toHtml();
        }
        copy.documents.push_back(std::move(page));
        pending->jobs.push_back(nullptr);
        pending->sources.push_back(d);
    }
    pending->about.original_path = window->state.untitled ? QString() : window->state.file_path;
    pending->about.file_name = window->state.file_name;
    pending->about.file_type = window->file_type();
    return pending;
}

void autosave::check() {
    const int interval = interval_seconds(*window);
    if (interval <= 0 || pending || worker_busy)
        return;
    if (window->file_type() == file_none || !window->isWindowModified() ||
        current_stamp() == written_stamp) {
        waiting_since.invalidate();
        return;
    }
    // The clock runs from the first change the copy lacks, so that steady editing still gets
    // a copy every interval; a copy dropped half taken is taken again at once.
    if (!waiting_since.isValid())
        waiting_since.start();
    if (dropped_copies > 0 || waiting_since.elapsed() >= qint64(interval) * 1000)
        write_now();
}

bool autosave::write_now() {
    if (pending || worker_busy || window->file_type() == file_none || !window->isWindowModified() ||
        current_stamp() == written_stamp)
        return false;
    pending = begin_copy();
    if (!pending)
        return false;
    continue_copy();
    return true;
}

void autosave::continue_copy() {
    if (!pending)
        return;
    // An edit between two slices would make the copy a mix: it is dropped and taken again at
    // the next check. After a few such tries the copy is taken in one go.
    if (current_stamp() != pending->stamp) {
        pending.reset();
        ++dropped_copies;
        return;
    }
    const bool at_once = dropped_copies >= 3;
    QElapsedTimer slice;
    slice.start();
    while (pending->current < pending->jobs.size()) {
        document_copy_job *job = pending->jobs[pending->current].get();
        if (!job || job->step(records_per_step)) {
            if (job)
                pending->project->documents[pending->current] = job->take();
            ++pending->current;
        }
        if (!at_once && slice.nsecsElapsed() >= slice_ns &&
            pending->current < pending->jobs.size()) {
            slicer.start();
            return;
        }
    }
    dropped_copies = 0;
    waiting_since.invalidate();
    std::unique_ptr<pending_copy> done = std::move(pending);
    start_writing(*done);
}

void autosave::start_writing(const pending_copy &done) {
    // The dates are renewed here: their layout reads the stroke font, which the GUI thread may
    // change (the char editor) while the worker runs.
    for (size_t i = 0; i < done.sources.size(); ++i) {
        const myDocument *source = done.sources[i];
        if (std::find(done.modified_sources.begin(), done.modified_sources.end(), source) !=
            done.modified_sources.end())
            design_writer::renew_sheet_date(done.project->documents[i].get());
    }
    recovery_entry about = done.about;
    about.written = QDateTime::currentDateTime();
    written_stamp = done.stamp;
    worker_busy = true;
    std::shared_ptr<myProject> copy = done.project;
    recovery_store *store = recovery.get();
    worker.start([this, store, copy, about] {
        const QByteArray xml = design_writer::design_xml(*copy, design_file_version);
        QString error;
        const bool ok = store->write_copy(design_codec::encode(xml), about, &error);
        // Back on the GUI thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, ok, error] { copy_finished(ok, error); }, Qt::QueuedConnection);
    });
}

void autosave::copy_finished(bool ok, const QString &error) {
    worker_busy = false;
    if (!ok) {
        // Tried again after the next interval; the status bar says why meanwhile.
        written_stamp.clear();
        window->statusBar()->showMessage(
            tr("The recovery copy could not be written: %1").arg(error), 10000);
    }
    emit copy_written(ok, error);
}

void autosave::file_released() {
    // A copy half taken refers to documents that may be gone.
    pending.reset();
    slicer.stop();
    dropped_copies = 0;
    written_stamp.clear();
    waiting_since.invalidate();
    recovery_store *store = recovery.get();
    // Queued behind a copy still being written, so that nothing outlives the save.
    worker.start([store] { store->remove_copy(); });
}
