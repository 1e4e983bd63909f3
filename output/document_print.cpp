/*
 * Turns documents into printed pages. pdf_pages_of picks paper, orientation and scale for each
 * document; write_pdf takes that list, sets each page's layout on the PDF device and derives
 * colours, fit factor and transform before painting. Information pages go to
 * paint_rich_text_pages, which starts its further pages itself, and the others to
 * paint_print_vector; paint_print_banded runs the same print pass through raster strips. The
 * symbol_file option stored with a page also decides its placement, in both the choice of paper
 * and the painting.
 */
#include "output/document_print.h"

#include "model/myProject.h"
#include "model/page_format.h"
#include "model/units.h"
#include "output/document_image.h"
#include "output/info_page_document.h"
#include "output/paint_mapping.h"
#include "output/scene_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>
#include <cmath>

namespace {

// qGray weighs the channels as (11 r + 16 g + 5 b) / 32, so pure red becomes 87. Alpha is kept, so
// a translucent colour stays translucent.
QColor grey_of(const QColor &colour) {
    const int g = qGray(colour.rgb());
    return QColor(g, g, g, colour.alpha());
}

QColor opaque_black() {
    return QColor(0, 0, 0);
}

// The page sizes a board is tried on, smallest first.
const QPageSize::PageSizeId board_papers[] = {QPageSize::A4, QPageSize::A3, QPageSize::A2,
                                              QPageSize::A1};

// Paper size in internal units.
QSizeF paper_units(const QPageSize &size) {
    const QSizeF inch = size.size(QPageSize::Inch);
    return QSizeF(inch.width() * units_per_inch, inch.height() * units_per_inch);
}

} // namespace

double print_fit_factor(const QSizeF &page, const QSizeF &paper) {
    const double W = page.width(), H = page.height();
    const double w = paper.width(), h = paper.height();
    // An empty page or paper has no usable ratio; 1.0 also avoids dividing by zero.
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return 1.0;
    // A square counts as portrait, which does no harm: with equal sides both formulas below give
    // the same factor.
    const bool page_portrait = H >= W;
    const bool paper_portrait = h >= w;
    if (page_portrait == paper_portrait)
        return std::min(h / H, w / W);
    // The sides are compared crosswise: a 400 x 200 page on 100 x 300 paper gives min(100 / 200,
    // 300 / 400) = 0.5. Only the factor allows for the turn; print_transform does not rotate, so
    // the device's page must already have the sheet's orientation.
    return std::min(w / H, h / W);
}

print_placement placement_of(const myDocument &document, bool project) {
    return document.schematic() && project ? print_placement::fitted_sheet
                                           : print_placement::centred;
}

QTransform print_transform(const myDocument &document, print_placement placement,
                           const print_job &job, const QSizeF &dpi, const QRectF &paper,
                           double fit) {
    const double sx = dpi.width() / units_per_inch;
    const double sy = dpi.height() / units_per_inch;
    const QPointF centre = paper.center();
    QTransform t;
    // QTransform puts each new step before the earlier ones, so a scene point meets these calls in
    // reverse: first the move by offset and midpoint, then the scale, and last the shift to the
    // paper's centre.
    t.translate(centre.x(), centre.y());
    if (placement == print_placement::fitted_sheet) {
        t.scale(sx * fit, sy * fit);
        return t;
    }
    const double k = job.scale;
    // A negative x scale mirrors about the vertical line through the paper's centre. The offset is
    // applied before it, so on a mirrored page a positive x offset moves the drawing left.
    t.scale((job.mirror ? -sx : sx) * k, sy * k);
    const QRect all = objects_extent(document);
    // Integer midpoints, as the view's own centring uses.
    const bool none = paint_mapping::rect_null(all);
    // The sum of two edges can exceed 32 bits, hence the qint64. With no objects the scene origin
    // is centred instead.
    const qint64 mx = none ? 0 : (qint64(all.left()) + all.right()) / 2;
    const qint64 my = none ? 0 : (qint64(all.top()) + all.bottom()) / 2;
    t.translate(double(job.offset.x() - mx), double(job.offset.y() - my));
    return t;
}

typed_default_settings print_colours(const typed_default_settings &settings, char mode) {
    typed_default_settings result = settings;
    // Any other mode, not just 'C', leaves the colours as they are.
    if (mode != print_grayscale && mode != print_black)
        return result;
    // Works on the copy in result, so the caller's settings stay unchanged. Black drops the alpha,
    // while grey keeps it.
    auto convert = [mode](QColor &c) { c = mode == print_black ? opaque_black() : grey_of(c); };
    for (QColor &c : result.workspace_colours)
        convert(c);
    for (QColor &c : result.layer_colours)
        convert(c);
    return result;
}

