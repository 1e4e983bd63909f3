#pragma once
// Autosave: while the open project, symbol or footprint has unsaved changes, a recovery copy of
// it is written into the per-user recovery folder every few seconds ("autosave_interval" in the
// settings store, default 60, 0 = off), without touching the user's file. The GUI thread only
// copies the documents, in slices of about two milliseconds between which the event loop runs
// (an edit in between drops that copy for a fresh one); a worker thread builds the file from
// the copy and writes it. Saving or closing the file removes the copy, and so does a clean end
// of the program.

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <memory>
#include <vector>

class myDocument;
class myProject;
class recovery_store;
class win_main;

class autosave : public QObject {
    Q_OBJECT
public:
    // Works for the window (and is destroyed with it) through the store, which it owns.
    autosave(win_main *window, std::unique_ptr<recovery_store> store);
    // Waits for a copy being written, then removes the copy and the session's lock.
    ~autosave() override;

    // The setting's value in seconds; 0 when autosave is off.
    static int interval_seconds(const win_main &window);

    recovery_store &store() const { return *recovery; }

public slots:
    // Runs once a second: writes a copy when changes have waited for the interval.
    void check();
    // Starts a copy now when the file has unsaved changes the last copy lacks (copy_written
    // follows); false when there is nothing to write or a copy is under way.
    bool write_now();
    // The open file was saved or closed: its copy goes.
    void file_released();

signals:
    // A copy was written (ok) or could not be written (error says why).
    void copy_written(bool ok, const QString &error);

private slots:
    // Copies the next slice of the documents.
    void continue_copy();

private:
    struct pending_copy;

    win_main *window;
    std::unique_ptr<recovery_store> recovery;
    QTimer ticker;
    QTimer slicer;
    QThreadPool worker; // one thread: copies and removals happen in the order asked
    std::unique_ptr<pending_copy> pending; // a copy being taken on the GUI thread
    bool worker_busy = false;              // a copy being written
    int dropped_copies = 0;                // in a row, because an edit came between slices
    // What the last copy holds (see current_stamp) and since when newer changes wait.
    std::vector<quint64> written_stamp;
    QElapsedTimer waiting_since;

    // Changes whenever an edit, undo, redo or change outside the undo history happens.
    std::vector<quint64> current_stamp() const;
    std::unique_ptr<pending_copy> begin_copy();
    void start_writing(const pending_copy &done);
    void copy_finished(bool ok, const QString &error);
};
