// The Output commands of the main window: each opens its dialog on the board of the current tab
// with the open file's folder and name, and the dialog writes the files.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/win_bill_of_materials.h"
#include "dialogs/win_drill.h"
#include "dialogs/win_fabrication.h"
#include "dialogs/win_gerber.h"
#include "io/glyph_file.h"
#include "output/bill_of_materials.h"
#include "tests/output/output_checks.h"
#include "tests/output/small_board.h"
#include "tests/support/modal_answer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

namespace {

// Accepts the next modal dialog of type T once it shows, after the check.
template <typename T> void accept_next(const std::function<void(T *)> &check, int tries = 0) {
    QTimer::singleShot(10, [check, tries] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries < 300)
                accept_next<T>(check, tries + 1);
            return;
        }
        check(dialog);
        dialog->accept();
    });
}

} // namespace

class test_win_main_output : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 0);
    }

    void gerber_and_drill_of_the_current_board() {
        auto made = small_board::make();
        myProject *project = made.get();
        myDocument *board = project->board();
        const int board_index = project->document_count() - 1;
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("window"));
        win_main w;
        w.install_project(std::move(made));
        w.state.file_path = dir + QStringLiteral("/demo.kvl");
        w.change_document(board_index);
        // Each dialog ends with a message that says what was written where.
        QStringList messages;
        w.dialogs.inform = [&](QWidget *, const QString &title, const QString &text) {
            messages << title + QStringLiteral(": ") + text;
        };

        QString folder;
        accept_next<win_gerber>([&](win_gerber *d) { folder = d->folder_edit->text(); });
        w.output_gerber();
        QCOMPARE(folder, dir);
        // The first export chooses the layers that hold something, and the board keeps them.
        QVERIFY(board->layer_gerber_chosen);
        QCOMPARE(QDir(dir).entryList({QStringLiteral("*.gbr")}).size(), 8);
        QCOMPARE(messages, QStringList({QStringLiteral("Gerber: Wrote 9 files to %1").arg(dir)}));

        board->layer_gerber.fill(false);
        board->layer_gerber[7] = true;
        const QString second = korvel_test::make_temp_dir(QStringLiteral("window2"));
        accept_next<win_gerber>([&](win_gerber *d) { d->folder_edit->setText(second); });
        w.output_gerber();
        QCOMPARE(QDir(second).entryList(QDir::Files),
                 QStringList({"demo_CopperTop.gbr", "demo_gerber.sha256"}));

        accept_next<win_drill>([&](win_drill *d) { d->folder_edit->setText(second); });
        w.output_drill();
        accept_next<win_gerber>([&](win_gerber *d) { d->folder_edit->setText(second); });
        w.output_board_and_drills();
        QCOMPARE(
            QDir(second).entryList(QDir::Files, QDir::Name),
            QStringList({"demo_CopperTop.gbr", "demo_board_and_drills.gbr", "demo_drill.sha256",
                         "demo_drill_report.txt", "demo_from_MaskTop_to_Top.drl",
                         "demo_from_Top_to_Bottom.drl", "demo_gerber.sha256"}));
        QCOMPARE(messages.at(2), QStringLiteral("Drill: Wrote 4 files to %1").arg(second));
        QCOMPARE(messages.at(3),
                 QStringLiteral("Board and Drills: Wrote 1 file to %1").arg(second));

        // On a sheet the board commands do nothing.
        w.change_document(0);
        w.output_gerber();
        w.output_drill();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void bill_of_materials_of_the_open_project() {
        win_main w;
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        QVERIFY(w.docs.project);
        QByteArray text;
        accept_next<win_bill_of_materials>(
            [&](win_bill_of_materials *d) { text = d->table_text(); });
        w.output_bom();
        QCOMPARE(text, bom_default_text(*w.docs.project, true));
        QVERIFY(text.contains("\tR1\t"));
    }

    // Output > Placement File... on the board: the file beside the project, and a message that
    // says where it went (and, for a footprint whose rotation cannot be derived, which one;
    // every footprint of the example is the library's own).
    void placement_file_of_the_current_board() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("placement"));
        const QString design = dir + QStringLiteral("/demo.kvl");
        QVERIFY(
            QFile::copy(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), design));
        win_main w;
        QVERIFY(w.open_file(design));
        w.change_document(0);
        QVERIFY(!w.act_output_placement->isEnabled());
        int board_index = -1;
        for (int i = 0; i < w.docs.project->document_count(); ++i) {
            if (w.docs.project->document(i)->board())
                board_index = i;
        }
        w.change_document(board_index);
        QVERIFY(w.act_output_placement->isEnabled());
        QVERIFY(w.menu_output->actions().contains(w.act_output_placement));
        QString start;
        w.dialogs.choose_file = [&](QWidget *, file_dialog kind, const QString &path) {
            start = path;
            return kind == file_dialog::save_placement ? path : QString();
        };
        QString title, message;
        w.dialogs.warn = w.dialogs.inform = [&](QWidget *, const QString &t, const QString &m) {
            title = t;
            message = m;
        };
        w.act_output_placement->trigger();
        const QString written = dir + QStringLiteral("/demo_placement.csv");
        QCOMPARE(QDir::fromNativeSeparators(start), written);
        QCOMPARE(title, QStringLiteral("Placement File"));
        QVERIFY2(message.startsWith(QStringLiteral("Wrote 4 footprint(s) to %1.")
                                        .arg(QDir::toNativeSeparators(written))),
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("cannot be derived")), qPrintable(message));
        const QByteArray csv = korvel_test::read_file(written);
        QVERIFY(csv.contains("\r\nD1,red,LED_5mm,25.4000,16.5100,0,top\r\n"));
    }

    // Output > Fabrication Package... on a board whose planes are only sketched: the question
    // offers "Refill now", the dialog writes the package into a folder of its own, and the
    // message lists every file and says where they went.
    void fabrication_package_with_refill() {
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("fab"));
        const QString design = dir + QStringLiteral("/demo.kvl");
        QVERIFY(output_checks::write_sketched_copy(
            korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), design));
        win_main w;
        QVERIFY(w.open_file(design));
        w.show();
        myDocument *board = w.docs.project->board();
        for (int i = 0; i < w.docs.project->document_count(); ++i) {
            if (w.docs.project->document(i) == board)
                w.change_document(i);
        }
        QVERIFY(board->ground_planes_sketch);
        QVERIFY(w.act_output_fabrication->isEnabled());
        QVERIFY(w.menu_output->actions().contains(w.act_output_fabrication));
        QString title, message;
        w.dialogs.warn = w.dialogs.inform = [&](QWidget *, const QString &t, const QString &m) {
            title = t;
            message = m;
        };
        QString question, folder;
        korvel_test::on_next_modal<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            korvel_test::on_next_modal<win_fabrication>([&](win_fabrication *d) {
                folder = d->folder_edit->text();
                QTest::mouseClick(d->x2_box, Qt::LeftButton);
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("ok")),
                                  Qt::LeftButton);
            });
            QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("refill")),
                              Qt::LeftButton);
        });
        w.act_output_fabrication->trigger();
        QCOMPARE(question, QStringLiteral("Ground Planes are only sketched."));
        QVERIFY(!board->ground_planes_sketch);
        QVERIFY(w.isWindowModified()); // the fill is a change the next save writes
        QCOMPARE(folder, dir + QStringLiteral("/demo_fabrication"));
        QCOMPARE(title, QStringLiteral("Fabrication Package"));
        const QStringList lines = message.split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("Wrote 14 files to %1").arg(folder)),
                 qPrintable(message));
        QVERIFY(lines.first().startsWith(QStringLiteral("demo_Board.gbr: Gerber of ")));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 14);
        QVERIFY(QFileInfo(folder + QStringLiteral("/demo.gbrjob")).size() > 0);
        // The fill reached the copper file: a stroke for every fill line of the plane.
        int fill_lines = 0;
        for (const myObject *o : board->objects()) {
            if (o->type == obj_groundplane)
                fill_lines += o->lines.size() / 2;
        }
        QVERIFY(fill_lines > 10);
        QVERIFY(korvel_test::read_file(folder + QStringLiteral("/demo_CopperBottom.gbr"))
                    .count("D01*") >= fill_lines);
    }
};

KORVEL_GUI_TEST_MAIN(test_win_main_output)
#include "test_win_main_output.moc"
