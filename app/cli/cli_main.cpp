// korvel-cli: loads designs and writes outputs without a window, for users' scripts and CI.

#include "app/cli/cli_command.h"
#include "model/data_folders.h"

#include <QGuiApplication>
#include <QLocale>
#include <algorithm>

namespace {

void print_help() {
    cli::out(QStringLiteral("Usage: korvel-cli COMMAND [ARGUMENTS]"));
    cli::out(QString());
    cli::out(QStringLiteral("Commands:"));
    std::vector<cli::command> sorted = cli::commands();
    std::sort(sorted.begin(), sorted.end(),
              [](const cli::command &a, const cli::command &b) { return a.name < b.name; });
    for (const cli::command &c : sorted) {
        QString head = QStringLiteral("  %1 %2").arg(c.name, c.synopsis);
        cli::out(head.leftJustified(44) + QStringLiteral(" ") + c.summary);
    }
    cli::out(QString());
    cli::out(
        QStringLiteral("  COMMAND --help                               the options of a command"));
    cli::out(QStringLiteral("  --help                                       show this text"));
    cli::out(QStringLiteral("  --version                                    show the version"));
    cli::out(QString());
    cli::out(QStringLiteral("Exit status: 0 done, 1 a check found problems, 2 the job failed."));
}

} // namespace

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
        print_help();
        return args.isEmpty() ? cli::exit_failed : cli::exit_ok;
    }
    if (args.first() == QLatin1String("--version")) {
        cli::out(QStringLiteral("korvel-cli %1").arg(QStringLiteral(KORVEL_VERSION)));
        return cli::exit_ok;
    }
    const QString name = args.takeFirst();
    for (const cli::command &c : cli::commands()) {
        if (c.name == name)
            return c.run(args);
    }
    cli::err(
        QStringLiteral("korvel-cli: unknown command \"%1\" (see korvel-cli --help)").arg(name));
    return cli::exit_failed;
}
