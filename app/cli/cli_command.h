#pragma once
// The subcommands of korvel-cli. Each cli_*.cpp file registers its commands with a static
// cli_registration object, so the dispatcher in cli_main.cpp never needs editing.

#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

// Exit codes shared by every subcommand: 0 done, 1 a check found problems, 2 the job could not
// be done (the reason is printed on stderr).
enum exit_code { exit_ok = 0, exit_problems = 1, exit_failed = 2 };

struct command {
    QString name;     // the word after korvel-cli, e.g. "gerber"
    QString synopsis; // arguments shown by --help, e.g. "FILE OUTDIR"
    QString summary;  // one line for --help
    std::function<int(const QStringList &args)> run; // args: everything after the name
    // What "korvel-cli NAME --help" prints below the usage line, and the manual page shows:
    // paragraphs separated by blank lines. A paragraph whose lines read "TERM  text" (two or
    // more spaces between) lists arguments or options; every command says what each of its
    // arguments and options does and ends with its exit status ("Exit status: ...").
    QString help;
};

// The help texts: of the program (--help), of one command (COMMAND --help), and the manual page
// in troff form (--man). Each prints to stdout.
void print_help();
void print_command_help(const command &c);
void print_manual_page();

void register_command(const command &c);
const std::vector<command> &commands();

// Messages for the user: out() to stdout, err() to stderr, each followed by a newline.
void out(const QString &text);
void err(const QString &text);

struct cli_registration {
    explicit cli_registration(const command &c) { register_command(c); }
};

} // namespace cli
