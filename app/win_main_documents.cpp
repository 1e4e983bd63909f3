// Documents manager, page format, layers, properties and the component library.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "app/win_doc_manager.h"
#include "dialogs/My_Layers.h"
#include "dialogs/win_edit_layers.h"
#include "dialogs/win_object_prop.h"
#include "dialogs/win_page.h"
#include "model/myDocument.h"
#include "model/myObject.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "documents_component_properties",
});

void win_main::project_documents_manager() {
    finish_current_operation();
    if (file_type() != file_project || !docs.tabs)
        return;
    win_doc_manager manager(this);
    manager.exec();
}

void win_main::documents_page() {
    finish_current_operation();
    document_view *view = current_graphics_view();
    if (file_type() != file_project || !view || !view->document()->schematic())
        return;
    win_page dialog(this, view->document(), view->undo_stack());
    dialog.exec();
    repaint_current_view();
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

void win_main::edit_properties() {
    finish_current_operation();
    document_view *view = current_graphics_view();
    if (!view)
        return;
    myDocument *doc = view->document();
    // One object and nothing else; components get their own dialog.
    if (doc->selected_objects.size() != 1 || !doc->selected_components.isEmpty())
        return;
    myObject *object = doc->selected_objects.first();
    if (doc->schematic() && object->type == obj_wire)
        return;
    if (object->type == obj_ident || object->type == obj_value)
        return;
    if (win_object_prop::edit_object(this, object, doc, file_type(), state.measure_unit,
                                     view->undo_stack(), tr("Change Object Properties")))
        repaint_current_view();
}
