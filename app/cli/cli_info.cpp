// korvel-cli info FILE: loads a project, symbol or footprint file and prints its documents.
// korvel-cli resave IN OUT: loads a design file and writes it again through the writer (OUT "-":
// to standard output).

#include "app/cli/cli_command.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"

namespace {

// Offers two commands over the same loader: info prints what a design file holds, and resave
// writes the loaded design out again. Both parse their arguments, load through load_or_report and
// give up with exit_failed when it returns null. info then walks the documents in file order and
// prints a line for each, while resave passes the whole project to the design writer, either as
// bytes for standard output or as a file.
QString file_kind_text(int file_type) {
    switch (file_type) {
    case file_project:
        return QStringLiteral("project");
    case file_symbol:
        return QStringLiteral("symbol");
    case file_footprint:
        return QStringLiteral("footprint");
    default:
        return QStringLiteral("none");
    }
}

// The caller owns the result. Null means that the reason has been printed already, so callers only
// return the exit status and add no message.
std::unique_ptr<myProject> load_or_report(const QString &path) {
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(path, &error);
    if (!project)
        cli::err(error.text);
    return project;
}

int run_info(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("info"), QStringLiteral("FILE"));
    parser.set_positional(1, 1);
    // The parser decides the exit status when it stops the command, so its value is passed on
    // unchanged.
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QStringList &args = parser.positional();
    std::unique_ptr<myProject> project = load_or_report(args.first());
    if (!project)
        return cli::exit_failed;
    // The three strings are filled in by one call, so a "%2" within the file's path is printed as
    // it stands and not replaced.
    cli::out(QStringLiteral("file: %1 (%2, version %3)")
                 .arg(args.first(), file_kind_text(project->file_type), project->version));
    for (int i = 0; i < project->document_count(); ++i) {
        const myDocument *d = project->document(i);
        // The index goes in first and takes %1; being digits only, it cannot add a placeholder for
        // the kind and the name that follow.
        QString line = QStringLiteral("document %1: %2 \"%3\"")
                           .arg(i)
                           .arg(document_kind_name(d->kind), d->name);
        if (d->kind != doc_txt) {
            // A document's own component is held apart from the list and counts as one more: three
            // in the list and an own one print as 4 components.
            line += QStringLiteral(": %1 nodes, %2 objects, %3 components")
                        .arg(d->nodes.size())
                        .arg(d->object_count())
                        .arg(d->components.size() + (d->own_component ? 1 : 0));
        } else {
            // Counts the stored HTML, tags included, so the number is larger than that of the
            // characters a reader sees.
            line += QStringLiteral(": %1 characters of HTML").arg(d->html.size());
        }
        cli::out(line);
    }
    return cli::exit_ok;
}

int run_resave(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("resave"), QStringLiteral("IN OUT"));
    parser.set_positional(2, 2);
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QStringList &args = parser.positional();
    std::unique_ptr<myProject> project = load_or_report(args.at(0));
    if (!project)
        return cli::exit_failed;
    // "-" stands for standard output, which takes the encoded bytes directly; a file really called
    // "-" can be given as "./-".
    if (args.at(1) == QLatin1String("-")) {
        const QByteArray bytes = design_codec::encode(design_writer::design_xml(*project));
        return cli::write_output(args.at(1), bytes) ? cli::exit_ok : cli::exit_failed;
    }
    io_message error;
    // There is no check against IN, unlike in the image command: the design is already loaded, and
    // the help allows OUT to be the same file.
    if (!design_writer::write_design_file(args.at(1), *project, &error)) {
        cli::err(error.text);
        return cli::exit_failed;
    }
    return cli::exit_ok;
}

// The layout of this text matters to the help printer: blank lines part the paragraphs, and the
// two spaces after FILE make that paragraph a term list.
cli::cli_registration
    info_reg({QStringLiteral("info"), QStringLiteral("FILE"),
              QStringLiteral("summary of a project, symbol or footprint file"), run_info,
              QStringLiteral("Prints the kind of file, the version that wrote it and one "
                             "line per document with its counts of nodes, objects and "
                             "components (for an information page, the length of its "
                             "text).\n\n"
                             "FILE  the project (.kvl), symbol (.ssf) or footprint (.pff) "
                             "file\n\n"
                             "Exit status: 0 the summary was printed; 2 the file cannot "
                             "be read (said on stderr).")});
// IN and OUT share one paragraph, so the help aligns both texts in one column. The exit statuses
// named here are those run_resave returns and must change with it.
cli::cli_registration
    resave_reg({QStringLiteral("resave"), QStringLiteral("IN OUT"),
                QStringLiteral("load a design file and write it again"), run_resave,
                QStringLiteral("Reads a design file and writes it as the editor's Save "
                               "does, for example to bring a file written by an older "
                               "version up to date. OUT is replaced whole or not at "
                               "all.\n\n"
                               "IN  the project (.kvl), symbol (.ssf) or footprint (.pff) "
                               "file to read\n"
                               "OUT  the file to write; may be IN itself\n\n"
                               "Exit status: 0 the file was written; 2 IN cannot be read "
                               "or OUT cannot be written (said on stderr).")});

} // namespace
