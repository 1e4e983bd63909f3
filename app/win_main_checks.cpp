// Netlist update, clearance checks, clean-up and the unconnected-pins report.
#include "app/win_main.h"

#include "app/pending_slots.h"
#include "check/insulation_check.h"
#include "dialogs/win_drc.h"
#include "model/myDocument.h"

#include <QApplication>

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "documents_update_netlist",
    "documents_clean_up",
    "documents_report",
});

namespace {

// The board of the open project when it is the current document, else null.
myDocument *current_project_board(const win_main &w) {
    myDocument *doc = w.current_document();
    if (w.file_type() != file_project || !doc || !doc->board())
        return nullptr;
    return doc;
}

void clear_selection(myDocument *board) {
    for (myObject *o : board->objects())
        o->selected = false;
    for (myComponent *c : board->components)
        c->selected = false;
    board->selected_objects.clear();
    board->selected_components.clear();
    board->selected_nodes.clear();
    board->selection_changed = true;
}

} // namespace

void win_main::documents_update_netlist() {}

void win_main::documents_realtime_drc() {
    if (!current_project_board(*this))
        return;
    win_drc dialog(win_drc::settings_mode, state.drc, state.measure_unit, this);
    if (dialog.exec() == QDialog::Accepted)
        state.drc = dialog.result();
}

void win_main::documents_insulation_check() {
    myDocument *board = current_project_board(*this);
    if (!board)
        return;
    win_drc dialog(win_drc::check_mode, state.drc, state.measure_unit, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    state.drc = dialog.result();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear_selection(board);
    run_insulation_check(*board, state.drc.insulation);
    QApplication::restoreOverrideCursor();
    repaint_current_view();
}

void win_main::documents_clean_up() {}

void win_main::documents_report() {}
