// korvel-cli gerber, drill, board-and-drills and bom: the manufacturing outputs of a design,
// written with the same file names and contents as the Output dialogs give, for users' scripts
// and CI. Files are replaced without a question; every file written is named on stdout.

#include "app/cli/cli_command.h"
#include "app/cli/cli_design.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "output/bill_of_materials.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "korvel_paths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Both strings below and their translations have to sit under the context "cli_outputs"; a text
// catalogued under another context is shown untranslated.
QString tr(const char *text) {
    return QCoreApplication::translate("cli_outputs", text);
}

// A layer by short name (any case) or number; -1 when it is neither.
int parse_layer(const QString &text) {
    bool number = false;
    const int n = text.toInt(&number);
    // A text that parses as a number is never tried as a name. With the range 3 to 12 that the
    // help text gives, "3" returns 3 and "2" returns -1 at once, without a look at the short
    // names.
    if (number)
        return n >= gerber_first_layer && n <= gerber_last_layer ? n : -1;
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer) {
        // The comparison covers the whole name, so "coppertop" matches CopperTop but "copper"
        // matches nothing and falls through to -1.
        if (layer_short_name(layer).compare(text, Qt::CaseInsensitive) == 0)
            return layer;
    }
    return -1;
}

// Shared by the parser and the registration further down, so the two usage lines cannot drift
// apart. A new option needs a change here, in the parser calls and in the help text.
const char gerber_synopsis[] = "FILE OUTDIR [--layers L1,L2,...] [--x2] [--allow-sketch]";

// Settles everything that depends on the arguments alone before it loads the design, so a mistyped
// layer costs no load. The board, the font and the ground planes are then checked before
// make_folder is called, so a refused design does not get as far as creating OUTDIR. gerber_set
// builds the set, and write_set supplies the exit status.
int run_gerber(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("gerber"), QString::fromLatin1(gerber_synopsis));
    parser.add_option(QStringLiteral("--layers"), QStringLiteral("L1,L2,..."),
                      tr("the layers to write, by name or number (default: every layer "
                         "with objects)"));
    parser.add_flag(QStringLiteral("--x2"), tr("Gerber X2 attributes and a job file"));
    parser.add_flag(QStringLiteral("--allow-sketch"),
                    tr("write ground planes that are only sketched as they are"));
    parser.set_positional(2, 2);
    // The parser decides the status when it stops the command, so it is passed on instead of a
    // fixed exit_failed.
    if (!parser.parse(args))
        return parser.exit_status();
    const QStringList &positional = parser.positional();
    // Presence is kept apart from the value: leaving --layers out means the layers found on the
    // board, while giving it with an empty list is an error.
    const bool layers_given = parser.has(QStringLiteral("--layers"));
    const QString layer_list = parser.value(QStringLiteral("--layers"));
    QList<int> layers;
    if (layers_given) {
        // Empty parts are dropped and blanks around a name are trimmed: "CopperTop, 12," gives the
        // two layers CopperTop and 12, in the order typed.
        for (const QString &name : layer_list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int layer = parse_layer(name.trimmed());
            if (layer < 0) {
                cli::err(tr("Unknown board layer \"%1\": use one of Board, PasteTop, SilkTop, "
                            "MaskTop, CopperTop, CopperBottom, MaskBottom, SilkBottom, "
                            "PasteBottom, Help.")
                             .arg(name));
                // One unknown name ends the command, even when the names before it were good, so a
                // partial selection is never exported.
                return cli::exit_failed;
            }
            layers << layer;
        }
        // Reached with a list such as ",", which has no parts after the split. Without this test
        // the command would go on with no layers, although the user asked for some.
        if (layers.isEmpty())
            return parser.fail(tr("--layers names no layer"));
    }
    auto project = cli::load_design(positional.at(0));
    if (!project)
        return cli::exit_failed;
    // board is a plain pointer obtained from *project, so project has to stay in scope until
    // gerber_set has used it.
    const myDocument *board = cli::board_of(*project, positional.at(0));
    if (!board || !cli::load_font_for(*board))
        return cli::exit_failed;
    // Sketched ground planes stop this command unless --allow-sketch is given; board-and-drills
    // only warns about them.
    if (!cli::sketch_allowed(*board, positional.at(0),
                             parser.has(QStringLiteral("--allow-sketch"))))
        return cli::exit_failed;
    // This has to wait until the design is loaded, since the default depends on what the board
    // holds. An empty result counts as success and returns before the folder is made or write_set
    // is called.
    if (!layers_given) {
        layers = gerber_layers_with_objects(*board);
        if (layers.isEmpty()) {
            cli::out(tr("No board layer holds objects: no Gerber file written."));
            return cli::exit_ok;
        }
    }
    const QString folder = positional.at(1);
    if (!cli::make_folder(folder))
        return cli::exit_failed;
    // completeBaseName drops only the last extension: "boards/amp.v2.kvl" gives "amp.v2", so
    // designs that differ in the middle part of the name keep separate output names.
    const QString root = QFileInfo(positional.at(0)).completeBaseName();
    gerber_options options;
    options.x2 = parser.has(QStringLiteral("--x2"));
    // Read once per run, so gerber_set gets a single time for the whole set.
    options.stamp = QDateTime::currentDateTime();
    options.root = root;
    return cli::write_set(positional.at(0),
                          gerber_set(*board, folder, root, layers, false, options));
}

