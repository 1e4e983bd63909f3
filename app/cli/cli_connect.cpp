// korvel-cli fill, update-netlist and report: the connectivity of a project from the command
// line. fill refills the board's ground planes, update-netlist carries the sheets' connectivity
// to the board (footprints from the data folder's library) and prints the report, report lists
// the unconnected pins of every sheet and the unrouted connections of the board.
//
// A file is written only to --out OUT or, with --in-place, over the input; without either the
// command only reports. Exit status 0 when the report is clean, 1 when it holds warnings or
// errors, 2 when the file or an option is bad.

#include "app/cli/cli_command.h"
#include "check/connection_groups.h"
#include "check/ground_plane_fill.h"
#include "check/netlist_update.h"
#include "check/report_nc.h"
#include "io/design_writer.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/data_folders.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "model/vector_font.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli_connect", text);
}

// Serves both as the command's summary and as the parser's description; the same goes for the two
// functions below.
QString fill_summary() {
    return QStringLiteral("refill every ground plane of the board");
}
QString update_summary() {
    return QStringLiteral("carry the sheets' nets to the board, add footprints, refill, report");
}
QString report_summary() {
    return QStringLiteral("unconnected pins of every sheet and the board's ratsnest count");
}

// What parse_job hands to the run functions. A job without an output is valid: save_project then
// writes nothing and still succeeds.
struct job {
    QString input;
    QString output; // empty: report only
};

// FILE [--out OUT | --in-place], read with the shared parser. False: return *status.
bool parse_job(const QString &verb, const QString &description, const QStringList &args,
               bool may_write, job *j, int *status) {
    cli::argument_parser p(verb, may_write ? QStringLiteral("FILE [--out OUT | --in-place]")
                                           : QStringLiteral("FILE"));
    p.set_description(description);
    // For a verb that only reads, the two options stay undeclared, so parse refuses them as
    // unknown. The lookups further down then find neither, and the output stays empty.
    if (may_write) {
        p.add_option(QStringLiteral("--out"), QStringLiteral("OUT"),
                     tr("write the result to OUT (without --out or --in-place nothing is "
                        "written)"));
        p.add_flag(QStringLiteral("--in-place"), tr("write the result over FILE"));
    }
    // Exactly one positional argument is required, so first() below always has an element.
    p.set_positional(1, 1);
    // False need not mean an error: after --help the status is exit_ok. Callers therefore return
    // the status they were given, not exit_failed.
    if (!p.parse(args)) {
        *status = p.exit_status();
        return false;
    }
    j->input = p.positional().first();
    const bool in_place = p.has(QStringLiteral("--in-place"));
    // The parser knows each option only by itself, so a rule about two of them together has to be
    // checked after it has run.
    if (in_place && p.has(QStringLiteral("--out"))) {
        *status = p.fail(tr("--out and --in-place exclude each other"));
        return false;
    }
    j->output = in_place ? j->input : p.value(QStringLiteral("--out"));
    return true;
}

