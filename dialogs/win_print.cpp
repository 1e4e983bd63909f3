/*
 * Collects the print choices for one document and carries them out on Ok, either to a PDF file or
 * to a printer. Boards get orientation, scale, offset, mirror and layer widgets; other documents
 * get a fit factor that refresh_labels() computes from the page and the paper. Setup changes go
 * straight into the shared printer object, while radio buttons update members through their slots.
 * accept() checks the offsets, sets up the printer and calls print_to_pdf() or print_to_paper();
 * the dialog closes only when that succeeds.
 */
#include "dialogs/win_print.h"

#include "dialogs/layout_length.h"
#include "dialogs/layout_size.h"
#include "dialogs/My_Layers.h"
#include "dialogs/output_dialog_parts.h"
#include "io/file_save.h"
#include "model/myDocument.h"
#include "model/page_format.h"
#include "model/units.h"
#include "output/document_print.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QBuffer>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Bounds both offsets in either direction, in the units in which the print job takes them.
constexpr qint32 offset_limit = 1000000;

// The page format whose printer paper is the printer's, -1 when none is.
int format_of_paper(const QPageSize &paper) {
    // Custom entries are skipped: a printer with a paper of its own also reports Custom and would
    // otherwise match the first such entry, whatever its size.
    for (int i = 0; i < page_format_count; ++i) {
        const page_format &f = page_format_at(i);
        if (f.page_size != QPageSize::Custom && f.page_size == paper.id())
            return i;
    }
    return -1;
}

// The page format of a sheet by its size in either orientation, -1 when none.
int format_of_page(const myDocument &doc) {
    // The second try swaps the sides, so the format is found for a page in either orientation.
    const int direct = page_format_from_size(doc.pagewidth, doc.pageheight);
    return direct >= 0 ? direct : page_format_from_size(doc.pageheight, doc.pagewidth);
}

QLabel *picture_label(const QString &resource) {
    auto *label = new QLabel;
    label->setPixmap(QPixmap(resource));
    return label;
}

} // namespace

