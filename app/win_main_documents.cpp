// Documents manager, page format, layers, properties and the component library.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "app/win_doc_manager.h"
#include "dialogs/My_Layers.h"
#include "dialogs/win_edit_layers.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "documents_page",
    "documents_component_properties",
    "edit_properties",
    "part_available",
    "tools_library_info",
});

void win_main::project_documents_manager() {
    finish_current_operation();
    if (state.file_type != file_project || !docs.tabs)
        return;
    win_doc_manager manager(this);
    manager.exec();
}

void win_main::documents_page() {}

void win_main::documents_layers() {
    document_view *view = docs.current_view;
    if (!view || state.current_view != view || !view->document()->board())
        return;
    win_edit_layers dialog(view->document(), &state.defaults.typed, this);
    connect(dialog.table(), &My_Layers::layers_changed, this, [this, view]() {
        view->viewport()->update();
        sb_refresh();
    });
    if (dialog.exec() == QDialog::Accepted)
        update_track_tools();
    view->viewport()->update();
}

void win_main::documents_component_properties() {}

void win_main::edit_properties() {}

void win_main::part_available() {}

void win_main::tools_library_info() {}
