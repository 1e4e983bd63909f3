// Opening a recovery copy as the design it was made from.
#include "app/win_main.h"

#include "model/file_names.h"

#include <QAction>
#include <QDir>
#include <QSettings>

bool win_main::open_recovered(const QString &copy_path, const QString &original_path,
                              const QString &file_name) {
    const std::array<QString, recent_file_count> recent = state.recent_files;
    if (!open_file(copy_path))
        return false;
    // The copy's own path is nobody's business: the recent files stay as they were.
    for (int i = 0; i < recent_file_count; ++i) {
        state.recent_files[size_t(i)] = recent[size_t(i)];
        state.settings->setValue(QStringLiteral("recent_file_%1").arg(i + 1), recent[size_t(i)]);
        act_file_recent[size_t(i)]->setText(file_name_part(recent[size_t(i)]));
    }
    state.untitled = original_path.isEmpty();
    state.file_path = state.untitled ? QString() : QDir::toNativeSeparators(original_path);
    state.file_name = state.untitled ? file_name : file_name_part(state.file_path);
    enable_action(act_file_save, !state.untitled);
    setWindowTitle(state.file_name + QStringLiteral("[*] - Korvel"));
    // What was recovered is not in the user's file yet: every page of it.
    for (int i = 0; i < docs.project->document_count(); ++i)
        mark_changed(docs.project->document(i));
    return true;
}