// Takes the same path as run_gerber, but its result is one file and not a set, so it ends in
// write_all. The layers are not selectable, and sketched ground planes do not stop it.
int run_board_and_drills(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("board-and-drills"), QStringLiteral("FILE OUTDIR"));
    parser.set_positional(2, 2);
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QStringList &args = parser.positional();
    auto project = cli::load_design(args.at(0));
    if (!project)
        return cli::exit_failed;
    const myDocument *board = cli::board_of(*project, args.at(0));
    // The order matters: || stops at the first failure, so *board is not dereferenced when board
    // is null, and the folder is not made for a design without a board or when the font cannot be
    // loaded.
    if (!board || !cli::load_font_for(*board) || !cli::make_folder(args.at(1)))
        return cli::exit_failed;
    cli::warn_sketched_ground_planes(*board);
    // The suffix keeps this file apart from the layer files of the same design: "amp.kvl" gives
    // "amp_board_and_drills". The name is passed on without an extension.
    const QString name =
        QFileInfo(args.at(0)).completeBaseName() + QStringLiteral("_board_and_drills");
    return cli::write_all(args.at(0), {board_and_drills_file(*board, args.at(1), name)});
}

// Builds the set first and makes the folder afterwards, the reverse of run_gerber, because only
// the set tells whether there is anything to put into the folder.
int run_drill(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("drill"), QStringLiteral("FILE OUTDIR"));
    parser.set_positional(2, 2);
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QStringList &args = parser.positional();
    auto project = cli::load_design(args.at(0));
    if (!project)
        return cli::exit_failed;
    const myDocument *board = cli::board_of(*project, args.at(0));
    if (!board)
        return cli::exit_failed;
    const QString root = QFileInfo(args.at(0)).completeBaseName();
    // args.at(1) may name a folder that does not exist yet; it is made below only when the set has
    // files.
    const output_file_set set = drill_set(*board, args.at(1), root);
    // Without holes no file is written, but the files of an earlier export are still removed:
    // they must not reach a board maker with the other files of this board.
    if (set.files.isEmpty())
        cli::out(tr("The board has no drilled pads or vias: no drill file written."));
    else if (!cli::make_folder(args.at(1)))
        return cli::exit_failed;
    // Also reached with an empty set, so the message about missing holes does not decide the exit
    // status: write_set does. An early return above would leave the drill files of an earlier
    // export in place.
    return cli::write_set(args.at(0), set);
}

const char bom_synopsis[] = "FILE [--grouped | --csv] [--board] [--out PATH]";

