/*
 * Keeps up to three files for a session in one folder, all named after it: the lock, the design
 * copy and a JSON description. The lock tells whether the session is still in use, the description
 * whether its copy is offered, so writing puts the design first and removing takes the description
 * first. open_session has to succeed before write_copy or adopt, and claim_orphans has to claim a
 * session before adopt or discard acts on it. own_copy_mutex guards own_copy_path and the files
 * behind it, not the claims.
 */
#include "io/recovery_store.h"

#include "io/design_writer.h"
#include "io/input_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

const char *const lock_suffix = ".lock";
const char *const description_suffix = ".json";

// Each of the types 1 to 3 has its own suffix, which lets copy_without_description tell the type
// from the file name alone.
QString design_suffix(int file_type) {
    switch (file_type) {
    case 2:
        return QStringLiteral(".ssf");
    case 3:
        return QStringLiteral(".pff");
    default:
        return QStringLiteral(".kvl");
    }
}

// The copy is stored as a bare file name, which read_description joins to the folder again. The
// time goes out in UTC and comes back as local time: 14:30 two hours ahead of UTC is stored as
// 12:30 with a "Z".
QByteArray description_bytes(const recovery_entry &e) {
    QJsonObject o;
    o.insert(QStringLiteral("session"), e.session);
    o.insert(QStringLiteral("copy"), QFileInfo(e.copy_path).fileName());
    o.insert(QStringLiteral("original"), e.original_path);
    o.insert(QStringLiteral("name"), e.file_name);
    o.insert(QStringLiteral("type"), e.file_type);
    o.insert(QStringLiteral("written"), e.written.toUTC().toString(Qt::ISODateWithMs));
    return QJsonDocument(o).toJson();
}

} // namespace

recovery_store::recovery_store(const QString &folder) : base(QDir::cleanPath(folder)) {}

recovery_store::~recovery_store() {
    release_claims();
}

QString recovery_store::default_folder() {
    // Without a home folder there is no per-user place: better no autosave than a shared one.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/recovery");
}

QString recovery_store::lock_path(const QString &session) const {
    return base + QLatin1Char('/') + session + QLatin1String(lock_suffix);
}

QString recovery_store::description_path(const QString &session) const {
    return base + QLatin1Char('/') + session + QLatin1String(description_suffix);
}

bool recovery_store::open_session(QString *error) {
    // An empty folder, as default_folder can return, must stop here: lock_path would otherwise
    // give "/<session>.lock", at the root of the file system.
    if (base.isEmpty() || base == QLatin1String(".") || !QDir().mkpath(base)) {
        if (error)
            *error = QCoreApplication::translate("recovery_store", "Cannot create folder %1.")
                         .arg(QDir::toNativeSeparators(base));
        return false;
    }
    // Recovery copies are the user's designs: nobody else reads them.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The name is the process number and six hex digits, such as "4711-00a3f2". The random
        // part keeps a process number that the system uses again apart from the files of an
        // earlier session.
        const QString name =
            QStringLiteral("%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->generate() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
        if (QFileInfo::exists(lock_path(name)) || QFileInfo::exists(description_path(name)))
            continue;
        auto lock = std::make_unique<QLockFile>(lock_path(name));
        // Zero means that age alone never makes a lock stale; otherwise the lock of an editor
        // running for hours could be taken from it. The lock of a dead process can still be
        // recognised by its process number.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0)) {
            own_session = name;
            own_lock = std::move(lock);
            return true;
        }
    }
    if (error)
        *error = QCoreApplication::translate("recovery_store", "Cannot lock a session in %1.")
                     .arg(QDir::toNativeSeparators(base));
    return false;
}

bool recovery_store::write_copy(const QByteArray &design_bytes, const recovery_entry &about,
                                QString *error) {
    // Held across both saves, so that adopt or keep_aside on another thread cannot move files
    // between the design and its description.
    QMutexLocker locker(&own_copy_mutex);
    if (own_session.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("recovery_store", "No recovery folder.");
        return false;
    }
    // The session and copy path of the caller's entry are replaced here; only its other fields
    // count.
    recovery_entry e = about;
    e.session = own_session;
    e.copy_path = base + QLatin1Char('/') + own_session + design_suffix(about.file_type);
    io_message failure;
    // A failed design save ends the condition early, so the description is not rewritten for a
    // design that was not saved.
    if (!design_writer::save_bytes(e.copy_path, design_bytes, &failure) ||
        !design_writer::save_bytes(description_path(own_session), description_bytes(e), &failure)) {
        if (error)
            *error = failure.text;
        return false;
    }
    // The copy's name changes only with the file type: after a project, a footprint goes to ".pff"
    // and the old ".kvl" is left over. It goes only now, when the description already names the
    // new file.
    if (!own_copy_path.isEmpty() && own_copy_path != e.copy_path)
        QFile::remove(own_copy_path);
    own_copy_path = e.copy_path;
    return true;
}

