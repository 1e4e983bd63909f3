// The Output dialogs: the files they write and the questions they ask (only about files that
// are really replaced), failures reported, and the bill of materials table giving the same
// text as korvel-cli.

#include "dialogs/win_bill_of_materials.h"
#include "dialogs/win_drill.h"
#include "dialogs/win_gerber.h"
#include "io/glyph_file.h"
#include "output/bill_of_materials.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "tests/output/small_board.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the next message box with the button and remembers its text.
struct message_answerer {
    QStringList texts;
    // Pending polls die with the answerer instead of touching it after its test has ended.
    QObject guard;
    void answer_next(QMessageBox::StandardButton button) {
        QTimer::singleShot(0, &guard, [this, button] { poll(button, 0); });
    }
    void poll(QMessageBox::StandardButton button, int tries) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (tries < 200)
                QTimer::singleShot(10, &guard, [this, button, tries] { poll(button, tries + 1); });
            return;
        }
        texts << box->text();
        QAbstractButton *b = box->button(button);
        if (!b)
            b = box->buttons().value(0);
        b->click();
    }
};

} // namespace

class test_output_dialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void gerber_writes_flagged_layers();
    void gerber_overwrite_question();
    void board_and_drills();
    void drill_question_and_old_file();
    void bom_table_and_text();
    void bom_save_failure_reported();
    void bom_saved_as_csv_from_the_board();
};

void test_output_dialogs::initTestCase() {
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 0);
}

void test_output_dialogs::gerber_writes_flagged_layers() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("gerber"));
    win_gerber::layer_flags flags = win_gerber::initial_flags(board);
    QVERIFY(flags[7] && flags[6] && !flags[4] && !flags[11]);
    win_gerber dialog(nullptr, board, dir + QStringLiteral("/demo.kvl"), false, flags);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Gerber"));
    QCOMPARE(dialog.name_edit->text(), QStringLiteral("demo"));
    QCOMPARE(dialog.folder_edit->text(), dir);
    // A click in column 1 toggles the layer's flag; the flags outlive the dialog.
    dialog.layer_table->cellClicked(7 - gerber_first_layer, 1);
    dialog.layer_table->cellClicked(4 - gerber_first_layer, 0);
    QVERIFY(!flags[7]);
    QVERIFY(!flags[4]);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QStringList written = QDir(dir).entryList(QDir::Files, QDir::Name);
    QCOMPARE(written, QStringList({"demo_Board.gbr", "demo_CopperBottom.gbr", "demo_Help.gbr",
                                   "demo_MaskBottom.gbr", "demo_MaskTop.gbr", "demo_SilkBottom.gbr",
                                   "demo_SilkTop.gbr", "demo_gerber.sha256"}));
    QVERIFY(dialog.summary().startsWith(QStringLiteral("Wrote 8 files to %1").arg(dir)));
    // The same bytes as the writer (and korvel-cli) give.
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/demo_MaskTop.gbr")),
             gerber_files(board, dir, QStringLiteral("demo"), {6}).first().data);
}

void test_output_dialogs::gerber_overwrite_question() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("overwrite"));
    win_gerber::layer_flags flags{};
    flags[7] = true;
    // A drill file of the same root is not written here, so it is no reason to ask.
    QFile hole(dir + QStringLiteral("/demo_Hole.drl"));
    QVERIFY(hole.open(QIODevice::WriteOnly));
    hole.close();
    message_answerer answers;
    {
        win_gerber dialog(nullptr, board, dir + QStringLiteral("/demo.kvl"), false, flags);
        dialog.accept();
        QVERIFY(answers.texts.isEmpty());
        QVERIFY(QFileInfo(dir + QStringLiteral("/demo_CopperTop.gbr")).size() > 0);
    }
    QVERIFY(save_output_file(dir + QStringLiteral("/demo_CopperTop.gbr"), "old").isEmpty());
    win_gerber dialog(nullptr, board, dir + QStringLiteral("/demo.kvl"), false, flags);
    dialog.setResult(-1);
    answers.answer_next(QMessageBox::No);
    dialog.accept();
    QCOMPARE(answers.texts, QStringList({"File already exists. Overwrite?"}));
    QCOMPARE(dialog.result(), -1); // still open
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/demo_CopperTop.gbr")),
             QByteArray("old"));
    answers.answer_next(QMessageBox::Yes);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(korvel_test::read_file(dir + QStringLiteral("/demo_CopperTop.gbr")).startsWith("*G04"));

    // A folder that cannot be written: the failure is shown, never taken as done.
    win_gerber failing(nullptr, board, dir + QStringLiteral("/demo.kvl"), false, flags);
    failing.folder_edit->setText(dir + QStringLiteral("/no/such/folder"));
    answers.texts.clear();
    answers.answer_next(QMessageBox::Ok);
    failing.accept();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts.first().startsWith(QStringLiteral("Cannot write file ")));
}

void test_output_dialogs::board_and_drills() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("bad"));
    win_gerber::layer_flags flags{};
    win_gerber dialog(nullptr, board, dir + QStringLiteral("/demo.kvl"), true, flags);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Board and Drills"));
    QVERIFY(!dialog.layer_table);
    QCOMPARE(dialog.name_edit->text(), QStringLiteral("demo_board_and_drills"));
    dialog.accept();
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/demo_board_and_drills.gbr")),
             board_and_drills_file(board, dir, QStringLiteral("demo_board_and_drills")).data);
}

