#include "io/file_save.h"

#include "io/input_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_save {

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("file_save", text);
}

QString system_error(int code) {
    return qt_error_string(code);
}

// Pushes the file's data to the device. A file system that cannot sync a descriptor says so
// with EINVAL or ENOTSUP; that is not a failure of the write.
QString sync_file(int handle) {
    if (handle >= 0 && ::fsync(handle) != 0 && errno != EINVAL && errno != ENOTSUP)
        return system_error(errno);
    return QString();
}

// The file a write to `path` really changes: a link to a regular file is followed, so that the
// link stays a link.
QString final_path(const QString &path) {
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

bool process_alive(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

void remove_leftovers(const QString &path) {
    const QFileInfo target(path);
    const QString prefix = QFileInfo(temporary_prefix(path)).fileName();
    // Matched by hand: a target's name may hold characters that a name filter would take as
    // wildcards.
    const QStringList names = target.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(prefix))
            continue;
        // A temporary file of another export that is still running is left alone.
        bool number = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&number);
        if (number && (pid == QCoreApplication::applicationPid() || !process_alive(pid)))
            QFile::remove(target.dir().filePath(name));
    }
}

} // namespace

QString target_problem(const QString &path) {
    // Links into /proc (/dev/stdout, /dev/fd/N) lead to a stream of this process, such as the
    // log the shell appends to: replacing that by a regular file would lose the log.
    QString p = path;
    for (int depth = 0; depth < 40 && QFileInfo(p).isSymLink(); ++depth) {
        p = QFileInfo(p).symLinkTarget();
        if (p.startsWith(QLatin1String("/proc/")))
            return tr("Not a regular file but a stream of this program");
    }
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return input_file::not_regular_reason(st.st_mode);
}

QString save(const QString &path, const QByteArray &data) {
    // One file is a set of one: the same named temporary file beside the target, so that a
    // kill at any moment leaves nothing but a file of our own naming, which the next save of
    // the target removes. (QSaveFile's temporary, once linked into the folder for the rename,
    // has a random name that nothing could safely tell from a user's own file.)
    const QVector<failure> failures = save_set({{path, data}});
    return failures.isEmpty() ? QString() : failures.first().reason;
}

QString temporary_prefix(const QString &path) {
    return final_path(path) + QStringLiteral(".korvel-part-");
}

QString sync_file_system(const QString &folder) {
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle < 0)
        return system_error(errno);
    const int result = ::syncfs(handle);
    const int code = errno;
    ::close(handle);
    return result == 0 ? QString() : system_error(code);
}

QVector<failure> save_set(const QVector<file_contents> &files, bool sync) {
    QVector<failure> failures;
    for (const file_contents &f : files) {
        const QString problem = target_problem(f.path);
        if (!problem.isEmpty())
            failures.append({f.path, problem});
    }
    if (!failures.isEmpty())
        return failures;

    QStringList temporaries;
    auto remove_temporaries = [&temporaries]() {
        for (const QString &t : temporaries) {
            if (!t.isEmpty())
                QFile::remove(t);
        }
    };
    for (const file_contents &f : files) {
        remove_leftovers(f.path);
        const QString temporary =
            temporary_prefix(f.path) + QString::number(QCoreApplication::applicationPid());
        QFile file(temporary);
        QString reason;
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            reason = file.errorString();
            temporaries << QString();
        } else {
            temporaries << temporary;
            if (file.write(f.data) != f.data.size() || !file.flush())
                reason = file.errorString();
            else if (sync)
                reason = sync_file(file.handle());
            file.close();
            if (reason.isEmpty() && file.error() != QFileDevice::NoError)
                reason = file.errorString();
        }
        if (!reason.isEmpty()) {
            failures.append({f.path, reason});
            break;
        }
    }
    if (!failures.isEmpty()) {
        remove_temporaries();
        return failures;
    }

    for (int i = 0; i < files.size(); ++i) {
        const QString target = final_path(files.at(i).path);
        const QFileInfo old(target);
        if (old.exists())
            QFile::setPermissions(temporaries.at(i), old.permissions());
        if (std::rename(QFile::encodeName(temporaries.at(i)).constData(),
                        QFile::encodeName(target).constData()) != 0) {
            failures.append({files.at(i).path, system_error(errno)});
            QFile::remove(temporaries.at(i));
        }
    }
    return failures;
}

QString write_standard_output(const QByteArray &data) {
    std::fflush(stdout);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return out.errorString();
    if (out.write(data) != data.size() || !out.flush())
        return out.errorString();
    return QString();
}

} // namespace file_save
