// File commands through the main window, offscreen, with temporary files: new, save, save as,
// reopen, the recent files, the modified marker of window and tabs, and the overwrite and save
// questions. Dialogs and questions are answered by the test through the window's dialog hooks.
#include "tests/support/test_main.h"

#include "model/file_names.h"
#include "app/win_main.h"
#include "edit/commands_add.h"
#include "io/xml_sax_handler.h"
#include "tests/support/modal_answer.h"
#include "utilities/win_xml_editor.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {

// Scripted answers: file dialogs return the queued paths (then empty), questions the queued
// answers (then cancel); every question text is recorded.
struct script {
    QStringList paths;
    // Records the start path of each file dialog before the answer is given, so its size also
    // counts how many dialogs were shown, including cancelled ones.
    QStringList starts;
    QList<answer> answers;
    // Kept apart from answers because the overwrite question takes a bool and the save question a
    // three-way answer. Both kinds add their text to the same questions list, in the order asked.
    QList<bool> yes_no;
    QStringList questions;
    QStringList warnings;
    QStringList notes; // information boxes
    QList<QUrl> urls;  // handed to the desktop
    // The value open_url hands back to the window. False plays a desktop that has no program for
    // the address, and the address is recorded either way.
    bool desktop_opens_urls = true;

    // The lambdas capture this, so the script must stay at its address and outlive the window that
    // holds them. The tests declare the script before the window, which makes the window go first
    // when the scope ends.
    main_window_dialogs dialogs() {
        main_window_dialogs d;
        d.choose_file = [this](QWidget *, file_dialog, const QString &start) {
            starts << start;
            // An empty string stands for a cancelled dialog. With the queue used up, a save that
            // keeps coming back to the dialog therefore ends instead of looping.
            return paths.isEmpty() ? QString() : paths.takeFirst();
        };
        d.ask_yes_no_cancel = [this](QWidget *, const QString &text) {
            // The text is stored before an answer is taken, so a question the test did not expect
            // still shows up in the count.
            questions << text;
            return answers.isEmpty() ? answer::cancel : answers.takeFirst();
        };
        d.ask_yes_no = [this](QWidget *, const QString &text) {
            questions << text;
            return yes_no.isEmpty() ? false : yes_no.takeFirst();
        };
        d.warn = [this](QWidget *, const QString &, const QString &text) { warnings << text; };
        d.inform = [this](QWidget *, const QString &, const QString &text) { notes << text; };
        d.open_url = [this](const QUrl &url) {
            urls << url;
            return desktop_opens_urls;
        };
        return d;
    }
};

// Empties the settings under the same organisation and application name that the recent files test
// reads back. The sync writes the removal out at once rather than at some later point.
void clear_store() {
    QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
    s.clear();
    s.sync();
}

