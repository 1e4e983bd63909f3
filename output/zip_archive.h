#pragma once
// A zip archive built in memory from the public description of the format (PKWARE's
// APPNOTE): each entry deflated (or stored, when deflating does not make it smaller), with its
// CRC-32, local headers, the central directory and its end record. No zip64: an archive of
// 65535 entries or more, or with an entry or the whole reaching 4 GiB, is refused.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

struct zip_entry {
    QString name; // path inside the archive, "/" between folders; stored as UTF-8
    QByteArray data;
};

// The archive, or an empty array with *error set. Every entry gets the time `stamp` (local
// time as zip stores it; the format cannot hold times before 1980).
QByteArray zip_archive(const QVector<zip_entry> &entries, const QDateTime &stamp,
                       QString *error = nullptr);
