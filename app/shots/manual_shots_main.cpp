// korvel-manual-shots: draws the editor's own windows for the user manual. It starts the main
// window offscreen with a private settings folder, saves a picture of it empty, with an example
// project open (sheet and board), and of the dialogs that a few commands open, each grabbed
// while it is shown and then closed unchanged.
//
//   korvel-manual-shots OUTDIR EXAMPLE.kvl
#include "app/win_main.h"
#include "model/data_folders.h"
#include "model/myDocument.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

bool save(QWidget *widget, const QString &path) {
    QApplication::processEvents();
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "korvel-manual-shots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A top-level window other than the main window that is on screen, or null.
QWidget *shown_window(const QWidget *main_window) {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != main_window && w->isVisible() && qobject_cast<QDialog *>(w))
            return w;
    }
    return nullptr;
}

// Triggers the action and saves a picture of the window it opens. The window is found by a
// timer, because a modal dialog runs its own event loop until it is closed.
bool grab_dialog(win_main &window, const QString &action_name, const QString &path) {
    QAction *action = window.action(action_name);
    if (!action || !action->isEnabled()) {
        std::fprintf(stderr, "korvel-manual-shots: the command %s is not available\n",
                     qPrintable(action_name));
        return false;
    }
    bool saved = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        QWidget *shown = shown_window(&window);
        if (!shown && waited.elapsed() < 5000)
            return;
        poll.stop();
        if (!shown)
            return;
        saved = save(shown, path);
        if (auto *dialog = qobject_cast<QDialog *>(shown))
            dialog->reject();
        else
            shown->close();
    });
    poll.start();
    action->trigger();
    while (poll.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!saved)
        std::fprintf(stderr, "korvel-manual-shots: %s opened no window\n", qPrintable(action_name));
    return saved;
}

// Shows the first tab of the kind (doc_sch, doc_pcb); false when the project has none.
bool show_tab(win_main &window, int kind) {
    if (!window.docs.tabs)
        return false;
    for (int i = 0; i < window.docs.tabs->count(); ++i) {
        const myDocument *doc = window.page_document(i);
        if (doc && doc->kind == kind) {
            window.docs.tabs->setCurrentIndex(i);
            QApplication::processEvents();
            return true;
        }
    }
    std::fprintf(stderr, "korvel-manual-shots: the example has no %s\n",
                 kind == doc_sch ? "sheet" : "board");
    return false;
}

} // namespace

int main(int argc, char **argv) {
    // The pictures need no display, and the user's settings are neither read nor changed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/cache")));
    prepare_runtime_dir();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mardo"));
    QApplication::setApplicationName(QStringLiteral("Korvel"));
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home.path() + QStringLiteral("/config"));
    if (argc != 3) {
        std::fprintf(stderr, "Usage: korvel-manual-shots OUTDIR EXAMPLE.kvl\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString example = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    win_main window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1024, 700);
    window.show();
    bool ok = save(&window, out + QStringLiteral("/window-start.png"));

    if (!window.open_file(example)) {
        std::fprintf(stderr, "korvel-manual-shots: cannot open %s\n", qPrintable(example));
        return 2;
    }
    ok = show_tab(window, doc_sch) && ok;
    ok = save(&window, out + QStringLiteral("/window-sheet.png")) && ok;
    ok = grab_dialog(window, QStringLiteral("actions_add"),
                     out + QStringLiteral("/dialog-component-browser.png")) &&
         ok;
    ok = grab_dialog(window, QStringLiteral("documents_page"),
                     out + QStringLiteral("/dialog-page.png")) &&
         ok;
    ok = show_tab(window, doc_pcb) && ok;
    window.action(QStringLiteral("actions_select"))->trigger();
    ok = save(&window, out + QStringLiteral("/window-board.png")) && ok;
    const struct {
        const char *action, *file;
    } dialogs[] = {
        {"documents_layers", "dialog-layers.png"},
        {"documents_insulation_check", "dialog-insulation-check.png"},
        {"output_gerber", "dialog-gerber.png"},
        {"output_drill", "dialog-drill.png"},
        {"output_bom", "dialog-bom.png"},
        {"output_fabrication", "dialog-fabrication.png"},
        {"tools_general_default_settings", "dialog-default-settings.png"},
    };
    for (const auto &d : dialogs)
        ok = grab_dialog(window, QLatin1String(d.action),
                         out + QLatin1Char('/') + QLatin1String(d.file)) &&
             ok;
    window.docs.changed_outside_undo = false;
    window.setWindowModified(false);
    return ok ? 0 : 1;
}
