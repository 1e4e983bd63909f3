// korvel-cli placement: the component placement file of a board for an assembly house.

#include "app/cli/cli_command.h"
#include "app/cli/cli_design.h"
#include "model/data_folders.h"
#include "model/myProject.h"
#include "output/footprint_references.h"
#include "output/placement_file.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli_fab", text);
}

const char placement_synopsis[] = "FILE --out OUT.csv [--side top|bottom|both] [--units mm|in]";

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
    const placement_units units =
        units_text == QLatin1String("in") ? placement_units::inches : placement_units::millimetres;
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
    footprint_references references(data_folders::locate().footprint_library());
    const placement_list list = placement_rows(*board, references);
    const QByteArray text = placement_csv(list, side, units);
    if (out == QLatin1String("-")) {
        if (!cli::write_output(out, text))
            return cli::exit_failed;
    } else if (cli::write_all(file, {{out, text, {}}}) != cli::exit_ok) {
        return cli::exit_failed;
    }
    for (const QString &problem : list.problems)
        cli::err(tr("Warning: %1").arg(problem));
    return list.problems.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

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

} // namespace
