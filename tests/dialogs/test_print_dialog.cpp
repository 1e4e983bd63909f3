// The print dialog on the example's sheet and board: PDFs of the right page size that are not
// blank, the colours in use untouched by the black mode, printable layers, refusals that keep
// the dialog open, and the paper path (bands of a raster image) written through a PDF printer.

#include "dialogs/My_Layers.h"
#include "dialogs/layout_length.h"
#include "dialogs/win_print.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

// Drives the print dialog through its own widgets and then inspects the PDF it wrote. initTestCase
// loads the example project and prepares one A4 PDF printer that several tests share, so a test
// that changes either must restore it or bring its own printer. Where output is checked, a test
// answers the path question, presses ok through click_ok, asks pdfinfo for the page size and lets
// ink_of count the pixels of a pdftoppm rendering. run_tool waits for the program, up to 60
// seconds, because the caller reads its results straight away; a program that cannot start gives
// an empty string.
QString run_tool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pixels of page 1 at 40 dots per inch: dark ones and those of the colour.
struct page_ink {
    // Pixels with a grey value below 200, so any clearly visible ink counts, pure blue included:
    // its qGray is about 39.
    int dark = 0;
    int of_colour = 0;
};
// Renders page 1 to a PNG beside the PDF and counts its pixels. An image that did not load has no
// rows, so both counts stay 0. At 40 dots per inch an A4 landscape page is about 468 by 331
// pixels, which keeps the double loop short.
page_ink ink_of(const QString &pdf, const QColor &colour) {
    const QString stem = pdf + QStringLiteral("-page");
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly the stem
    // plus ".png", the name opened below.
    run_tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
              QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"),
              QStringLiteral("-png"), pdf, stem});
    const QImage image(stem + QStringLiteral(".png"));
    page_ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ink.dark += qGray(p) < 200;
            // Edges are smoothed: near the colour counts.
            ink.of_colour += qAbs(qRed(p) - colour.red()) < 90 &&
                             qAbs(qGreen(p) - colour.green()) < 90 &&
                             qAbs(qBlue(p) - colour.blue()) < 90;
        }
    }
    return ink;
}

// Runs the action and gives the text of the message box it opened, or an empty string if none
// came. The timer has to be queued first: a modal box keeps the action from returning, and it is
// the box's own event loop that fires the timer and closes it.
QString warning_after(const std::function<void()> &action) {
    QString text;
    QObject guard; // a box that never came must not answer into a later test
    QTimer::singleShot(0, &guard, [&text]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

} // namespace

// The tests share the members below, and Qt Test runs the slots in the order they are declared,
// after initTestCase. A change left behind in the example or the shared printer would therefore
// reach the later tests.
class test_print_dialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdf_of_sheet_and_board_data();
    void pdf_of_sheet_and_board();
    void cleared_layer_is_not_printed();
    void refusals_keep_the_dialog_open();
    void paper_path_prints_bands();
    void pdf_page_setup();

private:
    // Loaded once and handed to each dialog, so prints work on the same documents and settings.
    std::unique_ptr<myProject> example;
    std::unique_ptr<QPrinter> pdf_printer;
    // True when both pdftoppm and pdfinfo are found. The tests that read a written PDF skip
    // themselves without them; the other two still run.
    bool poppler = false;
    // Presses the button whose object name is "ok" and gives the text of any warning. An empty
    // result means that no box objected, not that the dialog closed: a cancelled path choice also
    // gives an empty string.
    QString click_ok(win_print &dialog) {
        return warning_after([&dialog]() {
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")),
                              Qt::LeftButton);
        });
    }
};

void test_print_dialog::initTestCase() {
    // A failed check in initTestCase makes Qt Test skip the remaining tests, so they may rely on
    // the font and the example being loaded.
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 0);
    io_message error;
    example = xml_sax_handler::load(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                                    &error);
    QVERIFY2(example, qPrintable(error.text));
    for (int i = 0; i < example->document_count(); ++i)
        update_document_geometry(example->document(i));
    // Shared by the PDF tests and kept at A4 portrait here; pdf_page_setup makes a printer of its
    // own because it changes the paper.
    pdf_printer.reset(new QPrinter(QPrinter::HighResolution));
    pdf_printer->setOutputFormat(QPrinter::PdfFormat);
    pdf_printer->setPageSize(QPageSize(QPageSize::A4));
    poppler = !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
              !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// Each row names a document, the text of the radio button to click, the page size as pdfinfo