void recovery_store::remove_copy() {
    QMutexLocker locker(&own_copy_mutex);
    if (own_copy_path.isEmpty())
        return;
    // The description goes first: a copy without one is never offered.
    QFile::remove(description_path(own_session));
    QFile::remove(own_copy_path);
    own_copy_path.clear();
}

bool recovery_store::has_copy() const {
    QMutexLocker locker(&own_copy_mutex);
    return !own_copy_path.isEmpty();
}

bool recovery_store::read_description(const QString &session, recovery_entry *entry) const {
    QByteArray bytes;
    if (!input_file::read(description_path(session), 1 << 20, &bytes).isEmpty())
        return false;
    // Damaged JSON gives an empty object, so the copy name is empty and fails the prefix test
    // below.
    const QJsonObject o = QJsonDocument::fromJson(bytes).object();
    const QString copy = o.value(QStringLiteral("copy")).toString();
    // The copy is named after the session; anything else is not ours to open.
    if (!copy.startsWith(session + QLatin1Char('.')) || copy.contains(QLatin1Char('/')))
        return false;
    entry->session = session;
    entry->copy_path = base + QLatin1Char('/') + copy;
    entry->original_path = o.value(QStringLiteral("original")).toString();
    entry->file_name = o.value(QStringLiteral("name")).toString();
    // A missing type reads as 0, which the range check below refuses. An unreadable time is not
    // refused: the entry then has an invalid date, which keep_aside writes as "undated".
    entry->file_type = o.value(QStringLiteral("type")).toInt();
    entry->written =
        QDateTime::fromString(o.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs)
            .toLocalTime();
    // The entry is already filled when this fails; copy_without_description, which claim_orphans
    // tries next, sets every field again.
    if (entry->file_type < 1 || entry->file_type > 3 || entry->file_name.isEmpty())
        return false;
    return QFileInfo(entry->copy_path).isFile();
}

// A description that exists but cannot be read (cut short when the editor died while writing
// it, or damaged later) must not hide the copy beside it.
bool recovery_store::copy_without_description(const QString &session, recovery_entry *entry) const {
    if (!QFileInfo::exists(description_path(session)))
        return false; // never finished, or being removed: not a copy to offer
    // The suffixes are tried in the order ".kvl", ".ssf", ".pff", and the first regular file found
    // is the copy.
    for (int type = 1; type <= 3; ++type) {
        const QString copy = base + QLatin1Char('/') + session + design_suffix(type);
        const QFileInfo info(copy);
        if (!info.isFile() || info.isSymLink())
            continue;
        entry->session = session;
        entry->copy_path = copy;
        entry->original_path.clear();
        entry->file_name = info.fileName();
        entry->file_type = type;
        entry->written = info.lastModified();
        return true;
    }
    return false;
}

QList<recovery_entry> recovery_store::claim_orphans() {
    QSet<QString> sessions;
    // Either file is enough to find a session, and the set makes one of "12-ab.lock" and
    // "12-ab.json".
    const QStringList names =
        QDir(base).entryList({QStringLiteral("*") + QLatin1String(lock_suffix),
                              QStringLiteral("*") + QLatin1String(description_suffix)},
                             QDir::Files);
    for (const QString &name : names) {
        const QString session = name.left(name.lastIndexOf(QLatin1Char('.')));
        if (!session.isEmpty() && !session.endsWith(QLatin1String(lock_suffix)))
            sessions.insert(session);
    }
    QList<recovery_entry> found;
    for (const QString &session : sessions) {
        // Sessions claimed earlier are passed over, so a second call returns only copies not
        // returned before.
        if (session == own_session || claims.count(session))
            continue;
        // A running editor holds its lock; the lock of one that died can be taken.
        auto lock = std::make_unique<QLockFile>(lock_path(session));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        // The claim is kept even when there is no copy to offer, so that release_claims can clear
        // away what the session left.
        claims[session] = std::move(lock);
        recovery_entry e;
        if (read_description(session, &e) || copy_without_description(session, &e))
            found.append(e);
    }
    std::sort(found.begin(), found.end(), [](const recovery_entry &a, const recovery_entry &b) {
        return a.written < b.written;
    });
    return found;
}

