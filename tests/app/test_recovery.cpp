// Autosave and recovery end to end: real editor processes (this program started again in an
// editor role, offscreen) edit the example, get killed with SIGKILL, run side by side and
// recover; the recovered design saves to the same bytes as the edited one. The recovery folder
// itself is checked with a store of the test's own.
#include "tests/support/test_main.h"

#include "app/autosave.h"
#include "app/session_recovery.h"
#include "app/win_main.h"
#include "io/recovery_store.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstring>

namespace {

void say(const QString &line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Types at the end of the example's information page, as a user would.
void edit_info_page(win_main *w, const QString &text) {
    w->docs.tabs->setCurrentIndex(2);
    QTextEdit *editor = w->docs.info_editors.first();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, text);
}

bool wait_for_copy(win_main *w) {
    QSignalSpy written(w->findChild<autosave *>(), &autosave::copy_written);
    return written.wait(30000) && written.first().at(0).toBool();
}

// The editor roles: "crash" edits, waits for its recovery copy and runs until it is killed;
// "second" runs beside it, edits the same way, saves that to EXPECTED and ends normally with
// unsaved changes; "recover" takes the copy offered at start-up and saves it.
int run_editor(int argc, char **argv) {
    // The parent's settings and data folders (it passes its environment on).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    korvel_test::prepare_application();
    const QString role = QString::fromLocal8Bit(argv[2]);
    const QString file = QString::fromLocal8Bit(argv[3]);
    const QString expected = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();

    auto *w = new win_main;
    w->show();
    // The recovery dialog is answered by clicking, as the role says.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        auto *rows = dialog ? dialog->findChild<QTreeWidget *>(QStringLiteral("copies")) : nullptr;
        if (!rows)
            return;
        say(QStringLiteral("offered %1 %2")
                .arg(rows->topLevelItemCount())
                .arg(rows->topLevelItem(0)->text(0)));
        const char *button = role == QLatin1String("recover") ? "recover" : "later";
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    });
    answer.start();
    const bool recovered = start_session_recovery(w);
    answer.stop();
    say(QStringLiteral("recovered %1").arg(recovered));

    if (role == QLatin1String("recover")) {
        say(QStringLiteral("modified %1 %2").arg(w->isWindowModified()).arg(w->state.file_path));
        w->file_save();
        say(QStringLiteral("saved %1").arg(!w->isWindowModified()));
        delete w;
        return 0;
    }
    if (!w->open_file(file))
        return 3;
    edit_info_page(w, QStringLiteral(" Typed after the last save."));
    if (!wait_for_copy(w))
        return 4;
    say(QStringLiteral("copied"));
    if (role == QLatin1String("crash"))
        return app.exec();

    // "second": the same edit saved normally gives the bytes to expect.
    if (!w->save_file(expected))
        return 5;
    edit_info_page(w, QStringLiteral(" And more."));
    if (!wait_for_copy(w))
        return 6;
    w->dialogs.ask_yes_no_cancel = [](QWidget *, const QString &) { return answer::no; };
    say(QStringLiteral("closed %1").arg(w->close()));
    delete w;
    return 0;
}

struct editor_run {
    QProcess process;
    QString output;

