// The glyph editor driven with the mouse and its menus: drawing, erasing and undoing give back
// the file byte for byte, width changes are undoable edits, and saving refuses bad names, adds
// the suffix before asking about an existing file and puts the glyph into the font table.
#include "tests/support/test_main.h"

#include "io/glyph_file.h"
#include "utilities/char_editor.h"
#include "utilities/win_char_editor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QRadioButton>
#include <QUndoStack>

namespace {

// Scripted answers: file dialogs return the queued paths (then empty), questions the queued
// answers (then cancel); every question and warning is recorded.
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

// A glyph with dots and segments in the order the file keeps them.
char_data sample_glyph() {
    char_data g;
    g.width = 9;
    g.points = {{2, -1}, {6, -10}};
    g.lines = {{1, 0, 4, -12}, {4, -12, 7, 0}, {2, -5, 6, -5}};
    return g;
}

QPoint centre(int x, int y) {
    return char_editor::cell_centre(x, y);
}

void click(char_editor *surface, QPoint at) {
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
}

void hover(char_editor *surface, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
}

} // namespace

class test_char_editor : public QObject {
    Q_OBJECT
    QString folder;
    QString sample_path;
    QByteArray sample_bytes;

private slots:
    void init() {
        folder = korvel_test::make_temp_dir(QStringLiteral("font"));
        sample_bytes = char_file_bytes(sample_glyph());
        sample_path = folder + QStringLiteral("/0042.chr");
        QFile f(sample_path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sample_bytes);
        f.close();
        QVERIFY(QFile::copy(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font/0041.chr")),
                            folder + QStringLiteral("/0041.chr")));
    }

