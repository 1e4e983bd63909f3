// The component library commands: "Insert Component" with the choice of a missing part of a
// used component or a new one from the library browser, and "Library Info".
#include "app/win_main.h"

#include "library/component_placement.h"
#include "library/win_add_component.h"
#include "library/win_library_info.h"
#include "library/win_part_select.h"
#include "edit/model_operations.h"
#include "tools/tool_component.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QActionGroup>
#include <QPointer>
#include <QUndoStack>

namespace {

// The component floating for placement and the missing parts offered last, for the whole run.
component_placement &placement() {
    static component_placement buffer;
    return buffer;
}
QVector<available_part> &available() {
    static QVector<available_part> parts;
    return parts;
}

QList<myDocument *> sheets_of(const myProject *project) {
    QList<myDocument *> sheets;
    if (project)
        for (int i = 0; i < project->document_count(); ++i)
            if (project->document(i)->schematic())
                sheets.append(project->document(i));
    return sheets;
}

} // namespace

void win_main::part_available() {
    available() = find_available_parts(sheets_of(docs.project.get()));
}

void win_main::actions_add() {
    finish_current_operation();
    myGraphicsView *view = current_graphics_view();
    if (file_type() != file_project || !view)
        return;
    myDocument *doc = view->document();
    tool_controller *tools = tool_controller::of(view);
    if (!tools)
        return;
    // Where the view goes back to when the placement ends (Escape, Cancel).
    tool_mode back = tools->mode();
    if (back == tool_mode::component)
        back = tool_mode::select;
    tools->set_tool(tool_mode::component);
    show_view_tool();
    const QList<myDocument *> sheets = sheets_of(docs.project.get());
    component_placement &buffer = placement();
    bool ready = false;

    if (doc->schematic()) {
        part_available();
        if (!available().isEmpty()) {
            QStringList texts;
            for (const available_part &p : qAsConst(available()))
                texts.append(p.text());
            win_part_select ask(win_part_select::add_form, texts, this);
            ask.exec();
            if (ask.available_part_chosen())
                ready = buffer.start_used_part(sheets, available().at(ask.available_index()));
        }
    }
    if (!ready) {
        win_add_component browser(win_add_component::placement, doc->schematic(),
                                  state.folders.symbol_library(), state.folders.footprint_library(),
                                  &state.defaults, this);
        if (browser.exec() == QDialog::Accepted) {
            io_message error;
            ready = buffer.load(browser.chosen_file(), doc->kind, state.defaults, &error);
            if (!ready)
                dialogs.warn(this, error.title, error.text);
            else {
                // A device brings its footprint; the value stays the part's own word (the
                // symbol's name), never the package, which would land in the bill of
                // materials.
                if (browser.chosen_has_footprint())
                    buffer.set_device(buffer.component()->value, browser.chosen_footprint());
                // A board's own footprints count for the name too.
                QList<myDocument *> named = sheets;
                if (!doc->schematic())
                    named.append(doc);
                buffer.start(named, &docs.component_id_counter);
            }
        }
    }
    if (!ready || current_graphics_view() != view) {
        tools->set_tool(back);
        show_view_tool();
        return;
    }
    // The pointer is where the user wants the part now that the dialogs are gone.
    const QPoint at = placement_point(view);
    buffer.move_to(at);
    clear_selection(doc);
    float_library_part(view, at, back);
    view->repaint_document();
}

void win_main::float_library_part(myGraphicsView *view, QPoint at, tool_mode back) {
    tool_controller *tools = tool_controller::of(view);
    component_placement &buffer = placement();
    if (!tools || !buffer.component())
        return;
    tool_component &floating = tools->component();
    floating.placing.clear();
    for (const myObject *o : buffer.component()->objects)
        floating.placing.append(o);
    QPointer<myGraphicsView> guard(view);
    floating.drop = [this, guard, back](QPoint offset) {
        if (!guard || !docs.project)
            return;
        component_placement &part = placement();
        part.move_to(part.position() + offset);
        const QPoint dropped_at = part.position();
        guard->setUpdatesEnabled(false);
        part.drop(guard->document(), guard->undo_stack(),
                  act_actions_add->text().remove(QLatin1Char('&')), sheets_of(docs.project.get()),
                  &docs.component_id_counter);
        guard->setUpdatesEnabled(true);
        // The next copy (the next part of a multi-part symbol) floats on from here.
        float_library_part(guard, dropped_at, back);
        guard->repaint_document();
        update_edit_actions();
    };
    floating.discard = [this, guard, back] { leave_placement(guard, back); };
    floating.begin(at);
}

void win_main::tools_library_info() {
    finish_current_operation();
    win_library_info dialog(state.folders.symbol_library(), state.folders.footprint_library(),
                            state.folders.vector_font(), this);
    dialog.exec();
}