// Gives a test its own project file that it may save over. An older copy is removed first because
// QFile::copy refuses to overwrite, and the permissions are set because copy carries over those of
// the source, which may be read-only.
QString example_copy(const QString &folder, const QString &name = QStringLiteral("example.kvl")) {
    const QString path = folder + QLatin1Char('/') + name;
    QFile::remove(path);
    QFile::copy(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A free polyline added through the undo stack of a view, as a drawing tool would.
void draw_line(myGraphicsView *view) {
    myDocument *doc = view->document();
    myObject *o = doc->new_object(obj_polyline);
    // Start and end layer are set together, 5 on a board and 0 on other documents, so the same
    // helper serves schematics, symbols and footprints.
    o->layer = o->layerto = doc->board() ? 5 : 0;
    o->penwidth = 1000;
    o->points = {QPoint(0, 0), QPoint(10000, 5000)};
    // The macro makes the insertion one undo step and gives it its name, which the marker test
    // expects as "Undo Insert Polyline". Until endMacro the stack reports nothing to undo, so the
    // two calls must stay paired.
    view->undo_stack()->beginMacro(QStringLiteral("Insert Polyline"));
    view->undo_stack()->push(new add_object(doc, o));
    view->undo_stack()->endMacro();
}

// Returns an empty list when the window has no tab widget, as with an open symbol or footprint. A
// loop over the result then checks nothing, so the size has to be tested where that matters.
QStringList tab_texts(const win_main &w) {
    QStringList list;
    for (int i = 0; w.docs.tabs && i < w.docs.tabs->count(); ++i)
        list << w.docs.tabs->tabText(i);
    return list;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need a window build their own, which leaves the stored
// settings as the state that init has to reset between them.
class test_file_commands : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so recent files
    // stored by one run cannot change the next.
    void init() { clear_store(); }

    void path_parts_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("slashes") << "/home/u/p/board.kvl"
                                 << "board.kvl"
                                 << "/home/u/p";
        QTest::newRow("backslashes") << "C:\\p\\board.kvl"
                                     << "board.kvl"
                                     << "C:\\p";
        // Both separators count on every platform, and the split is at the last one of either
        // kind. Here that is the slash, so the earlier backslash stays inside the folder "a\b".
        QTest::newRow("mixed, last wins") << "a\\b/c.pff"
                                          << "c.pff"
                                          << "a\\b";
        // Without a separator the whole text is the name and the folder is empty, not "." or the
        // current directory.
        QTest::newRow("bare name") << "c.ssf"
                                   << "c.ssf"
                                   << "";
    }

    void path_parts() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QCOMPARE(file_name_part(path), name);
        QCOMPARE(folder_part(path), folder);
    }

    void escape_in_the_save_question_cancels() {
        // The real question box: Esc must never answer "&No", which would drop the changes.
        QTimer::singleShot(0, [] {
            // The timer has to be set before the question is asked, because the call below blocks
            // until the box closes. The lambda then runs inside the event loop of the box, when
            // the box is the active modal widget.
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const answer reply = main_window_dialogs::standard().ask_yes_no_cancel(
            nullptr, QStringLiteral("The project x.kvl has been modified. Do you want to save "
                                    "it now?"));
        QCOMPARE(int(reply), int(answer::cancel));
    }

    void new_project_has_three_documents_and_no_save() {
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        w.file_new_prj();
        // The file type tells what the window has open: 0 is nothing, 1 a project, 2 a symbol and
        // 3 a footprint.
        QCOMPARE(w.file_type(), 1);
        QCOMPARE(tab_texts(w), QStringList({"Schematic 1", "Board 1", "Info 1"}));
        // The "[*]" is Qt's placeholder for the modified marker. windowTitle() returns it
        // unchanged whether or not there are changes, so the modified state needs its own check.
        QCOMPARE(w.windowTitle(), QStringLiteral("New Project.kvl[*] - Korvel"));
        QVERIFY(!w.isWindowModified());
        QVERIFY(!w.act_file_save->isEnabled());
        QVERIFY(w.act_file_save_as->isEnabled());
        // Asks for the name the next schematic would get. "Schematic 1" is taken by the new
        // project, so the number goes on to 2.
        QCOMPARE(w.new_document_name(0), QStringLiteral("Schematic 2"));
        QCOMPARE(w.docs.tabs->currentIndex(), 0);
        QVERIFY(w.current_document() == w.docs.project->document(0));
        // Save does nothing before the file has a name.
        w.file_save();
        // No start path was recorded, so the save did not fall through to the save as dialog.
        QVERIFY(s.starts.isEmpty());
        QVERIFY(w.state.untitled);
        // An untouched new project closes without a question.
        w.file_close();
        QVERIFY(s.questions.isEmpty());
        QCOMPARE(w.file_type(), 0);
        QCOMPARE(w.windowTitle(), QStringLiteral("Korvel"));
    }

    void save_as_adds_the_suffix_before_the_overwrite_question_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no ending") << "design"
                                   << "design.kvl";
        QTest::newRow("ending") << "design.kvl"
                                << "design.kvl";
        // The ending is compared with its case. "design.KVL" does not count as having ".kvl" and
        // gets it added, which gives "design.KVL.kvl".
        QTest::newRow("upper-case ending") << "design.KVL"
                                           << "design.KVL.kvl";
    }

    void save_as_adds_the_suffix_before_the_overwrite_question() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("suffix"));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        w.file_new_prj();
        s.paths << dir + QLatin1Char('/') + typed;
        w.file_save_as();
        const QString path = dir + QLatin1Char('/') + written;
        QVERIFY(QFileInfo::exists(path));
        // The target did not exist before this save, so there was nothing to ask about.
        QVERIFY(s.questions.isEmpty());
        QCOMPARE(w.state.file_name, written);
        QVERIFY(w.act_file_save->isEnabled());
        QCOMPARE(w.windowTitle(), written + QStringLiteral("[*] - Korvel"));

        // The same name again: the question names the file that exists; "&No" goes back to the
        // dialog, which is then cancelled, and the file stays as it was.
        QFile::resize(path, 3);
        // The file was cut to 3 bytes so that its size tells what happened: it is still 3 after a
        // refusal and larger once a project has been written. One path is queued for two dialogs,
        // and the second dialog finds the queue empty and counts as cancelled.
        s.paths << dir + QLatin1Char('/') + typed;
        s.yes_no << false;
        w.file_save_as();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().contains(written));
        // One dialog came from the first save, one from the second, and one more after the
        // refusal, which makes three.
        QCOMPARE(s.starts.size(), 3); // the dialog was shown again, from the refused path
        QCOMPARE(QFileInfo(path).size(), qint64(3));
        // "&Yes" replaces it.
        s.paths << dir + QLatin1Char('/') + typed;
        s.yes_no << true;
        w.file_save_as();
        QVERIFY(QFileInfo(path).size() > 3);
    }

    // Follows one change through draw, undo, redo and save, and compares the tab text, the window
    // flag and the undo action at each stage. The project is then opened again to show that the
    // changes reached the file.
    void modified_marker_follows_the_history_of_each_tab() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("marker"));
        const QString path = example_copy(dir);
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_file(path));
        QCOMPARE(w.windowTitle(), QStringLiteral("example.kvl[*] - Korvel"));
        QVERIFY(!w.isWindowModified());
        myGraphicsView *sheet = w.docs.schematic_views.first();
        draw_line(sheet);
        // The first tab carries the object name of the view, with "*" appended while its own undo
        // stack has changes. The second tab has a separate stack and must stay unmarked.
        QCOMPARE(tab_texts(w).first(), sheet->objectName() + QLatin1Char('*'));
        QVERIFY(!tab_texts(w).at(1).endsWith(QLatin1Char('*')));
        QVERIFY(w.isWindowModified());
        QVERIFY(w.act_edit_undo->isEnabled());
        QCOMPARE(w.act_edit_undo->text(), QStringLiteral("Undo Insert Polyline"));
        w.edit_undo();
        QCOMPARE(tab_texts(w).first(), sheet->objectName());
        // Undoing back to the saved state removes the marker again, so it reflects the position in
        // the history and not merely that an edit once took place.
        QVERIFY(!w.isWindowModified());
        QCOMPARE(w.act_edit_redo->text(), QStringLiteral("Redo Insert Polyline"));
        w.edit_redo();
        QVERIFY(w.isWindowModified());

        // Saving writes the change and clears every history and marker.
        w.file_save();
        QVERIFY(!w.isWindowModified());
        QVERIFY(!w.act_edit_undo->isEnabled());
        for (const QString &t : tab_texts(w))
            QVERIFY(!t.endsWith(QLatin1Char('*')));

        // An info page counts as changed while its text can undo.
        w.docs.tabs->setCurrentIndex(2);
        QTextEdit *info = w.docs.info_editors.first();
        // insertPlainText adds an undoable step to the editor's own history. setPlainText would
        // reset that history and leave nothing that marks the page as changed.
        info->insertPlainText(QStringLiteral("note"));
        QVERIFY(tab_texts(w).at(2).endsWith(QLatin1Char('*')));
        QVERIFY(w.isWindowModified());
        w.file_save();
        QVERIFY(!w.isWindowModified());

        // Reopened: the line and the note are in the file.
        const int objects = sheet->document()->object_count();
        // The object count is taken before this call because opening the file sets up its
        // documents and views anew. The old sheet pointer must not be used afterwards, so the
        // views are fetched from the window again.
        QVERIFY(w.open_file(path));
        QCOMPARE(w.docs.schematic_views.first()->document()->object_count(), objects);
        QVERIFY(w.docs.info_editors.first()->toPlainText().contains(QStringLiteral("note")));
    }

    // The XML editor starts with the file the window has open; without one its empty page says
    // how to open a file.
    void xml_editor_starts_with_the_open_file() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("xml"));
        const QString path = example_copy(dir);
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QString shown, hint;
        bool enabled = false;
        // Runs while the editor is open, copies what the checks need into the locals and closes
        // it. The checks can then follow the trigger call, after the editor is gone.
        auto look = [&](win_xml_editor *editor) {
            shown = editor->text_editor()->toPlainText();
            hint = editor->text_editor()->placeholderText();
            enabled = editor->text_editor()->isEnabled();
            editor->close();
        };
        // Registered before the trigger, which does not return until the modal editor is closed.
        // It serves one modal window, so it is registered again for the second run.
        korvel_test::on_next_modal<win_xml_editor>(look, nullptr);
        w.act_tools_xml_editor->trigger();
        QVERIFY(!enabled);
        QVERIFY(shown.isEmpty());
        QVERIFY(hint.contains(QStringLiteral("File menu")));
        QVERIFY(w.open_file(path));
        korvel_test::on_next_modal<win_xml_editor>(look, nullptr);
        w.act_tools_xml_editor->trigger();
        QVERIFY(enabled);
        QVERIFY(shown.contains(QStringLiteral("<korvelproject")));
        QVERIFY(s.questions.isEmpty());
    }

    // A recovered design is not in the user's file yet: every tab shows the "*" with the
    // window, until it is saved.
    void recovered_design_marks_every_tab() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("recovered"));
        // The recovered data sits in copy.kvl, while the window is told that the design belongs to
        // example.kvl. The two names differ so that reading from one and saving under the other is
        // really exercised.
        const QString copy = example_copy(dir, QStringLiteral("copy.kvl"));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_recovered(copy, dir + QStringLiteral("/example.kvl"),
                                 QStringLiteral("example.kvl")));
        QVERIFY(w.isWindowModified());
        // Guards the loops below, which would pass without checking anything if the list were
        // empty.
        QVERIFY(tab_texts(w).size() >= 3);
        for (const QString &t : tab_texts(w))
            QVERIFY2(t.endsWith(QLatin1Char('*')), qPrintable(t));
        w.file_save();
        // An untitled design would not be saved by file_save and would keep its markers. That they
        // vanish shows that a recovered design already has a name to save under.
        QVERIFY(!w.isWindowModified());
        for (const QString &t : tab_texts(w))
            QVERIFY2(!t.endsWith(QLatin1Char('*')), qPrintable(t));
    }

    void save_question_on_close_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(answer::yes) << true << true;
        QTest::newRow("no") << int(answer::no) << true << false;
        QTest::newRow("cancel or escape") << int(answer::cancel) << false << false;
    }

    void save_question_on_close() {
        QFETCH(int, reply);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("question"));
        const QString path = example_copy(dir);
        // The bytes are kept so that a write is detected from the content. The added line makes a
        // saved file differ from the copy, so no time stamps are needed.
        const QByteArray before = korvel_test::read_file(path);
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_file(path));
        draw_line(w.docs.schematic_views.first());
        s.answers << answer(reply);
        w.file_close();
        QCOMPARE(s.questions,
                 QStringList({"The project example.kvl has been modified. Do you want to save "
                              "it now?"}));
        // Type 0 means nothing is open any more. Yes and no both end there, while cancel leaves
        // the project open and still modified.
        QCOMPARE(w.file_type() == 0, closed);
        QCOMPARE(korvel_test::read_file(path) != before, written);
        if (!closed)
            QVERIFY(w.isWindowModified());
    }

    void changes_outside_the_history_ask_before_closing() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("outside"));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_file(example_copy(dir)));
        // Marks a change that has no undo command. The undo stacks stay clean, so the window has
        // to keep this mark in addition to them or the change would be lost without a question.
        w.mark_changed();
        QVERIFY(w.isWindowModified());
        // Closing the window asks too; cancel keeps it open.
        s.answers << answer::cancel;
        // QWidget::close() returns false when the close event is refused, which is how the
        // cancelled question reaches the caller.
        QVERIFY(!w.close());
        QCOMPARE(s.questions.size(), 1);
        QCOMPARE(w.file_type(), 1);
    }

    void unreadable_file_leaves_the_open_design() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("unreadable"));
        const QString path = example_copy(dir);
        const QString bad = dir + QStringLiteral("/broken.kvl");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a design");
        // Closed before the window reads it, so that the text is on disk. The file exists and has
        // the right ending, which means that opening it fails on its content.
        f.close();
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_file(path));
        draw_line(w.docs.schematic_views.first());
        // The address is compared after the failed open. The same pointer shows that the project
        // was kept, not thrown away and loaded again, which would have dropped the unsaved line.
        myProject *open = w.docs.project.get();
        QVERIFY(!w.open_file(bad));
        QCOMPARE(s.warnings.size(), 1);
        QCOMPARE(w.docs.project.get(), open);
        QCOMPARE(w.state.file_path, QDir::toNativeSeparators(path));
        QVERIFY(w.isWindowModified()); // the unsaved change is still there
        // A file that could not be read does not enter the recent list, so the last good one stays
        // first.
        QCOMPARE(w.state.recent_files[0], QDir::toNativeSeparators(path));
        QCOMPARE(tab_texts(w).size(), 3);
    }

    void recent_files_keep_four_distinct_existing_files() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("recent"));
        QStringList files;
        for (int i = 0; i < 6; ++i)
            files << example_copy(dir, QStringLiteral("p%1.kvl").arg(i));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        // Five files go through a list of four. Afterwards it holds p4, p3, p2 and p1, and p0 has
        // fallen off the end.
        for (int i : {0, 1, 2, 3, 4})
            QVERIFY(w.open_file(files.at(i)));
        QCOMPARE(w.state.recent_files[0], QDir::toNativeSeparators(files.at(4)));
        QCOMPARE(w.state.recent_files[3], QDir::toNativeSeparators(files.at(1)));
        // The second entry opened again becomes the first, once.
        QVERIFY(w.open_file(files.at(3)));
        // Opening p3 again moves it to the front and gives p3, p4, p2, p1. Without removing the
        // old entry, p3 would appear twice and push p1 out.
        QCOMPARE(w.state.recent_files[0], QDir::toNativeSeparators(files.at(3)));
        QCOMPARE(w.state.recent_files[1], QDir::toNativeSeparators(files.at(4)));
        QCOMPARE(w.act_file_recent[0]->text(), QStringLiteral("p3.kvl"));
        // A vanished file drops out when the list is rebuilt.
        QFile::remove(files.at(4));
        // With p4 deleted, opening p5 gives p5, p3, p2, p1. The gap closes, so p3 moves up to the
        // second place.
        QVERIFY(w.open_file(files.at(5)));
        QCOMPARE(w.state.recent_files[0], QDir::toNativeSeparators(files.at(5)));
        QCOMPARE(w.state.recent_files[1], QDir::toNativeSeparators(files.at(3)));
        QSettings store(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
        // The stored keys count from 1 and the array from 0, so recent_file_1 is recent_files[0].
        QCOMPARE(store.value(QStringLiteral("recent_file_1")).toString(),
                 QDir::toNativeSeparators(files.at(5)));
        // The recent entry opens through the menu action.
        w.file_recent_2();
        // By the same counting, file_recent_2 opens recent_files[1], which is p3 at this point.
        QCOMPARE(w.state.file_name, QStringLiteral("p3.kvl"));
    }

    void examples_open_from_the_examples_folder() {
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        // Opened straight from the repository without a copy, since nothing in this test saves.
        s.paths << korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        w.file_open_examples();
        QCOMPARE(s.starts.size(), 1);
        QVERIFY(s.starts.first().endsWith(QStringLiteral("Examples")));
        QCOMPARE(w.file_type(), 1);
        QCOMPARE(w.state.file_name, QStringLiteral("example.kvl"));
        QCOMPARE(tab_texts(w).size(), 3);
        QVERIFY(w.docs.board_view);
    }

    // A view opened on a board, footprint or symbol read from a file fits its objects, once it
    // is shown at its real size; an empty new board keeps the home zoom.
    void opened_documents_show_their_objects_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("board of a project") << QStringLiteral("Examples/example.kvl");
        QTest::newRow("footprint") << QStringLiteral("Library/PCB/THT/LED_5mm.pff");
        QTest::newRow("symbol") << QStringLiteral("Library/SDT/Passive/Resistor.ssf");
    }
    void opened_documents_show_their_objects() {
        QFETCH(QString, file);
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        // The window has to be really shown and exposed, because the fit depends on the final size
        // of the viewport.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.open_file(korvel_test::repo_data(file)));
        // A project has a board view. Symbol and footprint files have none and keep their single
        // view in graphic_views.
        myGraphicsView *view = w.docs.board_view ? w.docs.board_view : w.docs.graphic_views.first();
        if (w.docs.tabs)
            w.docs.tabs->setCurrentWidget(view);
        // Lets the resize and paint events that follow the tab switch run, so the view has its
        // real size and fit before it is measured.
        QCoreApplication::processEvents();
        QRect all;
        for (const myObject *o : view->document()->objects())
            all |= o->bounding_rect;
        // Uniting starts from an empty rectangle, and an empty result would make the containment
        // check below meaningless.
        QVERIFY(!all.isEmpty());
        // The visible part of the scene, taken from the two opposite corners of the viewport. It
        // is normalized below, so that width and height are positive for the ratios even if the
        // view mirrors an axis.
        const QRectF shown(view->mapToScene(QPoint(0, 0)),
                           view->mapToScene(QPoint(view->viewport()->width() - 1,
                                                   view->viewport()->height() - 1)));
        QVERIFY(shown.normalized().contains(QRectF(all)));
        // Fitted, not merely somewhere inside: the objects fill most of one direction.
        const QRectF shown_rect = shown.normalized();
        // The larger of the two ratios counts, because the fit is limited by one direction.
        // Objects 90 wide and 30 high in a visible area of 100 by 100 give 0.9 and pass, while 50
        // by 30 gives 0.5 and fails.
        QVERIFY(qMax(all.width() / shown_rect.width(), all.height() / shown_rect.height()) > 0.8);
    }

    void empty_new_board_keeps_the_home_zoom() {
        win_main w;
        w.file_new_prj();
        QVERIFY(qAbs(w.docs.board_view->scale_factor() - 0.05) < 1e-9);
    }

    // Project dialogs start in the last project folder; while that is missing (the default
    // one on a first start) in the documents folder, so that no folder name lands in the file
    // name box.
    void project_dialogs_start_in_a_folder_that_exists() {
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // mkpath also returns true when the folder is already there. The Projects folder named
        // next is deliberately not created, so the first dialog has to fall back to documents.
        QVERIFY(QDir().mkpath(documents));
        w.state.directory_prj = QDir::toNativeSeparators(documents + QStringLiteral("/Projects"));
        // No path is queued, so the dialog counts as cancelled and no file is opened. Its start
        // folder has been recorded all the same.
        w.file_open_prj();
        const QString kept = korvel_test::make_temp_dir(QStringLiteral("projects"));
        w.state.directory_prj = QDir::toNativeSeparators(kept);
        w.file_open_prj();
        QCOMPARE(s.starts, QStringList({QDir::toNativeSeparators(documents),
                                        QDir::toNativeSeparators(kept)}));
    }

    // The web page and the support address go to the desktop's programs; without one the user
    // is told instead of nothing happening.
    void help_web_and_mail_without_a_program() {
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        w.help_web();
        w.help_email();
        QCOMPARE(s.urls.size(), 2);
        QVERIFY(s.urls.at(1).scheme() == QStringLiteral("mailto"));
        QVERIFY(s.warnings.isEmpty());
        // The hook reads this flag at the time of each call, so the change takes effect on the
        // window that is already set up.
        s.desktop_opens_urls = false;
        w.help_web();
        w.help_email();
        QCOMPARE(s.warnings.size(), 2);
        // Only the beginning is compared, because the address that could not be opened follows it.
        QVERIFY(s.warnings.at(0).startsWith(QStringLiteral("No web browser was found to open ")));
        QVERIFY(s.warnings.at(1).startsWith(QStringLiteral("No e-mail program was found")));
    }

    void symbol_and_footprint_files_round_trip_data() {
        QTest::addColumn<int>("file_type");
        QTest::newRow("symbol") << 2;
        QTest::newRow("footprint") << 3;
    }

    void symbol_and_footprint_files_round_trip() {
        QFETCH(int, file_type);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("library"));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        if (file_type == 2)
            w.file_new_ssf();
        else
            w.file_new_pff();
        QCOMPARE(w.file_type(), file_type);
        // A symbol or footprint is a single document, so there is no tab widget and its view is
        // the first in graphic_views.
        QVERIFY(!w.docs.tabs);
        myGraphicsView *view = w.docs.graphic_views.first();
        const int labels = view->document()->object_count();
        // A new symbol starts with two objects and a new footprint with one. The number is kept so
        // that the reopened file can be compared with it.
        QCOMPARE(labels, file_type == 2 ? 2 : 1);
        draw_line(view);
        QVERIFY(w.isWindowModified());
        // The question names a footprint a symbol too; "&Yes" on an untitled file asks for a
        // name, and a cancelled dialog keeps everything.
        s.answers << answer::yes;
        w.file_close();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().startsWith(QStringLiteral("The symbol New ")));
        // The yes led to the save as dialog, which had no path queued and was cancelled. The close
        // is then given up as well, so the file type is unchanged.
        QCOMPARE(w.file_type(), file_type);
        const QString suffix = file_type == 2 ? QStringLiteral(".ssf") : QStringLiteral(".pff");
        // Typed without an ending, so the save has to add the one that belongs to the open type,
        // .ssf for a symbol and .pff for a footprint.
        s.paths << dir + QStringLiteral("/part");
        w.file_save_as();
        QVERIFY(!w.isWindowModified());
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/part") + suffix));
        QVERIFY(w.open_file(dir + QStringLiteral("/part") + suffix));
        QCOMPARE(w.file_type(), file_type);
        // The drawn line comes on top of the starting objects, so a symbol reads back 3 objects
        // and a footprint 2.
        QCOMPARE(w.docs.graphic_views.first()->document()->object_count(), labels + 1);
    }

    void anchor_question_before_saving_a_symbol() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("anchor"));
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        w.file_new_ssf();
        myGraphicsView *view = w.docs.graphic_views.first();
        myDocument *doc = view->document();
        // Everything to one side of the origin.
        const QVector<myObject *> labels = doc->objects();
        // The loop runs over a list taken beforehand, because take_object changes the list of the
        // document while the loop is running.
        for (myObject *label : labels)
            doc->take_object(label);
        myObject *o = doc->new_object(obj_rectangle);
        // A 1000 by 1000 rectangle at (5000, 5000) is now the single object, and the origin at (0,
        // 0) lies well outside it.
        o->point1 = QPoint(5000, 5000);
        o->width = o->height = 1000;
        view->undo_stack()->push(new add_object(doc, o));
        // One path serves both saves. The anchor question comes before the file dialog, so the
        // refused save leaves the path in the queue for the second one.
        s.paths << dir + QStringLiteral("/far.ssf");
        s.answers << answer::no;
        w.file_save_as();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().startsWith(QStringLiteral("Anchor point is outside")));
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/far.ssf")));
        s.answers << answer::yes;
        w.file_save_as();
        QVERIFY(QFileInfo::exists(dir + QStringLiteral("/far.ssf")));
    }

    void switching_tabs_changes_menus_and_actions() {
        script s;
        win_main w;
        w.dialogs = s.dialogs();
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        auto menu_titles = [&w]() {
            QStringList t;
            for (QAction *a : w.menuBar()->actions())
                t << a->text();
            return t;
        };
        w.docs.tabs->setCurrentIndex(0);
        QCOMPARE(menu_titles(), QStringList({"&File", "&Edit", "&Project", "&Document", "&Output",
                                             "&Library", "&Tools", "&Help"}));
        QCOMPARE(w.current_kind(), 0);
        // Looks the button up again on each call instead of keeping the pointer, as the toolbar
        // may change when the tab does.
        auto node_button = [&w]() {
            return qobject_cast<QToolButton *>(
                w.toolbar_drawing->widgetForAction(w.act_actions_edit_node));
        };
        QVERIFY(!node_button()->menu());
        w.docs.tabs->setCurrentIndex(1);
        QCOMPARE(w.current_kind(), 1);
        QCOMPARE(node_button()->menu(), w.menu_node_edit_modes); // all or active layer
        QVERIFY(w.current_graphics_view() == w.docs.board_view);
        w.docs.tabs->setCurrentIndex(2);
        // Compared with a schematic, the Document and Output menus are gone, since an info page
        // has only text.
        QCOMPARE(menu_titles(),
                 QStringList({"&File", "&Edit", "&Project", "&Library", "&Tools", "&Help"}));
        // On an info page the view commands have no sheet or board to act on.
        QVERIFY(!w.current_graphics_view());
        QVERIFY(w.current_info() == w.docs.info_editors.first());
        QCOMPARE(w.current_kind(), int(doc_txt));
        // Called directly to fill the menu for the current tab without popping it up, which would
        // wait for the user.
        w.menu_project_open();
        QStringList entries;
        for (QAction *a : w.menu_project->actions())
            entries << a->text();
        QCOMPARE(entries.size(), 5); // three documents, a separator, the manager
        // The documents are listed in tab order, so the entry at index 2 belongs to the current
        // info tab and carries the check mark.
        QVERIFY(w.menu_project->actions().at(2)->isChecked());
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file. Without that
// include the meta-object code of the class would be undefined at link time.
KORVEL_GUI_TEST_MAIN(test_file_commands)
#include "test_file_commands.moc"
