// Pages for print and PDF: placement on the paper (fit, real size, double size, mirror,
// offset), the colour modes, band painting against one picture, and PDFs of the example's
// documents read back by poppler (page count and size, pages that are not blank).

#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "model/units.h"
#include "model/vector_font.h"
#include "output/document_image.h"
#include "output/document_print.h"
#include "output/info_page_document.h"
#include "output/scene_painter.h"
#include "tests/support/test_main.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextList>
#include <QUrl>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtTest>
#include <limits>

namespace {

// True only when both programs are on the PATH. Tests that read a PDF back skip themselves
// otherwise instead of failing.
bool has_poppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Hands back standard output alone. A program that does not start, fails or runs past the minute
// gives an empty or short text and no error, so callers have to check the text or the picture it
// should have made.
QString run_tool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Share of non-white pixels of a page rendered by pdftoppm at 30 dots per inch.
double ink_of_page(const QString &pdf, int page) {
    const QString stem = korvel_test::temp_root() + QStringLiteral("/page%1").arg(page);
    // -singlefile keeps pdftoppm from adding a page number to the name, so the picture is exactly
    // the stem plus ".png".
    run_tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
              QString::number(page), QStringLiteral("-r"), QStringLiteral("30"),
              QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    const QImage image(stem + QStringLiteral(".png"));
    // No share can be negative, so -1 marks a page that was not rendered, and it fails the
    // caller's lower limit as a blank page does.
    if (image.isNull())
        return -1;
    // White has the grey value 255. The limit of 200 leaves out pale anti-aliased edges, so a
    // faint trace does not count as ink.
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 200;
    return double(ink) / (qint64(image.width()) * image.height());
}

} // namespace

// Qt Test calls initTestCase first and then the other slots in the order declared. A slot whose
// name ends in _data fills the table of rows for the test of the same name, which runs once for
// each row.
class test_print : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fit_factor_data();
    void fit_factor();
    void board_placement_data();
    void board_placement();
    void colour_modes();
    void bands_paint_what_one_picture_paints();
    void pdf_of_the_example_data();
    void pdf_of_the_example();
    void board_over_the_whole_range_data();
    void board_over_the_whole_range();
    void info_page_pdf_loads_nothing_data();
    void info_page_pdf_loads_nothing();
    void print_layout_is_bounded_data();
    void print_layout_is_bounded();

private:
    // Set by initTestCase. When a check fails there, Qt Test skips the tests, so they use the
    // pointer without testing it for null.
    std::unique_ptr<myProject> example;
};

void test_print::initTestCase() {
    QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                             vector_font()) > 0);
    io_message error;
    example = xml_sax_handler::load(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                                    &error);
    QVERIFY2(example, qPrintable(error.text));
    // Done once for the whole project, because the tests that measure or paint the example's
    // documents do not update the geometry themselves.
    for (int i = 0; i < example->document_count(); ++i)
        update_document_geometry(example->document(i));
}

// The expected factor is the smaller of the two ratios paper side to page side, taken after the
// page is turned if it lies the other way than the paper.
void test_print::fit_factor_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<double>("factor");
    // An A4 landscape sheet on A4 portrait paper is turned, not shrunk.
    QTest::newRow("landscape sheet, portrait paper")
        << QSizeF(1169289, 826770) << QSizeF(826770, 1169289) << 1.0;
    QTest::newRow("same orientation") << QSizeF(1169289, 826770) << QSizeF(2338578, 1653540) << 2.0;
    // The width would allow 3000 / 1000 = 3, the height only 1500 / 1000 = 1.5, and the smaller
    // one keeps the whole page on the paper.
    QTest::newRow("height decides") << QSizeF(1000, 1000) << QSizeF(3000, 1500) << 1.5;
    // Turned, the sheet is 1100000 wide and 850000 high: the width gives 1, the height 425000 /
    // 850000 = 0.5. Unturned it would come out near 0.39, so this row also proves the turning.
    QTest::newRow("portrait sheet, landscape paper")
        << QSizeF(850000, 1100000) << QSizeF(1100000, 425000) << 0.5;
    // A page without size offers no side to divide by, and the factor has to stay at 1.
    QTest::newRow("empty page") << QSizeF(0, 0) << QSizeF(100, 100) << 1.0;
}

