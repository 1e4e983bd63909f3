// The component library commands: "Insert Component" with the choice of a missing part of a
// used component or a new one from the library browser, and "Library Info".
#include "app/win_main.h"

#include "library/component_placement.h"
#include "library/win_add_component.h"
#include "library/win_library_info.h"
#include "library/win_part_select.h"
#include "tools/tool_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QUndoStack>
#include <cmath>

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

// The point under the pointer (the middle of the view when the pointer is elsewhere), rounded
// and snapped to the sheet's 0.1 inch grid or the board's grid.
QPoint placement_point(myGraphicsView *view, const typed_default_settings &typed) {
    QPoint at = view->viewport()->mapFromGlobal(QCursor::pos());
    if (!view->viewport()->rect().contains(at))
        at = view->viewport()->rect().center();
    const QPointF scene = view->mapToScene(at);
    double grid = 10000;
    if (view->document()->board())
        grid = typed.pcb_grid_thou ? typed.pcb_grid_size * 100 : typed.pcb_grid_size * 3937;
    if (grid <= 0)
        grid = 10000;
    return QPoint(int(std::lround(std::round(scene.x() / grid) * grid)),
                  int(std::lround(std::round(scene.y() / grid) * grid)));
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
    const tool_mode previous_tool = tools ? tools->mode() : tool_mode::select;
    if (tools)
        tools->set_tool(tool_mode::component);
    const QList<myDocument *> sheets = sheets_of(docs.project.get());
    // Where the pointer is now: the dialogs below cover the view.
    const QPoint at = placement_point(view, state.defaults.typed);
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
                if (browser.chosen_has_footprint())
                    buffer.set_device(browser.chosen_value(), browser.chosen_footprint());
                buffer.start(sheets, &docs.component_id_counter);
            }
        }
    }
    if (ready) {
        // Until the pointer tools carry the floating placement, the part drops at the pointer
        // (or in the middle of the view) at once.
        view->setUpdatesEnabled(false);
        buffer.move_to(at);
        // Parts inserted one after the other from the menu would land on each other: step to
        // the right until the new part's box is clear of the parts already there.
        const int step = doc->board() ? 25000 : 20000;
        for (int i = 0; i < 100 && buffer.component(); ++i) {
            const QRect box = buffer.component()->bounding_rect;
            bool clear = true;
            for (const myComponent *c : doc->components)
                clear = clear && !c->bounding_rect.intersects(box);
            if (clear)
                break;
            buffer.move_to(buffer.position() + QPoint(box.width() + step, 0));
        }
        buffer.drop(doc, view->undo_stack(), act_actions_add->text(), sheets,
                    &docs.component_id_counter);
        view->setUpdatesEnabled(true);
        view->repaint_document();
    }
    // Back to the tool the view had.
    if (tools)
        tools->set_tool(previous_tool);
    show_view_tool();
}

void win_main::tools_library_info() {
    finish_current_operation();
    win_library_info dialog(state.folders.symbol_library(), state.folders.footprint_library(),
                            state.folders.vector_font(), this);
    dialog.exec();
}
