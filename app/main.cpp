// korvel: the editor.
#include "app/session_recovery.h"
#include "app/startup.h"
#include "app/win_help_about.h"
#include "app/win_main.h"
#include "model/data_folders.h"

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char **argv) {
    prepare_runtime_dir();
    QApplication app(argc, argv);
    // The per-user folders (recovery copies) are named after the organisation and program.
    QApplication::setOrganizationName(QStringLiteral("Mardo"));
    QApplication::setApplicationName(QStringLiteral("Korvel"));

    const data_folders folders = data_folders::locate();
    const QString problem = missing_font_message(folders.vector_font());
    if (!problem.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Korvel"), problem);
        return 0;
    }

    {
        win_help_about splash;
        splash.exec();
    }

    win_main *window = new win_main;
    window->show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);

    window->state.clipboard = QApplication::clipboard();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Korvel.ico")));

    // Work left by an editor that did not end normally is offered first; a design recovered
    // takes the window instead of the file named on the command line.
    const bool recovered = start_session_recovery(window);

    // "korvel FILE" opens the design given on the command line; a file that cannot be read is
    // reported and the window stays empty.
    const QStringList arguments = QApplication::arguments();
    if (!recovered && arguments.size() > 1 && !arguments.at(1).isEmpty())
        window->open_file(arguments.at(1));

    const int code = app.exec();
    delete window;
    return code;
}
