// The XML editor with real files: opening shows the highlighted text, the status bar follows
// the cursor, saving writes what the main window reads back and refuses a text that would not
// open, Save As adds the suffix before asking, and the file open in the main window is
// announced before it is written.
#include "tests/support/test_main.h"

#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "utilities/win_find_text.h"
#include "utilities/win_xml_editor.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

struct script {
    QStringList paths;
    QList<answer> answers;
    QList<bool> yes_no;
    QStringList questions;
    QStringList warnings;

    main_window_dialogs dialogs() {
        main_window_dialogs d;
        d.choose_file = [this](QWidget *, file_dialog, const QString &) {
            return paths.isEmpty() ? QString() : paths.takeFirst();
        };
        d.ask_yes_no_cancel = [this](QWidget *, const QString &text) {
            questions << text;
            return answers.isEmpty() ? answer::cancel : answers.takeFirst();
        };
        d.ask_yes_no = [this](QWidget *, const QString &text) {
            questions << text;
            return yes_no.isEmpty() ? false : yes_no.takeFirst();
        };
        d.warn = [this](QWidget *, const QString &, const QString &text) { warnings << text; };
        return d;
    }
};

// The highlighter's format at a position of a line.
QTextCharFormat format_at(const QTextBlock &block, int position) {
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        if (position >= r.start && position < r.start + r.length)
            return r.format;
    }
    return QTextCharFormat();
}

// Replaces the first occurrence of `from` by typing over it, as a user would.
void type_over(QTextEdit *editor, const QString &from, const QString &to) {
    QTextCursor c = editor->document()->find(from);
    QVERIFY(!c.isNull());
    editor->setTextCursor(c);
    QTest::keyClicks(editor, to);
}

} // namespace

class test_xml_editor : public QObject {
    Q_OBJECT
    QString folder;
    QString project;

private slots:
    void init() {
        folder = korvel_test::make_temp_dir(QStringLiteral("xml"));
        project = folder + QStringLiteral("/example.kvl");
        QVERIFY(
            QFile::copy(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), project));
        QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    }

    void open_highlight_and_cursor() {
        script s;
        win_xml_editor editor;
        editor.dialogs = s.dialogs();
        editor.show();
        QTextEdit *text = editor.text_editor();
        QVERIFY(!text->isEnabled());
        editor.menu_edit_open();
        QVERIFY(!editor.find_action()->isEnabled());
        QVERIFY(!editor.save_as_action()->isEnabled());

        s.paths << project;
        editor.file_open_prj();
        QVERIFY(text->isEnabled());
        QCOMPARE(editor.windowTitle(), QStringLiteral("example.kvl[*] - XML Editor"));
        QVERIFY(editor.save_as_action()->isEnabled());
        QVERIFY(!editor.save_action()->isEnabled());

        const QTextBlock root = text->document()->findBlockByNumber(2);
        QVERIFY(root.text().startsWith(QStringLiteral("<korvelproject ")));
        const QTextCharFormat keyword = format_at(root, 1);
        QCOMPARE(keyword.foreground().color(), QColor(0, 0, 128));
        QCOMPARE(keyword.fontWeight(), int(QFont::Bold));
        const int version = root.text().indexOf(QStringLiteral("\"1.4.4\""));
        QCOMPARE(format_at(root, version + 1).foreground().color(), QColor(0, 128, 0));
        const int colour = root.text().indexOf(QStringLiteral("\"#646464\""));
        QVERIFY(!format_at(root, colour + 1).hasProperty(QTextFormat::ForegroundBrush));

        QTextCursor c(text->document()->findBlockByNumber(2));
        text->setTextCursor(c);
        QCOMPARE(editor.row_label()->text(), QStringLiteral("Row 3"));
        QCOMPARE(editor.column_label()->text(), QStringLiteral("Column 1"));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        text->setTextCursor(c);
        QCOMPARE(editor.column_label()->text(), QStringLiteral("Column 5"));

        editor.menu_edit_open();
        QVERIFY(editor.find_action()->isEnabled());
        editor.find_action()->trigger();
        QVERIFY(editor.find_window());
        QCOMPARE(editor.find_window()->target(), text);
    }

    void save_reads_back_and_broken_text_is_refused() {
        script s;
        win_xml_editor editor;
        editor.dialogs = s.dialogs();
        editor.show();
        QVERIFY(editor.open_path(project, file_project));
        QTextEdit *text = editor.text_editor();
        type_over(text, QStringLiteral("Schematic 1"), QStringLiteral("Front sheet"));
        QVERIFY(editor.isWindowModified());
        QVERIFY(editor.save_action()->isEnabled());
        editor.save_action()->trigger();
        QVERIFY(s.warnings.isEmpty());
        QVERIFY(!editor.isWindowModified());
        QVERIFY(!editor.undo_action()->isEnabled());
        QVERIFY(!editor.save_action()->isEnabled());
        io_message error;
        std::unique_ptr<myProject> read = xml_sax_handler::load(project, &error);
        QVERIFY2(read, qPrintable(error.text));
        QVERIFY(read->find_document(QStringLiteral("Front sheet")));

        // A text that would not open is not written: the file and the edit both stay.
        const QByteArray before = korvel_test::read_file(project);
        type_over(text, QStringLiteral("<korvelproject "), QStringLiteral("<korvelproject <"));
        QVERIFY(!editor.file_save());
        QCOMPARE(s.warnings.size(), 1);
        QVERIFY(s.warnings.first().contains(QStringLiteral("line 3")));
        QCOMPARE(korvel_test::read_file(project), before);
        QVERIFY(editor.isWindowModified());

        // Closing asks; "&Yes" tries to save, fails, and keeps the window open.
        s.answers << answer::yes;
        QVERIFY(!editor.close());
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().contains(QStringLiteral("example.kvl")));
        s.answers << answer::no;
        QVERIFY(editor.close());
    }

    void save_as_suffix_and_main_window_file() {
        script s;
        win_xml_editor editor(project);
        editor.dialogs = s.dialogs();
        editor.show();
        QVERIFY(editor.open_path(project, file_project));
        QVERIFY(QFile::copy(project, folder + QStringLiteral("/copy.kvl")));

        // The suffix first, then the question about the file that would be replaced.
        s.paths << folder + QStringLiteral("/copy");
        s.yes_no << false;
        editor.file_save_as();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.last().contains(QStringLiteral("copy.kvl")));
        QCOMPARE(editor.file_path(), project); // the dialog opened again and was cancelled

        s.paths << folder + QStringLiteral("/other");
        editor.file_save_as();
        QVERIFY(QFile::exists(folder + QStringLiteral("/other.kvl")));
        QCOMPARE(editor.windowTitle(), QStringLiteral("other.kvl[*] - XML Editor"));
        QVERIFY(!editor.main_window_file_saved());

        // Saving over the file the main window has open is announced first.
        const QByteArray before = korvel_test::read_file(project);
        s.paths << project;
        s.yes_no << true << false; // replace it? yes; save anyway? no
        editor.file_save_as();
        QCOMPARE(korvel_test::read_file(project), before);
        QVERIFY(!editor.main_window_file_saved());
        QVERIFY(s.questions.last().contains(QStringLiteral("main window")));
        s.paths << project;
        s.yes_no << true << true;
        editor.file_save_as();
        QVERIFY(editor.main_window_file_saved());
    }
};

KORVEL_GUI_TEST_MAIN(test_xml_editor)
#include "test_xml_editor.moc"