void test_print::fit_factor() {
    QFETCH(QSizeF, page);
    QFETCH(QSizeF, paper);
    QFETCH(double, factor);
    // For doubles QCOMPARE allows a tiny relative difference, so rounding in the division does not
    // matter.
    QCOMPARE(print_fit_factor(page, paper), factor);
}

void test_print::board_placement_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("real size") << 1.0 << false << QPoint();
    QTest::newRow("double size") << 2.0 << false << QPoint();
    QTest::newRow("half size, mirrored") << 0.5 << true << QPoint();
    // The two parts differ in size and sign, so swapped axes or a wrong sign would show.
    QTest::newRow("offset") << 1.0 << false << QPoint(10000, -20000);
}

// Checks the transform at two points. The middle of the board settles the shift; a second point,
// an inch away, settles scale and mirroring and shows that the board is not turned.
void test_print::board_placement() {
    QFETCH(double, scale);
    QFETCH(bool, mirror);
    QFETCH(QPoint, offset);
    myDocument *board = example->board();
    QVERIFY(board);
    print_job job;
    job.scale = scale;
    job.mirror = mirror;
    job.offset = offset;
    const QSizeF dpi(300, 300);
    const QRectF paper(0, 0, 2480, 3508);
    // The last argument is the fit factor. With 1.0 the job's scale is the only one at work, which
    // the expected value of px relies on.
    const QTransform t = print_transform(*board, placement_of(*board, true), job, dpi, paper, 1.0);
    const QRect all = objects_extent(*board);
    // Whole-number division, so the middle is a whole unit. The checks allow only a millionth of a
    // pixel, so a transform that rounds the middle differently can fail them.
    const QPoint middle((all.left() + all.right()) / 2, (all.top() + all.bottom()) / 2);
    const double px = 300.0 / units_per_inch * scale; // device pixels per internal unit

    // The middle of the board (moved by the offset) lands on the middle of the paper ...
    const QPointF centre = t.map(QPointF(middle - offset));
    QVERIFY(qAbs(centre.x() - paper.center().x()) < 1e-6);
    QVERIFY(qAbs(centre.y() - paper.center().y()) < 1e-6);
    // ... and a point an inch to its right lies scale inches right (or left when mirrored).
    const QPointF right = t.map(QPointF(middle - offset + QPoint(units_per_inch, 0)));
    // An inch comes to 300 * scale pixels: 600 at double size, and -150 at half size mirrored.
    QCOMPARE(right.x() - centre.x(), (mirror ? -1 : 1) * px * units_per_inch);
    QCOMPARE(right.y(), centre.y());
}

void test_print::colour_modes() {
    const default_settings factory;
    // A reference into factory, not a copy, so the last check can tell whether print_colours
    // changed its input.
    const typed_default_settings &screen = factory.typed;
    const typed_default_settings colour = print_colours(screen, print_colour);
    const typed_default_settings grey = print_colours(screen, print_grayscale);
    const typed_default_settings black = print_colours(screen, print_black);
    QCOMPARE(colour.layer_colours, screen.layer_colours);
    for (size_t l = 0; l < screen.layer_colours.size(); ++l) {
        QCOMPARE(black.layer_colours[l], QColor(0, 0, 0));
        const QColor g = grey.layer_colours[l];
        // Equal red, green and blue mean some grey; how light it is stays open.
        QVERIFY(g.red() == g.green() && g.green() == g.blue());
    }
    for (const QColor &c : black.workspace_colours)
        QCOMPARE(c, QColor(0, 0, 0));
    // The settings in use keep their colours.
    QCOMPARE(screen.layer_colours[layer_copper_top], QColor(0, 255, 0));
}