// The colours are kept by reference and must outlive the dialog, while the paint options are
// copied. Widgets are built only for the kind of document at hand; the pointers of the others stay
// null, and later code relies on that.
win_print::win_print(QWidget *parent, QPrinter *printer_object, bool pdf_form, myDocument *document,
                     bool is_project, const typed_default_settings &colours,
                     const paint_options &paint, int unit)
    : QDialog(parent), printer(printer_object), pdf(pdf_form), doc(document), project(is_project),
      settings(colours), options(paint) {
    setWindowTitle(pdf ? tr("Print to PDF") : tr("Print"));
    setModal(true);
    if (pdf) {
        printer->setFullPage(true);
        printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer->setOutputFormat(QPrinter::NativeFormat);
    }
    // A default that the caller can replace before the button is used, for example to answer
    // without showing a dialog.
    run_printer_dialog = [this](QPrinter *p) {
        QPrintDialog dialog(p, this);
        return dialog.exec() == QDialog::Accepted;
    };

    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    auto *column = new QVBoxLayout;
    grid->addLayout(column, 0, 0);

    auto *printer_group = new QGroupBox(tr("Printer"));
    auto *printer_row = new QHBoxLayout(printer_group);
    if (pdf) {
        printer_row->addWidget(picture_label(QStringLiteral(":/Resources/pdf.png")));
    } else {
        printer_label = new QLabel;
        printer_row->addWidget(printer_label);
    }
    printer_row->addStretch();
    auto *setup = new QPushButton(tr("Print Setup"));
    setup->setObjectName(QStringLiteral("print_setup"));
    // Push buttons in a dialog are auto-default; this is turned off so that Enter does not open
    // the setup.
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &win_print::printer_dialog);
    printer_row->addWidget(setup);
    column->addWidget(printer_group);

    if (!board()) {
        auto *scale_group = new QGroupBox(tr("Scale"));
        auto *rows = new QVBoxLayout(scale_group);
        // Without a matching format the size is given in millimetres, and a page without a
        // positive width and height leaves the text empty.
        const int own = format_of_page(*doc);
        QString original;
        if (own >= 0)
            original = QString::fromLatin1(page_format_at(own).name);
        else if (doc->pagewidth > 0 && doc->pageheight > 0)
            original = QStringLiteral("%1 x %2 mm")
                           .arg(length_to_text(doc->pagewidth, unit_mm),
                                length_to_text(doc->pageheight, unit_mm));
        rows->addWidget(new QLabel(tr("Original format: ") + original));
        rows->addWidget(picture_label(QStringLiteral(":/Resources/arrow_down.png")), 0,
                        Qt::AlignHCenter);
        // Left empty here; refresh_labels() at the end of the constructor fills it along with the
        // destination.
        fit_label = new QLabel;
        fit_label->setObjectName(QStringLiteral("fit"));
        rows->addWidget(fit_label, 0, Qt::AlignHCenter);
        rows->addWidget(picture_label(QStringLiteral(":/Resources/arrow_down.png")), 0,
                        Qt::AlignHCenter);
        destination_label = new QLabel;
        rows->addWidget(destination_label);
        column->addWidget(scale_group);
    } else {
        auto *orientation = new QGroupBox(tr("Orientation"));
        auto *o_grid = new QGridLayout(orientation);
        orientation_picture = picture_label(QStringLiteral(":/Resources/portrait.png"));
        portrait_button = new QRadioButton(tr("Portrait"));
        landscape_button = new QRadioButton(tr("Landscape"));
        // Checked before the signals are connected, so the slot does not run; the portrait picture
        // and the initial `landscape` of false already agree with it.
        portrait_button->setChecked(true);
        o_grid->addWidget(orientation_picture, 0, 0, 2, 1);
        o_grid->addWidget(portrait_button, 0, 1);
        o_grid->addWidget(landscape_button, 1, 1);
        connect(portrait_button, &QRadioButton::toggled, this, &win_print::change_page_orientation);
        connect(landscape_button, &QRadioButton::toggled, this,
                &win_print::change_page_orientation);
        column->addWidget(orientation);

        auto *scale_group = new QGroupBox(tr("Scale"));
        auto *rows = new QVBoxLayout(scale_group);
        const QString names[3] = {tr("1:1 - Real size"), tr("2:1 - Double size"),
                                  tr("1:2 - Half size")};
        // The order of the names must match the factors in change_pcb_scale(), which finds the
        // scale by button index.
        for (int i = 0; i < 3; ++i) {
            scale_buttons[i] = new QRadioButton(names[i]);
            rows->addWidget(scale_buttons[i]);
            connect(scale_buttons[i], &QRadioButton::toggled, this, &win_print::change_pcb_scale);
        }
        // Done after the loop, when the buttons exist and are connected, so this runs
        // change_pcb_scale() and sets the scale to 1.0.
        scale_buttons[0]->setChecked(true);
        column->addWidget(scale_group);

        // Offsets show in the unit of the page's format, or the unit in use without one.
        const int own = format_of_page(*doc);
        // A matching format decides between millimetres and inches; `unit` counts only when there
        // is none.
        const int offset_unit =
            own >= 0 ? (page_format_at(own).defined_in_mm ? unit_mm : unit_inch) : unit;
        auto *offset_group = new QGroupBox(tr("Offset"));
        auto *offsets = new QVBoxLayout(offset_group);
        offset_x = new layout_length(tr("x:"), 0, -offset_limit, offset_limit, false, offset_unit);
        offset_y = new layout_length(tr("y:"), 0, -offset_limit, offset_limit, false, offset_unit);
        offsets->addLayout(offset_x);
        offsets->addLayout(offset_y);
        column->addWidget(offset_group);

        auto *options_group = new QGroupBox(tr("Options"));
        auto *option_rows = new QVBoxLayout(options_group);
        mirror_box = new QCheckBox(tr("X mirror?"));
        connect(mirror_box, &QCheckBox::toggled, this, [this](bool on) { mirror = on; });
        option_rows->addWidget(mirror_box);
        column->addWidget(options_group);

        layers = new My_Layers;
        // Mode, document and colours are set before fill(), and the height is asked for only once
        // the table is filled.
        layers->mode = 'P';
        layers->set_document(doc);
        layers->set_colours(&settings);
        layers->fill();
        const QScreen *screen = QGuiApplication::primaryScreen();
        const int screen_height = screen ? screen->geometry().height() : 0;
        // The limit is two thirds of the screen height, rounded up: for 1080 it is 2162 / 3 = 720,
        // so a content height of 700 is fixed and one of 720 is left to the layout. Without a
        // screen the limit is 0 and no height is fixed.
        if (layers->content_height() < (screen_height * 2 + 2) / 3)
            layers->setFixedHeight(layers->content_height());
        grid->addWidget(layers, 0, 1);
    }

    auto *colour_group = new QGroupBox(tr("Color Mode"));
    auto *colour_rows = new QVBoxLayout(colour_group);
    const QString colour_names[3] = {tr("Color"), tr("Grayscale"), tr("All colors as black")};
    for (int i = 0; i < 3; ++i) {
        colour_buttons[i] = new QRadioButton(colour_names[i]);
        colour_rows->addWidget(colour_buttons[i]);
        connect(colour_buttons[i], &QRadioButton::toggled, this, &win_print::change_colormode);
    }
    // Goes through change_colormode(), so the button and `mode` start out in agreement.
    colour_buttons[2]->setChecked(true);
    column->addWidget(colour_group);
    column->addStretch();

    QHBoxLayout *buttons = output_dialog_parts::ok_cancel_row(this);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // Must come last, as it fills the labels made above and, for sheets and symbols, also sets
    // `scale`.
    refresh_labels();
}

