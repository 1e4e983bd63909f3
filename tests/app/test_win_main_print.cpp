// File > Print to PDF of the main window on the example: enabled with a project open, the
// dialog's PDF of the current sheet, an information page as rich text, and the overwrite
// question of the file commands before an existing file is replaced.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/win_print.h"
#include "io/glyph_file.h"
#include "model/vector_font.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

class test_win_main_print : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 0);
    }

    void print_to_pdf_of_each_page_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("sheet") << 0;
        QTest::newRow("information page") << 2;
    }
    void print_to_pdf_of_each_page() {
        QFETCH(int, tab);
        win_main w;
        QVERIFY(!w.act_file_print_to_pdf->isEnabled());
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        QVERIFY(w.act_file_print_to_pdf->isEnabled());
        QVERIFY(w.act_file_print->isEnabled());
        w.docs.tabs->setCurrentIndex(tab);

        const QString path =
            korvel_test::make_temp_dir(QStringLiteral("menu")) + QStringLiteral("/out.pdf");
        QStringList starts;
        w.dialogs.choose_file = [&](QWidget *, file_dialog kind, const QString &start) {
            starts << start;
            return kind == file_dialog::save_pdf ? path : QString();
        };
        QObject guard;
        QTimer::singleShot(10, &guard, []() {
            if (auto *d = qobject_cast<win_print *>(QApplication::activeModalWidget()))
                d->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
        w.act_file_print_to_pdf->trigger();
        QCOMPARE(starts, QStringList{QString()}); // the project folder
        const QByteArray pdf = korvel_test::read_file(path);
        QVERIFY(pdf.startsWith("%PDF"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void existing_pdf_is_replaced_only_when_confirmed() {
        win_main w;
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        w.docs.tabs->setCurrentIndex(2);
        const QString path =
            korvel_test::make_temp_dir(QStringLiteral("replace")) + QStringLiteral("/old.pdf");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        int chosen = 0;
        QStringList questions;
        w.dialogs.choose_file = [&](QWidget *, file_dialog, const QString &) {
            return ++chosen == 1 ? path : QString(); // then cancelled
        };
        w.dialogs.ask_yes_no = [&](QWidget *, const QString &text) {
            questions << text;
            return false;
        };
        w.act_file_print_to_pdf->trigger();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.first().contains(QStringLiteral("already exists")));
        QCOMPARE(korvel_test::read_file(path), QByteArray("old"));
    }
};

KORVEL_GUI_TEST_MAIN(test_win_main_print)
#include "test_win_main_print.moc"