    // Escape with no start cell pending closes the editor, asking first about unsaved changes.
    void escape_closes_the_editor_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("closed");
        QTest::newRow("unchanged") << false << int(answer::cancel) << true;
        QTest::newRow("changed, no") << true << int(answer::no) << true;
        QTest::newRow("changed, cancel") << true << int(answer::cancel) << false;
    }
    void escape_closes_the_editor() {
        QFETCH(bool, modified);
        QFETCH(int, reply);
        QFETCH(bool, closed);
        script s;
        s.answers << answer(reply);
        win_char_editor editor(folder, nullptr);
        editor.dialogs = s.dialogs();
        editor.show();
        QApplication::setActiveWindow(&editor);
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        char_editor *surface = editor.surface();
        if (modified) {
            click(surface, centre(3, -3));
            click(surface, centre(3, -3));
            QVERIFY(editor.isWindowModified());
        }
        click(surface, centre(5, -5));
        QTest::keyClick(&editor, Qt::Key_Escape); // drops the start cell only
        QVERIFY(!surface->pending());
        QVERIFY(editor.isVisible());
        QVERIFY(s.questions.isEmpty());
        QTest::keyClick(&editor, Qt::Key_Escape);
        QCOMPARE(s.questions.size(), modified ? 1 : 0);
        QCOMPARE(editor.isVisible(), !closed);
    }

    void cells_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("top left") << QPoint(0, 0) << QPoint(0, -14);
        QTest::newRow("origin centre") << QPoint(15, 435) << QPoint(0, 0);
        QTest::newRow("below the baseline") << QPoint(29, 450) << QPoint(0, 1);
        QTest::newRow("last cell") << QPoint(599, 599) << QPoint(19, 5);
        QTest::newRow("last pixel row and column") << QPoint(600, 600) << QPoint(19, 5);
    }

    void cells() {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, cell);
        QCOMPARE(char_editor::cell_at(pixel), cell);
        QCOMPARE(char_editor::cell_at(char_editor::cell_centre(cell.x(), cell.y())), cell);
    }

    void draw_erase_undo_round_trip() {
        script s;
        win_char_editor editor(folder, nullptr);
        editor.dialogs = s.dialogs();
        editor.show();
        QApplication::setActiveWindow(&editor); // for the Escape shortcut
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        s.paths << sample_path;
        editor.file_open();
        char_editor *surface = editor.surface();
        QCOMPARE(surface->glyph.lines.size(), 3);
        QCOMPARE(editor.width_box()->currentText(), QStringLiteral("9"));
        QVERIFY(!editor.isWindowModified());

        // Same cell twice: a dot. Two cells: a segment. Escape between clicks: nothing.
        click(surface, centre(10, 2));
        click(surface, centre(10, 2));
        click(surface, centre(11, 0));
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(!surface->pending());
        click(surface, centre(12, 0));
        click(surface, centre(15, -3));
        QCOMPARE(surface->glyph.points.last(), (char_data::dot{10, 2}));
        QCOMPARE(surface->glyph.lines.last(), (char_data::segment{12, 0, 15, -3}));
        QCOMPARE(surface->glyph.lines.size(), 4);
        QVERIFY(editor.isWindowModified());
        QVERIFY(editor.isVisible()); // Escape does not close the editor

        // Erase: where a dot lies on a segment only the dot is taken.
        // On the round indicator: the button may be wider than its text.
        QTest::mouseClick(editor.erase_button(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(6, editor.erase_button()->height() / 2));
        QCOMPARE(surface->mode(), 'E');
        hover(surface, centre(2, -1));
        QCOMPARE(surface->highlighted_point(), 0);
        QCOMPARE(surface->highlighted_line(), -1);
        click(surface, centre(2, -1));
        QCOMPARE(surface->glyph.points.size(), 2);
        QCOMPARE(surface->glyph.lines.size(), 4);
        hover(surface, centre(5, -8)); // on the second segment only
        QCOMPARE(surface->highlighted_line(), 1);
        click(surface, centre(5, -8));
        QCOMPARE(surface->glyph.lines.size(), 3);

        // A width change is an edit of its own.
        editor.width_box()->setCurrentIndex(14);
        QCOMPARE(int(surface->glyph.width), 15);

        // Undo everything: the glyph is the one read, so the file written is the same.
        while (editor.undo_action()->isEnabled())
            editor.undo_action()->trigger();
        QCOMPARE(editor.width_box()->currentText(), QStringLiteral("9"));
        QVERIFY(!editor.isWindowModified());
        QVERIFY(editor.redo_action()->isEnabled());
        editor.redo_action()->trigger(); // the dot again
        editor.undo_action()->trigger();
        QVERIFY(editor.save_to(sample_path));
        QCOMPARE(korvel_test::read_file(sample_path), sample_bytes);

        // Redo is gone with the save; the width alone makes the glyph modified and savable.
        QVERIFY(!editor.redo_action()->isEnabled());
        editor.width_box()->setCurrentIndex(11);
        QVERIFY(editor.isWindowModified());
        editor.menu_file_open();
        QVERIFY(editor.save_action()->isEnabled());
        editor.save_action()->trigger();
        char_data back;
        QVERIFY(load_char_file(sample_path, back));
        QCOMPARE(int(back.width), 12);
        QVERIFY(s.warnings.isEmpty());
    }

    void save_names_and_font_table() {
        script s;
        glyph_table font;
        win_char_editor editor(folder, &font);
        editor.dialogs = s.dialogs();
        editor.show();
        char_editor *surface = editor.surface();
        click(surface, centre(3, -3));
        click(surface, centre(3, -3));

        // Not a character code: refused, nothing written.
        s.paths << folder + QStringLiteral("/letter.chr");
        editor.file_save_as();
        QCOMPARE(s.warnings.size(), 1);
        QVERIFY(!QFile::exists(folder + QStringLiteral("/letter.chr")));
        QVERIFY(editor.is_untitled());

        // The suffix is added before the overwrite question, which names the real file.
        s.paths << folder + QStringLiteral("/0041");
        s.yes_no << false;
        editor.file_save_as();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().contains(QStringLiteral("0041.chr")));
        QVERIFY(editor.is_untitled());

        // An upper-case suffix is not the suffix: "0043.CHR.chr" is no character code.
        s.paths << folder + QStringLiteral("/0043.CHR");
        editor.file_save_as();
        QCOMPARE(s.warnings.size(), 2);
        QVERIFY(s.warnings.last().contains(QStringLiteral("0043.CHR.chr")));

        s.paths << folder + QStringLiteral("/0045");
        editor.file_save_as();
        QVERIFY(!editor.is_untitled());
        QCOMPARE(editor.current_path(), QDir::toNativeSeparators(folder + "/0045.chr"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("0045[*] - Char Editor"));
        QVERIFY(!editor.isWindowModified());
        const char_data *stored = font.find(0x45);
        QVERIFY(stored);
        QCOMPARE(stored->points, (QVector<char_data::dot>{{3, -3}}));
        QCOMPARE(stored->width, qint8(11));
        // The background list knows the new file.
        QVERIFY(editor.background_box()->findText(QStringLiteral("E  0045")) >= 0);
    }

    void unsaved_questions() {
        script s;
        win_char_editor editor(folder, nullptr);
        editor.dialogs = s.dialogs();
        editor.show();
        click(editor.surface(), centre(1, 1));
        click(editor.surface(), centre(1, 1));
        // Cancel keeps the glyph; "No" drops it.
        s.answers << answer::cancel;
        editor.file_new();
        QCOMPARE(editor.surface()->glyph.points.size(), 1);
        s.answers << answer::cancel;
        QVERIFY(!editor.close());
        QVERIFY(editor.isVisible());
        s.answers << answer::no;
        editor.file_new();
        QVERIFY(editor.surface()->glyph.points.isEmpty());
        QCOMPARE(s.questions.size(), 3);
        QVERIFY(editor.close());
    }

    void unwritable_folder_offers_save_as() {
        script s;
        win_char_editor editor(folder, nullptr);
        editor.dialogs = s.dialogs();
        editor.show();
        // A "folder" that is a file cannot take a glyph, whoever runs the test.
        const QString locked = folder + QStringLiteral("/locked");
        QFile blocker(locked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        click(editor.surface(), centre(1, 1));
        click(editor.surface(), centre(1, 1));
        s.paths << locked + QStringLiteral("/0046.chr") << folder + QStringLiteral("/0046.chr");
        s.yes_no << true;
        editor.file_save_as();
        QCOMPARE(s.questions.size(), 1);
        QVERIFY(s.questions.first().contains(QStringLiteral("another name")));
        QCOMPARE(editor.current_path(), QDir::toNativeSeparators(folder + "/0046.chr"));
        QVERIFY(QFile::exists(folder + QStringLiteral("/0046.chr")));
    }

    void background_glyph() {
        win_char_editor editor(folder, nullptr);
        editor.show();
        QComboBox *list = editor.background_box();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("A  0041"));
        QVERIFY(!list->isEnabled());
        editor.background_check()->setChecked(true);
        QVERIFY(list->isEnabled());
        char_data a;
        QVERIFY(load_char_file(folder + QStringLiteral("/0041.chr"), a));
        QCOMPARE(editor.surface()->background.lines, a.lines);
        list->setCurrentIndex(1);
        QCOMPARE(editor.surface()->background.lines, sample_glyph().lines);
        editor.background_check()->setChecked(false);
        QVERIFY(editor.surface()->background.lines.isEmpty());
        QVERIFY(!editor.isWindowModified());
    }
};

KORVEL_GUI_TEST_MAIN(test_char_editor)
#include "test_char_editor.moc"
