/*
 * Saves export files whose contents are already in memory and keeps their folder consistent with
 * one whole set. The central path is save_output_set: it refuses a set with build errors, lists
 * the leftovers of earlier exports, takes the old manifest away, replaces the files, deletes the
 * leftovers and writes the new manifest last. That order is what gives the manifest its meaning,
 * so the steps must not be swapped. Failures are collected as path and reason and returned to the
 * caller.
 */
#include "output/output_file.h"
#include "io/file_save.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

QStringList existing_output_files(const QVector<output_file> &files) {
    QStringList existing;
    for (const output_file &f : files) {
        if (QFileInfo::exists(f.path))
            existing << f.path;
    }
    return existing;
}

QString save_output_file(const QString &path, const QByteArray &data) {
    return file_save::save(path, data);
}

QVector<output_failure> save_output_files(const QVector<output_file> &files) {
    QVector<output_failure> failures;
    QVector<file_save::file_contents> set;
    for (const output_file &f : files) {
        if (!f.error.isEmpty())
            failures.append({f.path, f.error});
        set.append({f.path, f.data});
    }
    // One build error stops the list before anything is written. The set built above also holds
    // the failed entries, so it must not reach save_set in that case.
    if (!failures.isEmpty())
        return failures;
    for (const file_save::failure &f : file_save::save_set(set))
        failures.append({f.path, f.reason});
    return failures;
}

namespace {

// Absolute paths let a relative and an absolute spelling of the same file compare equal.
QSet<QString> set_paths(const output_file_set &set) {
    QSet<QString> paths;
    for (const output_file &f : set.files)
        paths.insert(QFileInfo(f.path).absoluteFilePath());
    return paths;
}

// The files of our own naming that the new set does not hold and that exist.
QStringList stale_files(const output_file_set &set) {
    const QSet<QString> paths = set_paths(set);
    QStringList stale;
    for (const QString &name : set.own_names) {
        // Folders are passed over, and a name listed twice is kept once, since a second removal of
        // it would be reported as a failure.
        if (!paths.contains(QFileInfo(name).absoluteFilePath()) && QFileInfo(name).isFile() &&
            !stale.contains(name))
            stale << name;
    }
    return stale;
}

} // namespace

QStringList replaced_output_files(const output_file_set &set) {
    return existing_output_files(set.files) + stale_files(set);
}

// Both sides are made absolute before the relative name is taken: for folder /out, the file
// /out/top.gbr is listed as top.gbr.
QByteArray output_manifest(const QVector<output_file> &files, const QString &folder) {
    const QDir dir(QFileInfo(folder).absoluteFilePath());
    QByteArray text;
    for (const output_file &f : files) {
        text += QCryptographicHash::hash(f.data, QCryptographicHash::Sha256).toHex();
        text += "  ";
        text += QFile::encodeName(dir.relativeFilePath(QFileInfo(f.path).absoluteFilePath()));
        text += '\n';
    }
    return text;
}

output_file_set_result save_output_set(const output_file_set &set) {
    output_file_set_result result;
    // save_output_files tests the same errors, but by then the old manifest would already be gone.
    for (const output_file &f : set.files) {
        if (!f.error.isEmpty())
            result.failures.append({f.path, f.error});
    }
    if (!result.failures.isEmpty())
        return result;
    const QStringList stale = stale_files(set);

    // While the files change, no manifest vouches for them.
    QByteArray old_manifest;
    bool had_manifest = false;
    if (!set.manifest.isEmpty() && QFileInfo::exists(set.manifest)) {
        // The text is read before the removal so that it can be put back if the files cannot be
        // replaced. A manifest that cannot be opened is still removed, but not restored.
        QFile old(set.manifest);
        had_manifest = old.open(QIODevice::ReadOnly);
        if (had_manifest)
            old_manifest = old.readAll();
        old.close();
        if (!old.remove()) {
            result.failures.append({set.manifest, old.errorString()});
            return result;
        }
    }
    if (!set.files.isEmpty()) {
        result.failures = save_output_files(set.files);
        if (!result.failures.isEmpty()) {
            // Nothing was replaced: the old set stands, with its manifest.
            if (had_manifest)
                file_save::save(set.manifest, old_manifest);
            return result;
        }
    }
    for (const output_file &f : set.files)
        result.written << f.path;
    // A leftover that cannot be removed is reported without stopping: the new files are already in
    // place and still get their manifest. A result can therefore hold both failures and written
    // paths.
    for (const QString &path : stale) {
        QFile old(path);
        if (old.remove())
            result.removed << path;
        else
            result.failures.append({path, old.errorString()});
    }
    if (!set.manifest.isEmpty() && !set.files.isEmpty()) {
        const QString reason = file_save::save(
            set.manifest, output_manifest(set.files, QFileInfo(set.manifest).absolutePath()));
        if (reason.isEmpty())
            result.written << set.manifest;
        else
            result.failures.append({set.manifest, reason});
    }
    return result;
}
