/*
 * Reports a missing font folder as a translated message, and registers the compiled-in resources
 * on the first call, later calls doing nothing.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QFileInfo>

QString missing_font_message(const QString &font_folder) {
    if (QFileInfo(font_folder).isDir())
        return QString();
    return QCoreApplication::translate("win_main", "Can't load internal vector font in:\n%1")
        .arg(font_folder);
}

void init_korvel_resources() {
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(korvel);
        done = true;
    }
}
