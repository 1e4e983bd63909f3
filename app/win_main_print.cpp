// Printing and PDF output of the current document. The two printer objects (paper and PDF)
// are made on first use and kept while the window lives, so that the printer, paper and
// orientation chosen once stay chosen.
#include "app/win_main.h"
#include "io/file_save.h"

#include "dialogs/win_print.h"
#include "model/myDocument.h"
#include "output/document_image.h"
#include "output/document_print.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QBuffer>
#include <QTextEdit>
#include <memory>

namespace {

// Owner of the printer objects: a child of the main window, so they go with it.
class printer_store : public QObject {
public:
    explicit printer_store(QObject *parent) : QObject(parent) {
        setObjectName(QStringLiteral("printer_store"));
    }
    std::unique_ptr<QPrinter> paper, pdf;
};

QPrinter &printer_of(win_main *window, bool pdf) {
    auto *store = dynamic_cast<printer_store *>(
        window->findChild<QObject *>(QStringLiteral("printer_store"), Qt::FindDirectChildrenOnly));
    if (!store)
        store = new printer_store(window);
    std::unique_ptr<QPrinter> &printer = pdf ? store->pdf : store->paper;
    if (!printer) {
        printer.reset(new QPrinter(QPrinter::HighResolution));
        if (pdf) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setFullPage(true);
        }
    }
    return *printer;
}

} // namespace

static void print_document(win_main *w, bool pdf, const std::function<QString()> &choose_path) {
    application_state &state = w->state;
    if (w->current_kind() == doc_txt) {
        auto *editor = w->current_info();
        if (!editor)
            return;
        const QString html = editor->toHtml();
        if (!pdf) {
            QPrinter &printer = printer_of(w, false);
            printer.setFullPage(true);
            QPrintDialog dialog(&printer, w);
            if (dialog.exec() != QDialog::Accepted)
                return;
            QPainter painter;
            if (!painter.begin(&printer) || !paint_rich_text_pages(painter, printer, html, true)) {
                QMessageBox::warning(w, win_main::tr("Error"), win_main::tr("Print error."));
                return;
            }
            painter.end();
            return;
        }
        const QString path = choose_path();
        if (path.isEmpty())
            return;
        // Built in memory, then written whole: a failed export leaves an older file as it was.
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setCreator(QStringLiteral("Korvel"));
            QPageLayout layout = printer_of(w, true).pageLayout();
            layout.setMargins(QMarginsF(0, 0, 0, 0));
            writer.setPageLayout(layout);
            QPainter painter;
            if (!painter.begin(&writer) || !paint_rich_text_pages(painter, writer, html, true) ||
                !painter.end()) {
                QMessageBox::warning(w, win_main::tr("Error"), win_main::tr("Print error."));
                return;
            }
        }
        const QString reason = file_save::save(path, pdf);
        if (!reason.isEmpty()) {
            QMessageBox::warning(w, win_main::tr("Korvel"),
                                 win_main::tr("Cannot write file %1:\n%2.")
                                     .arg(QDir::toNativeSeparators(path), reason));
        }
        return;
    }

    document_view *view = w->current_graphics_view();
    if (!view)
        return;
    myDocument *doc = view->document();
    const bool project = w->file_type() == file_project;
    paint_options options;
    options.symbol_file = !project;
    if (project && doc->schematic() && w->docs.project)
        options.page_label = sheet_page_label(*w->docs.project, *doc);
    win_print dialog(w, &printer_of(w, pdf), pdf, doc, project, state.defaults.typed, options,
                     state.measure_unit);
    dialog.choose_pdf_path = choose_path;
    dialog.exec();
    view->setFocus();
}

void win_main::file_print() {
    finish_current_operation();
    print_document(this, false, {});
}

void win_main::file_print_to_pdf() {
    finish_current_operation();
    // An empty start path: the dialog starts in the project folder.
    print_document(this, true, [this]() { return run_file_dialog(file_dialog::save_pdf, {}); });
}
