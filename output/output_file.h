#pragma once
// A file an output command is about to write: its path and its complete contents, built in
// memory first. The dialogs and korvel-cli build the same list, ask about the names that are
// really going to be written, and then save the list as one set: a failed write leaves every
// old file untouched and is reported.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

struct output_file {
    QString path;
    QByteArray data;
    QString error; // set when the contents could not be built; the file is then not written
};

// A file that could not be written, with the reason.
struct output_failure {
    QString path;
    QString reason;
};

// The paths of the list that already exist on disk.
QStringList existing_output_files(const QVector<output_file> &files);

// Saves one file (see file_save::save). Returns an empty string on success, otherwise the
// system's error text.
QString save_output_file(const QString &path, const QByteArray &data);

// Saves the files of the list as one set (see file_save::save_set): all of them are replaced,
// or, when one of them cannot be built or written, none is. Returns the failures in list order.
QVector<output_failure> save_output_files(const QVector<output_file> &files);

// A set of files that belong together (the layers of one Gerber export, the drill files, a
// fabrication package) and replace the earlier set of the same kind in their folder as a
// whole.
struct output_file_set {
    QVector<output_file> files;
    // Every path of our own naming that an earlier export of this kind may have left (all the
    // layer files of the root name, say). Those the new set does not hold are removed once it
    // is written: a layer that became empty must not reach a board maker from an older set.
    QStringList own_names;
    // The manifest of the set, in the form "sha256sum -c" checks (checksum, two blanks, file
    // name, one line per file). It is removed before any file of the set is replaced and
    // written after the last one: when it is missing or does not match, the files on disk are
    // not one whole export (a write was cut short). Empty: no manifest.
    QString manifest;
};

struct output_file_set_result {
    QVector<output_failure> failures;
    QStringList written; // the set's files and then the manifest, when all went well
    QStringList removed; // files of an earlier set that the new one no longer has
};

// The existing files that saving the set replaces or removes (the manifest left out).
QStringList replaced_output_files(const output_file_set &set);

// Saves the set: the old manifest goes first, then every file is replaced as by
// save_output_files() (all of them or, on a failure, none), then the files of our own naming
// that the set no longer has are removed and the new manifest is written. A set without files
// only removes the earlier one.
output_file_set_result save_output_set(const output_file_set &set);

// The text of a manifest of the files (names relative to `folder`).
QByteArray output_manifest(const QVector<output_file> &files, const QString &folder);
