#include "output/output_file.h"
#include "io/file_save.h"

#include <QFileInfo>

QStringList existing_output_files(const QVector<output_file> &files) {
    QStringList existing;
    for (const output_file &f : files) {
        if (QFileInfo::exists(f.path))
            existing << f.path;
    }
    return existing;
}

QString save_output_file(const QString &path, const QByteArray &data) {
    return file_save::save(path, data);
}

QVector<output_failure> save_output_files(const QVector<output_file> &files) {
    QVector<output_failure> failures;
    QVector<file_save::file_contents> set;
    for (const output_file &f : files) {
        if (!f.error.isEmpty())
            failures.append({f.path, f.error});
        set.append({f.path, f.data});
    }
    if (!failures.isEmpty())
        return failures;
    for (const file_save::failure &f : file_save::save_set(set))
        failures.append({f.path, f.reason});
    return failures;
}
