/*
 * Splits, extends and compares path texts; whether a recent file still exists is asked of the
 * caller's function. folder_part() relies on file_name_part(), so both split at the same
 * separator.
 */
#include "model/file_names.h"

#include <QDir>
#include <QFileInfo>

QString with_suffix(const QString &path, const QString &suffix) {
    if (path.isEmpty())
        return path;
    const QString ending = QLatin1Char('.') + suffix;
    if (path.endsWith(ending, Qt::CaseSensitive))
        return path;
    return path + ending;
}

QString file_name_part(const QString &path) {
    // With no separator both searches give -1, so the whole path is the name.
    const int cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString folder_part(const QString &path) {
    QString folder = path.left(path.size() - file_name_part(path).size());
    // The order matters: "a/\x" gives "a", but "a\/x" gives "a\".
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

static bool same_file(const QString &a, const QString &b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QStringList updated_recent_files(const QString &path, const QStringList &old_entries, int count,
                                 const std::function<bool(const QString &)> &exists) {
    // The new path enters without the exists() check, even when count is 0.
    QStringList list{QDir::toNativeSeparators(path)};
    for (const QString &entry : old_entries) {
        if (list.size() >= count)
            break;
        if (entry.isEmpty() || !exists(entry))
            continue;
        // Checked against everything kept so far, so repeats within the old list go too.
        bool seen = false;
        for (const QString &kept : list)
            seen = seen || same_file(kept, entry);
        if (!seen)
            list.append(QDir::toNativeSeparators(entry));
    }
    return list;
}

QString first_free_name(const QString &base, const QStringList &taken) {
    // Gaps are filled: with "Sheet 1" and "Sheet 3" taken, "Sheet" gives "Sheet 2".
    for (int n = 1;; ++n) {
        const QString candidate = base + QLatin1Char(' ') + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}