// Paints each of the first two documents twice with the same transform, colours and options, once
// in one go and once through paint_print_banded, then compares the two pictures pixel by pixel.
void test_print::bands_paint_what_one_picture_paints() {
    for (int i = 0; i < 2; ++i) {
        myDocument *doc = example->document(i);
        const QSize page(620, 877); // A4 at 75 dots per inch
        print_job job;
        job.scale = 2;
        const print_placement placement = placement_of(*doc, true);
        // The factor is a plain ratio, so both sizes must be in the same unit. The sheet is
        // therefore converted to pixels at 75 per inch; an A4 landscape sheet gives about 877 x
        // 620, which fits this page at a factor near 1 once turned.
        const double fit = print_fit_factor(
            QSizeF(doc->pagewidth * 75.0 / units_per_inch, doc->pageheight * 75.0 / units_per_inch),
            page);
        const QTransform t =
            print_transform(*doc, placement, job, QSizeF(75, 75), QRectF(QPointF(), page), fit);
        const typed_default_settings colours = print_colours(example->settings.typed, 'C');
        paint_options options;

        QImage whole(page, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&whole);
            paint_print_vector(p, *doc, colours, options, t);
        }
        QImage banded(page, QImage::Format_ARGB32_Premultiplied);
        // Black here, white above: a strip that no band covers stays black and counts as
        // different, so the bands have to lay the white ground themselves.
        banded.fill(Qt::black);
        {
            QPainter p(&banded);
            QVERIFY(paint_print_banded(p, page, *doc, colours, options, t, 100));
        }
        // The limit below is 620 * 877 / 1000 = 543 in whole numbers, so at most 542 pixels may
        // differ.
        int differ = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                differ += banded.pixel(x, y) != whole.pixel(x, y);
        // The painter starts the dashes of a line cut at a band's edge anew; nothing else may
        // differ.
        QVERIFY2(differ < page.width() * page.height() / 1000, qPrintable(QString::number(differ)));
        // Two empty pages would agree as well, so the picture must also hold more than 500 pixels
        // that are not white.
        int ink = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                ink += whole.pixel(x, y) != qRgb(255, 255, 255);
        QVERIFY2(ink > 500, qPrintable(doc->name));
    }
}

void test_print::pdf_of_the_example_data() {
    QTest::addColumn<QString>("only");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size"); // of the first page, as pdfinfo reports it
    // A point is 1/72 inch, so A4 landscape, 11.69 x 8.27 inches, comes to 842 x 595.
    QTest::newRow("sheet") << "Schematic 1" << 1 << "842 x 595 pts (A4)";
    QTest::newRow("board") << "Board 1" << 1 << "842 x 595 pts (A4)";
    // The test turns the empty name into a null document, which stands for the whole project.
    QTest::newRow("whole project") << QString() << 3 << "842 x 595 pts (A4)";
}

// Goes from the page list to a finished file and lets poppler judge the result. The list's length
// is checked before writing, so a wrong list is told apart from a fault in the PDF.
void test_print::pdf_of_the_example() {
    QFETCH(QString, only);
    QFETCH(int, pages);
    QFETCH(QString, size);
    if (!has_poppler())
        QSKIP("pdfinfo and pdftoppm (poppler-utils) are needed");
    const myDocument *document = only.isEmpty() ? nullptr : example->find_document(only);
    // Null is right for the whole project, but a named document has to be found, or the row would
    // silently print everything.
    QVERIFY(only.isEmpty() || document);
    const QVector<pdf_page> list = pdf_pages_of(*example, document, print_black);
    QCOMPARE(list.size(), pages);

    const QString path = korvel_test::make_temp_dir(QStringLiteral("pdf")) + "/out.pdf";
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QString error;
    QVERIFY2(write_pdf(file, list, example->settings.typed, &error), qPrintable(error));
    // QSaveFile writes to a temporary file and puts it at the path only on commit, so this has to
    // come before poppler opens the PDF.
    QVERIFY(file.commit());

    const QString info = run_tool(QStringLiteral("pdfinfo"), {path});
    // The line end in the pattern keeps a count of 1 from matching 10 or 12.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));
    // The first search depends on the exact padding after pdfinfo's label. If that differs, a
    // second run limited to page 1 is searched for the size alone.
    QVERIFY2(info.contains(QStringLiteral("Page size:       ") + size) ||
                 run_tool(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "1", path}).contains(size),
             qPrintable(info));
    for (int page = 1; page <= pages; ++page) {
        // Poppler counts pages from 1. At 30 dots per inch A4 has about 87000 pixels, so the limit
        // asks for roughly 87 dark ones.
        const double ink = ink_of_page(path, page);
        QVERIFY2(ink > 0.001, qPrintable(QStringLiteral("page %1: %2").arg(page).arg(ink)));
    }
}

