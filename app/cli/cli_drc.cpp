// korvel-cli drc FILE: runs the Insulation Check on the board of a project and prints one line
// per violation. Exit status 1 when it finds any, 0 when the board is clean.

#include "app/cli/cli_command.h"
#include "check/insulation_check.h"
#include "model/geometry.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/data_folders.h"
#include "model/layers.h"
#include "model/myComponent.h"
#include "model/myProject.h"
#include "model/units.h"
#include "model/vector_font.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The Insulation Check dialog's range: larger clearances make every object a neighbour of every
// other and the check would run for minutes.
constexpr qint32 max_clearance = 1000000;

// A clearance: internal units (0.00001 inch), or a number followed by a unit name ("0.2mm"),
// within 0..max_clearance.
bool parse_clearance(const QString &text, qint32 *value) {
    static const QRegularExpression form(QStringLiteral("^(\\d+(?:[.,]\\d*)?)([a-z]*)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    bool ok = false;
    if (m.captured(2).isEmpty()) {
        const qint64 v = m.captured(1).toLongLong(&ok);
        if (!ok || v > max_clearance)
            return false;
        *value = qint32(v);
        return true;
    }
    if (!unit_names().contains(m.captured(2)))
        return false;
    const qint32 v = text_to_length(m.captured(1), unit_from_name(m.captured(2)), &ok);
    if (!ok || v < 0 || v > max_clearance)
        return false;
    *value = v;
    return true;
}

QString layer_text(int from, int to) {
    if (from == to)
        return layer_short_name(from);
    return layer_short_name(from) + QLatin1Char('-') + layer_short_name(to);
}

QString describe(const myObject *o) {
    QString text = object_kind_name(o->type);
    if (o->type == obj_pad) {
        text += QStringLiteral(" %1").arg(o->number);
        if (o->comp && !o->comp->name.isEmpty())
            text += QStringLiteral(" of %1").arg(o->comp->name);
    } else if (o->type == obj_text) {
        text += QStringLiteral(" \"%1\"").arg(o->text);
    } else if (o->comp && !o->comp->name.isEmpty()) {
        text += QStringLiteral(" of %1").arg(o->comp->name);
    }
    if (o->net != 0)
        text += QStringLiteral(" (net %1)").arg(o->net);
    return text;
}

const char drc_synopsis[] =
    "FILE [--clearance-line N] [--clearance-line-via N] [--clearance-via N]";

int run_drc(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("drc"), QString::fromLatin1(drc_synopsis));
    const QString length_help = QStringLiteral("(0.00001 inch, or e.g. 0.2mm; default 5000)");
    parser.add_option(QStringLiteral("--clearance-line"), QStringLiteral("N"),
                      QStringLiteral("clearance between tracks ") + length_help);
    parser.add_option(QStringLiteral("--clearance-line-via"), QStringLiteral("N"),
                      QStringLiteral("clearance between tracks and pads or vias ") + length_help);
    parser.add_option(QStringLiteral("--clearance-via"), QStringLiteral("N"),
                      QStringLiteral("clearance between pads and vias ") + length_help);
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();

    clearance_set clearances; // the defaults of a new board view: 5000 each
    const std::pair<const char *, qint32 *> targets[] = {
        {"--clearance-line", &clearances.line_line},
        {"--clearance-line-via", &clearances.line_via},
        {"--clearance-via", &clearances.via_via}};
    for (const auto &target : targets) {
        const QString name = QString::fromLatin1(target.first);
        if (parser.has(name) && !parse_clearance(parser.value(name), target.second)) {
            return parser.fail(QStringLiteral("%1 needs a length from 0 to %2 (internal units, "
                                              "or a number and a unit such as 0.2mm)")
                                   .arg(name)
                                   .arg(max_clearance));
        }
    }
    const QString path = parser.positional().at(0);

    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(path, &error);
    if (!project) {
        cli::err(error.text);
        return cli::exit_failed;
    }
    myDocument *board = project->file_type == file_project ? project->board() : nullptr;
    if (!board) {
        cli::err(QStringLiteral("korvel-cli drc: %1 holds no board").arg(path));
        return cli::exit_failed;
    }
    // Texts are copper too and their strokes come from the program's font folder (found as the
    // editor finds it). Without the font a copper text would have no strokes
    // and its violations would go unseen, so the check refuses to run then.
    const QString font_folder = data_folders::locate().vector_font();
    if (vector_font().size() == 0)
        load_vector_font(font_folder, vector_font());
    for (const myObject *o : board->objects()) {
        if (o->type == obj_text && !o->text.isEmpty() && is_copper(*o) &&
            vector_font().size() == 0) {
            cli::err(QStringLiteral("Can't load internal vector font in:\n%1")
                         .arg(QDir::toNativeSeparators(font_folder)));
            return cli::exit_failed;
        }
    }
    project->link_counterparts();
    update_document_geometry(board);

    const insulation_report report = run_insulation_check(*board, clearances);
    for (const clearance_violation &v : report.violations) {
        cli::out(
            QStringLiteral("%1 and %2 on %3 at %4,%5")
                .arg(describe(v.first), describe(v.second), layer_text(v.layer_from, v.layer_to))
                .arg(v.where.x())
                .arg(v.where.y()));
    }
    for (const myObject *plane : report.narrow_ground_planes) {
        cli::out(QStringLiteral("groundplane \"%1\" on %2: spacing %3 below the clearance")
                     .arg(plane->text, layer_short_name(plane->layer))
                     .arg(plane->penwidth));
    }
    return report.clean() ? cli::exit_ok : cli::exit_problems;
}

cli::cli_registration drc_reg(
    {QStringLiteral("drc"), QString::fromLatin1(drc_synopsis),
     QStringLiteral("insulation check of the board (clearances in 0.00001 inch or e.g. 0.2mm)"),
     run_drc,
     QStringLiteral(
         "Runs the Insulation Check on the board of a project and prints one line per "
         "violation: the two objects, their layers and where they come too close. Texts on "
         "copper are checked with the strokes of the program's font.\n\n"
         "FILE  the project (.kvl) file\n"
         "--clearance-line N  the least distance between tracks, lines and pads (default 5000, "
         "that is 0.05 inch)\n"
         "--clearance-line-via N  the least distance between a via and the other copper "
         "(default 5000)\n"
         "--clearance-via N  the least distance between two vias (default 5000)\n\n"
         "A length N is a number of 0.00001 inch, or a number followed by a unit: mm, inch, "
         "thou, metre, cm or micron (0.2mm).\n\n"
         "Exit status: 0 the board is clean; 1 violations were found (listed on stdout); 2 the "
         "file cannot be read, holds no board, an option is wrong or the font is missing (said "
         "on stderr).")});

} // namespace
