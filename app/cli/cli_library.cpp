// korvel-cli check-library FOLDER: checks a library folder (its SDT and PCB trees) and prints
// one line per finding.

#include "app/cli/cli_command.h"
#include "check/library_check.h"
#include "io/kicad_import.h"
#include "model/data_folders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Imports go into a library of the user's, never into the program's own data.
QString user_library_refusal(const QString &target) {
    // canonicalFilePath resolves symbolic links, so a link that leads into the data folder is
    // recognised too. It returns an empty string for a path that does not exist.
    const QString data = QFileInfo(data_folders::locate().base()).canonicalFilePath();
    QString at = QFileInfo(target).absoluteFilePath();
    // The target may not exist yet: its nearest existing folder tells where it would be.
    QString existing = at;
    // Climbs one folder at a time: for /home/u/lib/new, with only /home/u existing, it stops at
    // /home/u. The root is its own parent, and the empty string then ends the loop.
    while (!existing.isEmpty() && !QFileInfo::exists(existing))
        existing = QFileInfo(existing).path() == existing ? QString() : QFileInfo(existing).path();
    const QString real = QFileInfo(existing).canonicalFilePath();
    // The added slash keeps the match to whole folder names: with data in /opt/korvel,
    // /opt/korvel/x is refused but /opt/korvel-own is not. When either path is empty there is
    // nothing to compare, and the target is accepted.
    if (!data.isEmpty() && !real.isEmpty() &&
        (real == data || real.startsWith(data + QLatin1Char('/'))))
        return QStringLiteral("%1 lies in the program's own data folder %2: import into a "
                              "library folder of your own.")
            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(data));
    // An empty string means that the target is allowed; the caller tests for just that.
    return QString();
}

int run_check_library(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("check-library"), QStringLiteral("FOLDER"));
    parser.set_positional(1, 1);
    if (!parser.parse(arguments))
        return parser.exit_status();
    const QString folder = parser.positional().first();
    QString error;
    const QVector<library_finding> findings = library_check::check_folder(folder, &error);
    // An empty list of findings can mean a clean library or a folder that could not be checked, so
    // the error text is tested first.
    if (!error.isEmpty()) {
        cli::err(error);
        return cli::exit_failed;
    }
    for (const library_finding &f : findings)
        cli::out(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(f.file), f.text));
    // Findings are a result and not a failure: they go to standard output and give exit_problems,
    // while exit_failed is kept for a folder that could not be checked. A script can tell the two
    // apart.
    return findings.isEmpty() ? cli::exit_ok : cli::exit_problems;
}

// The help lists the checks made by library_check, so a check added or dropped there needs its
// words changed here as well.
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

namespace {

int run_import_kicad(const QStringList &arguments) {
    cli::argument_parser parser(QStringLiteral("import-kicad"),
                                QStringLiteral("SOURCE --to FOLDER"));
    parser.add_option(QStringLiteral("--to"), QStringLiteral("FOLDER"),
                      QStringLiteral("the library folder to write into"));
    parser.set_positional(1, 1);
    if (!parser.parse(arguments))
        return parser.exit_status();
    // The parser does not enforce options, so the missing target is caught here, before its value
    // is used.
    if (!parser.has(QStringLiteral("--to")))
        return parser.fail(QStringLiteral("--to FOLDER is missing"));
    const QString target = parser.value(QStringLiteral("--to"));
    // Asked before the importer exists, so a refused target is left untouched.
    QString refusal = user_library_refusal(target);
    if (!refusal.isEmpty()) {
        cli::err(refusal);
        return cli::exit_failed;
    }
    kicad_import importer(target);
    // Set before import() runs, so that the lines about single items are printed as the work goes
    // on and come ahead of the summary.
    importer.log = [](const QString &line) { cli::out(line); };
    QString error;
    // False means that the import as a whole could not be done. Single files that fail are only
    // counted, and the run still reaches the summary.
    if (!importer.import(parser.positional().first(), &error)) {
        cli::err(error);
        return cli::exit_failed;
    }
    cli::out(QStringLiteral("%1 footprints and %2 symbols written below %3; %4 items left out; "
                            "%5 files not imported")
                 .arg(importer.footprints_written())
                 .arg(importer.symbols_written())
                 .arg(QDir::toNativeSeparators(target))
                 .arg(importer.items_skipped())
                 .arg(importer.files_failed()));
    // Items left out do not change the exit status: 3 items skipped and no file failed gives
    // exit_ok, while a single failed file gives exit_problems.
    return importer.files_failed() > 0 ? cli::exit_problems : cli::exit_ok;
}

// The promise that the program's own library is no target is kept by user_library_refusal, and the
// three exit statuses are those run_import_kicad returns; the text has to follow when either
// changes. SOURCE and --to FOLDER stay on one line each, with two spaces before their texts, so
// that the help shows them as a term list.
cli::cli_registration import_kicad_reg(
    {QStringLiteral("import-kicad"), QStringLiteral("SOURCE --to FOLDER"),
     QStringLiteral("turn KiCad footprint and symbol libraries into library files"),
     run_import_kicad,
     QStringLiteral(
         "Reads KiCad 6 footprint libraries (.pretty folders of .kicad_mod files) and symbol "
         "libraries (.kicad_sym files) and writes one footprint file per footprint to "
         "FOLDER/PCB/<library>/ and one symbol file per symbol to FOLDER/SDT/<library>/. "
         "Footprints are imported before symbols, so that a symbol's \"Footprint\" property "
         "becomes a device when that footprint was imported. Prints one line per item left "
         "out or approximated and per file that cannot be read (with its line), then a "
         "summary. Nothing is written outside FOLDER, whatever the names in the files say.\n\n"
         "SOURCE  a .pretty folder, a .kicad_mod or .kicad_sym file, or a folder that holds "
         "them at any depth\n"
         "--to FOLDER  the library folder to write into (not the program's own library)\n\n"
         "Exit status: 0 every file was imported (items may have been left out, as listed); 1 "
         "some files could not be read or written (listed); 2 SOURCE is no KiCad library or "
         "FOLDER cannot be used (said on stderr).")});

} // namespace
