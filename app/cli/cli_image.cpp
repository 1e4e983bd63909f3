// korvel-cli image FILE [--document NAME] --out OUT.png [--width PX]: a picture of one sheet or
// board of a design (by default its first one, or the one document of a symbol or footprint
// file), fitted to the picture, painted by the same code as the editor's view.

#include "app/cli/cli_command.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/data_folders.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "output/document_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Paints one document of a design file into a PNG. run_image first settles what can be checked
// cheaply, the arguments and the output path, then loads the project, picks the document, loads
// the font, places the texts again and renders. The font must be there before that placing, and
// the placing must come before the rendering. The PNG is encoded in memory and written last, so a
// failure in an earlier step leaves the output untouched. The command becomes known to the program
// through the registration object at the end.
QString tr(const char *text) {
    return QCoreApplication::translate("cli_image", text);
}

bool load_font() {
    // The font is one shared object, so a filled one is used as it is and the folder is not read
    // again.
    if (vector_font().size() > 0)
        return true;
    const QString folder = data_folders::locate().vector_font();
    // A folder that exists but yields no glyphs counts as a failure, just like a missing one.
    if (QFileInfo(folder).isDir() && load_vector_font(folder, vector_font()) > 0)
        return true;
    cli::err(tr("Can't load internal vector font in:\n%1").arg(QDir::toNativeSeparators(folder)));
    return false;
}

// Shared by the argument parser and the registration, so that the usage line and the help show the
// same synopsis.
const char image_synopsis[] = "FILE [--document NAME] --out OUT.png [--width PX]";

int run_image(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("image"), QString::fromLatin1(image_synopsis));
    parser.add_option(QStringLiteral("--document"), QStringLiteral("NAME"),
                      tr("the sheet or board to paint (default: the first sheet or board)"));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("OUT.png"),
                      tr("the picture file to write (-: standard output)"));
    parser.add_option(QStringLiteral("--width"), QStringLiteral("PX"),
                      tr("width of the picture in pixels (default %1)").arg(default_image_width));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    // The parser is told which options exist, not which are required, so this one is checked by
    // hand.
    if (!parser.has(QStringLiteral("--out")))
        return parser.fail(tr("--out is required"));
    const QString file = parser.positional().at(0);
    const QString out = parser.value(QStringLiteral("--out"));
    const bool has_name = parser.has(QStringLiteral("--document"));
    const QString name = parser.value(QStringLiteral("--document"));
    // Tested before the design is loaded, so that a refused output path costs no work.
    if (cli::output_would_replace_input(file, {out}))
        return cli::exit_failed;
    int width = default_image_width;
    if (parser.has(QStringLiteral("--width"))) {
        bool ok = false;
        width = parser.value(QStringLiteral("--width")).toInt(&ok);
        // toInt clears ok for text such as "1600px", so that is refused like a number out of
        // range. Both limits are allowed: 16 passes, 15 does not.
        if (!ok || width < 16 || width > max_image_side)
            return parser.fail(
                tr("The width must be a number of pixels from 16 to %1.").arg(max_image_side));
    }
    io_message error;
    // The project owns its documents; the document pointer below is valid only as long as this
    // object lives.
    std::unique_ptr<myProject> project = xml_sax_handler::load(file, &error);
    if (!project) {
        cli::err(error.text);
        return cli::exit_failed;
    }
    // Without a name: the first sheet or board (the one document of a symbol or footprint
    // file).
    myDocument *document = nullptr;
    if (has_name) {
        document = project->find_document(name);
    } else {
        // The loop ends at the first document that is not an information page, through the test of
        // the pointer in its condition.
        for (int i = 0; i < project->document_count() && !document; ++i) {
            if (project->document(i)->kind != doc_txt)
                document = project->document(i);
        }
        if (!document) {
            cli::err(tr("No sheet or board in %1.").arg(QDir::toNativeSeparators(file)));
            return cli::exit_failed;
        }
    }
    // Reached with null only when a name was given, since the search without a name has already
    // returned. The message lists the names that would work and leaves out information pages.
    if (!document) {
        QStringList names;
        for (int i = 0; i < project->document_count(); ++i) {
            if (project->document(i)->kind != doc_txt)
                names << project->document(i)->name;
        }
        cli::err(tr("No sheet or board named \"%1\" in %2. Documents: %3")
                     .arg(name, QDir::toNativeSeparators(file), names.join(QStringLiteral(", "))));
        return cli::exit_failed;
    }
    // Only a document asked for by name can be an information page here, as the default choice
    // skips them; so the name in the message is the one the user typed.
    if (document->kind == doc_txt) {
        cli::err(
            tr("\"%1\" is an information page: only sheets and boards have pictures.").arg(name));
        return cli::exit_failed;
    }
    if (!load_font())
        return cli::exit_failed;
    // The loader placed the labels before the font was there, when every text measured zero
    // wide: a left-hand port or pin label then sat on its own outline. Place them again.
    update_document_geometry(document);

    paint_options options;
    // True for symbol and footprint files alike; a page label is set only for a schematic sheet of
    // a project.
    options.symbol_file = project->file_type != file_project;
    if (document->schematic() && !options.symbol_file)
        options.page_label = sheet_page_label(*project, *document);
    const QImage image = render_document(*document, project->settings.typed, options, width);

    // A null image is how the rendering reports failure, and it must be caught before the encoder
    // gets it.
    if (image.isNull()) {
        cli::err(tr("Not enough memory for a picture %1 pixels wide: choose a smaller --width.")
                     .arg(width));
        return cli::exit_failed;
    }

    QByteArray png;
    // The buffer writes into png through a pointer, so the array is declared first and outlives
    // it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") || png.isEmpty()) {
        cli::err(tr("Cannot encode the picture as PNG."));
        return cli::exit_failed;
    }
    return cli::write_output(out, png) ? cli::exit_ok : cli::exit_failed;
}

// Constructing this object registers the command. No other file can name it, so a linker that
// takes this file from a static library may drop it together with the command. The widths 1600 and
// 16384 are typed out in the help, while the option text and the error message use the constants:
// a change of those must be made here too.
cli::cli_registration image_reg(
    {QStringLiteral("image"), QString::fromLatin1(image_synopsis),
     QStringLiteral("picture of a sheet or board, fitted, as the editor paints it"), run_image,
     QStringLiteral("Paints one sheet or board of a design into a PNG picture, fitted to the "
                    "picture, with the same painting as the editor's view.\n\n"
                    "FILE  the project (.kvl), symbol (.ssf) or footprint (.pff) file\n"
                    "--document NAME  the sheet or board to paint, by its tab name; without it "
                    "the first sheet or board of the file (the one document of a symbol or "
                    "footprint file)\n"
                    "--out OUT.png  the picture to write, replaced when it exists; \"-\" writes it "
                    "to stdout\n"
                    "--width PX  the picture's width in pixels, 16 to 16384 (default 1600); the "
                    "height follows the document's shape\n\n"
                    "Exit status: 0 the picture was written; 2 the file cannot be read, the "
                    "document is not found or is an information page, an option is wrong, the "
                    "font is missing or the picture cannot be written (said on stderr).")});

} // namespace
