/*
 * Rebuilds the tree of a library folder with a depth-first walk and keeps device lists between
 * walks. refresh() empties the list, walk() fills it and asks the cache about each symbol file,
 * and refresh() then prunes the cache once it has outgrown the list. Parent indexes and references
 * into the list hold only until the next refresh.
 */
#include "io/library_index.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <qplatformdefs.h>
#include <QFileInfo>
#include <map>
#include <memory>

library_index::library_index(const QString &folder, bool symbols)
    : root(folder), symbol_mode(symbols) {}

library_index &library_index::shared(const QString &folder, bool symbols) {
    static std::map<std::pair<QString, bool>, std::unique_ptr<library_index>> indexes;
    // Folder and mode together are the key, so one folder can have an index for symbols and
    // another for footprints. The folder text is compared as given: two spellings of a path get
    // two indexes.
    std::unique_ptr<library_index> &slot = indexes[{folder, symbols}];
    if (!slot)
        slot = std::make_unique<library_index>(folder, symbols);
    return *slot;
}

const QVector<library_entry> &library_index::refresh() {
    list.clear();
    read_count = 0;
    QStringList seen;
    const QString canonical = QFileInfo(root).canonicalFilePath();
    // A folder that does not exist has no canonical path and leaves the list empty.
    if (!canonical.isEmpty()) {
        seen.append(canonical);
        walk(root, QString(), -1, seen);
    }
    // Files that went away leave the index too.
    if (cache.size() > list.size()) {
        // With 5 cached files and 4 list entries at least one cached file is gone. Folders count
        // in the list, so stale entries can stay for a while; their time and size are still
        // compared if such a file returns.
        QHash<QString, cached> kept;
        for (const library_entry &e : qAsConst(list))
            if (!e.folder && cache.contains(e.relative_path))
                kept.insert(e.relative_path, cache.value(e.relative_path));
        cache.swap(kept);
    }
    return list;
}

void library_index::walk(const QString &path, const QString &relative, int parent,
                         QStringList &seen) {
    const QString suffix = symbol_mode ? QStringLiteral(".ssf") : QStringLiteral(".pff");
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    while (it.hasNext()) {
        const QString file_path = it.next();
        const QString name = it.fileName();
        // One stat per entry gives the kind (following links), the time and the size: the
        // index must stay cheap to refresh on every opening of the browser.
        QT_STATBUF st;
        if (QT_STAT(QFile::encodeName(file_path).constData(), &st) != 0)
            continue; // a dangling link
        const QString rel = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
        if (S_ISDIR(st.st_mode)) {
            // A link to a folder already walked (an ancestor, or a second way to one) is left
            // out: it would list the same files twice or never end.
            const QString canonical = QFileInfo(file_path).canonicalFilePath();
            if (canonical.isEmpty() || seen.contains(canonical))
                continue;
            seen.append(canonical);
            library_entry folder_entry;
            folder_entry.name = name;
            folder_entry.relative_path = rel;
            folder_entry.parent = parent;
            folder_entry.folder = true;
            list.append(folder_entry);
            // The folder's own entry was just appended, so list.size() - 1 is its index: a folder
            // that is the third entry gives its contents parent 2.
            walk(file_path, rel, list.size() - 1, seen);
            continue;
        }
        if (!S_ISREG(st.st_mode) || !name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        library_entry file_entry;
        file_entry.name = name.left(name.size() - suffix.size());
        file_entry.relative_path = rel;
        file_entry.parent = parent;
        if (symbol_mode) {
            // A file not seen before gets an entry with size -1, which no real file has, so it is
            // read below.
            cached &c = cache[rel];
            const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            if (c.size != qint64(st.st_size) || c.modified != modified) {
                QString text;
                io_message error;
                xml_sax_handler_read_devices::read_devices(file_path, &text, &error);
                c.devices = split_device_list(text);
                // The error is kept like the devices, so a broken file is not read again until its
                // time or size changes.
                c.read_error = error.text;
                c.modified = modified;
                c.size = qint64(st.st_size);
                ++read_count;
            }
            file_entry.devices = c.devices;
            file_entry.read_error = c.read_error;
        }
        list.append(file_entry);
    }
}
