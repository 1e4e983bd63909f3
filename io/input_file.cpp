#include "io/input_file.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace input_file {

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("input_file", text);
}

// A name that holds characters the system's encoding could not decode (bytes that are not
// UTF-8 arrive as U+FFFD) names no file: say why, not only that there is none.
QString missing_reason(const QString &path, int code) {
    if (code == ENOENT && path.contains(QChar(QChar::ReplacementCharacter)))
        return tr("No such file: its name holds characters that are not valid UTF-8 text "
                  "(shown as %1), and a file named so cannot be opened by that name; rename "
                  "the file")
            .arg(QChar(QChar::ReplacementCharacter));
    return qt_error_string(code);
}

struct descriptor {
    int fd;
    ~descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QString not_regular_reason(unsigned mode) {
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return tr("Is a directory");
    if (S_ISFIFO(mode))
        return tr("Not a regular file but a named pipe");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return tr("Not a regular file but a device");
    return tr("Not a regular file");
}

QString read(const QString &path, qint64 max_size, QByteArray *bytes) {
    bytes->clear();
    // O_NONBLOCK only for the open: a named pipe would otherwise wait there for a writer.
    const descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0)
        return missing_reason(path, errno);
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        return qt_error_string(errno);
    const QString kind = not_regular_reason(st.st_mode);
    if (!kind.isEmpty())
        return kind;
    if (qint64(st.st_size) > max_size)
        return tr("The file is %1 bytes long, more than a file of this kind can be (at most %2)")
            .arg(qint64(st.st_size))
            .arg(max_size);
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags == -1 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
        return qt_error_string(errno);
    // The file may grow while it is read: never more than one byte past the limit.
    QByteArray data;
    data.resize(int(std::min<qint64>(qint64(st.st_size), max_size) + 1));
    qint64 got = 0;
    while (got <= max_size) {
        if (got == data.size())
            data.resize(int(std::min<qint64>(qint64(data.size()) * 2, max_size + 1)));
        const ssize_t n = ::read(file.fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return qt_error_string(errno);
        if (n == 0)
            break;
        got += n;
    }
    if (got > max_size)
        return tr("The file is longer than a file of this kind can be (at most %1 bytes)")
            .arg(max_size);
    data.resize(int(got));
    *bytes = data;
    return QString();
}

} // namespace input_file