// The project of the file with its board, the font that copper texts need and the geometry
// computed; null after a message.
std::unique_ptr<myProject> load_project(const QString &path, bool need_board) {
    io_message error;
    std::unique_ptr<myProject> project = xml_sax_handler::load(path, &error);
    if (!project) {
        cli::err(error.text);
        return nullptr;
    }
    // A file that loads but isn't a project is refused even when no board is needed. With
    // need_board false, a project that has only sheets passes.
    if (project->file_type != file_project || (need_board && !project->board())) {
        cli::err(tr("%1 holds no board.").arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    const QString font_folder = data_folders::locate().vector_font();
    // The glyph table is shared by the whole program, so it is loaded only while still empty, and
    // before the geometry is computed below.
    if (vector_font().size() == 0)
        load_vector_font(font_folder, vector_font());
    // A missing font ends the job only when a board holds a non-empty text on copper, because that
    // text is itself part of the copper. Texts on sheets or on other board layers don't stop it.
    if (vector_font().size() == 0) {
        for (const auto &d : project->documents) {
            for (const myObject *o : d->objects()) {
                if (o->type == obj_text && !o->text.isEmpty() && d->board() && is_copper(*o)) {
                    cli::err(tr("Can't load internal vector font in:\n%1")
                                 .arg(QDir::toNativeSeparators(font_folder)));
                    return nullptr;
                }
            }
        }
    }
    // Information pages carry html instead of drawn geometry and are left out.
    for (const auto &d : project->documents) {
        if (d->kind != doc_txt)
            update_document_geometry(d.get());
    }
    return project;
}

// Returns false only when a requested write failed, which callers turn into exit_failed. The hint
// that nothing was written goes to stderr, so stdout carries just the report.
bool save_project(const job &j, myProject &project) {
    if (j.output.isEmpty()) {
        cli::err(tr("Nothing written: give --out OUT or --in-place to save the result."));
        return true;
    }
    io_message error;
    // The whole project is in memory by now, so the output may be the very file it was read from.
    if (!design_writer::write_design_file(j.output, project, &error)) {
        cli::err(error.text);
        return false;
    }
    cli::out(tr("Written %1").arg(QDir::toNativeSeparators(j.output)));
    return true;
}

int run_fill(const QStringList &args) {
    job j;
    int status = cli::exit_ok;
    if (!parse_job(QStringLiteral("fill"), fill_summary(), args, true, &j, &status))
        return status;
    std::unique_ptr<myProject> project = load_project(j.input, true);
    if (!project)
        return cli::exit_failed;
    // Asked before anything is changed: a refusal ends the command with its reason on stderr, and
    // no file is written.
    const QString refusal = fill_refusal(*project->board());
    if (!refusal.isEmpty()) {
        cli::err(refusal);
        return cli::exit_failed;
    }
    // The refill changes the planes in the loaded project and returns the nets it worked with. The
    // loop below checks the planes against that same table.
    const pin_net_table table = refill_ground_planes(*project);
    const QHash<QString, qint32> nets = table.nets_by_name();
    bool problems = false;
    for (const myObject *o : project->board()->objects()) {
        if (o->type != obj_groundplane)
            continue;
        const QString where = layer_short_name(o->layer);
        // A plane's text is the name of its net. There are three outcomes: the name is unknown,
        // the net exists but no fill line was kept, or lines remain. The first two count as
        // problems; keeping them apart tells the user whether to look at the name or at the
        // copper.
        if (!nets.contains(o->text)) {
            cli::out(tr("Warning: ground plane %1 on %2: no net of this name, nothing kept.")
                         .arg(o->text, where));
            problems = true;
        } else if (o->lines.isEmpty()) {
            cli::out(tr("Warning: ground plane %1 on %2 touches no copper of its net, nothing "
                        "kept.")
                         .arg(o->text, where));
            problems = true;
        } else {
            // The list holds two entries for each segment, so 24 entries are printed as 12
            // segments.
            cli::out(tr("Ground plane %1 on %2: %3 segments.")
                         .arg(o->text, where)
                         .arg(o->lines.size() / 2));
        }
    }
    // The result is saved even when a plane raised a warning, which only changes the exit status.
    // A failed save outranks the warnings: 2 is returned, not 1.
    if (!save_project(j, *project))
        return cli::exit_failed;
    return problems ? cli::exit_problems : cli::exit_ok;
}

// Shared by update-netlist and report, so that both print the counts in the same form. The caller
// must bring the board up to date first, since this only prints what was counted.
void print_totals(const board_totals &t) {
    cli::out(tr("%1 Net(s), %2 Via(s), %3 Pad(s)").arg(t.nets).arg(t.vias).arg(t.pads));
    cli::out(tr("%1 Active Ratsnest(s), %2 Wired Ratsnest(s)").arg(t.active).arg(t.wired()));
}

int run_update_netlist(const QStringList &args) {
    job j;
    int status = cli::exit_ok;
    if (!parse_job(QStringLiteral("update-netlist"), update_summary(), args, true, &j, &status))
        return status;
    std::unique_ptr<myProject> project = load_project(j.input, true);
    if (!project)
        return cli::exit_failed;
    netlist_options options;
    options.footprint_library = data_folders::locate().footprint_library();
    options.user_footprint_library = data_folders::user_footprint_library();
    // The grid comes from the settings stored with the project, not from the preferences of
    // whoever runs the command.
    options.grid = board_grid_pitch(project->settings.typed);
    // The callback below keeps this reference, so the project must outlive every call of it. It
    // does, as both stay in this function until the update is over.
    const default_settings &working = project->settings;
    // Reads one footprint file into the buffer that the caller supplies. On failure it returns
    // null and puts the reason in *why; on success *why is left alone.
    options.load_footprint = [&working](const QString &path, myDocument &buffer, QString *why) {
        io_message error;
        myComponent *c = xml_sax_handler::import_file(path, &buffer, working, &error);
        if (!c)
            *why = error.text;
        return c;
    };
    direct_netlist_editor editor;
    const netlist_report report = update_netlist(*project, options, editor);
    // A refused update returns before save_project, so even with --in-place the file stays as it
    // was.
    if (!report.refused.isEmpty()) {
        cli::err(report.refused);
        return cli::exit_failed;
    }
    // Every kind other than 'E' is printed as a warning.
    for (const report_line &l : report.lines)
        cli::out((l.kind == 'E' ? tr("Error: %1") : tr("Warning: %1")).arg(l.text));
    if (report.lines.isEmpty())
        cli::out(tr("Netlist updated successfully"));
    // Counted after the update, so the totals describe the new board and not the one that was
    // read.
    print_totals(count_board_totals(*project->board()));
    cli::out(tr("%1 Warning(s), %2 Error(s)").arg(report.count('W')).arg(report.count('E')));
    // Warnings and errors in the report don't hold back the write; only the exit status tells of
    // them.
    if (!save_project(j, *project))
        return cli::exit_failed;
    // One warning without any error already gives 1, because the test is for any line at all and
    // not for the error count.
    return report.lines.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

int run_report(const QStringList &args) {
    job j;
    int status = cli::exit_ok;
    if (!parse_job(QStringLiteral("report"), report_summary(), args, false, &j, &status))
        return status;
    // A board isn't required here: a project with sheets alone still gets its list of unconnected
    // pins.
    std::unique_ptr<myProject> project = load_project(j.input, false);
    if (!project)
        return cli::exit_failed;
    bool problems = false;
    // Done once for the whole project, ahead of both the sheet reports and the ratsnest count.
    prepare_board_nets(*project);
    for (const auto &d : project->documents) {
        if (!d->schematic())
            continue;
        const nc_report nc = report_nc(*project, *d);
        // Printed for every sheet, also for one without unconnected pins, so the output accounts
        // for each of them.
        cli::out(nc.message);
        // Once set, the flag stays set: a clean sheet after a faulty one must not turn the exit
        // status back to 0.
        problems = problems || !nc.unconnected.isEmpty();
    }
    if (myDocument *board = project->board()) {
        // The ratsnest is rebuilt before it is counted, so the totals don't depend on what the
        // file held. The change stays in memory, as this verb never saves.
        rebuild_ratsnest(*board);
        const board_totals totals = count_board_totals(*board);
        print_totals(totals);
        // Only active lines are a problem. With 0 active and 12 wired the board passes; a single
        // active one gives exit status 1.
        problems = problems || totals.active > 0;
    }
    return problems ? cli::exit_problems : cli::exit_ok;
}

// The arguments every verb of this file shares, for the help texts.
const char *const write_terms =
    "FILE  the project (.kvl) to read\n"
    "--out OUT  write the result to OUT (without --out or --in-place nothing is written)\n"
    "--in-place  write the result over FILE";

// The name must equal the verb that run_fill gives to parse_job, or help_text won't find this
// entry and falls back to the bare option list. In the help, blank lines separate paragraphs, and
// two spaces part a term from its text.
cli::cli_registration fill_reg(
    {QStringLiteral("fill"), QStringLiteral("FILE [--out OUT | --in-place]"), fill_summary(),
     run_fill,
     QStringLiteral("Fills every ground plane of the board again, as the editor does after Update "
                    "Netlist, and names on stdout how many fill lines each plane keeps.\n\n") +
         QString::fromLatin1(write_terms) +
         QStringLiteral("\n\nExit status: 0 every plane was filled; 1 a plane has no net or keeps "
                        "no fill line; 2 the design cannot be read, holds no board or the result "
                        "cannot be written (said on stderr).")});
// Takes in the same write_terms as fill, so a change to the options in parse_job has to be carried
// over there for both verbs.
cli::cli_registration update_reg(
    {QStringLiteral("update-netlist"), QStringLiteral("FILE [--out OUT | --in-place]"),
     update_summary(), run_update_netlist,
     QStringLiteral("Carries the nets of the project's sheets to its board as the editor's Update "
                    "Netlist does: footprints of new components are taken from the library of the "
                    "data folder, stale ones removed, pads given their nets, ground planes "
                    "refilled and copper that joins two nets removed. The report is printed on "
                    "stdout.\n\n") +
         QString::fromLatin1(write_terms) +
         QStringLiteral("\n\nExit status: 0 the update found nothing to report; 1 the report "
                        "holds errors or warnings; 2 the design cannot be read, holds no board or "
                        "the result cannot be written (said on stderr).")});
// Describes FILE itself instead of using write_terms, because this verb has neither --out nor
// --in-place.
cli::cli_registration report_reg(
    {QStringLiteral("report"), QStringLiteral("FILE"), report_summary(), run_report,
     QStringLiteral("Prints the unconnected pins of every sheet and the board's counts of "
                    "connections and ratsnest lines. Nothing is written.\n\n"
                    "FILE  the project (.kvl) to read\n\n"
                    "Exit status: 0 every pin is connected and no ratsnest line is left; 1 pins "
                    "are unconnected or ratsnest lines remain; 2 the design cannot be read "
                    "(said on stderr).")});

} // namespace