// Decides which widgets exist: the offset entries may be used only when this is true, the fit
// label exists only when it is false.
bool win_print::board() const {
    return doc->board();
}

// Prefers the name in the table of page formats and falls back on the toolkit's name for the
// paper.
QString win_print::destination_format() const {
    const QPageSize paper = printer->pageLayout().pageSize();
    const int format = format_of_paper(paper);
    return format >= 0 ? QString::fromLatin1(page_format_at(format).name) : paper.name();
}

// Called after each change of the printer setup. Labels that this form of the dialog lacks are
// null and skipped.
void win_print::refresh_labels() {
    if (printer_label) {
        const QString name = printer->printerName();
        printer_label->setText(name.isEmpty() ? tr("(no printer)") : name);
    }
    if (destination_label)
        destination_label->setText(tr("Destination format: ") + destination_format());
    if (fit_label) {
        // Turns the page size into printer dots so that it can be compared with the paper: a page
        // 10 inches wide at 300 dots per inch becomes 3000.
        const double dpi_x = printer->logicalDpiX(), dpi_y = printer->logicalDpiY();
        const QSizeF page(doc->pagewidth * dpi_x / units_per_inch,
                          doc->pageheight * dpi_y / units_per_inch);
        // Stored as well as shown. Boards have no fit label, so their chosen scale is never
        // overwritten here.
        scale = print_fit_factor(page, printer->paperRect(QPrinter::DevicePixel).size());
        // Cuts to whole percent, with a small allowance for values just below one: 0.9996 gives
        // 100.01 and shows 100%, while 0.7069 gives 70.74 and shows 70%.
        fit_label->setText(QStringLiteral("%1%").arg(int(std::trunc(scale * 100 + 0.05))));
    }
}

void win_print::printer_dialog() {
    if (pdf) {
        pdf_page_setup();
        return;
    }
    if (!run_printer_dialog || !run_printer_dialog(printer))
        return;
    refresh_labels();
    // The offset entries follow the unit of the newly chosen paper; a paper without a matching
    // format leaves their unit alone.
    if (board()) {
        const int format = format_of_paper(printer->pageLayout().pageSize());
        if (format >= 0) {
            const int unit = page_format_at(format).defined_in_mm ? unit_mm : unit_inch;
            offset_x->set_unit(unit);
            offset_y->set_unit(unit);
        }
    }
}

