// Whole-file writes: a full disk or a target that is not a regular file leaves the old file as
// it was and gives the system's reason; a set of output files is replaced together or not at
// all; leftovers of a killed export are cleared on the next one.
#include "io/design_writer.h"
#include "io/file_save.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "output/output_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The values travel through QTest columns as plain int, so write_with() takes an int too.
// output_set has no case of its own there and lands in the default branch; a new kind needs a case
// before it.
enum writer_kind { design_file, glyph_file, output_single, output_set };

// Writes new contents to `paths` with the writer under test; returns the reason of the failure.
QString write_with(int kind, const QStringList &paths) {
    // An empty result means success. The design and glyph writers report through an error
    // argument, the output writers through their return value; both end up as one string here.
    switch (kind) {
    case design_file: {
        io_message error;
        auto project = xml_sax_handler::load(
            korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), &error);
        // The marked text keeps a broken test input from passing for a reason given by the writer
        // under test.
        if (!project)
            return QStringLiteral("test input unreadable: ") + error.text;
        design_writer::write_design_file(paths.first(), *project, &error);
        return error.text;
    }
    case glyph_file: {
        char_data glyph;
        glyph.width = 9;
        // One stroke is enough: the file is only "9\n0;0;5;-9\n", 11 bytes, and even that must
        // fail cleanly on a full disk.
        glyph.lines = {{0, 0, 5, 9}};
        QString error;
        save_char_file(paths.first(), glyph, &error);
        return error;
    }
    case output_single:
        // 3000 bytes matter for the set on the full disk: with 4096 bytes left, one such file
        // fits, but two (6000) do not.
        return save_output_file(paths.first(), QByteArray(3000, 'n'));
    default: {
        QVector<output_file> files;
        for (const QString &p : paths)
            files.append({p, QByteArray(3000, 'n'), QString()});
        QStringList reasons;
        // Each failed file adds its own line, so a set with several failures gives several lines;
        // callers look for a part of the text or take the last line.
        for (const output_failure &f : save_output_files(files))
            reasons << f.reason;
        return reasons.join(QLatin1Char('\n'));
    }
    }
}

void write_old(const QString &path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write("old"), qint64(3));
}

// Hidden shows names with a leading dot and System shows pipes, so a leftover temporary file
// cannot escape the comparison. QDir sorts by name unless told otherwise, which lets two listings
// be compared as they are.
QStringList entries(const QString &dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System);
}

} // namespace

