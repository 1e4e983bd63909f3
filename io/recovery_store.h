#pragma once
// The per-user folder of recovery copies. While an editor runs it holds a lock file of its own
// session there and keeps at most one recovery copy of the design it has open: the design
// file itself plus a small description (the user's file, the name shown, when it was written).
// At start-up the copies of sessions whose lock no running editor holds, the editors that were
// killed or crashed, can be claimed and offered; a running editor's copies are never touched.
//
// The own copy is written and removed from the autosave worker thread; the other operations
// run on the GUI thread.

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <map>
#include <memory>

class QLockFile;

struct recovery_entry {
    QString session;       // the editor session that wrote it
    QString copy_path;     // the recovery copy: a design file
    QString original_path; // the user's file; empty for a design never saved
    QString file_name;     // the name the editor showed ("board.kvl", "New Project.kvl")
    int file_type = 0;     // 1 project, 2 symbol, 3 footprint
    QDateTime written;     // when the copy was written
};

class recovery_store {
public:
    explicit recovery_store(const QString &folder);
    // Lets go of claims and of the own lock; the own copy stays unless close_session ran.
    ~recovery_store();
    recovery_store(const recovery_store &) = delete;
    recovery_store &operator=(const recovery_store &) = delete;

    // "recovery" in the application's per-user data folder; empty when there is none.
    static QString default_folder();
    QString folder() const { return base; }

    // Creates the folder (readable by the user only) and takes this session's lock.
    bool open_session(QString *error = nullptr);
    QString session() const { return own_session; }

    // Replaces this session's copy: the design bytes first, then its description, each file
    // written whole or not at all. On failure *error says why and the previous copy stays.
    bool write_copy(const QByteArray &design_bytes, const recovery_entry &about, QString *error);
    // Removes this session's copy, if any.
    void remove_copy();
    bool has_copy() const;

    // The copies of sessions that ended without closing, oldest first. Their sessions stay
    // claimed by this store (no other editor lists them) until release_claims. A copy whose
    // description cannot be read is offered under its own file name, as a design never saved,
    // with the time the copy was written.
    QList<recovery_entry> claim_orphans();
    // Makes a claimed copy this session's own copy, so that the next autosave replaces it and
    // a clean end removes it. Returns the copy's new path, or an empty text on failure.
    QString adopt(const recovery_entry &entry);
    // Deletes a claimed copy.
    void discard(const recovery_entry &entry);
    // Moves a copy that could not be opened (the own copy or a claimed one) out of the way of
    // the sessions, into the folder "unopened" below the recovery folder, named after the
    // design; nothing removes it there. Returns where it went, or an empty text when it could
    // not be moved (then it stays where it is, and a clean end no longer removes it).
    QString keep_aside(const recovery_entry &entry);
    // Releases the claimed sessions: the lock files of those with nothing left go, the others
    // stay to be offered again at a later start.
    void release_claims();
    // A clean end: the own copy and the own lock go.
    void close_session();

    // The description file of a session's copy.
    QString description_path(const QString &session) const;

private:
    QString base;
    QString own_session;
    std::unique_ptr<QLockFile> own_lock;
    std::map<QString, std::unique_ptr<QLockFile>> claims;
    mutable QMutex own_copy_mutex;
    QString own_copy_path; // the design file of the own copy, empty when there is none

    QString lock_path(const QString &session) const;
    bool read_description(const QString &session, recovery_entry *entry) const;
    bool copy_without_description(const QString &session, recovery_entry *entry) const;
    void remove_session_files(const QString &session);
};