void test_print::board_over_the_whole_range_data() {
    QTest::addColumn<bool>("tall");
    QTest::newRow("wide") << false;
    QTest::newRow("tall") << true;
}

// Two vias at the two ends of the coordinate range: the board is wider (or taller) than an int
// holds. It is printed scaled down onto the largest paper, turned to its long side, and its
// picture has its shape.
void test_print::board_over_the_whole_range() {
    QFETCH(bool, tall);
    myProject project;
    project.file_type = file_project;
    myDocument *board = project.add_document(doc_pcb, QStringLiteral("Board"));
    // Staying 10 units inside the range leaves room for the vias' own size of 4. The two ends are
    // 4294967275 units apart, about twice the largest int.
    for (const int end :
         {std::numeric_limits<int>::min() + 10, std::numeric_limits<int>::max() - 10}) {
        myObject *via = board->new_object(obj_via);
        via->layer = layer_copper_top;
        via->layerto = layer_copper_bottom;
        via->node1 = board->new_node();
        // Only one axis is stretched; across it the board is no wider than the vias.
        via->node1->point = tall ? QPoint(0, end) : QPoint(end, 0);
        via->width = via->height = 4;
        myDocument::attach(via);
        board->add_object(via);
    }
    // This board is built by hand and not by initTestCase, so its geometry has to be updated here
    // before it is measured.
    update_document_geometry(board);

    const QVector<pdf_page> pages = pdf_pages_of(project, board, print_black);
    QCOMPARE(pages.size(), 1);
    // A length cut to 32 bits would turn 4294967275 into -21, and nothing would then call for such
    // a small scale.
    QVERIFY2(pages.first().job.scale < 0.01, qPrintable(QString::number(pages.first().job.scale)));
    QCOMPARE(pages.first().orientation, tall ? QPageLayout::Portrait : QPageLayout::Landscape);

    const QImage image = render_document(*board, example->settings.typed, paint_options(), 200);
    QCOMPARE(image.width(), 200);
    // Compares the outcome with the flag, so the wide board is checked too: its picture must not
    // be higher than wide.
    QCOMPARE(image.height() > image.width(), tall);
}

void test_print::info_page_pdf_loads_nothing_data() {
    QTest::addColumn<QString>("html"); // PICTURE stands for the picture's path
    // The large width would make the picture easy to see even at 30 dots per inch, had it been
    // loaded.
    QTest::newRow("picture by path") << "<p>x</p><img src=\"PICTURE\" width=\"400\">";
    QTest::newRow("picture by file URL") << "<p>x</p><img src=\"file://PICTURE\" width=\"400\">";
    QTest::newRow("table background")
        << "<table background=\"PICTURE\" width=\"400\" height=\"400\"><tr><td>x</td></tr>"
           "</table>";
}

