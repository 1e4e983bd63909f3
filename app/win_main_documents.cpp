// Documents manager, page format, layers, properties and the component library.
#include "app/win_main.h"

#include "app/win_doc_manager.h"
#include "dialogs/My_Layers.h"
#include "dialogs/win_edit_layers.h"
#include "dialogs/win_object_prop.h"
#include "dialogs/win_page.h"
#include "library/win_component_prop.h"
#include "model/myProject.h"
#include "model/myDocument.h"
#include "model/myObject.h"

// Needs a project with its tab widget: the order of the tabs arranged here is the order in which
// save_file writes the documents.
void win_main::project_documents_manager() {
    finish_current_operation();
    if (file_type() != file_project || !docs.tabs)
        return;
    win_doc_manager manager(this);
    manager.exec();
}

// Applies to the sheets of a project only; a board, an information page or a library file leaves
// without a dialog.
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
    // layers_changed redraws the board while the dialog is still open, so a change shows before OK
    // is pressed.
    connect(dialog.table(), &My_Layers::layers_changed, this, [this, view]() {
        repaint_current_view();
        sb_refresh();
    });
    if (dialog.exec() == QDialog::Accepted)
        update_track_tools();
    // Runs after Cancel too, so the view matches whatever state the dialog left behind; only the
    // track tools wait for OK.
    repaint_current_view();
}

// Runs the component dialog and pushes the change when Ok changed something.
static void edit_component(win_main *w, myComponent *component, bool library_form) {
    // The callers have already checked that a graphics view is current, so the pointer is used
    // untested.
    document_view *view = w->current_graphics_view();
    myDocument *doc = view->document();
    myProject *project = w->docs.project.get();
    const footprint_library library{w->state.folders.symbol_library(),
                                    w->state.folders.footprint_library(), &w->state.defaults,
                                    data_folders::user_footprint_library()};
    win_component_prop dialog(w, component, library_form, doc, project, library);
    if (dialog.exec() != QDialog::Accepted || !dialog.properties_changed())
        return;
    view->setUpdatesEnabled(false);
    // push() runs the command's redo at once, so this line is what applies the edit; with updates
    // off the view is drawn once, afterwards.
    view->undo_stack()->push(new change_component_prop(doc, component, dialog.result(), project));
    view->setUpdatesEnabled(true);
    w->repaint_current_view();
}

void win_main::documents_component_properties() {
    finish_current_operation();
    document_view *view = current_graphics_view();
    if (!view || (file_type() != file_symbol && file_type() != file_footprint) ||
        !view->document()->own_component)
        return;
    edit_component(this, view->document()->own_component, true);
}

void win_main::edit_properties() {
    finish_current_operation();
    document_view *view = current_graphics_view();
    if (!view)
        return;
    myDocument *doc = view->document();
    // A lone component opens its dialog only in a project. In a symbol or footprint file the
    // part's own record is edited through documents_component_properties instead.
    if (doc->selected_objects.isEmpty() && doc->selected_components.size() == 1) {
        if (file_type() == file_project)
            edit_component(this, doc->selected_components.first(), false);
        return;
    }
    if (doc->selected_objects.size() != 1 || !doc->selected_components.isEmpty())
        return;
    myObject *object = doc->selected_objects.first();
    // Wires on a sheet and ident or value labels have no dialog here; a wire on a board does.
    if (doc->schematic() && object->type == obj_wire)
        return;
    if (object->type == obj_ident || object->type == obj_value)
        return;
    if (win_object_prop::edit_object(this, object, doc, file_type(), state.measure_unit,
                                     view->undo_stack(), tr("Change Object Properties")))
        repaint_current_view();
}
