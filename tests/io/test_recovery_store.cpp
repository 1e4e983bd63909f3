// The recovery folder: a running editor's copies are never offered to another, the copies of
// an editor that is gone are offered to one editor at a time, and Recover, Discard and Later
// leave the folder as they say. Descriptions that point anywhere but at their own copy are
// never offered. (Killing a real editor is tests/app/test_recovery.cpp.)
#include "tests/support/test_main.h"

#include "io/recovery_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

recovery_entry about(const QString &original) {
    recovery_entry e;
    e.original_path = original;
    e.file_name = QFileInfo(original).fileName();
    e.file_type = 1;
    e.written = QDateTime::currentDateTime();
    return e;
}

// A store whose editor then "dies": its copy stays, its lock goes as the kernel's would.
// Returns its session.
QString leave_copy(const QString &folder, const QByteArray &bytes, const QString &original) {
    recovery_store gone(folder);
    if (!gone.open_session())
        return QString();
    QString error;
    if (!gone.write_copy(bytes, about(original), &error))
        return QString();
    return gone.session();
}

QStringList files(const QString &folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class test_recovery_store : public QObject {
    Q_OBJECT
private slots:
    void running_editor_keeps_its_copy() {
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("running"));
        recovery_store first(folder), second(folder);
        QVERIFY(first.open_session());
        QString error;
        QVERIFY(first.write_copy("design", about(QStringLiteral("/d/a.kvl")), &error));
        QVERIFY(second.open_session());
        QVERIFY(second.claim_orphans().isEmpty());
        second.release_claims();
        QVERIFY(first.has_copy());
        QCOMPARE(files(folder).size(), 4); // two locks, one copy with its description
        // A new copy replaces the old one in place; a clean end removes it with the lock.
        QVERIFY(first.write_copy("newer", about(QStringLiteral("/d/a.kvl")), &error));
        QCOMPARE(files(folder).size(), 4);
        first.close_session();
        QCOMPARE(files(folder).size(), 1);
    }

    // What each answer of the dialog leaves behind.
    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("offered_again");
        QTest::newRow("later") << "later" << true;
        QTest::newRow("discard") << "discard" << false;
        QTest::newRow("recover") << "recover" << false;
    }
    void answers() {
        QFETCH(QString, answer);
        QFETCH(bool, offered_again);
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("answers"));
        QVERIFY(
            !leave_copy(folder, "the lost design", QStringLiteral("/work/board.kvl")).isEmpty());

        auto starting = std::make_unique<recovery_store>(folder);
        QVERIFY(starting->open_session());
        const QList<recovery_entry> copies = starting->claim_orphans();
        QCOMPARE(copies.size(), 1);
        const recovery_entry &e = copies.first();
        QCOMPARE(e.original_path, QStringLiteral("/work/board.kvl"));
        QCOMPARE(e.file_name, QStringLiteral("board.kvl"));
        QCOMPARE(e.file_type, 1);
        QVERIFY(qAbs(e.written.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(korvel_test::read_file(e.copy_path), QByteArray("the lost design"));

        // While one editor considers the copy, another starting editor is not offered it.
        {
            recovery_store other(folder);
            QVERIFY(other.open_session());
            QVERIFY(other.claim_orphans().isEmpty());
        }

        if (answer == QLatin1String("discard"))
            starting->discard(e);
        QString adopted;
        if (answer == QLatin1String("recover")) {
            adopted = starting->adopt(e);
            QVERIFY(!adopted.isEmpty());
            QCOMPARE(korvel_test::read_file(adopted), QByteArray("the lost design"));
            QVERIFY(starting->has_copy());
        }
        starting->release_claims();

        recovery_store next(folder);
        QVERIFY(next.open_session());
        QCOMPARE(next.claim_orphans().size(), offered_again ? 1 : 0);
        next.release_claims();
        next.close_session();
        // A recovered copy is the recovering editor's own: a clean end removes it too.
        starting->close_session();
        QCOMPARE(files(folder).size(), offered_again ? 2 : 0);
    }

    // A description that cannot be read does not hide its copy: the copy is offered under its
    // own file name, as a design never saved.
    void unreadable_description_data() {
        QTest::addColumn<int>("keep"); // bytes of the description left
        QTest::newRow("cut short") << 20;
        QTest::newRow("empty") << 0;
    }
    void unreadable_description() {
        QFETCH(int, keep);
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("unreadable"));
        const QString session = leave_copy(folder, "the lost design", "/work/board.kvl");
        QVERIFY(!session.isEmpty());
        recovery_store starting(folder);
        const QString description = starting.description_path(session);
        QFile f(description);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(keep));
        f.close();

        QVERIFY(starting.open_session());
        const QList<recovery_entry> copies = starting.claim_orphans();
        QCOMPARE(copies.size(), 1);
        const recovery_entry &e = copies.first();
        QCOMPARE(e.file_name, session + QStringLiteral(".kvl"));
        QCOMPARE(e.original_path, QString());
        QCOMPARE(e.file_type, 1);
        QVERIFY(qAbs(e.written.secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(korvel_test::read_file(e.copy_path), QByteArray("the lost design"));
        starting.release_claims();
        starting.close_session();
    }

    // A copy that cannot be opened goes where no session removes it, named after the design;
    // a name from the description cannot lead it out of that folder.
    void copy_kept_aside_data() {
        QTest::addColumn<QString>("name"); // as the description gives it
        QTest::addColumn<QString>("starts");
        QTest::newRow("board") << "board.kvl"
                               << "board (recovery copy ";
        QTest::newRow("climbing name") << "../../../tmp/evil:name.kvl"
                                       << "evil_name (recovery copy ";
        QTest::newRow("no name") << ""
                                 << "design (recovery copy ";
    }
    void copy_kept_aside() {
        QFETCH(QString, name);
        QFETCH(QString, starts);
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("aside"));
        QVERIFY(!leave_copy(folder, "cut sh", QStringLiteral("/work/board.kvl")).isEmpty());
        recovery_store starting(folder);
        QVERIFY(starting.open_session());
        const QList<recovery_entry> copies = starting.claim_orphans();
        QCOMPARE(copies.size(), 1);
        recovery_entry e = copies.first();
        e.copy_path = starting.adopt(e);
        QVERIFY(!e.copy_path.isEmpty());
        e.session = starting.session();
        e.file_name = name;

        const QString kept = starting.keep_aside(e);
        QCOMPARE(QFileInfo(kept).path(), folder + QStringLiteral("/unopened"));
        QVERIFY2(QFileInfo(kept).fileName().startsWith(starts), qPrintable(kept));
        QVERIFY(kept.endsWith(QStringLiteral(".kvl")));
        QCOMPARE(korvel_test::read_file(kept), QByteArray("cut sh"));
        QVERIFY(!starting.has_copy());
        starting.release_claims();
        starting.close_session();
        QCOMPARE(korvel_test::read_file(kept), QByteArray("cut sh"));
        QCOMPARE(files(folder), QStringList());
        recovery_store next(folder);
        QVERIFY(next.open_session());
        QVERIFY(next.claim_orphans().isEmpty());
    }

    // A description is ours only when it names its own session's copy in the folder.
    void foreign_descriptions_data() {
        QTest::addColumn<QByteArray>("description");
        const QByteArray tail = R"(, "original": "/x.kvl", "name": "x.kvl", "type": 1,
                                   "written": "2026-12-15T08:00:00.000Z"})";
        QTest::newRow("outside the folder") << QByteArray(R"({"copy": "../outside.kvl")") + tail;
        QTest::newRow("another session") << QByteArray(R"({"copy": "other.kvl")") + tail;
        QTest::newRow("missing copy") << QByteArray(R"({"copy": "lost.kvl")") + tail;
        QTest::newRow("not json") << QByteArray("{copy");
        QTest::newRow("unknown kind")
            << QByteArray(R"({"copy": "lost.kvl", "name": "x", "type": 7})");
    }
    void foreign_descriptions() {
        QFETCH(QByteArray, description);
        const QString root = korvel_test::make_temp_dir(QStringLiteral("foreign"));
        const QString folder = root + QStringLiteral("/recovery");
        QVERIFY(QDir().mkpath(folder));
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(root + QStringLiteral("/outside.kvl"), "not ours");
        write(folder + QStringLiteral("/other.kvl"), "another's");
        write(folder + QStringLiteral("/lost.json"), description);

        recovery_store store(folder);
        QVERIFY(store.open_session());
        QVERIFY(store.claim_orphans().isEmpty());
        store.release_claims();
        QVERIFY(QFileInfo::exists(root + QStringLiteral("/outside.kvl")));
    }
};

KORVEL_TEST_MAIN(test_recovery_store)
#include "test_recovery_store.moc"
