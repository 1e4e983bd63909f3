// Opening a recovery copy as the design it was made from.
#include "app/win_main.h"

#include "io/design_codec.h"
#include "io/input_file.h"
#include "io/xml_sax_handler.h"
#include "model/file_names.h"

#include <QAction>
#include <QDir>

bool win_main::open_recovered(const QString &copy_path, const QString &original_path,
                              const QString &file_name, QString *why) {
    // Read under the design's own name: the copy's path means nothing to the user.
    QByteArray bytes;
    const QString reason = input_file::read(copy_path, design_codec::max_file_size(), &bytes);
    io_message error;
    std::unique_ptr<myProject> loaded;
    if (reason.isEmpty())
        loaded = xml_sax_handler::load_bytes(bytes, file_name, &error);
    else
        error.text = xml_sax_handler::cannot_read_text(file_name, reason);
    if (!loaded) {
        if (why)
            *why = error.text;
        return false;
    }
    show_opened(std::move(loaded), copy_path);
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
