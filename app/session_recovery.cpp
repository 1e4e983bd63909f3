#include "app/session_recovery.h"

#include "app/autosave.h"
#include "app/win_main.h"
#include "app/win_recovery.h"
#include "io/recovery_store.h"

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
            const recovery_entry entry = *dialog.chosen();
            // The copy becomes this session's own first, so that a second crash still keeps it.
            const QString adopted = store->adopt(entry);
            recovered = window->open_recovered(adopted.isEmpty() ? entry.copy_path : adopted,
                                               entry.original_path, entry.file_name);
        }
    }
    store->release_claims();
    new autosave(window, std::move(store));
    return recovered;
}
