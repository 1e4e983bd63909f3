// korvel-cli pdf FILE --out OUT.pdf [--document NAME] [--black]: every document of a design
// (or the named one) as the pages of one vector PDF, drawn as the editor's print dialog draws
// them. The file is replaced only by a complete PDF, so a failed export leaves an older file
// whole.

#include "app/cli/cli_command.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/data_folders.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "output/document_print.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The context differs from the one of the other commands, so a text used in both places needs a
// translation in each.
QString tr(const char *text) {
    return QCoreApplication::translate("cli_pdf", text);
}

const char pdf_synopsis[] = "FILE --out OUT.pdf [--document NAME] [--black]";

// Loads the design, picks the documents, makes sure the font is there, places the geometry again
// and paints into memory; write_output comes last. An error in any earlier step returns before the
// output is touched.
int run_pdf(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("pdf"), QString::fromLatin1(pdf_synopsis));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("OUT.pdf"),
                      tr("the PDF file to write (-: standard output)"));
    parser.add_option(QStringLiteral("--document"), QStringLiteral("NAME"),
                      tr("only this document (default: every document, in tab order)"));
    parser.add_flag(QStringLiteral("--black"), tr("every colour printed black"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    // There is no default target: binary data goes to standard output only when the user asks for
    // it with "--out -".
    if (!parser.has(QStringLiteral("--out")))
        return parser.fail(tr("--out is required"));
    const QString file = parser.positional().at(0);
    const QString out = parser.value(QStringLiteral("--out"));
    const bool has_name = parser.has(QStringLiteral("--document"));
    const QString name = parser.value(QStringLiteral("--document"));
    const bool black = parser.has(QStringLiteral("--black"));
    // Refuses an --out that names the design itself, before the load and long before the write
    // that would replace it.
    if (cli::output_would_replace_input(file, {out}))
        return cli::exit_failed;
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(file, &error);
    if (!project) {
        cli::err(error.text);
        return cli::exit_failed;
    }
    // Null means every document. The choice follows has_name and not the text, so an empty NAME is
    // looked up like any other name instead of selecting everything.
    const myDocument *only = nullptr;
    if (has_name) {
        only = project->find_document(name);
        if (!only) {
            // The names are gathered so that the user can correct the call without opening the
            // editor: documents Main and Board are listed as "Main, Board".
            QStringList names;
            for (int i = 0; i < project->document_count(); ++i)
                names << project->document(i)->name;
            // The three texts go into one arg call, which replaces all markers in a single pass; a
            // document name that contains "%2" is therefore printed as it is.
            cli::err(
                tr("No document named \"%1\" in %2. Documents: %3")
                    .arg(name, QDir::toNativeSeparators(file), names.join(QStringLiteral(", "))));
            return cli::exit_failed;
        }
    }
    // The font is shared by the whole process and loaded only while it is empty. It has to be
    // there before the geometry update below, which places the labels with it.
    if (vector_font().size() == 0) {
        const QString folder = data_folders::locate().vector_font();
        // A missing folder and a folder that yields no glyphs end in the same message; the first
        // is caught without trying to load.
        if (!QFileInfo(folder).isDir() || load_vector_font(folder, vector_font()) == 0) {
            cli::err(tr("Can't load internal vector font in:\n%1")
                         .arg(QDir::toNativeSeparators(folder)));
            return cli::exit_failed;
        }
    }
    // The loader placed the labels before the font was there: place them again.
    for (int i = 0; i < project->document_count(); ++i)
        update_document_geometry(project->document(i));

    // Has to follow the geometry update, so that the pages are made from the labels' final places.
    const QVector<pdf_page> pages =
        pdf_pages_of(*project, only, black ? print_black : print_colour);
    // Painted into memory first: the file is replaced only by a complete PDF.
    QByteArray data;
    // The buffer writes straight into data and does not own it, so data is declared first and
    // outlives it.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QString failure;
    if (!write_pdf(buffer, pages, project->settings.typed, &failure)) {
        cli::err(tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(out), failure));
        return cli::exit_failed;
    }
    // Closed before data is handed on, so nothing more can be written into it.
    buffer.close();
    if (!cli::write_output(out, data))
        return cli::exit_failed;
    return cli::exit_ok;
}

// The synopsis is the text the parser uses as well. Statements here about page formats and
// resolution describe what pdf_pages_of and write_pdf do, so they have to be kept in step with
// those two.
cli::cli_registration pdf_reg(
    {QStringLiteral("pdf"), QString::fromLatin1(pdf_synopsis),
     QStringLiteral("every document (or one) as pages of a vector PDF, as printed"), run_pdf,
     QStringLiteral(
         "Writes the documents of a design as the pages of one vector PDF at 1200 dots per "
         "inch, drawn as the editor's print dialog draws them: each sheet fitted to its own "
         "page format with its title block, the board at real size on the smallest of A4 to A1 "
         "that holds it, a symbol or footprint at real size on A4, information pages as rich "
         "text on A4.\n\n"
         "FILE  the project (.kvl), symbol (.ssf) or footprint (.pff) file\n"
         "--out OUT.pdf  the PDF to write, replaced only by a complete file; \"-\" writes it "
         "to stdout\n"
         "--document NAME  only this document, by its tab name (default: every document, in "
         "tab order)\n"
         "--black  every colour printed black (default: the design's colours)\n\n"
         "Exit status: 0 the PDF was written; 2 the file cannot be read, the document is not "
         "found, an option is wrong, the font is missing or the PDF cannot be written (said on "
         "stderr).")});

} // namespace
