#include "io/library_index.h"

#include <QDir>
#include <QFileInfo>
#include <map>
#include <memory>

library_index::library_index(const QString &folder, bool symbols)
    : root(folder), symbol_mode(symbols) {}

library_index &library_index::shared(const QString &folder, bool symbols) {
    static std::map<std::pair<QString, bool>, std::unique_ptr<library_index>> indexes;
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
    if (!canonical.isEmpty()) {
        seen.append(canonical);
        walk(root, QString(), -1, seen);
    }
    // Files that went away leave the index too.
    if (cache.size() > list.size()) {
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
    const QString suffix = symbol_mode ? QStringLiteral("ssf") : QStringLiteral("pff");
    const QFileInfoList infos =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &info : infos) {
        const QString rel =
            relative.isEmpty() ? info.fileName() : relative + QLatin1Char('/') + info.fileName();
        if (info.isDir()) {
            // A link to a folder already walked (an ancestor, or a second way to one) is left
            // out: it would list the same files twice or never end.
            const QString canonical = info.canonicalFilePath();
            if (canonical.isEmpty() || seen.contains(canonical))
                continue;
            seen.append(canonical);
            library_entry folder_entry;
            folder_entry.name = info.fileName();
            folder_entry.relative_path = rel;
            folder_entry.parent = parent;
            folder_entry.folder = true;
            list.append(folder_entry);
            walk(info.filePath(), rel, list.size() - 1, seen);
            continue;
        }
        if (info.suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            continue;
        library_entry file_entry;
        file_entry.name = info.completeBaseName();
        file_entry.relative_path = rel;
        file_entry.parent = parent;
        if (symbol_mode) {
            cached &c = cache[rel];
            const QDateTime modified = info.lastModified();
            if (c.size != info.size() || c.modified != modified) {
                QString text;
                io_message error;
                xml_sax_handler_read_devices::read_devices(info.filePath(), &text, &error);
                c.devices = split_device_list(text);
                c.read_error = error.text;
                c.modified = modified;
                c.size = info.size();
                ++read_count;
            }
            file_entry.devices = c.devices;
            file_entry.read_error = c.read_error;
        }
        list.append(file_entry);
    }
}