// Needs an open session of its own and a claim on the entry's session; otherwise nothing is
// touched.
QString recovery_store::adopt(const recovery_entry &entry) {
    if (!claims.count(entry.session) || own_session.isEmpty())
        return QString();
    QMutexLocker locker(&own_copy_mutex);
    // The copy takes this session's name and keeps its suffix: "5-aa.pff" adopted by session
    // "9-bb" becomes "9-bb.pff". read_description accepts only copies named after their session.
    const QString target = base + QLatin1Char('/') + own_session + QLatin1Char('.') +
                           QFileInfo(entry.copy_path).suffix();
    if (!own_copy_path.isEmpty()) {
        QFile::remove(description_path(own_session));
        QFile::remove(own_copy_path);
        own_copy_path.clear();
    }
    // QFile::rename does not overwrite, so a file in the way has to go first.
    QFile::remove(target);
    if (!QFile::rename(entry.copy_path, target))
        return QString();
    recovery_entry e = entry;
    e.session = own_session;
    e.copy_path = target;
    io_message failure;
    if (!design_writer::save_bytes(description_path(own_session), description_bytes(e), &failure)) {
        // Put it back, so that it is offered again.
        QFile::rename(target, entry.copy_path);
        return QString();
    }
    // The old description goes last, once the new one is saved. The claim itself stays, and
    // release_claims later gives up its lock.
    QFile::remove(description_path(entry.session));
    own_copy_path = target;
    return target;
}

void recovery_store::discard(const recovery_entry &entry) {
    if (!claims.count(entry.session))
        return;
    // Description before copy, as in remove_copy. The session stays claimed until release_claims.
    QFile::remove(description_path(entry.session));
    QFile::remove(entry.copy_path);
}

QString recovery_store::keep_aside(const recovery_entry &entry) {
    QMutexLocker locker(&own_copy_mutex);
    // The own copy is known by its path alone; the entry's session matters only for claimed
    // copies.
    const bool own = !own_copy_path.isEmpty() && entry.copy_path == own_copy_path;
    if (!own && !claims.count(entry.session))
        return QString();
    // Only the design's name from the description goes into the new name, made harmless.
    QString stem = QFileInfo(entry.file_name).completeBaseName();
    // Dots are replaced too: "amp.v2.kvl" has the base name "amp.v2" and becomes "amp_v2".
    for (QChar &c : stem) {
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    stem = stem.left(80);
    if (stem.isEmpty())
        stem = QStringLiteral("design");
    const QString folder = base + QStringLiteral("/unopened");
    QString target;
    if (QDir().mkpath(folder)) {
        const QString suffix = QLatin1Char('.') + QFileInfo(entry.copy_path).suffix();
        const QString when = entry.written.isValid()
                                 ? entry.written.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))
                                 : QStringLiteral("undated");
        // Numbers start at the second name, as in "amp_v2 (recovery copy undated 2).kvl". After
        // 999 taken names the target stays empty and the copy is not moved.
        for (int n = 1; n < 1000 && target.isEmpty(); ++n) {
            const QString name = stem + QStringLiteral(" (recovery copy ") + when +
                                 (n > 1 ? QStringLiteral(" %1").arg(n) : QString()) +
                                 QLatin1Char(')') + suffix;
            if (!QFileInfo::exists(folder + QLatin1Char('/') + name))
                target = folder + QLatin1Char('/') + name;
        }
    }
    const bool moved = !target.isEmpty() && QFile::rename(entry.copy_path, target);
    if (own) {
        // Either moved or left without a description: in both cases no longer the own copy,
        // which a clean end would remove.
        QFile::remove(description_path(own_session));
        own_copy_path.clear();
    } else if (moved) {
        // A claimed copy that could not be moved keeps its description, so it can be offered again
        // at a later start.
        QFile::remove(description_path(entry.session));
    }
    return moved ? target : QString();
}

// The dot in the pattern keeps session "5-a" from matching files of "5-ab". The lock file is left
// to unlock(): deleting it here would open the session to another editor while its files are still
// being removed.
void recovery_store::remove_session_files(const QString &session) {
    const QStringList names =
        QDir(base).entryList({session + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(lock_suffix)))
            QFile::remove(base + QLatin1Char('/') + name);
    }
}

void recovery_store::release_claims() {
    for (auto &claim : claims) {
        // A copy without its description was never finished: it goes with the session.
        if (!QFileInfo::exists(description_path(claim.first)))
            remove_session_files(claim.first);
        // Unlocking comes after the removal, so the files go while the session is still held.
        claim.second->unlock();
    }
    claims.clear();
}

void recovery_store::close_session() {
    // Has to run before own_session is cleared, because the path of the description is made from
    // it.
    remove_copy();
    // There is no lock when open_session failed or the session is already closed.
    if (own_lock)
        own_lock->unlock();
    own_lock.reset();
    own_session.clear();
}
