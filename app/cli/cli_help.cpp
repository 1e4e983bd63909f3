// The help of korvel-cli and its manual page, both made from the commands' own texts, so that
// the page never says something the program does not.
#include "app/cli/cli_command.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace cli {

namespace {

// Builds the program help, the help of one command and the troff manual page from the texts that
// each command registers. A help text is a small markup: blank lines part paragraphs, and a
// paragraph whose lines all read "TERM  text" is a term list, while anything else is running text.
// paragraphs_of and terms_of read that markup; plain lays it out for a terminal and troff_help as
// troff requests, so both forms show the same words. Both command listings go through
// sorted_commands and come out ordered by name.
std::vector<command> sorted_commands() {
    // The sort works on a local copy, so the listings do not depend on the order in which
    // commands() returns its entries.
    std::vector<command> sorted = commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const command &a, const command &b) { return a.name < b.name; });
    return sorted;
}

// The program's own options, as "TERM  text" lines.
const char *const program_options = "--help  this text; COMMAND --help describes one command\n"
                                    "--version  the program's version\n"
                                    "--man  the manual page of korvel-cli, in troff form";

// Holds no line break and no double space: it is wrapped as running text in the help and passed to
// troff() as one line in the manual page.
const char *const exit_status =
    "Exit status: 0 the job was done; 1 a check found problems (drc); 2 the job could not be "
    "done: wrong arguments, a file that cannot be read or written, a design without what the "
    "command needs. The reason is printed on stderr.";

// The joined literals form a single line. A line break inside would give terms_of a line without a
// term, and the whole entry would fall back to running text.
const char *const environment =
    "KORVEL_DATA_DIR  the folder holding Library/SDT, Library/PCB, Internal_Vector_Font and "
    "Examples; by default the installed ../share/korvel beside the program, then the current "
    "directory";

struct term_line {
    QString term;
    QString text;
};

// The "TERM  text" lines of a paragraph, or nothing when it is running text.
std::vector<term_line> terms_of(const QString &paragraph) {
    // The term is matched lazily and ends at the first run of two or more spaces, so it may hold
    // single spaces: "--width PX  the width" gives "--width PX" and "the width". An indented line
    // never matches.
    static const QRegularExpression form(QStringLiteral("^(\\S.*?)\\s{2,}(\\S.*)$"));
    std::vector<term_line> lines;
    for (const QString &line : paragraph.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = form.match(line);
        // One line without a term makes the whole paragraph running text, so the text of an entry
        // must stay on its term's line.
        if (!m.hasMatch())
            return {};
        lines.push_back({m.captured(1), m.captured(2)});
    }
    return lines;
}

QStringList paragraphs_of(const QString &text) {
    QStringList list;
    for (const QString &p : text.trimmed().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts))
        list << p.trimmed();
    return list;
}

// Running text broken into lines of at most `width` characters, each indented.
QString wrapped(const QString &text, int indent, int width = 79) {
    QString out, line;
    for (const QString &word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The count includes the indent and the joining space: with indent 2 and 70 characters in
        // the line, a word of 6 still fits (79) and one of 7 starts a new line. A word longer than
        // the width is never split and gets a line of its own.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            out += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        out += QString(indent, QLatin1Char(' ')) + line + QLatin1Char('\n');
    return out;
}

// Help text for a terminal: term lists with their texts in a column.
QString plain(const QString &help, int indent) {
    QString out;
    for (const QString &p : paragraphs_of(help)) {
        const std::vector<term_line> terms = terms_of(p);
        if (terms.empty()) {
            out += wrapped(p, indent);
        } else {
            int column = 0;
            for (const term_line &t : terms)
                column = std::max(column, int(t.term.size()));
            // The widest term sets the column, up to 24. For the program's options that is
            // "--version" with 9, so with indent 2 the texts start after 13 characters.
            column = std::min(column, 24);
            const QString pad(indent, QLatin1Char(' '));
            const int body_indent = indent + column + 2;
            for (const term_line &t : terms) {
                const QString body = wrapped(t.text, body_indent);
                // Only a term over 24 characters gets a line to itself. For the others, mid() cuts
                // the indent of the first wrapped line, because the padded term and two spaces
                // take up exactly that room.
                if (t.term.size() > column)
                    out += pad + t.term + QLatin1Char('\n') + body;
                else
                    out += pad + t.term.leftJustified(column) + QStringLiteral("  ") +
                           body.mid(body_indent);
            }
        }
        // This blank line also follows the last paragraph: program_help_text uses it to part its
        // sections, and command_help_text trims it off.
        out += QLatin1Char('\n');
    }
    return out;
}

// A text as troff reads it: backslashes and hyphens escaped, no line starting with a control
// character.
QString troff(const QString &text) {
    QString t = text;
    // Backslashes go first; after the hyphen step, the backslash of each new "\-" would be escaped
    // again.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    t.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // Only the start of the whole text is tested, so a text of several lines must be joined first,
    // as troff_help does with simplified().
    if (t.startsWith(QLatin1Char('.')) || t.startsWith(QLatin1Char('\'')))
        t.prepend(QStringLiteral("\\&"));
    return t;
}

QString troff_help(const QString &help) {
    QString out;
    for (const QString &p : paragraphs_of(help)) {
        const std::vector<term_line> terms = terms_of(p);
        if (terms.empty()) {
            out += QStringLiteral(".PP\n") + troff(p.simplified()) + QLatin1Char('\n');
            continue;
        }
        // .TP takes the next line as the tag and what follows as the indented body, so term and
        // text need separate lines.
        for (const term_line &t : terms)
            out += QStringLiteral(".TP\n.B ") + troff(t.term) + QLatin1Char('\n') + troff(t.text) +
                   QLatin1Char('\n');
    }
    return out;
}

} // namespace

