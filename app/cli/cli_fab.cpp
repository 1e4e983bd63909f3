// korvel-cli placement, ipc356 and fab: the files an assembly house and a board house take
// besides the Gerber and drill files, and the whole fabrication package in one go.

#include "app/cli/cli_command.h"
#include "app/cli/cli_design.h"
#include "model/data_folders.h"
#include "model/myProject.h"
#include "output/fab_package.h"
#include "output/footprint_references.h"
#include "output/ipc356_writer.h"
#include "output/placement_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Looks the text up in the "cli_fab" context; Qt gives back the source text when there is no
// translation. The synopses and the long help texts below do not pass through it.
QString tr(const char *text) {
    return QCoreApplication::translate("cli_fab", text);
}

const char placement_synopsis[] = "FILE --out OUT.csv [--side top|bottom|both] [--units mm|in]";

// Checks the options, loads the design, derives one list of rows and writes it as CSV. The whole
// text exists in memory before the output is opened, so a design that cannot be read leaves an
// existing file untouched.
int run_placement(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("placement"),
                                QString::fromLatin1(placement_synopsis));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("OUT.csv"),
                      tr("the file to write (-: standard output)"));
    parser.add_option(QStringLiteral("--side"), QStringLiteral("top|bottom|both"),
                      tr("the footprints of one side only (default both)"));
    parser.add_option(QStringLiteral("--units"), QStringLiteral("mm|in"),
                      tr("millimetres (default) or inches"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    if (!parser.has(QStringLiteral("--out")))
        return parser.fail(tr("--out is required"));
    const QString side_text = parser.value(QStringLiteral("--side"), QStringLiteral("both"));
    // The starting value serves "both", whether given or assumed; the last branch only rejects
    // words that are none of the three.
    placement_side side = placement_side::both;
    if (side_text == QLatin1String("top"))
        side = placement_side::top;
    else if (side_text == QLatin1String("bottom"))
        side = placement_side::bottom;
    else if (side_text != QLatin1String("both"))
        return parser.fail(tr("--side is top, bottom or both"));
    const QString units_text = parser.value(QStringLiteral("--units"), QStringLiteral("mm"));
    if (units_text != QLatin1String("mm") && units_text != QLatin1String("in"))
        return parser.fail(tr("--units is mm or in"));
    // Only "mm" and "in" get this far, so whatever is not inches is millimetres.
    const placement_units units =
        units_text == QLatin1String("in") ? placement_units::inches : placement_units::millimetres;
    const QString file = parser.positional().at(0);
    const QString out = parser.value(QStringLiteral("--out"));
    // Done before the design is loaded, so a command that names its own input as output stops at
    // once. For a named file write_all repeats the check.
    if (cli::output_would_replace_input(file, {out}))
        return cli::exit_failed;
    auto project = cli::load_design(file);
    if (!project)
        return cli::exit_failed;
    const myDocument *board = cli::board_of(*project, file);
    if (!board)
        return cli::exit_failed;
    footprint_references references(data_folders::locate().footprint_library());
    // The rows are worked out without regard to side or units; placement_csv applies both when it
    // turns the list into text.
    const placement_list list = placement_rows(*board, references);
    const QByteArray text = placement_csv(list, side, units);
    // Standard output bypasses write_all, which would print the file name on stdout and so mix it
    // into the CSV.
    if (out == QLatin1String("-")) {
        if (!cli::write_output(out, text))
            return cli::exit_failed;
    } else if (cli::write_all(file, {{out, text, {}}}) != cli::exit_ok) {
        return cli::exit_failed;
    }
    // Problems are reported only after the output has been written. They do not withdraw it, but
    // they turn the exit status from exit_ok into exit_problems, so a script can tell a complete
    // file from one to look over.
    for (const QString &problem : list.problems)
        cli::err(tr("Warning: %1").arg(problem));
    return list.problems.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

// Registers the verb during static initialisation. The exit statuses promised in the help are the
// values run_placement returns, so the two have to change together.
cli::cli_registration placement_reg(
    {QStringLiteral("placement"), QString::fromLatin1(placement_synopsis),
     QStringLiteral("component placement file of the board (CSV)"), run_placement,
     QStringLiteral(
         "Writes the component placement (centroid) file of the board, as the Output > "
         "Placement File command does: one comma-separated row per footprint with ident, "
         "value, footprint name, X and Y of the footprint's origin from the board origin (Y "
         "upwards), rotation in degrees counter-clockwise and side, sorted by ident. Comment "
         "lines starting with # state the units and the conventions. A footprint keeps no "
         "rotation of its own: rotation and side are derived by comparing its pads with its "
         "library footprint (found below Library/PCB of the data folder); a bottom footprint is "
         "seen from the top, its library drawing flipped about its own Y axis and then "
         "rotated. A footprint whose rotation cannot be derived exactly gets an empty "
         "rotation and is named on stderr.\n\n"
         "FILE  the project (.kvl) file\n"
         "--out OUT.csv  the file to write, replaced when it exists; \"-\" is stdout\n"
         "--side top|bottom|both  only the footprints of one side (default both)\n"
         "--units mm|in  millimetres with four decimals (default) or inches with five\n\n"
         "Exit status: 0 the file was written; 1 it was written, but the rotation of some "
         "footprints could not be derived (named on stderr); 2 the design cannot be read, holds "
         "no board, an option is wrong or the file cannot be written (said on stderr).")});

const char ipc356_synopsis[] = "FILE --out OUT.ipc";

// Follows the same path as run_placement, but has no list of problems: it ends in success or
// failure and never returns exit_problems itself.
int run_ipc356(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("ipc356"), QString::fromLatin1(ipc356_synopsis));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("OUT.ipc"),
                      tr("the file to write (-: standard output)"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    if (!parser.has(QStringLiteral("--out")))
        return parser.fail(tr("--out is required"));
    const QString file = parser.positional().at(0);
    const QString out = parser.value(QStringLiteral("--out"));
    if (cli::output_would_replace_input(file, {out}))
        return cli::exit_failed;
    auto project = cli::load_design(file);
    if (!project)
        return cli::exit_failed;
    const myDocument *board = cli::board_of(*project, file);
    if (!board)
        return cli::exit_failed;
    // Taken from the whole project and not from the board alone, because the names come from ports
    // and power symbols on the sheets. The hash is keyed by net number.
    const QHash<qint32, QString> names = board_net_names(*project);
    // completeBaseName drops only the last suffix, so "amp.v2.kvl" gives "amp.v2".
    const QByteArray text = ipc356_netlist(*board, names, QFileInfo(file).completeBaseName());
    // Here too stdout must carry nothing but the netlist, so only a named file goes through
    // write_all, whose exit status is returned as it is.
    if (out == QLatin1String("-"))
        return cli::write_output(out, text) ? cli::exit_ok : cli::exit_failed;
    return cli::write_all(file, {{out, text, {}}});
}

const char fab_synopsis[] = "FILE --out DIR [--zip] [--x2] [--allow-sketch]";

// Runs every check on the design first, then builds the complete package in memory and saves it as
// one set. Nothing but the output folder is created before the package has been built and its
// paths compared with the input.
int run_fab(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("fab"), QString::fromLatin1(fab_synopsis));
    parser.add_option(QStringLiteral("--out"), QStringLiteral("DIR"),
                      tr("the folder for the package"));
    parser.add_flag(QStringLiteral("--zip"), tr("one zip archive instead of separate files"));
    parser.add_flag(QStringLiteral("--x2"), tr("Gerber X2 attributes and the job file"));
    parser.add_flag(QStringLiteral("--allow-sketch"),
                    tr("write ground planes that are only sketched as they are"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();
    if (!parser.has(QStringLiteral("--out")))
        return parser.fail(tr("--out is required"));
    const QString file = parser.positional().at(0);
    const QString folder = parser.value(QStringLiteral("--out"));
    auto project = cli::load_design(file);
    if (!project)
        return cli::exit_failed;
    myDocument *board = cli::board_of(*project, file);
    // The order matters: load_font_for takes the board by reference, so the null test must come
    // first. The font is needed because texts on the board are plotted with its strokes.
    if (!board || !cli::load_font_for(*board))
        return cli::exit_failed;
    // A file of another type can pass board_of, so the type is tested separately and gets its own
    // message.
    if (project->file_type != file_project) {
        cli::err(tr("%1 is not a project: a fabrication package needs the board of a project.")
                     .arg(QDir::toNativeSeparators(file)));
        return cli::exit_failed;
    }
    // Refusing sketched planes comes before make_folder, so a refused design leaves no new empty
    // folder behind.
    if (!cli::sketch_allowed(*board, file, parser.has(QStringLiteral("--allow-sketch"))))
        return cli::exit_failed;
    if (!cli::make_folder(folder))
        return cli::exit_failed;
    fab_options options;
    options.folder = folder;
    // The design's name without folder and last suffix, from which the package's file names are
    // formed: "boards/amp.kvl" gives "amp".
    options.root = QFileInfo(file).completeBaseName();
    options.library_folder = data_folders::locate().footprint_library();
    options.x2 = parser.has(QStringLiteral("--x2"));
    options.zip = parser.has(QStringLiteral("--zip"));
    // Read once and passed in, so the whole package can share a single time.
    options.stamp = QDateTime::currentDateTime();
    const fab_package package = build_fab_package(*project, options);
    // The paths are known only after the package is built, which is why the comparison with the
    // input comes this late, unlike in the two verbs above. The set's own_names are included
    // besides the files to be written, because saving a set can also remove files of an earlier
    // one.
    QStringList paths = package.set.own_names;
    for (const output_file &f : package.set.files)
        paths << f.path;
    if (cli::output_would_replace_input(file, paths + QStringList(package.set.manifest)))
        return cli::exit_failed;
    const output_file_set_result result = save_output_set(package.set);
    // The set is saved here directly and not through write_set, since this verb prints the
    // package's own summary and its own closing message. On failure neither the summary nor the
    // count is printed.
    if (!result.failures.isEmpty()) {
        for (const output_failure &x : result.failures)
            cli::err(
                tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(x.path), x.reason));
        cli::err(tr("The fabrication package was not written."));
        return cli::exit_failed;
    }
    // Reached only after the set was saved without failures, so the summary does not announce
    // files that are missing on disk.
    for (const QString &line : package.summary)
        cli::out(line);
    for (const QString &path : result.removed)
        cli::out(
            tr("Removed %1: not part of the new package.").arg(QDir::toNativeSeparators(path)));
    // Counts the paths actually written, so with --zip the number is that of the files put in the
    // folder and not of the entries in the archive.
    cli::out(tr("Wrote %1 files to %2")
                 .arg(result.written.size())
                 .arg(QDir::toNativeSeparators(folder)));
    // As with the placement file, warnings leave the package in place and only change the exit
    // status.
    for (const QString &problem : package.problems)
        cli::err(tr("Warning: %1").arg(problem));
    return package.problems.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

// Registers run_ipc356 in the same way as the placement verb; its help lists no exit status 1, in
// line with the function.
cli::cli_registration ipc356_reg(
    {QStringLiteral("ipc356"), QString::fromLatin1(ipc356_synopsis),
     QStringLiteral("IPC-D-356A electrical-test netlist of the board"), run_ipc356,
     QStringLiteral(
         "Writes the IPC-D-356A netlist of the board for the board house's electrical test: one "
         "fixed-column record per pad and via with its net name, position (the coordinates of "
         "the Gerber files, in 0.0001 inch), size, hole, plating and access side. Net names come "
         "from the ports and power symbols of the sheets, N and the net number otherwise. Test "
         "points (footprints of the library's TestPoint kind) are listed in comment records, "
         "and vias carry the mid-point mark.\n\n"
         "FILE  the project (.kvl) file\n"
         "--out OUT.ipc  the file to write, replaced when it exists; \"-\" is stdout\n\n"
         "Exit status: 0 the file was written; 2 the design cannot be read, holds no board or "
         "the file cannot be written (said on stderr).")});

// Registers run_fab. The help promises which files are written, removed or kept, and that
// behaviour rests on build_fab_package and save_output_set, so a change to either may call for new
// wording here.
cli::cli_registration fab_reg(
    {QStringLiteral("fab"), QString::fromLatin1(fab_synopsis),
     QStringLiteral("the whole fabrication package of the board into one folder or zip"), run_fab,
     QStringLiteral(
         "Writes the fabrication package of the board, as Output > Fabrication Package... does: "
         "the Gerber file of every layer that holds objects, the drill files and the drill "
         "report, the placement file, the bill of materials of the board as CSV and the "
         "IPC-D-356A netlist, all named NAME_... after the design file, with "
         "NAME_fabrication.sha256 listing their SHA-256 checksums (written last; a package cut "
         "short has none). Files of an earlier package of the same name that the new one does "
         "not have are removed. One line per file is printed, then \"Wrote N files to DIR\".\n\n"
         "FILE  the project (.kvl) file\n"
         "--out DIR  the folder for the package; created when missing\n"
         "--zip  one archive DIR/NAME_fabrication.zip holding the files and the checksum list "
         "instead\n"
         "--x2  Gerber X2 attributes and the job file NAME.gbrjob\n"
         "--allow-sketch  write ground planes that are only sketched as they are; without it a "
         "board whose planes changed since they were last filled is refused\n\n"
         "Exit status: 0 the package was written; 1 it was written, but the rotation of some "
         "footprints could not be derived (named on stderr); 2 the design cannot be read, is "
         "not a project, its planes are only sketched, or a file cannot be written (said on "
         "stderr; the earlier package is then left as it was).")});

} // namespace