void win_print::pdf_page_setup() {
    const QPageLayout layout = printer->pageLayout();
    // The full rectangle already takes the orientation into account, so a landscape page arrives
    // here wider than tall.
    const QSizeF mm = layout.fullRect(QPageLayout::Millimeter).size();
    // Millimetres become inches and then document units, rounded to the nearest: 25.4 mm gives
    // exactly `units_per_inch`.
    const qint32 w = qint32(std::lround(mm.width() * units_per_inch / 25.4));
    const qint32 h = qint32(std::lround(mm.height() * units_per_inch / 25.4));
    QDialog setup(this);
    setup.setWindowTitle(tr("PDF Page Setup"));
    auto *grid = new QGridLayout(&setup);
    auto *size = new layout_size(format_of_paper(layout.pageSize()), w, h, true);
    grid->addLayout(size, 0, 0);
    auto *ok = new QPushButton(tr("Ok"));
    ok->setDefault(true);
    // A refused size keeps the setup open. Capturing the local dialog by reference works because
    // exec() does not return before it is closed.
    connect(ok, &QPushButton::clicked, &setup, [&setup, size]() {
        if (size->check(&setup))
            setup.accept();
    });
    grid->addWidget(ok, 1, 0, Qt::AlignRight);
    if (setup.exec() != QDialog::Accepted)
        return;
    const qint32 new_w = size->page_width(), new_h = size->page_height();
    QPageSize paper;
    // A standard format is passed on by its identifier; custom or unlisted sizes are built from
    // their measures below.
    if (size->current_format >= 0 &&
        page_format_at(size->current_format).page_size != QPageSize::Custom) {
        paper = QPageSize(page_format_at(size->current_format).page_size);
    } else {
        // Short side first, because the turn is expressed by the orientation: 17 x 11 inches
        // becomes an 11 x 17 paper in landscape. The exact match keeps the size from being
        // replaced by a similar standard one.
        paper = QPageSize(QSizeF(double(std::min(new_w, new_h)) / units_per_inch,
                                 double(std::max(new_w, new_h)) / units_per_inch),
                          QPageSize::Inch, QString(), QPageSize::ExactMatch);
    }
    // Applied to the printer object at once, so the new setup stays even if the print dialog is
    // then cancelled.
    printer->setPageSize(paper);
    printer->setPageOrientation(new_w >= new_h ? QPageLayout::Landscape : QPageLayout::Portrait);
    refresh_labels();
}

// A switch sends two signals, one from the button going off and one from the button going on; only
// the second is acted on.
void win_print::change_page_orientation(bool checked) {
    if (!checked || !landscape_button)
        return;
    landscape = landscape_button->isChecked();
    orientation_picture->setPixmap(QPixmap(landscape ? QStringLiteral(":/Resources/landscape.png")
                                                     : QStringLiteral(":/Resources/portrait.png")));
}

void win_print::change_pcb_scale(bool checked) {
    if (!checked)
        return;
    // Indexed like the scale buttons: real, double and half size.
    static const double factors[3] = {1.0, 2.0, 0.5};
    for (int i = 0; i < 3; ++i) {
        if (scale_buttons[i] && scale_buttons[i]->isChecked())
            scale = factors[i];
    }
}

void win_print::change_colormode(bool checked) {
    if (!checked)
        return;
    // Indexed like the colour buttons, so both lists have to be reordered together.
    static const char modes[3] = {print_colour, print_grayscale, print_black};
    for (int i = 0; i < 3; ++i) {
        if (colour_buttons[i] && colour_buttons[i]->isChecked())
            mode = modes[i];
    }
}

