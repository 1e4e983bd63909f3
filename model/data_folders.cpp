/*
 * Picks one base folder from a list of candidates, refuses import targets inside that folder, and
 * prepares a runtime folder for the toolkit. locate() joins candidates() and choose_base(),
 * reading the environment and the current directory afresh on each call. Before an application
 * object exists, the candidate beside the executable is left out, so the time of the call can
 * change the outcome.
 */
#include "model/data_folders.h"
#include "korvel_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The font folder is the mark of a data folder. An empty base is refused first, as it would turn
// the test into one of the root directory.
bool has_font_folder(const QString &base) {
    return !base.isEmpty() && QFileInfo(base + QStringLiteral("/Internal_Vector_Font")).isDir();
}

// Removes ".." by text alone, so the path need not exist and links are not resolved:
// "/opt/bin/../share/korvel" becomes "/opt/share/korvel".
QString clean(const QString &path) {
    return QDir::cleanPath(QDir(path).absolutePath());
}

} // namespace

QStringList data_folders::candidates() {
    QStringList list;
    const QString env = qEnvironmentVariable("KORVEL_DATA_DIR");
    if (!env.isEmpty())
        list << clean(env);
    if (QCoreApplication::instance())
        list << clean(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/korvel"));
#ifdef KORVEL_SOURCE_DIR
    list << clean(QStringLiteral(KORVEL_SOURCE_DIR "/data"));
#endif
    // Must stay last, because choose_base() falls back on the last entry.
    list << clean(QDir::currentPath());
    return list;
}

QString data_folders::choose_base(const QString &explicit_base, const QStringList &others) {
    if (!explicit_base.isEmpty())
        return explicit_base;
    for (const QString &candidate : others) {
        if (has_font_folder(candidate))
            return candidate;
    }
    return others.isEmpty() ? clean(QDir::currentPath()) : others.last();
}

data_folders data_folders::locate() {
    const QString env = qEnvironmentVariable("KORVEL_DATA_DIR");
    QStringList others = candidates();
    // candidates() puts the environment's folder first; it is taken out here because it is passed
    // separately as the explicit choice.
    if (!env.isEmpty())
        others.removeFirst();
    return data_folders(choose_base(env.isEmpty() ? QString() : clean(env), others));
}

QString data_folders::manual() const {
    QStringList places{base_folder + QStringLiteral("/manual/index.html")};
    if (QCoreApplication::instance())
        places << QCoreApplication::applicationDirPath() + QStringLiteral("/../manual/index.html");
    for (const QString &place : places) {
        if (QFileInfo(place).isFile())
            return clean(place);
    }
    return QString();
}

QString data_folders::user_library() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/Library");
}

// Compares canonical paths, so a link that leads into the data folder is recognised. With data in
// "/opt/k", a missing "/opt/k/Library/new" is judged by "/opt/k/Library" and refused. The added
// "/" keeps "/opt/k2" from matching.
QString data_folders::import_target_refusal(const QString &folder) const {
    const QString data = QFileInfo(base_folder).canonicalFilePath();
    // The folder may not exist yet: its nearest existing ancestor tells where it would be.
    QString existing = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        // The parent of the root is the root itself, which ends the climb.
        const QString up = QFileInfo(existing).path();
        if (up == existing)
            break;
        existing = up;
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    if (data.isEmpty() || real.isEmpty() ||
        (real != data && !real.startsWith(data + QLatin1Char('/'))))
        return QString();
    return QCoreApplication::translate("data_folders",
                                       "%1 lies in the program's own data folder %2: import into "
                                       "a library folder of your own.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(data));
}

void prepare_runtime_dir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const uid_t uid = ::getuid();
    auto usable = [uid](const QByteArray &path) {
        struct stat info;
        // lstat() does not follow links, so a link under this name fails the directory test below.
        if (::lstat(path.constData(), &info) != 0)
            return false;
        if (!S_ISDIR(info.st_mode) || info.st_uid != uid)
            return false;
        if ((info.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
            return false;
        return true;
    };
    QByteArray tmp = qgetenv("TMPDIR");
    if (tmp.isEmpty())
        tmp = "/tmp";
    // The result of mkdir() is not needed: a folder left by an earlier run makes it fail, and
    // usable() then judges what is there.
    QByteArray path = tmp + "/korvel-runtime-" + QByteArray::number(uint(uid));
    ::mkdir(path.constData(), 0700);
    if (!usable(path)) {
        // Someone else holds the name: take a fresh private folder instead.
        QByteArray pattern = tmp + "/korvel-runtime-XXXXXX";
        // mkdtemp() writes the final name into the buffer, which is why the pattern becomes the
        // path afterwards.
        if (!::mkdtemp(pattern.data()))
            return;
        path = pattern;
    }
    qputenv("XDG_RUNTIME_DIR", path);
}
