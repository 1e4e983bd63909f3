#include "app/autosave.h"

#include "app/win_main.h"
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

// A day between copies is as rare as a copy makes sense.
constexpr int longest_interval = 24 * 3600;

// The number of steps an undo stack has taken since autosave first looked at it.
const char *const steps_property = "autosave_steps";

} // namespace

autosave::autosave(win_main *main_window, std::unique_ptr<recovery_store> store)
    : QObject(main_window), window(main_window), recovery(std::move(store)) {
    setObjectName(QStringLiteral("autosave"));
    worker.setMaxThreadCount(1);
    ticker.setInterval(1000);
    connect(&ticker, &QTimer::timeout, this, &autosave::check);
    connect(window, &win_main::file_saved_or_closed, this, &autosave::file_released);
    ticker.start();
}

autosave::~autosave() {
    ticker.stop();
    worker.waitForDone();
    recovery->close_session();
}

int autosave::interval_seconds(const win_main &w) {
    bool ok = false;
    const int seconds = w.state.settings->value(QStringLiteral("autosave_interval"), 60).toInt(&ok);
    return ok ? std::clamp(seconds, 0, longest_interval) : 60;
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

std::shared_ptr<myProject> autosave::snapshot(win_main &w,
                                              std::vector<const myDocument *> *modified_sheets) {
    const document_set &docs = w.docs;
    const myProject *project = docs.project.get();
    if (!project)
        return nullptr;
    auto copy = std::make_shared<myProject>();
    copy->file_type = project->file_type;
    copy->version = project->version;
    copy->settings = w.state.defaults;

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
        if (d->kind == doc_txt) {
            auto page = std::make_unique<myDocument>(doc_txt, d->name);
            page->html = d->html;
            for (QTextEdit *editor : docs.info_editors) {
                if (docs.document_of(editor) == d)
                    page->html = editor->toHtml();
            }
            copy->documents.push_back(std::move(page));
            continue;
        }
        copy->documents.push_back(copy_document_for_writing(*d));
        for (const myGraphicsView *v : docs.schematic_views) {
            if (v->document() == d && v->undo_stack()->canUndo() && modified_sheets)
                modified_sheets->push_back(copy->documents.back().get());
        }
    }
    return copy;
}

void autosave::check() {
    const int interval = interval_seconds(*window);
    if (interval <= 0 || writing)
        return;
    if (window->state.file_type == file_none || !window->isWindowModified()) {
        waiting_since.invalidate();
        return;
    }
    if (current_stamp() == written_stamp) {
        waiting_since.invalidate();
        return;
    }
    // The clock runs from the first change the copy lacks, so that steady editing still gets
    // a copy every interval.
    if (!waiting_since.isValid())
        waiting_since.start();
    if (waiting_since.elapsed() >= qint64(interval) * 1000)
        write_now();
}

bool autosave::write_now() {
    if (writing || window->state.file_type == file_none || !window->isWindowModified())
        return false;
    std::vector<quint64> stamp = current_stamp();
    if (stamp == written_stamp)
        return false;
    auto modified = std::make_shared<std::vector<const myDocument *>>();
    std::shared_ptr<myProject> copy = snapshot(*window, modified.get());
    if (!copy)
        return false;
    recovery_entry about;
    about.original_path = window->state.untitled ? QString() : window->state.file_path;
    about.file_name = window->state.file_name;
    about.file_type = window->state.file_type;
    about.written = QDateTime::currentDateTime();
    writing = true;
    written_stamp = std::move(stamp);
    waiting_since.invalidate();
    recovery_store *store = recovery.get();
    worker.start([this, store, copy, modified, about] {
        const QByteArray xml =
            design_writer::design_xml(*copy, design_file_version, [modified](const myDocument *d) {
                return std::find(modified->begin(), modified->end(), d) != modified->end();
            });
        QString error;
        const bool ok = store->write_copy(design_codec::encode(xml), about, &error);
        // Back on the GUI thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, ok, error] { copy_finished(ok, error); }, Qt::QueuedConnection);
    });
    return true;
}

void autosave::copy_finished(bool ok, const QString &error) {
    writing = false;
    if (!ok) {
        // Tried again after the next interval; the status bar says why meanwhile.
        written_stamp.clear();
        window->statusBar()->showMessage(
            tr("The recovery copy could not be written: %1").arg(error), 10000);
    }
    emit copy_written(ok, error);
}

void autosave::file_released() {
    written_stamp.clear();
    waiting_since.invalidate();
    recovery_store *store = recovery.get();
    // Queued behind a copy still being written, so that nothing outlives the save.
    worker.start([store] { store->remove_copy(); });
}
