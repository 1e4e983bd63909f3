/*
 * Provides a folder on its own 512 KiB tmpfs and uses up its space with filler files. The
 * constructor either mounts it or records why it could not. Filling comes after a successful
 * mount, and the destructor unmounts only what was mounted.
 */
#include "tests/support/full_disk.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QProcess>
#include <sys/statvfs.h>
#include <unistd.h>

namespace korvel_test {

full_disk::full_disk() {
    path_ = make_temp_dir(QStringLiteral("full-disk"));
    if (::geteuid() != 0) {
        why_not_ = QStringLiteral("mounting a small tmpfs needs root; the full-disk test is "
                                  "left out");
        return;
    }
    QProcess mount;
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=512k"), QStringLiteral("korvel-test"), path_});
    mounted_ = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    if (!mounted_)
        why_not_ = QStringLiteral("mount -t tmpfs failed (%1); the full-disk test is left out")
                       .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed());
}

full_disk::~full_disk() {
    if (mounted_)
        QProcess::execute(QStringLiteral("umount"), {path_});
}

// Call this only when mounted() is true: there is no check here, and the folder would otherwise
// lie on the ordinary disk.
void full_disk::fill(qint64 keep) {
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(path_).constData(), &fs) != 0)
        return;
    const qint64 page = qint64(fs.f_bsize);
    const qint64 free_bytes = qint64(fs.f_bavail) * page;
    // With pages of 4096 bytes, a keep of 5000 leaves 4096 free.
    const qint64 take = free_bytes - (keep / page) * page;
    // A new name for each call, since reopening an earlier filler would empty it and free its
    // space.
    static int counter = 0;
    QFile filler(path_ + QStringLiteral("/.filler-%1").arg(++counter));
    if (take <= 0 || !filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(int(page), '\0');
    for (qint64 written = 0; written < take; written += page) {
        // Flushing each block makes a full disk show at once.
        if (filler.write(block) != block.size() || !filler.flush())
            break;
    }
}

} // namespace korvel_test
