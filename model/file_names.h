#pragma once
// Path texts of the file commands: the suffix a save dialog adds, the file-name and folder parts
// the titles and output dialogs show, the recent-file list and the names of new documents.

#include <QString>
#include <QStringList>
#include <functional>

// An empty path stays empty (a cancelled dialog); a path that ends exactly (case-sensitive) in
// "." + suffix is kept; otherwise "." + suffix is appended. Callers check for an existing file
// only after this, so that typing "name" is checked against "name.kvl".
QString with_suffix(const QString &path, const QString &suffix);
// What follows the last "\" or "/".
QString file_name_part(const QString &path);
// The path without its file-name part, then without one trailing "\" and one trailing "/".
QString folder_part(const QString &path);

// The recent-file list after opening or saving `path`: the path first, then each old entry
// that still exists and is not the same file, at most `count` entries (native separators).
QStringList updated_recent_files(const QString &path, const QStringList &old_entries, int count,
                                 const std::function<bool(const QString &)> &exists);

// "base n" with the smallest n from 1 on that is not in `taken` (exact comparison).
QString first_free_name(const QString &base, const QStringList &taken);
