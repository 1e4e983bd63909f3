// File > Print to PDF of the main window on the example: enabled with a project open, the
// dialog's PDF of the current sheet, an information page as rich text, and the overwrite
// question of the file commands before an existing file is replaced. The information page's
// editor reads nothing the page names and bounds the layout of a long word.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/win_print.h"
#include "io/design_writer.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "model/vector_font.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QImage>
#include <QTabWidget>
#include <QTextEdit>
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

    // The editor of an information page reads nothing that the page names (the picture does
    // not show), and a page with a long unbroken word wraps anywhere instead of laying the word
    // out in a time that grows with the square of its length.
    void info_page_editor_data() {
        QTest::addColumn<QString>("html"); // PICTURE stands for a picture's path
        QTest::addColumn<bool>("anywhere");
        QTest::newRow("picture") << "<p>Notes</p><img src=\"PICTURE\" width=\"300\" height=\"300\">"
                                 << false;
        QTest::newRow("long word") << "<p>" + QString(5000, QLatin1Char('w')) + "</p>" << true;
        QTest::newRow("ordinary text")
            << "<p>" + QStringLiteral("word ").repeated(2000) + "</p>" << false;
    }
    void info_page_editor() {
        QFETCH(QString, html);
        QFETCH(bool, anywhere);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("info"));
        QImage magenta(300, 300, QImage::Format_RGB32);
        magenta.fill(QColor(255, 0, 255));
        QVERIFY(magenta.save(dir + QStringLiteral("/secret.png")));
        html.replace(QStringLiteral("PICTURE"), dir + QStringLiteral("/secret.png"));
        io_message error;
        std::unique_ptr<myProject> project = xml_sax_handler::load(
            korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), &error);
        QVERIFY2(project, qPrintable(error.text));
        QCOMPARE(project->document(2)->kind, int(doc_txt));
        project->document(2)->html = html;
        const QString path = dir + QStringLiteral("/notes.kvl");
        QVERIFY2(design_writer::write_design_file(path, *project, &error), qPrintable(error.text));

        win_main w;
        w.resize(900, 700);
        w.show();
        QVERIFY(w.open_file(path));
        w.docs.tabs->setCurrentIndex(2);
        QTextEdit *editor = w.docs.info_editors.first();
        QCOMPARE(editor->wordWrapMode() == QTextOption::WrapAnywhere, anywhere);
        const QImage shown = editor->grab().toImage();
        int pink = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                pink += c.red() > 200 && c.blue() > 200 && c.green() < 80;
            }
        }
        QCOMPARE(pink, 0);
        w.close_all_documents();
    }
};

KORVEL_GUI_TEST_MAIN(test_win_main_print)
#include "test_win_main_print.moc"