// Each early return leaves the dialog open with its entries intact, so the user can correct
// something and press Ok again.
void win_print::accept() {
    // Tested first because only boards have these entries. The y entry is not checked until x has
    // passed, so one refusal is reported at a time.
    if (board() && (!offset_x->check(tr("X"), this) || !offset_y->check(tr("Y"), this)))
        return;
    // Boards follow the radio buttons. Of the rest, only a schematic sheet of a project can be
    // landscape, when it is at least as wide as tall; anything else prints in portrait.
    const bool wide =
        board() ? landscape : project && doc->schematic() && doc->pagewidth >= doc->pageheight;
    // Puts the origin at the corner of the paper instead of the margins, which print_to_paper()
    // counts on when it starts its paper rectangle at (0, 0).
    printer->setFullPage(true);
    // Replaces any orientation picked in the printer or page setup.
    printer->setPageOrientation(wide ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Printing all colours as black also uses the printer's grayscale mode.
    printer->setColorMode(mode == print_colour ? QPrinter::Color : QPrinter::GrayScale);
    bool done;
    if (pdf) {
        // Asked for only after the entries have passed; an empty path means cancelled and returns
        // to the dialog.
        const QString path = choose_pdf_path ? choose_pdf_path() : QString();
        if (path.isEmpty())
            return;
        done = print_to_pdf(path);
    } else {
        done = print_to_paper();
    }
    if (done)
        QDialog::accept();
}

bool win_print::print_to_pdf(const QString &path) {
    pdf_page page;
    page.document = doc;
    // For sheets and symbols `scale` holds the fit factor, which is not a scale chosen by the
    // user, so the job gets 1.0.
    page.job.scale = board() ? scale : 1.0;
    page.job.mirror = board() && mirror;
    page.job.offset = board() ? QPoint(offset_x->value(), offset_y->value()) : QPoint();
    page.job.colour_mode = mode;
    page.options = options;
    // Without an open project the document is painted as a symbol file.
    page.options.symbol_file = !project;
    page.page_size = printer->pageLayout().pageSize();
    page.orientation = printer->pageLayout().orientation();

    // Built in memory, then written whole: a failed export leaves an older file as it was.
    QByteArray pdf;
    // Here `pdf` is the byte array above, which hides the member flag of the same name.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!write_pdf(buffer, {page}, settings, &error)) {
        QMessageBox::warning(this, tr("Error"), tr("Print error."));
        return false;
    }
    // Returns the reason for a failure, or an empty text once the file is written.
    const QString reason = file_save::save(path, pdf);
    if (!reason.isEmpty()) {
        QMessageBox::warning(
            this, tr("Korvel"),
            tr("Cannot write file %1:\n%2.").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    return true;
}

bool win_print::print_to_paper() {
    // Has to come before the painter begins, because the resolution cannot change during a print
    // run. The paper size and dots per inch below are measured with it in force.
    printer->setResolution(300);
    QPainter painter;
    if (!painter.begin(printer)) {
        QMessageBox::warning(this, tr("Error"), tr("Print error."));
        return false;
    }
    // Only the size of the paper is taken; the rectangle is moved to start at the origin.
    const QRectF paper(QPointF(0, 0), printer->paperRect(QPrinter::DevicePixel).size());
    const QSizeF dpi(printer->logicalDpiX(), printer->logicalDpiY());
    print_job job;
    job.scale = board() ? scale : 1.0;
    job.mirror = board() && mirror;
    job.offset = board() ? QPoint(offset_x->value(), offset_y->value()) : QPoint();
    job.colour_mode = mode;
    const print_placement placement = placement_of(*doc, project);
    double fit = 1.0;
    // Computed anew instead of taken from `scale`, since the resolution and orientation may have
    // changed since the label was filled. The factor goes into the transform separately from the
    // job's scale; other placements keep 1.0.
    if (placement == print_placement::fitted_sheet) {
        fit = print_fit_factor(QSizeF(doc->pagewidth * dpi.width() / units_per_inch,
                                      doc->pageheight * dpi.height() / units_per_inch),
                               paper.size());
    }
    // Works on a copy, so the dialog's own options stay the same for another attempt.
    paint_options paint = options;
    paint.symbol_file = !project;
    const QTransform matrix = print_transform(*doc, placement, job, dpi, paper, fit);
    const typed_default_settings colours = print_colours(settings, mode);
    // A page is painted in bands: a picture of a whole A0 page at 300 dots per inch would
    // need hundreds of megabytes at once.
    if (!paint_print_banded(painter, QSize(printer->width(), printer->height()), *doc, colours,
                            paint, matrix, 512)) {
        // Aborted before the painter ends, so that the incomplete job is dropped and not finished
        // as if it were whole.
        printer->abort();
        painter.end();
        QMessageBox::warning(this, tr("Error"), tr("Print error."));
        return false;
    }
    // Finishing the job can fail even after all painting went well; returning false keeps the
    // dialog open.
    if (!painter.end()) {
        QMessageBox::warning(this, tr("Error"), tr("Print error."));
        return false;
    }
    return true;
}
