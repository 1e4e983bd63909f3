#include "app/session_recovery.h"

#include "app/autosave.h"
#include "app/win_main.h"
#include "app/win_recovery.h"
#include "io/recovery_store.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

bool start_session_recovery(win_main *window) {
    auto store = std::make_unique<recovery_store>(recovery_store::default_folder());
    QString error;
    if (!store->open_session(&error)) {
        // The editor works without; the user learns that nothing guards the work.
        window->statusBar()->showMessage(win_main::tr("Autosave is off: %1").arg(error), 15000);
        return false;
    }
    bool recovered = false;
    const QList<recovery_entry> copies = store->claim_orphans();
    if (!copies.isEmpty()) {
        win_recovery dialog(copies, *store, window);
        if (dialog.exec() == QDialog::Accepted && dialog.chosen()) {
            recovery_entry entry = *dialog.chosen();
            // The copy becomes this session's own first, so that a second crash still keeps it.
            const QString adopted = store->adopt(entry);
            if (!adopted.isEmpty()) {
                entry.session = store->session();
                entry.copy_path = adopted;
            }
            QString why;
            recovered =
                window->open_recovered(entry.copy_path, entry.original_path, entry.file_name, &why);
            if (!recovered) {
                // A copy that cannot be opened is still the only trace of the work: it is kept
                // where no session removes it, and the user learns where.
                const QString kept = store->keep_aside(entry);
                window->dialogs.warn(
                    window, win_main::tr("Korvel"),
                    win_main::tr("The recovery copy of %1 cannot be opened.\n%2\n\nThe copy "
                                 "is kept as %3.")
                        .arg(entry.file_name, why,
                             QDir::toNativeSeparators(kept.isEmpty() ? entry.copy_path : kept)));
            }
        }
    }
    store->release_claims();
    new autosave(window, std::move(store));
    return recovered;
}