// A picture that the page names is not read: it does not reach the PDF.
void test_print::info_page_pdf_loads_nothing() {
    QFETCH(QString, html);
    if (!has_poppler())
        QSKIP("pdftoppm (poppler-utils) is needed");
    const QString dir = korvel_test::make_temp_dir(QStringLiteral("picture"));
    QImage magenta(200, 200, QImage::Format_RGB32);
    // Black text on white paper cannot give magenta, so a single pixel of it would prove that the
    // picture was drawn.
    magenta.fill(QColor(255, 0, 255));
    // The file must really be there, or its absence from the page would prove nothing.
    QVERIFY(magenta.save(dir + QStringLiteral("/secret.png")));
    html.replace(QStringLiteral("PICTURE"), dir + QStringLiteral("/secret.png"));

    const QString path = dir + QStringLiteral("/page.pdf");
    {
        // At the end of the block the painter goes first and finishes the PDF, then the writer
        // closes it. Only after that can pdftoppm read a complete file.
        QPdfWriter writer(path);
        writer.setResolution(300);
        QPainter painter(&writer);
        QVERIFY(paint_rich_text_pages(painter, writer, html, true));
    }
    const QString stem = dir + QStringLiteral("/page");
    run_tool(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-singlefile"),
              QStringLiteral("-png"), path, stem});
    const QImage page(stem + QStringLiteral(".png"));
    // A null picture has no pixels and would give the expected count of 0, so a failed rendering
    // has to be caught here.
    QVERIFY(!page.isNull());
    int pink = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits leave room for blended edges: (255, 0, 255) counts, white fails on green
            // and black on red.
            pink += c.red() > 200 && c.blue() > 200 && c.green() < 80;
        }
    }
    QCOMPARE(pink, 0);
}

void test_print::print_layout_is_bounded_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<bool>("anywhere");
    const QString words = QStringLiteral("abcd ").repeated(600); // 3000 characters
    QTest::newRow("short paragraphs") << "<p>one two</p><p>three</p>" << 2 << false;
    // There is a space after every fourth letter, so the text can be split and wrapped between
    // words and the wrap mode must not change.
    QTest::newRow("long paragraph of words") << "<p>" + words + "</p>" << 2 << false;
    // With no space to break at, the word still has to be cut, here into three blocks, and its
    // lines can only wrap between letters.
    QTest::newRow("one long word") << "<p>" + QString(4500, QLatin1Char('a')) + "</p>" << 3 << true;
    QTest::newRow("long list item") << "<ul><li>" + words + "</li></ul>" << 2 << false;
}

// No printed paragraph is longer than the limit, a long word wraps anywhere, and no character
// is lost; a continued paragraph or list item does not start with a gap, indent or bullet.
void test_print::print_layout_is_bounded() {
    QFETCH(QString, html);
    QFETCH(int, blocks);
    QFETCH(bool, anywhere);
    info_page_document document;
    document.setHtml(html);
    // The text and the block count are taken first, because bound_print_layout changes the
    // document in place.
    const QString before = document.toPlainText();
    // Only when there was a single paragraph is every later block surely a continuation. In the
    // row of short paragraphs the second block stands on its own and may keep its margin.
    const bool one_paragraph = document.blockCount() == 1;
    bound_print_layout(document);
    QCOMPARE(document.blockCount(), blocks);
    QCOMPARE(document.defaultTextOption().wrapMode() == QTextOption::WrapAnywhere, anywhere);
    // toPlainText puts a newline between blocks, so each cut adds one. Without newlines the
    // characters themselves are compared, in order.
    QCOMPARE(document.toPlainText().remove(QLatin1Char('\n')),
             QString(before).remove(QLatin1Char('\n')));
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        // length() counts the separator that ends the block, which is not part of the text.
        QVERIFY(b.length() - 1 <= print_paragraph_limit);
        if (one_paragraph && b != document.begin()) {
            QCOMPARE(b.blockFormat().topMargin(), 0.0);
            QVERIFY(!b.textList());
        }
    }
}

// Fonts and painting need the QGuiApplication that this main creates. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
KORVEL_TEST_MAIN(test_print)
#include "test_print.moc"
