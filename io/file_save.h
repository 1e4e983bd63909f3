#pragma once
// Whole-file writes that never cost the old contents. A file is written beside its target,
// flushed and synced, and only then put in the target's place: on a full disk, a failing device
// or a kill midway, the old file stays as it was and the caller gets the system's reason
// ("No space left on device"). Targets that are not regular files (a pipe, a device, a stream
// of this process such as /dev/stdout) are refused rather than replaced by a regular file.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace file_save {

// Why `path` cannot be written as a file; empty when it is a regular file or does not exist.
QString target_problem(const QString &path);

// Writes `data` as the whole new contents of `path`: into a temporary file beside it (named
// with temporary_prefix and this process's id), flushed and synced, then renamed over it.
// Leftovers of earlier saves of the same target that were killed midway are removed first.
// Returns an empty string on success, otherwise the reason, in the system's words where it
// gave one.
QString save(const QString &path, const QByteArray &data);

struct file_contents {
    QString path;
    QByteArray data;
};
struct failure {
    QString path;
    QString reason;
};

// Writes a set of files that belong together (the layers of one Gerber export): every file goes
// to a temporary file beside its target first, and the targets are replaced only when all of
// them are complete, so the set on disk is either the old one or the new one. Leftover
// temporary files of earlier writes that were killed midway are removed first. Returns the
// failures; when there are any, no target was touched (unless replacing itself failed, which is
// reported for the file concerned).
// `sync` false leaves the syncing to the caller (see sync_file_system): for writers of many new
// files at once, where a sync per file would cost most of the time.
QVector<failure> save_set(const QVector<file_contents> &files, bool sync = true);

// Pushes everything written to the file system that holds `folder` to the device; empty or
// the reason.
QString sync_file_system(const QString &folder);

// The name prefix of the temporary files save() and save_set() leave beside a target while
// they work.
QString temporary_prefix(const QString &path);

// Writes `data` to standard output, checking every step; empty or the reason.
QString write_standard_output(const QByteArray &data);

} // namespace file_save
