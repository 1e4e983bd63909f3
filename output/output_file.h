#pragma once
// A file an output command is about to write: its path and its complete contents, built in
// memory first. The dialogs and korvel-cli build the same list, ask about the names that are
// really going to be written, and then save each one through QSaveFile so that a failed write
// leaves the old file untouched and is reported.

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

// Saves one file through QSaveFile. Returns an empty string on success, otherwise the
// system's error text.
QString save_output_file(const QString &path, const QByteArray &data);

// Saves every file of the list (those with an error are reported, not written); returns the
// failures in list order. The other files are still written.
QVector<output_failure> save_output_files(const QVector<output_file> &files);