void paint_print_vector(QPainter &painter, myDocument &document,
                        const typed_default_settings &settings, const paint_options &options,
                        const QTransform &matrix) {
    scene_painter draw(document, settings, options);
    draw.print_scene(painter, matrix);
}

bool paint_print_banded(QPainter &painter, const QSize &page, myDocument &document,
                        const typed_default_settings &settings, const paint_options &options,
                        const QTransform &matrix, int band_rows) {
    if (page.isEmpty())
        return false;
    // A zero or negative height would keep the loop below from advancing.
    band_rows = std::max(1, band_rows);
    scene_painter draw(document, settings, options);
    for (int top = 0; top < page.height(); top += band_rows) {
        // The last band is cut to what is left: 2500 rows in bands of 1024 give 1024, 1024 and
        // 452.
        const int rows = std::min(band_rows, page.height() - top);
        QImage band(page.width(), rows, QImage::Format_ARGB32_Premultiplied);
        // Bands above this one are already on the painter by now, so the caller must discard the
        // page on false.
        if (band.isNull())
            return false;
        band.fill(Qt::white);
        {
            // The inner block ends band_painter before the band is drawn onto the page. The shift
            // stands on the right of the product, so it acts after the matrix, in device pixels,
            // and brings row `top` to row 0.
            QPainter band_painter(&band);
            // Whole pixels only, so every band sets exactly the pixels a single picture would.
            draw.print_scene(band_painter, matrix * QTransform::fromTranslate(0, -top));
        }
        painter.drawImage(QPoint(0, top), band);
    }
    return true;
}

bool paint_rich_text_pages(QPainter &painter, QPagedPaintDevice &device, const QString &html,
                           bool first_page_started) {
    info_page_document text;
    text.documentLayout()->setPaintDevice(&device);
    text.setHtml(html);
    bound_print_layout(text);
    // 2 cm, as the toolkit prints; the layout scales frame lengths from 96 dots per inch to the
    // device's resolution itself.
    const double margin = 96 * 2 / 2.54;
    // Set after setHtml, which replaces the document's contents, and before the page count is
    // read, since the margin changes how much text fits on a page.
    QTextFrameFormat frame = text.rootFrame()->frameFormat();
    frame.setMargin(margin);
    text.rootFrame()->setFrameFormat(frame);
    const QSizeF page(device.width(), device.height());
    text.setPageSize(page);
    const int pages = std::max(1, text.pageCount());
    for (int i = 0; i < pages; ++i) {
        // The first page is skipped only if the caller has already started it; otherwise it would
        // leave a blank page before the text.
        if ((i > 0 || !first_page_started) && !device.newPage())
            return false;
        painter.save();
        // The layout is one tall strip. For i = 2 and a page height of 1000 it moves up by 2000,
        // and the rectangle picks out the part from 2000 to 3000.
        painter.translate(0, -i * page.height());
        text.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
        painter.restore();
    }
    return true;
}

