// korvel-cli: loads designs and writes outputs without a window, for users' scripts and CI.

#include "app/cli/cli_command.h"
#include "model/data_folders.h"

#include <QGuiApplication>
#include <QLocale>

int main(int argc, char **argv) {
    // Text layout and painting need QtGui; the offscreen platform works without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepare_runtime_dir();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Mardo"));
    QGuiApplication::setApplicationName(QStringLiteral("Korvel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    QLocale::setDefault(QLocale::c());

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h") || args.first() == QLatin1String("help")) {
        cli::print_help();
        return args.isEmpty() ? cli::exit_failed : cli::exit_ok;
    }
    if (args.first() == QLatin1String("--man")) {
        cli::print_manual_page();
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