    void start(const QStringList &args) {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList{QStringLiteral("--editor")} + args);
    }
    // Waits until the editor has printed the line (or ended); true when it did.
    bool wait_for(const QString &line, int ms = 60000) {
        QElapsedTimer t;
        t.start();
        while (!output.contains(line) && t.elapsed() < ms) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(200);
            output += QString::fromUtf8(process.readAllStandardOutput());
        }
        output += QString::fromUtf8(process.readAllStandardOutput());
        return output.contains(line);
    }
    int finish() {
        process.waitForFinished(60000);
        output += QString::fromUtf8(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

// The files in the recovery folder.
QStringList recovery_files() {
    return QDir(recovery_store::default_folder()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class test_recovery : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QDir(recovery_store::default_folder()).removeRecursively();
        QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
        s.clear();
        s.setValue(QStringLiteral("autosave_interval"), 1);
        s.sync();
    }

    // Killed after an autosave, the edit comes back in the next editor and saves to the bytes
    // a normal save of the same edit writes; a second editor running meanwhile leaves the
    // first one's copy alone; editors that end normally leave nothing behind.
    void killed_editor_is_recovered() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("recovery"));
        const QString design = dir + QStringLiteral("/design.kvl");
        const QString expected = dir + QStringLiteral("/expected.kvl");
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QVERIFY(QFile::copy(example, design));

        editor_run crashed;
        crashed.start({QStringLiteral("crash"), design});
        QVERIFY2(crashed.wait_for(QStringLiteral("copied")), qPrintable(crashed.output));
        const QStringList of_crashed = recovery_files();
        QCOMPARE(of_crashed.size(), 3); // its lock, copy and description

        editor_run second;
        second.start({QStringLiteral("second"), design, expected});
        QCOMPARE(second.finish(), 0);
        QVERIFY2(!second.output.contains(QStringLiteral("offered")), qPrintable(second.output));
        QVERIFY2(second.output.contains(QStringLiteral("closed 1")), qPrintable(second.output));
        QCOMPARE(recovery_files(), of_crashed);

        crashed.process.kill(); // SIGKILL
        QVERIFY(crashed.process.waitForFinished(10000));
        QCOMPARE(korvel_test::read_file(design), korvel_test::read_file(example));

        editor_run recovering;
        recovering.start({QStringLiteral("recover"), design});
        QCOMPARE(recovering.finish(), 0);
        QVERIFY2(recovering.output.contains(QStringLiteral("offered 1 design.kvl")),
                 qPrintable(recovering.output));
        QVERIFY2(recovering.output.contains(QStringLiteral("modified 1 ") +
                                            QDir::toNativeSeparators(design)),
                 qPrintable(recovering.output));
        QVERIFY2(recovering.output.contains(QStringLiteral("saved 1")),
                 qPrintable(recovering.output));
        const QByteArray saved = korvel_test::read_file(design);
        QVERIFY(!saved.isEmpty());
        QCOMPARE(saved, korvel_test::read_file(expected));
        QVERIFY(saved != korvel_test::read_file(example));
        QCOMPARE(recovery_files(), QStringList());
    }

    // A recovered design shows under the name of the file it came from, marked modified, and
    // its Save writes that file; one never saved stays untitled. The copy's own path never
    // reaches the recent files.
    void recovered_design_takes_its_original_name_data() {
        QTest::addColumn<bool>("untitled");
        QTest::newRow("saved before") << false;
        QTest::newRow("never saved") << true;
    }
    void recovered_design_takes_its_original_name() {
        QFETCH(bool, untitled);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("recovered"));
        const QString copy = dir + QStringLiteral("/12-abc.kvl");
        const QString original = untitled ? QString() : dir + QStringLiteral("/board.kvl");
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QVERIFY(QFile::copy(example, copy));
        win_main w;
        w.show();
        const auto recent = w.state.recent_files;
        QVERIFY(w.open_recovered(copy, original, QStringLiteral("New Project.kvl")));
        QVERIFY(w.isWindowModified());
        QCOMPARE(w.state.untitled, untitled);
        QCOMPARE(w.act_file_save->isEnabled(), !untitled);
        QCOMPARE(w.windowTitle(),
                 (untitled ? QStringLiteral("New Project.kvl") : QStringLiteral("board.kvl")) +
                     QStringLiteral("[*] - Korvel"));
        QVERIFY(w.state.recent_files == recent);
        if (!untitled) {
            w.file_save();
            QVERIFY(!w.isWindowModified());
            const QString again = dir + QStringLiteral("/again.kvl");
            QVERIFY(w.save_file(again));
            QVERIFY(!korvel_test::read_file(original).isEmpty());
            QCOMPARE(korvel_test::read_file(original), korvel_test::read_file(again));
        }
        w.close_all_documents();
    }

    // Recover on a copy that cannot be opened keeps the copy (a clean end no longer removes it)
    // and says where, naming the design by its own name; a copy whose description cannot be
    // read is offered and opened under the copy's own file name.
    void damaged_recovery_data() {
        QTest::addColumn<bool>("copy_cut");
        QTest::addColumn<bool>("description_cut");
        QTest::newRow("copy cut short") << true << false;
        QTest::newRow("description cut short") << false << true;
    }
    void damaged_recovery() {
        QFETCH(bool, copy_cut);
        QFETCH(bool, description_cut);
        const QString folder = recovery_store::default_folder();
        QByteArray design =
            korvel_test::read_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")));
        if (copy_cut)
            design.truncate(design.size() / 2);
        QString session;
        {
            recovery_store gone(folder);
            QVERIFY(gone.open_session());
            recovery_entry e;
            e.original_path = QStringLiteral("/work/board.kvl");
            e.file_name = QStringLiteral("board.kvl");
            e.file_type = 1;
            e.written = QDateTime::currentDateTime();
            QString error;
            QVERIFY2(gone.write_copy(design, e, &error), qPrintable(error));
            session = gone.session();
            if (description_cut) {
                QFile f(gone.description_path(session));
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.resize(f.size() / 2));
            }
        }

        auto *w = new win_main;
        w->show();
        QStringList warnings;
        w->dialogs.warn = [&](QWidget *, const QString &, const QString &text) {
            warnings << text;
        };
        QString offered;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            auto *rows =
                dialog ? dialog->findChild<QTreeWidget *>(QStringLiteral("copies")) : nullptr;
            if (!rows)
                return;
            offered = rows->topLevelItem(0)->text(0);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("recover")),
                              Qt::LeftButton);
        });
        answer.start();
        const bool recovered = start_session_recovery(w);
        answer.stop();

        if (copy_cut) {
            QCOMPARE(offered, QStringLiteral("board.kvl"));
            QVERIFY(!recovered);
            QCOMPARE(warnings.size(), 1);
            const QString message = warnings.first();
            QVERIFY2(message.startsWith(QStringLiteral("The recovery copy of board.kvl cannot be "
                                                       "opened.\n")),
                     qPrintable(message));
            const QString kept = QDir::fromNativeSeparators(
                message.mid(message.indexOf(QStringLiteral("is kept as ")) + 11));
            QVERIFY2(kept.startsWith(folder + QStringLiteral("/unopened/board (recovery copy ")),
                     qPrintable(message));
            // The copy's path in the folder is not shown as if it were the document.
            QVERIFY2(!message.contains(session), qPrintable(message));
            delete w; // a clean end
            QCOMPARE(korvel_test::read_file(kept.left(kept.size() - 1)), design);
        } else {
            QCOMPARE(offered, session + QStringLiteral(".kvl"));
            QVERIFY(recovered);
            QVERIFY(warnings.isEmpty());
            QVERIFY(w->state.untitled);
            QCOMPARE(w->windowTitle(), session + QStringLiteral(".kvl[*] - Korvel"));
            QVERIFY(w->isWindowModified());
            w->dialogs.ask_yes_no_cancel = [](QWidget *, const QString &) { return answer::no; };
            w->close();
            delete w;
        }
    }
};

int main(int argc, char **argv) {
    if (argc > 3 && std::strcmp(argv[1], "--editor") == 0)
        return run_editor(argc, argv);
    korvel_test::prepare_environment();
    QApplication app(argc, argv);
    korvel_test::prepare_application();
    test_recovery tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_recovery.moc"
