// The small auxiliary windows driven as a user would: the length unit converter, the natural
// order and the report of "Find Component", "Find Text" and the text style window.
#include "tests/support/test_main.h"

#include "model/myDocument.h"
#include "model/units.h"
#include "utilities/win_converter.h"
#include "utilities/win_find_comp.h"
#include "utilities/win_find_text.h"
#include "utilities/win_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

// Qt Test runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot named without that ending. The column names and types declared there must match
// what the test fetches. The tests share no state: each builds its own lists, documents, editors
// and windows as locals. Input goes in through simulated keys, clicks and cursor moves, and the
// outcome is read back from the widgets, a callback or the edited text.
class test_utilities : public QObject {
    Q_OBJECT
private slots:
    // The expected strings carry six significant digits, so large values switch to exponent form:
    // 1000000 yards is 914400 metres, still written plainly, but 9.144e+08 mm. The results stand
    // in the order of the converter's result index, not in the order of the rows' units.
    void converter_data() {
        QTest::addColumn<bool>("edit"); // false: the dialog as it opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("results"); // cm dm feet inch metre micron mm thou yards
        const QStringList one_mm = {"0.1",  "0.01", "0.00328084", "0.0393701", "0.001",
                                    "1000", "1",    "39.3701",    "0.00109361"};
        // 2.5 inches are 63.5 mm, hence 6.35 cm, 2500 thou and 2.5 / 12 = 0.208333 feet. Both
        // decimal separators must lead to this same list.
        const QStringList inches = {"6.35",  "0.635", "0.208333", "2.5",      "0.0635",
                                    "63500", "63.5",  "2500",     "0.0694444"};
        QTest::newRow("opens at 1 mm") << false << QString() << "mm" << one_mm;
        QTest::newRow("whole number") << true << "1"
                                      << "mm" << one_mm;
        QTest::newRow("decimal comma") << true << "2,5"
                                       << "inch" << inches;
        QTest::newRow("decimal point") << true << "2.5"
                                       << "inch" << inches;
        // An emptied field counts as zero in every unit instead of keeping the earlier results.
        QTest::newRow("empty text")
            << true << ""
            << "feet" << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("large") << true << "1000000"
                               << "yards" << QStringList{"9.144e+07", "9.144e+06", "3e+06",
                                                         "3.6e+07",   "914400",    "9.144e+11",
                                                         "9.144e+08", "3.6e+10",   "1e+06"};
    }

    void converter() {
        QFETCH(bool, edit);
        QFETCH(QString, typed);
        QFETCH(QString, unit);
        QFETCH(QStringList, results);
        win_converter dialog(unit_mm);
        QVERIFY(dialog.value_edit()->hasAcceptableInput());
        if (edit) {
            // Typing replaces the text the dialog opened with. For the empty row the Backspace
            // alone does the work, since no keys follow it.
            dialog.value_edit()->selectAll();
            QTest::keyClick(dialog.value_edit(), Qt::Key_Backspace);
            QTest::keyClicks(dialog.value_edit(), typed);
            // A validator drops keys it refuses, so comparing the text shows that the comma and
            // the point both got through.
            QCOMPARE(dialog.value_edit()->text(), typed);
            dialog.unit_box()->setCurrentText(unit);
            // Setting the text from code does not make a combo box emit activated, which Qt keeps
            // for a choice by the user, so the test emits it.
            emit dialog.unit_box()->activated(dialog.unit_box()->currentIndex());
        }
        QCOMPARE(dialog.unit_box()->currentText(), unit);
        for (int i = 0; i < converter_unit_count; ++i)
            QCOMPARE(dialog.result_text(i), results.at(i));
    }

    void natural_order_data() {
        QTest::addColumn<QStringList>("inserted");
        QTest::addColumn<QStringList>("listed");
        // Prefixes are compared before numbers, so C3 precedes R1, and digit runs compare by
        // value: plain text order would put R10 before R2.
        QTest::newRow("numbers, then prefixes")
            << QStringList{"R10", "R2", "C3", "R1"} << QStringList{"C3", "R1", "R2", "R10"};
        // A repeated ident is kept, because two components may carry the same one.
        QTest::newRow("same ident twice")
            << QStringList{"R1", "U1", "R1"} << QStringList{"R1", "R1", "U1"};
        QTest::newRow("no number")
            << QStringList{"X", "R2", "JP10", "JP9"} << QStringList{"JP9", "JP10", "R2", "X"};
        QTest::newRow("digits inside")
            << QStringList{"U1A2", "U1A10", "U1A1"} << QStringList{"U1A1", "U1A2", "U1A10"};
    }

    void natural_order() {
        QFETCH(QStringList, inserted);
        QFETCH(QStringList, listed);
        // The list must start out sorted, here empty, as every call places one ident into the
        // order built so far.
        QStringList list;
        for (const QString &ident : inserted)
            win_find_comp::insert_natural(list, ident);
        QCOMPARE(list, listed);
    }