// prints it and the expected fit label. A4 is 297 by 210 mm, and 297 / 25.4 * 72 gives the 842
// points.
void test_print_dialog::pdf_of_sheet_and_board_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("colour_button");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("fit");
    // The A4 landscape sheet fills A4 paper, which turns to landscape with it.
    QTest::newRow("sheet, black") << "Schematic 1"
                                  << "All colors as black"
                                  << "842 x 595 pts (A4)"
                                  << "100%";
    QTest::newRow("sheet, colour") << "Schematic 1"
                                   << "Color"
                                   << "842 x 595 pts (A4)"
                                   << "100%";
    // The board prints on upright paper, hence the swapped size. An empty fit leaves out the
    // checks of the fit label and the paper name.
    QTest::newRow("board, black") << "Board 1"
                                  << "All colors as black"
                                  << "595 x 842 pts (A4)"
                                  << "";
    QTest::newRow("board, grey") << "Board 1"
                                 << "Grayscale"
                                 << "595 x 842 pts (A4)"
                                 << "";
}

// Prints one document in one colour mode and checks page count, page size and ink, then that the
// settings given to the dialog still hold their colours.
void test_print_dialog::pdf_of_sheet_and_board() {
    QFETCH(QString, document);
    QFETCH(QString, colour_button);
    QFETCH(QString, size);
    QFETCH(QString, fit);
    if (!poppler)
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are needed");
    myDocument *doc = example->find_document(document);
    QVERIFY(doc);
    // A copy taken before the dialog receives these same settings, so a colour changed for the
    // black mode and not put back shows up at the end.
    const typed_default_settings before = example->settings.typed;
    const QString path =
        korvel_test::make_temp_dir(QStringLiteral("dialog")) + QStringLiteral("/out.pdf");

    // The third argument selects PDF output: true gives the title "Print to PDF", while the paper
    // test passes false and gets "Print".
    win_print dialog(nullptr, pdf_printer.get(), true, doc, true, example->settings.typed,
                     paint_options(), 0);
    // Replaces the question for a file name, which would otherwise have to be answered by hand. It
    // must be set before ok is pressed.
    dialog.choose_pdf_path = [path]() { return path; };
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print to PDF"));
    if (!fit.isEmpty()) {
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fit"))->text(), fit);
        QCOMPARE(dialog.destination_format(), QStringLiteral("A4"));
    }
    // The click lands 6 pixels from the left edge at half height, on the round mark. A radio
    // button reacts only within its mark and label, so the centre of a widget stretched by the
    // layout could miss.
    for (QRadioButton *b : dialog.findChildren<QRadioButton *>()) {
        if (b->text() == colour_button)
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    QCOMPARE(click_ok(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const QString info = run_tool(QStringLiteral("pdfinfo"), {path});
    // The line break in the pattern makes the count exact: "Pages: 1" matches, "Pages: 12" does
    // not.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(size), qPrintable(info));
    // No neutral grey can count as this blue: it would need a level below 90 to match red and
    // green, yet above 165 to match blue. That is why the black and grey modes can be held to
    // exactly 0.
    const page_ink ink = ink_of(path, QColor(0, 0, 255)); // the sheet's wires, the board edge
    // A blank page would give 0; 200 is a small part of the roughly 155,000 pixels on the page.
    QVERIFY2(ink.dark > 200, qPrintable(QString::number(ink.dark)));
    if (colour_button == QLatin1String("Color"))
        QVERIFY(ink.of_colour > 20);
    else
        QCOMPARE(ink.of_colour, 0);
    // The colours in use are what they were.
    QCOMPARE(example->settings.typed.layer_colours, before.layer_colours);
    QCOMPARE(example->settings.typed.workspace_colours, before.workspace_colours);
}

// Prints the board twice in colour, first with the top copper layer and then with its printer flag
// cleared. The first pass proves that the copper colour can be found at all, so the 0 of the
// second one means something.
void test_print_dialog::cleared_layer_is_not_printed() {
    if (!poppler)
        QSKIP("pdftoppm (poppler-utils) is needed");
    myDocument *board = example->board();
    // The layer table writes straight into the board, which the next test uses as well, so the
    // flags are kept for putting back.
    const auto saved = board->layer_printable;
    const QColor copper = example->settings.typed.layer_colours[layer_copper_top];
    int shown[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        const QString path = korvel_test::make_temp_dir(QStringLiteral("layers")) +
                             QStringLiteral("/out%1.pdf").arg(pass);
        win_print dialog(nullptr, pdf_printer.get(), true, board, true, example->settings.typed,
                         paint_options(), 0);
        dialog.choose_pdf_path = [path]() { return path; };
        dialog.show();
        // Colour mode is needed because the copper is recognised in the rendering by its layer
        // colour.
        for (QRadioButton *b : dialog.findChildren<QRadioButton *>()) {
            if (b->text() == QLatin1String("Color"))
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        }
        if (pass == 1) {
            // A click on the printer column of the copper layer's row clears its flag.
            My_Layers *table = dialog.layer_table();
            // The search has no end test and relies on the table having a row for the top copper
            // layer.
            int row = 0;
            while (table->row_layer(row) != layer_copper_top)
                ++row;
            // visualRect is in viewport coordinates, so the click has to go to the viewport and
            // not to the table itself.
            const QRect cell = table->visualRect(table->model()->index(row, 1));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY(!board->layer_printable[layer_copper_top]);
        }
        QCOMPARE(click_ok(dialog), QString());
        shown[pass] = ink_of(path, copper).of_colour;
    }
    // Put back before the two checks below, since a failing check returns from the test at once.
    board->layer_printable = saved;
    QVERIFY(shown[0] > 20);
    QCOMPARE(shown[1], 0);
}

// Two ways for ok to be turned down: a cancelled path question, which is silent, and an offset out
// of range, which gives a warning. The dialog must stay visible after both.
void test_print_dialog::refusals_keep_the_dialog_open() {
    myDocument *board = example->board();
    const QString path =
        korvel_test::make_temp_dir(QStringLiteral("refused")) + QStringLiteral("/out.pdf");
    win_print dialog(nullptr, pdf_printer.get(), true, board, true, example->settings.typed,
                     paint_options(), 0);
    bool asked = false;
    dialog.choose_pdf_path = [&asked]() {
        asked = true;
        return QString(); // cancelled
    };
    dialog.show();
    QCOMPARE(click_ok(dialog), QString());
    QVERIFY(asked);
    QVERIFY(dialog.isVisible());

    // Cleared so that the second press shows whether the path question came again.
    asked = false;
    QLineEdit *y = dialog.offset_y_entry()->line_edit();
    // Selecting all first makes the typed digits replace the old offset instead of joining it.
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("9999")); // mm: beyond the offset range
    QCOMPARE(click_ok(dialog), QStringLiteral("Y parameter is not valid."));
    // The offsets are checked before the path question, so a bad value costs the user no file
    // choice.
    QVERIFY(!asked);
    QVERIFY(dialog.isVisible());
    QVERIFY(!QFile::exists(path));
}

void test_print_dialog::paper_path_prints_bands() {
    if (!poppler)
        QSKIP("pdftoppm (poppler-utils) is needed");
    // A printer writing PDF stands in for paper: the page arrives as raster bands.
    const QString path =
        korvel_test::make_temp_dir(QStringLiteral("paper")) + QStringLiteral("/paper.pdf");
    // A printer of its own, because the output file name and resolution set on it must not reach
    // the shared one.
    QPrinter paper(QPrinter::HighResolution);
    win_print dialog(nullptr, &paper, false, example->document(0), true, example->settings.typed,
                     paint_options(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print"));
    // Qt switches a printer to PDF output when the file name ends in ".pdf". Done before the
    // constructor ran, this would be undone by the change to native output.
    paper.setOutputFileName(path); // after the dialog chose native output for paper
    dialog.show();
    QCOMPARE(click_ok(dialog), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // At 300 dots per inch a full A4 landscape page is about 3508 by 2480 pixels.
    QCOMPARE(paper.resolution(), 300);
    QVERIFY(run_tool(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("842 x 595")));
    // Only the dark count matters here; the colour is passed because ink_of requires one.
    QVERIFY(ink_of(path, Qt::black).dark > 200);
}

// Opens the page setup from the print dialog, chooses A3 landscape there and checks that the
// choice reaches the paper name, the printer and the fit label. No PDF is written, so poppler is
// not needed.
void test_print_dialog::pdf_page_setup() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    win_print dialog(nullptr, &printer, true, example->document(0), true, example->settings.typed,
                     paint_options(), 0);
    dialog.show();
    QCOMPARE(dialog.destination_format(), QStringLiteral("A4"));
    QString title;
    QObject guard;
    // Works the setup dialog from inside its own modal loop. It must be queued before the click on
    // print_setup, which does not return until that dialog closes.
    QTimer::singleShot(0, &guard, [&title]() {
        auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!setup)
            return;
        title = setup->windowTitle();
        auto *size = setup->findChild<QComboBox *>();
        const int a3 = size->findText(QStringLiteral("A3"));
        size->setCurrentIndex(a3);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit size->activated(a3);
        for (QRadioButton *b : setup->findChildren<QRadioButton *>()) {
            if (b->text() == QLatin1String("Landscape"))
                b->click();
        }
        // Takes the first push button found, which has to be the one that accepts and closes the
        // dialog.
        setup->findChild<QPushButton *>()->click();
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("print_setup")),
                      Qt::LeftButton);
    // The title stays empty if no setup dialog came up, so this check also proves that it opened.
    QCOMPARE(title, QStringLiteral("PDF Page Setup"));
    // A3 is 420 by 297 mm and A4 297 by 210, so the sheet grows by 420 / 297 = 1.414, the 141% of
    // the fit label.
    QCOMPARE(dialog.destination_format(), QStringLiteral("A3"));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The A4 sheet now fills A3 at 141 %.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fit"))->text(), QStringLiteral("141%"));
}

KORVEL_GUI_TEST_MAIN(test_print_dialog)
#include "test_print_dialog.moc"
