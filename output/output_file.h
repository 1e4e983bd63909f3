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
