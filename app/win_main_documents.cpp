// Documents manager, page format, layers, properties and the component library.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "dialogs/My_Layers.h"
#include "dialogs/win_edit_layers.h"
#include "dialogs/win_page.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "project_documents_manager",
    "documents_component_properties",
    "edit_properties",
});

void win_main::project_documents_manager() {}

void win_main::documents_page() {
    finish_current_operation();
    document_view *view = docs.current_view;
    if (state.file_type != file_project || !view || state.current_view != view ||
        !view->document()->schematic())
        return;
    win_page dialog(this, view->document(), view->undo_stack());
    dialog.exec();
    view->viewport()->update();
}

void win_main::documents_layers() {
    document_view *view = current_graphics_view();
    if (!view || !view->document()->board())
        return;
    win_edit_layers dialog(view->document(), &state.defaults.typed, this);
    connect(dialog.table(), &My_Layers::layers_changed, this, [this, view]() {
        repaint_current_view();
        sb_refresh();
    });
    if (dialog.exec() == QDialog::Accepted)
        update_track_tools();
    repaint_current_view();
}

void win_main::documents_component_properties() {}

void win_main::edit_properties() {}