QVector<pdf_page> pdf_pages_of(myProject &project, const myDocument *only, char colour_mode) {
    QVector<pdf_page> pages;
    const bool is_project = project.file_type == file_project;
    for (int i = 0; i < project.document_count(); ++i) {
        myDocument *doc = project.document(i);
        if (only && doc != only)
            continue;
        pdf_page page;
        page.document = doc;
        page.job.colour_mode = colour_mode;
        // write_pdf reads this flag back, negated, as the `project` argument of placement_of, so
        // it must agree with the is_project used for the placement below.
        page.options.symbol_file = !is_project;
        page.page_size = QPageSize(QPageSize::A4);
        if (doc->kind == doc_txt) {
            pages << page;
            continue;
        }
        if (placement_of(*doc, is_project) == print_placement::fitted_sheet) {
            page.options.page_label = sheet_page_label(project, *doc);
            // The longer side goes first, so sheets of 3000 x 2000 and 2000 x 3000 look up the
            // same format; the orientation is set separately from the unsorted sides.
            const qint32 w = std::max(doc->pagewidth, doc->pageheight);
            const qint32 h = std::min(doc->pagewidth, doc->pageheight);
            const int format = page_format_from_size(w, h);
            if (format >= 0) {
                page.page_size = QPageSize(page_format_at(format).page_size);
            } else if (w > 0 && h > 0) {
                page.page_size =
                    QPageSize(QSizeF(double(w) / units_per_inch, double(h) / units_per_inch),
                              QPageSize::Inch, QString(), QPageSize::ExactMatch);
            }
            page.orientation =
                doc->pagewidth >= doc->pageheight ? QPageLayout::Landscape : QPageLayout::Portrait;
            pages << page;
            continue;
        }
        // Boards, symbols and footprints at real size, on the smallest paper that holds them
        // with a margin; one too large for every paper is scaled down onto the largest.
        const QRect extent = objects_extent(*doc);
        // The extent may span the whole coordinate range, wider than an int.
        const double extent_width = double(paint_mapping::rect_width(extent));
        const double extent_height = double(paint_mapping::rect_height(extent));
        // Each side grows by 5 per cent plus 39370 units at both ends: an extent 100000 wide needs
        // 105000 + 78740 = 183740.
        const QSizeF need(extent_width * 1.05 + 2 * 39370, extent_height * 1.05 + 2 * 39370);
        const bool wide = extent_width > extent_height;
        page.orientation = wide ? QPageLayout::Landscape : QPageLayout::Portrait;
        bool placed = false;
        // Anything but a board is tried on the first entry alone, A4, and scaled down if it does
        // not fit.
        const int papers = doc->board() ? int(std::size(board_papers)) : 1;
        // The first paper that fits ends the search, so board_papers must stay sorted from small
        // to large.
        for (int p = 0; p < papers && !placed; ++p) {
            const QSizeF paper = paper_units(QPageSize(board_papers[p]));
            const QSizeF turned = wide ? paper.transposed() : paper;
            if (need.width() <= turned.width() && need.height() <= turned.height()) {
                page.page_size = QPageSize(board_papers[p]);
                placed = true;
            }
        }
        if (!placed) {
            page.page_size = QPageSize(board_papers[papers - 1]);
            const QSizeF paper = paper_units(page.page_size);
            const QSizeF turned = wide ? paper.transposed() : paper;
            // The smaller ratio makes both sides fit: a need of 200 x 100 on 150 x 100 gives 0.75.
            // The margins are part of the need, so they shrink as well.
            page.job.scale =
                std::min(turned.width() / need.width(), turned.height() / need.height());
        }
        pages << page;
    }
    return pages;
}

bool write_pdf(QIODevice &device, const QVector<pdf_page> &pages,
               const typed_default_settings &settings, QString *error) {
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString print_error = QCoreApplication::translate("win_print", "Print error.");
    // Checked before the PDF writer exists, so an empty list writes nothing to the device.
    if (pages.isEmpty())
        return fail(QCoreApplication::translate("win_print", "Nothing to print."));
    QPdfWriter pdf(&device);
    pdf.setResolution(1200);
    pdf.setCreator(QStringLiteral("Korvel"));
    auto layout_of = [](const pdf_page &page) {
        return QPageLayout(page.page_size, page.orientation, QMarginsF(0, 0, 0, 0));
    };
    // The first layout must be in place before begin(), which opens the first page with it.
    pdf.setPageLayout(layout_of(pages.first()));
    // Declared after pdf, so on an early return the painter is destroyed before the device it
    // paints on.
    QPainter painter;
    if (!painter.begin(&pdf))
        return fail(print_error);
    for (int i = 0; i < pages.size(); ++i) {
        const pdf_page &page = pages.at(i);
        if (i > 0) {
            pdf.setPageLayout(layout_of(page));
            // The new layout takes effect with the page started after it. Text documents are left
            // out because paint_rich_text_pages calls newPage() for their first page itself when i
            // > 0; a call here too would add a blank page.
            if (page.document->kind != doc_txt && !pdf.newPage())
                return fail(print_error);
        }
        // A page of another size than the first: the painter follows the device.
        const QRect device_rect(0, 0, pdf.width(), pdf.height());
        painter.setViewport(device_rect);
        painter.setWindow(device_rect);
        if (page.document->kind == doc_txt) {
            if (!paint_rich_text_pages(painter, pdf, page.document->html, i == 0))
                return fail(print_error);
            continue;
        }
        const typed_default_settings colours = print_colours(settings, page.job.colour_mode);
        const print_placement placement = placement_of(*page.document, !page.options.symbol_file);
        const QSizeF dpi(pdf.logicalDpiX(), pdf.logicalDpiY());
        double fit = 1.0;
        if (placement == print_placement::fitted_sheet) {
            // The sheet is converted to device pixels, the unit of device_rect, because
            // print_fit_factor needs both sizes in the same unit.
            const QSizeF sheet(double(page.document->pagewidth) * dpi.width() / units_per_inch,
                               double(page.document->pageheight) * dpi.height() / units_per_inch);
            fit = print_fit_factor(sheet, device_rect.size());
        }
        const QTransform matrix =
            print_transform(*page.document, placement, page.job, dpi, device_rect, fit);
        paint_print_vector(painter, *page.document, colours, page.options, matrix);
    }
    // Ending the painter completes the PDF, so a failure here fails the export even though every
    // page was painted.
    if (!painter.end())
        return fail(print_error);
    return true;
}
