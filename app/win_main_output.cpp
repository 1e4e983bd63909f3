// Manufacturing outputs: bill of materials, Gerber and drill files. Each command hands its
// dialog what it works on (the project, or the board of the current tab) and the open file's
// path.
#include "app/win_main.h"

#include "dialogs/win_bill_of_materials.h"
#include "dialogs/win_drill.h"
#include "dialogs/win_gerber.h"
#include "model/myDocument.h"

namespace {

// The board of the current tab, or null.
myDocument *current_board(const win_main &w) {
    myDocument *doc = w.current_document();
    return doc && doc->board() ? doc : nullptr;
}

void give_focus_back(const application_state &state) {
    if (state.current_view)
        state.current_view->setFocus();
}

void run_gerber(win_main *parent, bool board_and_drills) {
    const application_state &state = parent->state;
    myDocument *board = current_board(*parent);
    if (!board)
        return;
    win_gerber::warn_sketched_ground_planes(parent, *board);
    // The layer choice of a board starts with the layers that hold something and is kept
    // from one export to the next.
    if (!board->layer_gerber_chosen) {
        board->layer_gerber = win_gerber::initial_flags(*board);
        board->layer_gerber_chosen = true;
    }
    win_gerber dialog(parent, *board, state.file_path, board_and_drills, board->layer_gerber);
    dialog.exec();
    give_focus_back(state);
}

} // namespace

void win_main::output_bom() {
    finish_current_operation();
    // Only a project has sheets to list; with a symbol or footprint file the table stays empty.
    const myProject *project = file_type() == file_project ? docs.project.get() : nullptr;
    win_bill_of_materials dialog(this, project, state.file_path);
    dialog.exec();
    give_focus_back(state);
}

void win_main::output_gerber() {
    finish_current_operation();
    run_gerber(this, false);
}

void win_main::output_drill() {
    finish_current_operation();
    myDocument *board = current_board(*this);
    if (!board)
        return;
    win_drill dialog(this, *board, state.file_path);
    dialog.exec();
    give_focus_back(state);
}

void win_main::output_board_and_drills() {
    finish_current_operation();
    run_gerber(this, true);
}
