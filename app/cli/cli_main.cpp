// korvel-cli: loads designs and writes outputs without a window, for users' scripts and CI.

#include "app/cli/cli_command.h"
#include "model/data_folders.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTextCodec>
#include <csignal>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli", text);
}

// An argument that does not decode in the system's encoding (a file name of bytes that are not
// UTF-8) reaches the program with replacement characters: no file of that name could be opened
// or written, and "No such file or directory" would hide why.
int first_undecodable_argument(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        if (QFile::encodeName(QFile::decodeName(raw)) != raw)
            return i;
    }
    return 0;
}

int run(const QStringList &arguments) {
    QStringList args = arguments;
    if (args.isEmpty()) {
        // No command: the usage is the error message.
        cli::err(cli::program_help_text());
        return cli::exit_failed;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        cli::out(cli::program_help_text());
        return cli::exit_ok;
    }
    if (args.first() == QLatin1String("--man")) {
        cli::out(cli::manual_page_text());
        return cli::exit_ok;
    }
    if (args.first() == QLatin1String("--version")) {
        cli::out(QStringLiteral("korvel-cli %1").arg(QStringLiteral(KORVEL_VERSION)));
        return cli::exit_ok;
    }
    const QString name = args.takeFirst();
    for (const cli::command &c : cli::commands()) {
        if (c.name != name)
            continue;
        // A command's help is its own text, however the command reads its arguments; after
        // "--" every argument is a name.
        const int names = args.indexOf(QStringLiteral("--"));
        const QStringList options = names < 0 ? args : args.mid(0, names);
        if (!c.help.isEmpty() &&
            (options.contains(QLatin1String("--help")) || options.contains(QLatin1String("-h")))) {
            cli::out(cli::command_help_text(c));
            return cli::exit_ok;
        }
        return c.run(args);
    }
    cli::err(
        QStringLiteral("korvel-cli: unknown command \"%1\" (see korvel-cli --help)").arg(name));
    return cli::exit_failed;
}

} // namespace

int main(int argc, char **argv) {
    // Text layout and painting need QtGui; the offscreen platform works without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A reader that went away is a failed write with a reason (EPIPE), not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    prepare_runtime_dir();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Mardo"));
    QGuiApplication::setApplicationName(QStringLiteral("Korvel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QLocale::setDefault(QLocale::c());

    if (const int bad = first_undecodable_argument(argc, argv)) {
        cli::err(tr("korvel-cli: the argument \"%1\" is not valid %2 text, the encoding of file "
                    "names here: no file of that name can be opened or written. Rename the "
                    "file.")
                     .arg(QFile::decodeName(argv[bad]),
                          QString::fromLatin1(QTextCodec::codecForLocale()->name())));
        return cli::exit_failed;
    }
    const int status = run(app.arguments().mid(1));
    const QString problem = cli::output_problem();
    if (!problem.isEmpty()) {
        cli::err(tr("Cannot write to standard output:\n%1").arg(problem));
        return cli::exit_failed;
    }
    return status;
}