    void find_component_reports_its_document() {
        myDocument sheet1(doc_sch, "S1"), sheet2(doc_sch, "S2"), board(doc_pcb, "B");
        auto place = [](myDocument &d, const char *ident) {
            myComponent *c = d.new_component();
            c->name = QLatin1String(ident);
            d.components.append(c);
            return c;
        };
        // R10 sits on the first sheet and both R2 on the second, so the sorted list runs against
        // sheet order. A mix-up between list index and component would then report the wrong
        // document.
        place(sheet1, "R10");
        myComponent *first_r2 = place(sheet2, "R2");
        place(sheet2, "R2");
        myComponent *on_board = place(board, "R2");
        QList<QPair<myDocument *, myComponent *>> found;
        auto report = [&found](myDocument *d, myComponent *c) { found.append({d, c}); };

        win_find_comp dialog({&sheet1, &sheet2}, &board, report);
        QComboBox *sch = dialog.schematic_box();
        // Both sheets feed one list: R2, R2, R10.
        QCOMPARE(sch->count(), 3);
        QCOMPARE(sch->itemText(0), QStringLiteral("R2"));
        QCOMPARE(sch->currentIndex(), 0);
        dialog.show();
        QTest::mouseClick(dialog.schematic_find(), Qt::LeftButton);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().first, &sheet2);
        // Of two equal idents the one placed first is listed first, which the pointer comparison
        // can tell and the text cannot.
        QCOMPARE(found.first().second, first_r2);
        QVERIFY(!dialog.isVisible());

        // A successful find hides the dialog, so it has to be shown again before the next click.
        dialog.show();
        QTest::mouseClick(dialog.board_find(), Qt::LeftButton);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.last().first, &board);
        QCOMPARE(found.last().second, on_board);

        // Without a board the board list is empty and its button does nothing.
        win_find_comp no_board({&sheet1}, nullptr, report);
        QCOMPARE(no_board.board_box()->count(), 0);
        no_board.show();
        QTest::mouseClick(no_board.board_find(), Qt::LeftButton);
        QCOMPARE(found.size(), 2);
        QVERIFY(no_board.isVisible());
    }

    void find_text() {
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("alpha Beta\nbeta gamma\nBETA"));
        win_find_text finder(&editor, nullptr);
        QTest::keyClicks(finder.text_edit(), QStringLiteral("beta"));
        // Gives -1 without a selection, so a lost match cannot pass for one at position 0.
        auto found_at = [&editor]() {
            const QTextCursor c = editor.textCursor();
            return c.hasSelection() ? c.selectionStart() : -1;
        };
        QList<int> down;
        for (int i = 0; i < 4; ++i) {
            finder.find();
            down << found_at();
        }
        // The last search finds nothing and leaves the selection on the last match.
        QCOMPARE(down, (QList<int>{6, 11, 22, 22}));
        // Searching up starts from the match at 22, so the next hit is the one at 11.
        finder.up_button()->setChecked(true);
        finder.find();
        QCOMPARE(found_at(), 11);
        finder.case_box()->setChecked(true);
        // Moving to the end clears the selection, so the 11 that follows is a new match: BETA at
        // 22 is passed over because of its case. A further search finds no lower-case match above
        // and leaves the selection alone.
        editor.moveCursor(QTextCursor::End);
        finder.find();
        QCOMPARE(found_at(), 11);
        finder.find();
        QCOMPARE(found_at(), 11);
    }

    void style_bold_word_and_weights() {
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("one two three"));
        QTextCursor c = editor.textCursor();
        c.setPosition(5); // inside "two", nothing selected
        editor.setTextCursor(c);
        win_style style(&editor, nullptr);
        QVERIFY(!style.bold_button()->isChecked());
        QTest::mouseClick(style.bold_button(), Qt::LeftButton);
        // A cursor without a selection reports the format of the character before it. Positions 5
        // and 7 therefore read the first and last letters of "two", while 2 and 11 read letters in
        // its neighbours.
        auto weight_at = [&editor](int position) {
            QTextCursor probe(editor.document());
            probe.setPosition(position);
            return probe.charFormat().fontWeight();
        };
        QCOMPARE(weight_at(5), int(QFont::Bold));
        QCOMPARE(weight_at(7), int(QFont::Bold)); // the whole word
        QVERIFY(weight_at(2) != int(QFont::Bold));
        QVERIFY(weight_at(11) != int(QFont::Bold));
        // Un-bold gives the normal weight back, not the thinnest.
        c = editor.textCursor();
        c.setPosition(5);
        editor.setTextCursor(c);
        QVERIFY(style.bold_button()->isChecked());
        QTest::mouseClick(style.bold_button(), Qt::LeftButton);
        QCOMPARE(weight_at(7), int(QFont::Normal));
    }

    void style_follows_the_cursor() {
        QTextEdit editor;
        editor.setPlainText(QStringLiteral("left\nright"));
        QTextCursor c(editor.document()->findBlockByNumber(1));
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        c.mergeBlockFormat(right);
        QTextCharFormat odd_size;
        odd_size.setFontPointSize(13.5);
        c.select(QTextCursor::BlockUnderCursor);
        c.mergeCharFormat(odd_size);
        // The window is created with the cursor in the left-aligned line, so the later change of
        // buttons can only come from following the cursor.
        editor.moveCursor(QTextCursor::Start);
        win_style style(&editor, nullptr);
        QVERIFY(style.alignment_button(0)->isChecked());
        QVERIFY(!style.alignment_button(2)->isChecked());
        c = QTextCursor(editor.document()->findBlockByNumber(1));
        // One step right puts the "r" before the cursor, so the size is read from a character of
        // this line.
        c.movePosition(QTextCursor::Right);
        editor.setTextCursor(c);
        QVERIFY(style.alignment_button(2)->isChecked());
        QVERIFY(!style.alignment_button(0)->isChecked());
        // A size that is not a standard one is shown as it is.
        QCOMPARE(style.size_box()->currentText(), QStringLiteral("13.5"));
        // The centre button aligns the paragraph and takes over the check.
        QTest::mouseClick(style.alignment_button(1), Qt::LeftButton);
        QVERIFY(editor.alignment() & Qt::AlignHCenter);
        QVERIFY(style.alignment_button(1)->isChecked());
        QVERIFY(!style.alignment_button(2)->isChecked());
    }
};

KORVEL_GUI_TEST_MAIN(test_utilities)
#include "test_utilities.moc"
