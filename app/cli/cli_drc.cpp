// korvel-cli drc FILE: runs the Insulation Check (and with --rules all the further design rules)
// on the board of a project and prints one line per violation, or a JSON report. Exit status 1
// when it finds any, 0 when the board is clean.

#include "app/cli/cli_command.h"
#include "check/design_rules.h"
#include "check/rule_text.h"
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// The Insulation Check dialog's range: larger clearances make every object a neighbour of every
// other and the check would run for minutes.
constexpr qint32 max_clearance = 1000000;

// A clearance: internal units (0.00001 inch), or a number followed by a unit name ("0.2mm"),
// within 0..max_clearance.
bool parse_clearance(const QString &text, qint32 *value) {
    // The pattern has no place for a sign, so negative input never matches, nor does a space
    // before the unit ("0.2 mm") or a unit in capitals. Either a point or a comma may start the
    // decimals. The expression is static and so is built once.
    static const QRegularExpression form(QStringLiteral("^(\\d+(?:[.,]\\d*)?)([a-z]*)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    bool ok = false;
    // Without a unit the number must be whole: "12.5" fits the pattern but toLongLong refuses it.
    // The value is read as 64 bits and compared with the limit before it is narrowed, so
    // 5000000000 is rejected and does not wrap into a small qint32.
    if (m.captured(2).isEmpty()) {
        const qint64 v = m.captured(1).toLongLong(&ok);
        if (!ok || v > max_clearance)
            return false;
        *value = qint32(v);
        return true;
    }
    // The name is looked up first, so unit_from_name is only asked about units in the table. For
    // scale, 0.2mm is about 787 internal units, since one inch is 25.4 mm or 100000 units.
    if (!unit_names().contains(m.captured(2)))
        return false;
    const qint32 v = text_to_length(m.captured(1), unit_from_name(m.captured(2)), &ok);
    if (!ok || v < 0 || v > max_clearance)
        return false;
    *value = v;
    return true;
}

// Names one layer, or the first and last of a range joined by a hyphen; json_report lists each
// layer of the same range instead.
QString layer_text(int from, int to) {
    if (from == to)
        return layer_short_name(from);
    return layer_short_name(from) + QLatin1Char('-') + layer_short_name(to);
}

// Both the text lines and the JSON report name objects through here, so the two formats use the
// same wording.
QString describe(const myObject *o) {
    return rule_object_text(o);
}

const char drc_synopsis[] =
    "FILE [--rules all|clearance] [--clearance-line N] [--clearance-line-via N] "
    "[--clearance-via N] [--preset NAME] [--LIMIT N ...] [--format text|json]";

// The word that names a fabricator preset on the command line: the first word of its name,
// in lower case ("fine", "standard", "economy", "home").
QString preset_word(const fab_preset &p) {
    // Cuts the name at the first colon and then at the first space before lowering the case, so a
    // name of the form "Fine: some text" gives "fine". Two presets sharing a first word would get
    // the same word, and indexOf in run_drc would find only the earlier one.
    return QString::fromLatin1(p.name)
        .section(QLatin1Char(':'), 0, 0)
        .section(QLatin1Char(' '), 0, 0)
        .toLower();
}

// The options of the limits beyond the clearances, with the kind each one sets.
struct limit_option {
    // The option as typed, with its leading dashes; it serves both to register the option and to
    // look it up after parsing.
    const char *name;
    // The rule kind, used by run_drc as the index into deck.limits.limit, so it must be one that
    // has an entry there.
    int kind;
    const char *help;
};
// run_drc walks this table twice, once to register the options and once to bind each to its limit,
// so a new row needs no further parsing code. The long help text at the end of the file is written
// by hand and has to be extended as well.
const limit_option limit_options[] = {
    {"--hole-to-hole", rule_hole_to_hole, "least gap between the edges of two drills"},
    {"--hole-to-copper", rule_hole_to_copper,
     "least gap between a drill and copper of another net"},
    {"--copper-to-edge", rule_copper_to_edge,
     "least gap between copper and the board outline (the lines of the Board layer)"},
    {"--annular-ring", rule_annular_ring,
     "least ring of a drilled pad or via: size minus drill, halved, on each axis"},
    {"--track-width", rule_track_width, "narrowest track"},
    {"--via-drill", rule_via_drill, "smallest via drill"},
    {"--silk-to-pad", rule_silk_over_pad, "least gap between silk and a pad on its side"},
};

// Either object may be missing: a rule about a single object leaves the second null and gets no "
// and " part.
QString objects_text(const rule_violation &v) {
    QString text = v.first ? describe(v.first) : QString();
    if (v.second)
        text += QStringLiteral(" and ") + describe(v.second);
    return text;
}

// One violation in the words of the clearance check of old (kept for --rules clearance, which
// scripts read) or with its kind in front.
QString violation_line(const rule_violation &v, bool with_kind) {
    QString line;
    // The first two kinds concern one ground plane and read v.first without a null check, so a
    // violation of these kinds must carry its plane there. The spacing of a plane is printed from
    // its penwidth and has no position.
    switch (v.kind) {
    case rule_plane_spacing:
        line = QStringLiteral("groundplane \"%1\" on %2: spacing %3 below the clearance")
                   .arg(v.first->text, layer_short_name(v.first->layer))
                   .arg(v.first->penwidth);
        break;
    case rule_stale_fill:
        line = QStringLiteral("groundplane \"%1\" on %2 at %3,%4: the fill is only sketched "
                              "(korvel-cli fill fills it again)")
                   .arg(v.first->text, layer_short_name(v.first->layer))
                   .arg(v.where.x())
                   .arg(v.where.y());
        break;
    default:
        line = QStringLiteral("%1 on %2 at %3,%4")
                   .arg(objects_text(v), layer_text(v.layer_from, v.layer_to))
                   .arg(v.where.x())
                   .arg(v.where.y());
        // An open connection has a length rather than a limit to compare with, so its measured
        // value is printed as a rounded length, with or without the kind. Other violations handled
        // here show measured and required values only when the kind is shown, which keeps the
        // lines of --rules clearance in their short form.
        if (v.kind == rule_unconnected)
            line += QStringLiteral(": %1 long").arg(qRound64(v.measured));
        else if (with_kind)
            line += QStringLiteral(": %1, required %2")
                        .arg(QString::number(v.measured), QString::number(v.required));
        break;
    }
    // With the kind in front a line has the form "track_width: OBJECT on LAYER at X,Y: 500,
    // required 600".
    return with_kind ? rule_kind_key(v.kind) + QStringLiteral(": ") + line : line;
}

// Builds the whole report in memory from the same violations the text output prints, so that it
// comes out as one JSON object.
QByteArray json_report(const QString &path, const rule_deck &deck, const rule_report &report) {
    QJsonArray list;
    for (const rule_violation &v : report.violations) {
        QJsonObject o;
        o.insert(QStringLiteral("kind"), rule_kind_key(v.kind));
        QJsonArray objects;
        // A null object is left out of the array, so its length tells a reader whether one or two
        // objects are involved.
        for (const myObject *object : {v.first, v.second}) {
            if (object)
                objects.append(describe(object));
        }
        o.insert(QStringLiteral("objects"), objects);
        QJsonArray layers;
        // Both ends are included: a violation from layer 2 to layer 4 lists three layers, and
        // equal ends list one.
        for (int l = v.layer_from; l <= v.layer_to; ++l)
            layers.append(layer_short_name(l));
        o.insert(QStringLiteral("layers"), layers);
        o.insert(QStringLiteral("x"), v.where.x());
        o.insert(QStringLiteral("y"), v.where.y());
        // A stale fill is a state and not a distance, so the two numbers are omitted and a reader
        // must not expect them for this kind.
        if (v.kind != rule_stale_fill) {
            o.insert(QStringLiteral("measured"), v.measured);
            o.insert(QStringLiteral("required"), v.required);
        }
        list.append(o);
    }
    QJsonObject counts;
    // Only rules that the deck runs get an entry. A count of 0 therefore means that the rule ran
    // and found nothing, while a missing key means that it did not run.
    for (int kind = 0; kind < rule_kind_count; ++kind) {
        if (deck.runs(kind))
            counts.insert(rule_kind_key(kind), report.counts[size_t(kind)]);
    }
    QJsonObject root;
    root.insert(QStringLiteral("file"), QDir::toNativeSeparators(path));
    root.insert(QStringLiteral("rules"),
                deck.extra ? QStringLiteral("all") : QStringLiteral("clearance"));
    root.insert(QStringLiteral("count"), report.violations.size());
    root.insert(QStringLiteral("counts"), counts);
    root.insert(QStringLiteral("violations"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Checks the options and fills the rule deck before it opens the file, so a wrong option is
// reported without loading a project. After that it loads the board, makes sure of the font,
// refreshes links and geometry, runs the rules and prints in the chosen format. The exit status
// reflects the report and is the same for text and JSON.
int run_drc(const QStringList &args) {
    cli::argument_parser parser(QStringLiteral("drc"), QString::fromLatin1(drc_synopsis));
    const QString length_help = QStringLiteral("(0.00001 inch, or e.g. 0.2mm; default 5000)");
    parser.add_option(QStringLiteral("--rules"), QStringLiteral("SET"),
                      QStringLiteral("all, or clearance (the default)"));
    parser.add_option(QStringLiteral("--clearance-line"), QStringLiteral("N"),
                      QStringLiteral("clearance between tracks ") + length_help);
    parser.add_option(QStringLiteral("--clearance-line-via"), QStringLiteral("N"),
                      QStringLiteral("clearance between tracks and pads or vias ") + length_help);
    parser.add_option(QStringLiteral("--clearance-via"), QStringLiteral("N"),
                      QStringLiteral("clearance between pads and vias ") + length_help);
    for (const limit_option &l : limit_options) {
        parser.add_option(QString::fromLatin1(l.name), QStringLiteral("N"),
                          QString::fromLatin1(l.help));
    }
    // Kept in the order of fab_presets(), because the index found in this list is used below to
    // pick the preset itself.
    QStringList preset_words;
    for (const fab_preset &p : fab_presets())
        preset_words << preset_word(p);
    parser.add_option(QStringLiteral("--preset"), QStringLiteral("NAME"),
                      QStringLiteral("every limit and clearance from a fabricator's set: %1 "
                                     "(with --rules all; options given beside it win)")
                          .arg(preset_words.join(QStringLiteral(", "))));
    parser.add_option(QStringLiteral("--format"), QStringLiteral("FORMAT"),
                      QStringLiteral("text (the default) or json"));
    parser.set_positional(1, 1);
    if (!parser.parse(args))
        return parser.exit_status();

    rule_deck deck; // the defaults of a new board view: 5000 each
    // The further rules stay off unless --rules all is given; the checks below reject a preset or
    // a limit option that would have no effect without them.
    deck.extra = false;
    const QString rules = parser.value(QStringLiteral("--rules"), QStringLiteral("clearance"));
    if (rules == QLatin1String("all"))
        deck.extra = true;
    else if (rules != QLatin1String("clearance"))
        return parser.fail(QStringLiteral("--rules needs all or clearance"));
    const QString format = parser.value(QStringLiteral("--format"), QStringLiteral("text"));
    if (format != QLatin1String("text") && format != QLatin1String("json"))
        return parser.fail(QStringLiteral("--format needs text or json"));

    // The preset must be applied before the single options are read. With "--preset fine
    // --track-width 0.25mm" the preset first fills all its values, and the loop over the targets
    // then overwrites the track width alone.
    if (parser.has(QStringLiteral("--preset"))) {
        if (!deck.extra)
            return parser.fail(QStringLiteral("--preset needs --rules all"));
        const int chosen = preset_words.indexOf(parser.value(QStringLiteral("--preset")));
        if (chosen < 0) {
            return parser.fail(QStringLiteral("--preset needs one of %1")
                                   .arg(preset_words.join(QStringLiteral(", "))));
        }
        apply_preset(fab_presets().at(chosen), deck.clearances, deck.limits);
    }

    // Pairs each option with the address of the deck field it sets. The pointers lead into the
    // local deck, so it must not be moved or replaced before the loop below has used them.
    std::vector<std::pair<QString, qint32 *>> targets = {
        {QStringLiteral("--clearance-line"), &deck.clearances.line_line},
        {QStringLiteral("--clearance-line-via"), &deck.clearances.line_via},
        {QStringLiteral("--clearance-via"), &deck.clearances.via_via}};
    for (const limit_option &l : limit_options) {
        const QString name = QString::fromLatin1(l.name);
        // The three clearances are accepted with either rule set, but a limit is refused without
        // --rules all instead of being silently ignored.
        if (parser.has(name) && !deck.extra)
            return parser.fail(QStringLiteral("%1 needs --rules all").arg(name));
        targets.emplace_back(name, &deck.limits.limit[size_t(l.kind)]);
    }
    for (const auto &target : targets) {
        const QString &name = target.first;
        // An option that was not given leaves its field alone, so the default or the preset's
        // value stands. The first bad length ends the run.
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
    // A file that loads but is not a project is treated like one without a board and gets the same
    // message.
    myDocument *board = project->file_type == file_project ? project->board() : nullptr;
    if (!board) {
        cli::err(QStringLiteral("korvel-cli drc: %1 holds no board").arg(path));
        return cli::exit_failed;
    }
    // Texts are copper too and their strokes come from the program's font folder (found as the
    // editor finds it). Without the font a copper text would have no strokes
    // and its violations would go unseen, so the check refuses to run then.
    const QString font_folder = data_folders::locate().vector_font();
    // Loads only when the shared font is still empty. The result is not tested here, because a
    // missing font matters only if an object on the board needs it, which the loop below finds
    // out.
    if (vector_font().size() == 0)
        load_vector_font(font_folder, vector_font());
    // The full deck also measures silk texts, idents and values against the pads.
    auto needs_font = [&deck](const myObject &o) {
        // Needed under both rule sets, since copper text takes part in the clearance check. An
        // empty text has no strokes to miss.
        if (o.type == obj_text && !o.text.isEmpty() && is_copper(o))
            return true;
        const bool silk = o.layer == layer_silk_top || o.layer == layer_silk_bottom;
        // Silk objects ask for the font only when the further rules run, so a plain clearance
        // check of a board with silk text still works without it.
        return deck.extra && silk &&
               (o.type == obj_text || o.type == obj_ident || o.type == obj_value);
    };
    // Once the font is loaded the size test fails first and needs_font is not called. Without it,
    // the first object that needs strokes stops the run, while a board that has none is checked as
    // usual.
    for (const myObject *o : board->objects()) {
        if (vector_font().size() == 0 && needs_font(*o)) {
            cli::err(QStringLiteral("Can't load internal vector font in:\n%1")
                         .arg(QDir::toNativeSeparators(font_folder)));
            return cli::exit_failed;
        }
    }
    // Both calls change the loaded project in memory and come before the rules, which read the
    // board as const. They also follow the font loading, so the strokes are available when the
    // geometry is worked out. Nothing is saved back to the file.
    project->link_counterparts();
    update_document_geometry(board);

    const rule_report report = run_design_rules(*board, deck);
    // The JSON report is printed even when there are no violations, with an empty list; the text
    // format then prints nothing. The newline that the indented form ends with is trimmed.
    if (format == QLatin1String("json")) {
        cli::out(QString::fromUtf8(json_report(path, deck, report)).trimmed());
    } else {
        for (const rule_violation &v : report.violations)
            cli::out(violation_line(v, deck.extra));
    }
    return report.clean() ? cli::exit_ok : cli::exit_problems;
}

// A namespace-scope object whose constructor runs during static initialisation and hands over
// run_drc with its help; no other code here refers to it. The defaults quoted in the help are
// plain text and do not follow the rule deck when its values change.
cli::cli_registration drc_reg(
    {QStringLiteral("drc"), QString::fromLatin1(drc_synopsis),
     QStringLiteral("insulation check of the board (clearances in 0.00001 inch or e.g. 0.2mm)"),
     run_drc,
     QStringLiteral(
         "Runs the Insulation Check on the board of a project and prints one line per "
         "violation: the two objects, their layers and where they come too close. Texts on "
         "copper are checked with the strokes of the program's font. With --rules all the "
         "further design rules run as well and every line starts with the kind of violation: "
         "clearance, plane_spacing, hole_to_hole, hole_to_copper, copper_to_edge, "
         "annular_ring, track_width, via_drill, silk_over_pad, unconnected (a connection still "
         "to route) or stale_fill (a ground plane whose fill is only sketched).\n\n"
         "FILE  the project (.kvl) file\n"
         "--rules SET  clearance: the clearance check alone (the default); all: every rule\n"
         "--clearance-line N  the least distance between tracks, lines and pads (default 5000, "
         "that is 0.05 inch)\n"
         "--clearance-line-via N  the least distance between a via and the other copper "
         "(default 5000)\n"
         "--clearance-via N  the least distance between two vias (default 5000)\n"
         "--preset NAME  every clearance and limit from a fabricator's set, as the check "
         "dialog offers them: fine (0.1/0.1 mm), standard (0.15/0.15 mm), economy (0.2/0.2 mm) "
         "or home (0.3/0.3 mm, 0.3 mm ring); with --rules all; a clearance or limit given "
         "beside it wins\n"
         "--LIMIT N  the limit of one further rule, checked with --rules all: one of the "
         "options below\n"
         "--hole-to-hole N  the least gap between the edges of two drills, whatever their nets "
         "(default 1000, with --rules all)\n"
         "--hole-to-copper N  the least gap between a drill and copper of another net on any "
         "layer it passes (default 1000)\n"
         "--copper-to-edge N  the least gap between copper and the centre of the board outline "
         "(default 1000)\n"
         "--annular-ring N  the least ring of a drilled pad or via, size minus drill halved, "
         "on each axis (default 500)\n"
         "--track-width N  the narrowest track (default 600)\n"
         "--via-drill N  the smallest via drill (default 1200)\n"
         "--silk-to-pad N  the least gap between silk and a pad on its side (default 0: silk "
         "touching a pad)\n"
         "--format FORMAT  text (the default): one line per violation; json: one object with "
         "the counts per kind and every violation with its kind, objects, layers, position, "
         "measured and required value\n\n"
         "A length N is a number of 0.00001 inch, or a number followed by a unit: mm, inch, "
         "thou, metre, cm or micron (0.2mm). A gap equal to its limit is a violation, a size "
         "equal to its limit is not.\n\n"
         "Exit status: 0 the board is clean; 1 violations were found (listed on stdout); 2 the "
         "file cannot be read, holds no board, an option is wrong or the font is missing (said "
         "on stderr).")});

} // namespace
