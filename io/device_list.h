#pragma once
// The device list of a library symbol ("devices" of its symbol element: device name, footprint
// path, device name, footprint path, ...), the reader that takes it from a symbol file without
// loading the whole drawing, and the check that keeps footprint paths inside the footprint
// folder.

#include "io/io_message.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct device_entry {
    QString name;
    QString footprint_path; // relative to the footprint folder, "/" between folders
};

struct device_list {
    QStringList items;             // the ";"-separated items, empty ones dropped
    QVector<device_entry> devices; // the whole pairs, in list order

    // A device name without its footprint path at the end (a single item or an odd count):
    // the pairs before it are used, and the browser marks the symbol.
    bool unpaired() const { return items.size() % 2 == 1; }
    // Exactly one device: it is shown on the symbol's own row, without child rows.
    bool on_symbol_row() const { return items.size() == 2; }
};

device_list split_device_list(const QString &devices);

// "SMD/SO8.pff" and "SO8.pff" both give "SO8": the last "/"-section without its ".pff".
QString footprint_name(const QString &footprint_path);

// The file of a library part: folder + "/" + relative, or an empty text with *refusal set when
// the relative path is empty, absolute, or climbs out of the folder with "..". Paths from files
// (device lists, footprint links) go through this so that no file outside the library opens.
QString library_file_path(const QString &folder, const QString &relative, QString *refusal);
// The same among several library folders of one kind (the program's own first, then the
// user's): the file in the first folder that holds it; when none does, the path in the first
// folder that accepts the relative path (so that "not found" names that one).
QString library_file_path(const QStringList &folders, const QString &relative, QString *refusal);

class xml_sax_handler_read_devices {
public:
    // Reads the "devices" attribute of the symbol element of a symbol file. False only when the
    // file cannot be opened (*error holds the "Cannot read file" message) or is not a design
    // file (no message); an XML error ends the reading silently with what was found so far.
    static bool read_devices(const QString &path, QString *devices, io_message *error);
};
