#pragma once
// The subcommands of korvel-cli. Each cli_*.cpp file registers its commands with a static
// cli_registration object, so the dispatcher in cli_main.cpp never needs editing. Every verb
// reads its command line with argument_parser, so that all verbs treat options alike.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <vector>

namespace cli {

// Exit codes shared by every subcommand: 0 done, 1 a check found problems, 2 the job could not
// be done (the reason is printed on stderr).
enum exit_code { exit_ok = 0, exit_problems = 1, exit_failed = 2 };

struct command {
    QString name;     // the word after korvel-cli, e.g. "gerber"
    QString synopsis; // arguments shown by --help, e.g. "FILE OUTDIR"
    QString summary;  // one line for --help
    std::function<int(const QStringList &args)> run; // args: everything after the name
    // What "korvel-cli NAME --help" prints below the usage line, and the manual page shows
    // (the options' own texts given to argument_parser serve only while this is empty):
    // paragraphs separated by blank lines. A paragraph whose lines read "TERM  text" (two or
    // more spaces between) lists arguments or options; every command says what each of its
    // arguments and options does and ends with its exit status ("Exit status: ..."). (The
    // initializer keeps registrations that leave it out free of warnings; a test asks for it.)
    QString help{};
};

// The help texts: of the program (--help, and on stderr when no command is given), of one
// command (COMMAND --help), and the manual page in troff form (--man).
QString program_help_text();
QString manual_page_text();
// What "COMMAND --help" prints (argument_parser::help_text gives it for a command with help).
QString command_help_text(const command &c);

void register_command(const command &c);
const std::vector<command> &commands();

// Messages for the user: out() to stdout, err() to stderr, each followed by a newline. The first
// write to stdout that fails is remembered, later ones are skipped, and the program then ends
// with exit_failed (see output_problem): a report that could not be delivered is no success.
void out(const QString &text);
void err(const QString &text);
// Why stdout could not be written (the system's words), or an empty text while every write
// went through.
QString output_problem();

// Writes the whole contents of an output file, or to standard output when path is "-". A
// failure keeps the old file and is reported on stderr ("Cannot write file %1:\n%2"); returns
// whether the data was written.
bool write_output(const QString &path, const QByteArray &data);

// True when both paths lead to one existing file (the same device and inode), however they are
// spelled: another relative path, a symbolic link or a hard link.
bool same_file(const QString &a, const QString &b);

// For verbs whose outputs must never replace the design they read (a bill of materials, a
// picture, a PDF, manufacturing files): when one of `outputs` is the file `input`, says so on
// stderr and returns true; the verb then ends with exit_failed and writes nothing.
bool output_would_replace_input(const QString &input, const QStringList &outputs);

struct cli_registration {
    explicit cli_registration(const command &c) { register_command(c); }
};

// The command line of one verb: its options, with or without a value, and its positional
// arguments. Typical use:
//
//     cli::argument_parser p(QStringLiteral("bom"), QStringLiteral("FILE [--out PATH]"));
//     p.add_flag(QStringLiteral("--grouped"), tr("one row per value"));
//     p.add_option(QStringLiteral("--out"), QStringLiteral("PATH"), tr("file to write"));
//     p.set_positional(1, 1);
//     if (!p.parse(args))
//         return p.exit_status();
//     const QString file = p.positional().at(0);
//     if (p.has(QStringLiteral("--out"))) ... p.value(QStringLiteral("--out")) ...
//
// Rules, the same for every verb:
// - an option with a value is written "--name VALUE" or "--name=VALUE"; a VALUE that starts
//   with "--" counts as missing, so does an empty one ("-" alone is a value: it means standard
//   output where a verb allows it, see write_output());
// - an unknown option, a missing value, a value given to a flag, an option given twice, or too
//   few or too many positional arguments is an error: "korvel-cli VERB: <what>" and the usage
//   line go to stderr, and exit_status() is exit_failed (2);
// - "--help" or "-h" prints help_text() on stdout and parse() returns false with exit_status()
//   exit_ok (0);
// - "--" ends the options: every later argument is positional, even one starting with "-".
class argument_parser {
public:
    argument_parser(const QString &verb, const QString &synopsis);

    // An option without a value, e.g. "--grouped".
    void add_flag(const QString &name, const QString &help);
    // An option with a value, e.g. "--out" with value_name "PATH".
    void add_option(const QString &name, const QString &value_name, const QString &help);
    // How many positional arguments the verb takes (default: none). max -1: no upper bound.
    void set_positional(int min, int max);
    // Text printed by --help between the usage line and the options.
    void set_description(const QString &text);

    // Reads the arguments. True: go on. False: stop and return exit_status() (the message or
    // the help text has been printed).
    bool parse(const QStringList &args);
    int exit_status() const { return status_; }

    // After a successful parse():
    bool has(const QString &name) const { return values_.contains(name); }
    QString value(const QString &name, const QString &fallback = QString()) const {
        return values_.value(name, fallback);
    }
    const QStringList &positional() const { return positional_; }

    // Reports a wrong argument that parse() could not know about (a bad number, say) the same
    // way as parse() does and returns exit_failed: `return p.fail(tr("..."));`
    int fail(const QString &message) const;

    QString usage() const;     // "Usage: korvel-cli VERB SYNOPSIS"
    QString help_text() const; // usage, description and one line per option

private:
    struct option_entry {
        QString name;
        QString value_name; // empty: a flag
        QString help;
    };
    const option_entry *find(const QString &name) const;
    bool error(const QString &message);

    QString verb_;
    QString synopsis_;
    QString description_;
    QVector<option_entry> options_;
    int min_positional_ = 0;
    int max_positional_ = 0;
    QMap<QString, QString> values_;
    QStringList positional_;
    int status_ = exit_ok;
};

} // namespace cli
