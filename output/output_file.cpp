#include "output/output_file.h"

#include <QFileInfo>
#include <QSaveFile>

QStringList existing_output_files(const QVector<output_file> &files) {
    QStringList existing;
    for (const output_file &f : files) {
        if (QFileInfo::exists(f.path))
            existing << f.path;
    }
    return existing;
}

QString save_output_file(const QString &path, const QByteArray &data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

QVector<output_failure> save_output_files(const QVector<output_file> &files) {
    QVector<output_failure> failures;
    for (const output_file &f : files) {
        const QString reason = f.error.isEmpty() ? save_output_file(f.path, f.data) : f.error;
        if (!reason.isEmpty())
            failures.append({f.path, reason});
    }
    return failures;
}