void test_output_dialogs::drill_question_and_old_file() {
    auto project = small_board::make();
    const myDocument &board = *project->board();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("drill"));
    const QString through = dir + QStringLiteral("/demo_from_Top_to_Bottom.drl");
    QVERIFY(save_output_file(through, "old").isEmpty());
    message_answerer answers;
    win_drill dialog(nullptr, board, dir + QStringLiteral("/demo.kvl"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Drill"));
    dialog.setResult(-1);
    answers.answer_next(QMessageBox::No);
    dialog.accept();
    QCOMPARE(answers.texts,
             QStringList({"All 1 previous drill file(s) will be deleted. Proceed?"}));
    QCOMPARE(dialog.result(), -1);
    QCOMPARE(korvel_test::read_file(through), QByteArray("old")); // "No" keeps the old file
    answers.answer_next(QMessageBox::Yes);
    dialog.accept();
    QCOMPARE(korvel_test::read_file(through), drill_files(board, dir, "demo").first().data);
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("/demo_from_MaskTop_to_Top.drl")));

    QCOMPARE(dialog.summary(), QStringLiteral("Wrote 4 files to %1").arg(dir));
    QVERIFY(QFileInfo::exists(dir + QStringLiteral("/demo_drill_report.txt")));

    // A board with no hole left: the old drill files are asked about and removed (with "No",
    // kept), so that they cannot reach the board maker with the new files.
    myDocument empty(doc_pcb);
    win_drill nothing(nullptr, empty, dir + QStringLiteral("/demo.kvl"));
    nothing.setResult(-1);
    answers.texts.clear();
    answers.answer_next(QMessageBox::No);
    nothing.accept();
    QCOMPARE(answers.texts,
             QStringList({"All 3 previous drill file(s) will be deleted. Proceed?"}));
    QCOMPARE(nothing.result(), -1);
    QVERIFY(QFileInfo::exists(through));
    answers.answer_next(QMessageBox::Yes);
    nothing.accept();
    QCOMPARE(nothing.result(), int(QDialog::Accepted));
    QVERIFY(!QFileInfo::exists(through));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/demo_from_MaskTop_to_Top.drl")));
    QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/demo_drill.sha256")));
    QVERIFY(nothing.summary().contains(QStringLiteral("Removed ")));
}

void test_output_dialogs::bom_table_and_text() {
    auto project = small_board::make();
    win_bill_of_materials dialog(nullptr, project.get(), QStringLiteral("/tmp/demo.kvl"));
    QVERIFY(dialog.group_by_value->isChecked());
    QCOMPARE(dialog.table->horizontalHeaderItem(0)->text(), QStringLiteral("Quantity"));
    // Until the user sorts by a column, the table gives the text korvel-cli writes.
    const QByteArray grouped = dialog.table_text();
    QCOMPARE(grouped, bom_default_text(*project, true));
    dialog.group_by_value->setChecked(false);
    QCOMPARE(dialog.table->horizontalHeaderItem(2)->text(), QStringLiteral("Document"));
    QCOMPARE(dialog.table_text(), bom_default_text(*project, false));
    dialog.group_by_value->setChecked(true);
    QCOMPARE(dialog.table_text(), grouped);
    dialog.copy_to_clipboard();
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), grouped);
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("bom"));
    // Sorting by the quantity column compares texts: 10 would come before 9. The copied and
    // saved text follows the display order.
    dialog.table->sortByColumn(0, Qt::DescendingOrder);
    QVERIFY(dialog.table_text().startsWith("3\tR1, R2, R4\t10k\r\n1\t"));
    dialog.table->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(dialog.table->item(0, 2)->text(), QStringLiteral("100n"));
    QVERIFY(dialog.save_to(dir + QStringLiteral("/bom.txt")));
    QCOMPARE(korvel_test::read_file(dir + QStringLiteral("/bom.txt")), dialog.table_text());
    QVERIFY(dialog.table_text() != grouped);

    // No project open: an empty table and empty text.
    win_bill_of_materials none(nullptr, nullptr, QString());
    QCOMPARE(none.table->rowCount(), 0);
    QVERIFY(none.table_text().isEmpty());
}

void test_output_dialogs::bom_save_failure_reported() {
    auto project = small_board::make();
    win_bill_of_materials dialog(nullptr, project.get(), QString());
    message_answerer answers;
    answers.answer_next(QMessageBox::Ok);
    QVERIFY(!dialog.save_to(korvel_test::temp_root() + QStringLiteral("/missing/bom.txt")));
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts.first().startsWith(QStringLiteral("Cannot write file ")));
}

// On the board the list holds its footprints; "Save" with a .csv name writes the
// comma-separated form, the dialog closes and says where the file went. A .txt name keeps the
// table's tab-separated text.
void test_output_dialogs::bom_saved_as_csv_from_the_board() {
    auto project = small_board::make();
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("bom-csv"));
    for (const QString &name : {QStringLiteral("parts.csv"), QStringLiteral("parts.txt")}) {
        win_bill_of_materials dialog(nullptr, project.get(), dir + QStringLiteral("/demo.kvl"),
                                     project->board());
        QCOMPARE(dialog.table->rowCount(), 2); // R1 and U1 of the board
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList filters;
        korvel_test::on_next_modal<QFileDialog>([&](QFileDialog *files) {
            filters = files->nameFilters();
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->clear();
            QTest::keyClicks(edit, dir + QLatin1Char('/') + name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QPushButton *save = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("Save"))
                save = b;
        }
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(filters, QStringList({"CSV file, grouped by value and footprint (*.csv)",
                                       "Tab-separated text, as the table (*.txt)"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        const QString path = dir + QLatin1Char('/') + name;
        QCOMPARE(dialog.summary(), QStringLiteral("Wrote the bill of materials to %1").arg(path));
        QCOMPARE(korvel_test::read_file(path), name.endsWith(QLatin1String(".csv"))
                                                   ? bom_csv(bom_groups(*project, project->board()))
                                                   : dialog.table_text());
    }
}

KORVEL_GUI_TEST_MAIN(test_output_dialogs)
#include "test_output_dialogs.moc"
