// korvel-cli check-library FOLDER: checks a library folder (its SDT and PCB trees) and prints
// one line per finding.

#include "app/cli/cli_command.h"
#include "check/library_check.h"

#include <QDir>

namespace {

int run_check_library(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("check-library"), QStringLiteral("FOLDER"));
    parser.set_positional(1, 1);
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QString folder = parser.positional().first();
    QString error;
    const QVector<library_finding> findings = library_check::check_folder(folder, &error);
    if (!error.isEmpty()) {
        cli::err(error);
        return cli::exit_failed;
    }
    for (const library_finding &f : findings)
        cli::out(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(f.file), f.text));
    return findings.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

cli::cli_registration check_library_reg(
    {QStringLiteral("check-library"), QStringLiteral("FOLDER"),
     QStringLiteral("check the symbols and footprints of a library folder"), run_check_library,
     QStringLiteral(
         "Reads every symbol (FOLDER/SDT) and footprint (FOLDER/PCB) and prints one line per "
         "problem, the file's path first: a pin end off the 0.1 in grid; a symbol with pins "
         "and no device; a device whose footprint does not exist, cannot be read or has pad "
         "numbers that do not fit the symbol's pins; a footprint without ident or value "
         "text, with a pad of no size, a drill not smaller than its pad or its origin "
         "outside the bounds of its pads; two files of the same name (letter case aside) in "
         "one tree. Prints nothing when all is well.\n\n"
         "FOLDER  the library folder that holds SDT and PCB (for example data/Library)\n\n"
         "Exit status: 0 no problem found; 1 problems were found (listed on stdout); 2 FOLDER "
         "holds neither SDT nor PCB (said on stderr).")});

} // namespace