// QTest does not run a slot ending in _data as a test: it calls it to fill the table, then runs
// the slot of the same name without the suffix once for each row.
class test_file_save : public QObject {
    Q_OBJECT
private slots:
    void full_disk_keeps_the_old_file_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("files");
        QTest::addColumn<qint64>("keep");
        QTest::newRow("design file") << int(design_file) << 1 << qint64(0);
        QTest::newRow("glyph file") << int(glyph_file) << 1 << qint64(0);
        QTest::newRow("one output") << int(output_single) << 1 << qint64(0);
        // Room for the first layer of the set but not for the second: still none is replaced.
        QTest::newRow("output set") << int(output_set) << 3 << qint64(4096);
    }
    // The order counts: the old files and the listing must exist before the disk is filled, as
    // afterwards there may be no room to create them.
    void full_disk_keeps_the_old_file() {
        QFETCH(int, kind);
        QFETCH(int, files);
        QFETCH(qint64, keep);
        korvel_test::full_disk disk;
        // Where the small disk cannot be mounted the row is skipped with the reason, not failed.
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        // A folder of its own keeps the listing apart from whatever else lies at the top of the
        // disk.
        const QString dir = disk.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(dir));
        QStringList paths;
        for (int i = 0; i < files; ++i) {
            paths << dir + QStringLiteral("/file%1").arg(i);
            write_old(paths.last());
        }
        const QStringList before = entries(dir);
        disk.fill(keep);
        const QString reason = write_with(kind, paths);
        QVERIFY2(reason.contains(QStringLiteral("No space left on device")), qPrintable(reason));
        for (const QString &p : paths)
            QCOMPARE(korvel_test::read_file(p), QByteArray("old"));
        QCOMPARE(entries(dir), before); // no temporary file left behind
    }

    void targets_that_are_not_files_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("targets"));
        const QString fifo = dir + QStringLiteral("/pipe");
        // The pipe has to outlive this slot, because the rows are run only after it has returned.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        QTest::newRow("named pipe") << fifo << "Not a regular file but a named pipe";
        QTest::newRow("device") << "/dev/null"
                                << "Not a regular file but a device";
        // What /dev/stdout leads to changes with how the test is started (terminal, pipe or file),
        // yet the reason must name the stream each time.
        QTest::newRow("standard output") << "/dev/stdout"
                                         << "Not a regular file but a stream of this program";
        QTest::newRow("folder") << dir << "Is a directory";
    }
    void targets_that_are_not_files() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        struct stat before, after;
        // stat() follows links, so for /dev/stdout this looks at what the link leads to.
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &before), 0);
        // The last line is the reason itself, also where a writer puts other lines before it; full
        // stops are dropped so that wordings with and without one compare equal.
        for (int kind : {int(design_file), int(glyph_file), int(output_single), int(output_set)})
            QCOMPARE(write_with(kind, {target}).section(QLatin1Char('\n'), -1).remove('.'), reason);
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &after), 0);
        // The mode holds the file type, so a pipe turned into a regular file shows here; the inode
        // number also shows a replacement by a new file of the same type.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
    }

    // The bad target stands in the middle on purpose: the good one before it must not be replaced
    // already, and the one after it must not be created.
    void a_bad_target_stops_the_whole_set() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("bad-set"));
        write_old(dir + QStringLiteral("/a.gbr"));
        const QString fifo = dir + QStringLiteral("/b.gbr");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        const QVector<output_failure> failures =
            save_output_files({{dir + QStringLiteral("/a.gbr"), "new", QString()},
                               {fifo, "new", QString()},
                               {dir + QStringLiteral("/c.gbr"), "new", QString()}});
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().path, fifo);
        QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/a.gbr")), QByteArray("old"));
        QCOMPARE(entries(dir), QStringList({"a.gbr", "b.gbr"}));
    }

    void links_and_permissions_survive() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("links"));
        const QString real = dir + QStringLiteral("/real.gbr");
        const QString link = dir + QStringLiteral("/link.gbr");
        write_old(real);
        // Mode 0600 is narrower than what a new file usually gets, so a replacement that forgets
        // to copy the permissions is noticed.
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(real, link));
        QVERIFY(save_output_files({{link, "new set", QString()}}).isEmpty());
        // Renaming a new file over the link itself would leave a regular file here and the old
        // contents in real.gbr.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(korvel_test::read_file(real), QByteArray("new set"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(save_output_file(link, "new one").isEmpty());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(korvel_test::read_file(real), QByteArray("new one"));
    }

    // A save or an export killed midway (even between putting its temporary file in the
    // folder and renaming it) leaves only temporary files of our own naming: the next write of
    // the same target removes them, but not those of a write that is still running, nor
    // anything else beside the target.
    void leftovers_of_a_killed_write_are_removed_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("design file") << int(design_file);
        QTest::newRow("glyph file") << int(glyph_file);
        QTest::newRow("output file") << int(output_single);
        QTest::newRow("output set") << int(output_set);
    }
    void leftovers_of_a_killed_write_are_removed() {
        QFETCH(int, kind);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("leftovers"));
        const QString target = dir + QStringLiteral("/demo_CopperTop.gbr");
        const QString prefix = file_save::temporary_prefix(target);
        QVERIFY(prefix.startsWith(target));
        // A process that has ended: its number is free.
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        QVERIFY(ended.waitForFinished());
        // QProcess gives 0 once the process has ended; 999999999 then serves as a number no
        // process has, as Linux process numbers stay below 4194304.
        const qint64 dead = ended.processId() > 0 ? ended.processId() : 999999999;
        const QString dead_leftover = prefix + QString::number(dead);
        // The parent process normally runs as long as this test, so its number stands for a write
        // still in progress.
        const QString live_leftover = prefix + QString::number(::getppid());
        const QString other_file = dir + QStringLiteral("/demo_CopperTop.gbr.bak");
        // It starts like the target as well, but does not carry the prefix followed by a process
        // number.
        const QString random_named = dir + QStringLiteral("/demo_CopperTop.gbr.a1B2c3");
        for (const QString &p : {dead_leftover, live_leftover, other_file, random_named})
            write_old(p);
        QCOMPARE(write_with(kind, {target}), QString());
        QVERIFY(!QFile::exists(dead_leftover));
        QVERIFY(QFile::exists(live_leftover));
        QVERIFY(QFile::exists(other_file));
        QVERIFY(QFile::exists(random_named));
        QVERIFY(korvel_test::read_file(target) != "old");
        // The four are the new target, the live leftover, the .bak file and the randomly named
        // one; a fifth would be a temporary file of this write.
        QCOMPARE(entries(dir).size(), 4);
    }
};

// The .moc file must be included after the class, because a Q_OBJECT class defined in a .cpp file
// gets its meta-object code from there.
KORVEL_TEST_MAIN(test_file_save)
#include "test_file_save.moc"