// Builds the whole list in memory in one of two forms, then sends the bytes to standard output or
// to one file. Conflicting options and an --out that would replace the design are refused before
// the design is loaded.
int run_bom(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("bom"), QString::fromLatin1(bom_synopsis));
    parser.add_flag(QStringLiteral("--grouped"),
                    tr("one row per value with its quantity instead of one per component"));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("PATH"),
                      tr("the file to write (default, or -: standard output)"));
    parser.add_flag(QStringLiteral("--csv"),
                    tr("comma-separated values grouped by value and footprint"));
    parser.add_flag(QStringLiteral("--board"),
                    tr("the board's footprints instead of the sheets' components"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    const QStringList &positional = parser.positional();
    const bool grouped = parser.has(QStringLiteral("--grouped"));
    const bool csv = parser.has(QStringLiteral("--csv"));
    // Without this test --csv would win silently, since the choice of the text further down looks
    // at csv first.
    if (grouped && csv)
        return parser.fail(tr("--grouped and --csv do not go together: the comma-separated form "
                              "is always grouped, by value and footprint"));
    const bool from_board = parser.has(QStringLiteral("--board"));
    const QString out_path = parser.value(QStringLiteral("--out"));
    // Has to come before any writing, because the list would otherwise take the place of the
    // design it is made from. out_path is still empty here when --out was not given.
    if (cli::output_would_replace_input(positional.first(), {out_path}))
        return cli::exit_failed;
    auto project = cli::load_design(positional.first());
    if (!project)
        return cli::exit_failed;
    // The load alone is not enough, since a footprint file is a design too. The test stands before
    // the board lookup, so --board on such a file gets this message as well.
    if (project->file_type != file_project) {
        cli::err(tr("%1 is not a project: only a project has sheets to list.")
                     .arg(QDir::toNativeSeparators(positional.first())));
        return cli::exit_failed;
    }
    // Null stands for the sheets' components. The assignment inside the condition is intended and
    // runs only with --board, so a project without a board can still list its sheets.
    const myDocument *board = nullptr;
    if (from_board && !(board = cli::board_of(*project, positional.first())))
        return cli::exit_failed;
    // The CSV form takes groups made by bom_groups, while the tab-separated form gets the grouped
    // flag and does its own grouping. Both receive the same board pointer, so --board works with
    // either.
    const QByteArray text =
        csv ? bom_csv(bom_groups(*project, board)) : bom_default_text(*project, grouped, board);
    // No --out and "-" mean the same and are both turned into "-" for write_output. Any other path
    // goes to write_all as a list of one file.
    if (out_path.isEmpty() || out_path == QLatin1String("-"))
        return cli::write_output(QStringLiteral("-"), text) ? cli::exit_ok : cli::exit_failed;
    return cli::write_all(positional.first(), {{out_path, text, {}}});
}

// The object exists for its constructor, which runs during static initialization; it holds the
// only reference to run_gerber in this file. The fields are name, synopsis, summary, function and
// help, in that order. Because the help is not empty, --help is answered from it before run_gerber
// is called.
cli::cli_registration gerber_reg(
    {QStringLiteral("gerber"), QString::fromLatin1(gerber_synopsis),
     QStringLiteral("Gerber file of every board layer with objects (or of the layers named)"),
     run_gerber,
     QStringLiteral(
         "Writes the Gerber RS-274X files of the board of a project or footprint file, one per "
         "layer, as the Output > Gerber command does: OUTDIR/NAME_LAYER.gbr, NAME being the "
         "design file's name without its extension. Existing files are replaced; each file "
         "written is named on stdout. The files are one set: layer files of NAME that the new "
         "set does not have are removed, and OUTDIR/NAME_gerber.sha256 lists every file with "
         "its SHA-256 checksum (sha256sum -c checks it); it goes first and is written last, so "
         "a set cut short has none. A board whose ground planes are only sketched (it changed "
         "since they were last filled) is refused: fill them first (korvel-cli fill FILE "
         "--in-place), or give --allow-sketch.\n\n"
         "FILE  the project (.kvl) or footprint (.pff) file\n"
         "OUTDIR  the folder for the files; created when missing\n"
         "--layers L1,L2,...  only these layers, named by short name (Board, PasteTop, SilkTop, "
         "MaskTop, CopperTop, CopperBottom, MaskBottom, SilkBottom, PasteBottom, Help; any case) "
         "or number (3 to 12); without it, every layer that holds objects\n"
         "--x2  add the Gerber X2 attributes (file function and polarity, generation software, "
         "creation date, and the function of the apertures of pads, vias and conductors) and "
         "write OUTDIR/NAME.gbrjob, the JSON job file that names each file's function and the "
         "board's size and layer count\n"
         "--allow-sketch  write ground planes that are only sketched as they are, after a "
         "warning\n\n"
         "Exit status: 0 every file was written (or there was nothing to write, which is said on "
         "stdout); 2 the design cannot be read, holds no board, its ground planes are only "
         "sketched, the stroke font is missing or a file cannot be written (said on "
         "stderr).")});
// The help speaks of one replaced file and no checksum list, which matches the use of write_all; a
// change to write_set would have to change this text too.
cli::cli_registration board_and_drills_reg(
    {QStringLiteral("board-and-drills"), QStringLiteral("FILE OUTDIR"),
     QStringLiteral("Gerber file of the board outline with every drilled hole"),
     run_board_and_drills,
     QStringLiteral(
         "Writes OUTDIR/NAME_board_and_drills.gbr: the board outline with every "
         "drilled hole, as the Output > Board and Drills command does. The file is "
         "replaced when it exists and named on stdout.\n\n"
         "FILE  the project (.kvl) or footprint (.pff) file\n"
         "OUTDIR  the folder for the file; created when missing\n\n"
         "Exit status: 0 every file was written (or there was nothing to write, which is said on "
         "stdout); 2 the design cannot be read, holds no board, the stroke font is missing "
         "or a file cannot be written (said on stderr).")});
// The promise that old files go even when no hole is left rests on run_drill calling write_set
// with an empty set.
cli::cli_registration drill_reg(
    {QStringLiteral("drill"), QStringLiteral("FILE OUTDIR"),
     QStringLiteral("drill file of every layer span with holes"), run_drill,
     QStringLiteral(
         "Writes one Excellon drill file per span of layers that "
         "has drilled pads or vias, as the Output > Drill command "
         "does: OUTDIR/NAME_from_A_to_B.drl (A and B the span's "
         "first and last layer, Top or Bottom for the through holes). Files are "
         "replaced when they exist and named on stdout. The files are one set: drill files of "
         "NAME for spans the board no longer has are removed (also when it has no hole left), "
         "and OUTDIR/NAME_drill.sha256 lists every file with its SHA-256 checksum, written "
         "last.\n\n"
         "FILE  the project (.kvl) or footprint (.pff) file\n"
         "OUTDIR  the folder for the files; created when missing\n\n"
         "Exit status: 0 every file was written (or there was nothing to write, which is said on "
         "stdout); 2 the design cannot be read, holds no board, the stroke font is missing "
         "or a file cannot be written (said on stderr).")});
// Scripts rely on the column order and line ends stated here, which bom_default_text and bom_csv
// produce, so a change there has to be repeated in this text.
cli::cli_registration bom_reg(
    {QStringLiteral("bom"), QString::fromLatin1(bom_synopsis),
     QStringLiteral("bill of materials as tab-separated text or CSV (stdout or --out PATH)"),
     run_bom,
     QStringLiteral(
         "Lists the components of every sheet of a project as tab-separated text (ident, "
         "value and sheet; rows end with CR LF), as the Output > Bill of Materials "
         "command does, or as comma-separated values for an assembly house.\n\n"
         "FILE  the project (.kvl) file\n"
         "--grouped  one row per value with the quantity and the idents, instead of "
         "one row per component\n"
         "--csv  comma-separated values (RFC 4180, rows end with CR LF): a header row "
         "Quantity,Idents,Value,Footprint, then one row per value and footprint with the idents "
         "in ident order\n"
         "--board  the footprints of the board instead of the components of the sheets\n"
         "--out PATH  write the list into PATH (replaced when it exists) instead of "
         "stdout; \"-\" is stdout\n\n"
         "Exit status: 0 the list was written; 2 the file cannot be read, is not a "
         "project, has no board (--board), or the list cannot be written (said on stderr).")});

} // namespace
