#pragma once
// The files of one library folder (symbols or footprints) as a tree of folders and files, with
// the device list of every symbol. Device lists are read once and kept with the file's time and
// size; a later refresh reads again only the files that changed, so that opening the library
// browser does not read thousands of files each time.

#include "io/device_list.h"

#include <QHash>
#include <QString>
#include <QVector>

struct library_entry {
    QString name;          // folder name, or the file's complete base name
    QString relative_path; // "/" between folders, relative to the library folder
    int parent = -1;       // index of the folder entry that holds it, -1 at the top
    bool folder = false;
    device_list devices; // symbols only
    QString read_error;  // the message when the symbol file could not be read
};

class library_index {
public:
    // symbols: lists "*.ssf" files and reads their device lists; otherwise lists "*.pff" files.
    library_index(const QString &folder, bool symbols);

    const QString &folder() const { return root; }
    bool symbols() const { return symbol_mode; }

    // Walks the folder again (following no symbolic link into a folder already walked, so that
    // a link loop ends) and returns folders and files in walk order, a folder before what it
    // holds. Only device lists of new or changed files are read.
    const QVector<library_entry> &refresh();
    const QVector<library_entry> &entries() const { return list; }
    // Files whose device list the last refresh read (the others came from the index).
    int files_read() const { return read_count; }

    // The index of a library folder, kept for the whole run of the program.
    static library_index &shared(const QString &folder, bool symbols);

private:
    struct cached {
        qint64 modified = -1; // nanoseconds since the epoch
        qint64 size = -1;
        device_list devices;
        QString read_error;
    };
    void walk(const QString &path, const QString &relative, int parent, QStringList &seen);

    QString root;
    bool symbol_mode;
    QVector<library_entry> list;
    QHash<QString, cached> cache;
    int read_count = 0;
};
