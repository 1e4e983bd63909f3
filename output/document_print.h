#pragma once
// Pages of a design for a printer or a PDF file: where a sheet, board, symbol or footprint
// lands on the paper (fitted sheets; boards at real, double or half size, centred, mirrored
// and offset), the colours of the three colour modes, and the painting of each page, as
// vectors or in bands of a raster image. Information pages are laid out as rich text. The
// editor's print dialog and korvel-cli both paint through here, so a PDF from either is the
// same drawing.
//
// Printing never changes the document's view or the settings in use: it paints with its own
// transform and a copy of the colours.

#include "model/default_settings.h"
#include "output/paint_options.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVector>

class QPagedPaintDevice;
class QPainter;
class QIODevice;
class myDocument;
class myProject;

// 'C' colour, 'G' greyscale, 'B' every colour black.
enum print_colour_mode : char { print_colour = 'C', print_grayscale = 'G', print_black = 'B' };

// What the print dialog chooses for a page.
struct print_job {
    double scale = 1.0; // boards: 1, 2 or 0.5
    QPoint offset;      // boards: moves the drawing on the paper, internal units
    bool mirror = false;
    char colour_mode = print_black;
};

// The fit factor of a page of W x H on paper of w x h (both in the same units): the two
// orientations are matched first, so a landscape sheet fills portrait paper turned round.
double print_fit_factor(const QSizeF &page, const QSizeF &paper);

// How a document is placed on paper.
enum class print_placement { fitted_sheet, centred };
print_placement placement_of(const myDocument &document, bool project);

// The transform from scene units to device pixels. `dpi` is the device's resolution, `paper`
// the paper rectangle in device pixels. A fitted sheet is centred (its page is centred on the
// scene origin) and scaled by `fit`; anything else is centred on its objects, scaled by the
// job's scale, mirrored and offset.
QTransform print_transform(const myDocument &document, print_placement placement,
                           const print_job &job, const QSizeF &dpi, const QRectF &paper,
                           double fit);

// The settings with the colours of the mode: unchanged, converted to grey, or all black.
typed_default_settings print_colours(const typed_default_settings &settings, char mode);

// Paints the document with the print pass on a painter whose device shows the paper.
void paint_print_vector(QPainter &painter, myDocument &document,
                        const typed_default_settings &settings, const paint_options &options,
                        const QTransform &matrix);
// The same through raster bands at most `band_rows` high, white behind the drawing, so that
// a large page never needs one picture of its whole size. `page` is the device's size in
// pixels. False when a band cannot be allocated: nothing then counts as printed.
bool paint_print_banded(QPainter &painter, const QSize &page, myDocument &document,
                        const typed_default_settings &settings, const paint_options &options,
                        const QTransform &matrix, int band_rows = 1024);

// Rich text laid out on pages of the device's size with 2 cm margins; each page after the
// first starts with device.newPage(). False when a page could not be started.
bool paint_rich_text_pages(QPainter &painter, QPagedPaintDevice &device, const QString &html,
                           bool first_page_started);

// One page of a PDF made from a project or file.
struct pdf_page {
    myDocument *document = nullptr;
    print_job job;
    paint_options options;
    QPageSize page_size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The pages korvel-cli writes for a design: each sheet on its own format (landscape when wide),
// a board at real size on the smallest of A4 to A1 that holds it, a symbol or footprint at
// real size on A4, information pages as rich text on A4. `only` limits it to one document.
QVector<pdf_page> pdf_pages_of(myProject &project, const myDocument *only, char colour_mode);

// Paints the pages into a PDF of 1200 dots per inch written to `device` (a buffer that the
// caller saves whole, so a failed export leaves the old file as it was). False with a message
// when painting failed.
bool write_pdf(QIODevice &device, const QVector<pdf_page> &pages,
               const typed_default_settings &settings, QString *error);