QString program_help_text() {
    QStringList lines{QStringLiteral("Usage: korvel-cli COMMAND [ARGUMENTS]"),
                      QStringLiteral("       korvel-cli COMMAND --help"),
                      QString(),
                      QStringLiteral("Loads Korvel designs (projects, symbols, footprints) and "
                                     "writes their outputs without a window."),
                      QString(),
                      QStringLiteral("Commands:")};
    for (const command &c : sorted_commands()) {
        const QString head = QStringLiteral("  %1 %2").arg(c.name, c.synopsis);
        // leftJustified pads but does not cut: "  info FILE" is filled up to 44 characters, while
        // the longer head of image is followed by its summary after one space.
        lines << head.leftJustified(44) + QStringLiteral(" ") + c.summary;
    }
    lines << QString() << QStringLiteral("Options:");
    QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    text += plain(QString::fromLatin1(program_options), 2);
    text += QStringLiteral("Environment:\n");
    text += plain(QString::fromLatin1(environment), 2);
    text += wrapped(QString::fromLatin1(exit_status), 0);
    text.chop(1); // out() and err() end the last line
    return text;
}

QString command_help_text(const command &c) {
    QString text = QStringLiteral("Usage: korvel-cli %1 %2\n\n").arg(c.name, c.synopsis);
    // Summaries are registered in lower case and without a full stop, as the command list prints
    // them; the sentence form is made here and again in manual_page_text.
    text += wrapped(c.summary.left(1).toUpper() + c.summary.mid(1) + QLatin1Char('.'), 0);
    text += QLatin1Char('\n');
    text += plain(c.help, 0);
    return text.trimmed();
}

QString manual_page_text() {
    QString page;
    page += QStringLiteral(".TH KORVEL\\-CLI 1 \"\" \"Korvel %1\" \"User Commands\"\n")
                .arg(QStringLiteral(KORVEL_VERSION));
    // Literals written here are troff already, with hyphens escaped by hand; passing them through
    // troff() would escape them twice.
    page += QStringLiteral(".SH NAME\nkorvel\\-cli \\- load Korvel designs and write their "
                           "outputs without a window\n");
    page += QStringLiteral(".SH SYNOPSIS\n.B korvel\\-cli\n.I COMMAND\n[\n.I ARGUMENTS\n]\n"
                           ".br\n.B korvel\\-cli\n.I COMMAND\n.B \\-\\-help\n");
    page += QStringLiteral(".SH DESCRIPTION\n") +
            troff(QStringLiteral("korvel-cli reads the project (.kvl), schematic symbol (.ssf) "
                                 "and PCB footprint (.pff) files of the Korvel editor and writes "
                                 "the same outputs as its Output menu: Gerber and drill files, "
                                 "bills of materials, pictures, and the insulation check's "
                                 "findings. Files written are named on stdout, problems on "
                                 "stderr.")) +
            QLatin1Char('\n');
    page += QStringLiteral(".SH COMMANDS\n");
    for (const command &c : sorted_commands()) {
        page += QStringLiteral(".SS \"") + troff(c.name + QLatin1Char(' ') + c.synopsis) +
                QStringLiteral("\"\n");
        page += troff(c.summary.left(1).toUpper() + c.summary.mid(1) + QLatin1Char('.')) +
                QLatin1Char('\n');
        page += troff_help(c.help);
    }
    page += QStringLiteral(".SH OPTIONS\n") + troff_help(QString::fromLatin1(program_options));
    page += QStringLiteral(".SH EXIT STATUS\n") + troff(QString::fromLatin1(exit_status)) +
            QLatin1Char('\n');
    page += QStringLiteral(".SH ENVIRONMENT\n") + troff_help(QString::fromLatin1(environment));
    page += QStringLiteral(".SH SEE ALSO\n.BR gerbv (1)");
    return page;
}

} // namespace cli
