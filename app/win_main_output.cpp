// Manufacturing outputs: bill of materials, Gerber and drill files. Each command hands its
// dialog what it works on (the project, or the board of the current tab) and the open file's
// path.
#include "app/win_main.h"

#include "dialogs/win_bill_of_materials.h"
#include "check/ground_plane_fill.h"
#include "check/netlist_update.h"
#include "dialogs/win_drill.h"
#include "dialogs/win_fabrication.h"
#include "dialogs/win_gerber.h"
#include "model/myDocument.h"
#include "output/footprint_references.h"
#include "output/output_file.h"
#include "output/placement_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The board of the current tab, or null.
myDocument *current_board(const win_main &w) {
    // Having no open tab and being on a tab that is not a board both come back as null, so callers
    // need only one test.
    myDocument *doc = w.current_document();
    return doc && doc->board() ? doc : nullptr;
}

// For use once a dialog has closed, so that the keyboard goes back to the drawing. current_view
// can be null; the focus then stays where Qt put it.
void give_focus_back(const application_state &state) {
    if (state.current_view)
        state.current_view->setFocus();
}

// Shared by the plain Gerber command and the one that adds drills; the flag is handed to the
// dialog unchanged and nothing else differs between the two.
void run_gerber(win_main *parent, bool board_and_drills) {
    const application_state &state = parent->state;
    myDocument *board = current_board(*parent);
    // The null test has to come first because settle_sketched_planes dereferences the board. That
    // call may also refill the planes, so it runs before the layer flags are worked out and before
    // the dialog gets the board.
    if (!board || !parent->settle_sketched_planes(board))
        return;
    // The layer choice of a board starts with the layers that hold something and is kept
    // from one export to the next.
    if (!board->layer_gerber_chosen) {
        // A separate flag records that the choice was made. The value of layer_gerber could not
        // tell, since a choice of no layers at all would look like no choice and be overwritten at
        // the next export.
        board->layer_gerber = win_gerber::initial_flags(*board);
        board->layer_gerber_chosen = true;
    }
    win_gerber dialog(parent, *board, state.file_path, board_and_drills, board->layer_gerber);
    // An accepted dialog with an empty summary ends without a message.
    if (dialog.exec() == QDialog::Accepted && !dialog.summary().isEmpty())
        parent->dialogs.inform(parent, dialog.windowTitle(), dialog.summary());
    give_focus_back(state);
}

} // namespace

void win_main::output_bom() {
    finish_current_operation();
    // Only a project has sheets to list; with a symbol or footprint file the table stays empty.
    // On the board tab the board's footprints are listed.
    const myProject *project = file_type() == file_project ? docs.project.get() : nullptr;
    // The board depends on the project: with a null project the dialog gets a null board too,
    // whatever the current tab shows.
    win_bill_of_materials dialog(this, project, state.file_path,
                                 project ? current_board(*this) : nullptr);
    if (dialog.exec() == QDialog::Accepted && !dialog.summary().isEmpty())
        dialogs.inform(this, dialog.windowTitle(), dialog.summary());
    give_focus_back(state);
}

void win_main::output_gerber() {
    finish_current_operation();
    run_gerber(this, false);
}

// Drill files describe holes and carry no copper, so the question about sketched ground planes is
// not asked here as it is for Gerber.
void win_main::output_drill() {
    finish_current_operation();
    myDocument *board = current_board(*this);
    if (!board)
        return;
    win_drill dialog(this, *board, state.file_path);
    if (dialog.exec() == QDialog::Accepted && !dialog.summary().isEmpty())
        dialogs.inform(this, dialog.windowTitle(), dialog.summary());
    give_focus_back(state);
}

void win_main::output_board_and_drills() {
    finish_current_operation();
    run_gerber(this, true);
}

// There is no options dialog here: the user picks a path, then the rows are collected from the
// board, turned into CSV text and saved in one go. It works only on the board tab of a project.
void win_main::output_placement() {
    finish_current_operation();
    myDocument *board = current_board(*this);
    if (!board || file_type() != file_project)
        return;
    // The suggested path follows the open file: a project saved as amp.rev2.x in /work gives the
    // folder /work and the name amp.rev2, because completeBaseName cuts only the last suffix. A
    // project not saved yet gives the projects folder and the name "board".
    const QFileInfo file(state.file_path);
    const QString folder =
        state.file_path.isEmpty() ? state.folders.projects() : file.absolutePath();
    const QString name =
        state.file_path.isEmpty() ? QStringLiteral("board") : file.completeBaseName();
    const QString path =
        dialogs.choose_path(this, file_dialog::save_placement, placement_file_name(folder, name));
    // An empty path means the file dialog was cancelled, and nothing has been written by then.
    if (path.isEmpty()) {
        give_focus_back(state);
        return;
    }
    footprint_references references(state.folders.footprint_library());
    const placement_list list = placement_rows(*board, references);
    // The returned text is the reason for a failure; an empty one means the file was written. Both
    // sides of the board go into the same file.
    const QString reason = save_output_file(path, placement_csv(list, placement_side::both));
    if (!reason.isEmpty()) {
        dialogs.warn(this, tr("Korvel"),
                     tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
    } else {
        // tr fills in %n itself from the row count and leaves %1 for arg: 12 rows read "Wrote 12
        // footprint(s) to ..." when no translation supplies plural forms.
        QString text = tr("Wrote %n footprint(s) to %1.", nullptr, list.rows.size())
                           .arg(QDir::toNativeSeparators(path));
        // Problems do not hold back the file, which is already on disk here. They are added below
        // the count, one per line, and turn the message into a warning.
        if (!list.problems.isEmpty())
            text += QStringLiteral("\n\n") + list.problems.join(QLatin1Char('\n'));
        if (list.problems.isEmpty())
            dialogs.inform(this, tr("Placement File"), text);
        else
            dialogs.warn(this, tr("Placement File"), text);
    }
    give_focus_back(state);
}

// True means the caller may go on and write: no plane is sketched, the user accepts the sketch, or
// the refill is done. False means the export must stop, after a cancel or a refused refill. The
// board must not be null.
bool win_main::settle_sketched_planes(myDocument *board) {
    bool sketched = false;
    // The sketch flag alone is not enough, since a board can carry it without having any ground
    // plane. At least one plane object must exist before the user is asked.
    if (board->ground_planes_sketch) {
        for (const myObject *o : board->objects())
            sketched |= o->type == obj_groundplane;
    }
    if (!sketched)
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Ground Planes are only sketched."),
                    QMessageBox::NoButton, this);
    box.setInformativeText(tr("The board changed since its ground planes were last filled: "
                              "written now, the files would lack their copper."));
    // Refilling needs the sheets' nets: only a project's board can be refilled here.
    QPushButton *refill = nullptr;
    // The pointer comparison matters because the refill below works on docs.project, not on the
    // board passed in. For any other board refill stays null and the button is not offered.
    if (file_type() == file_project && docs.project && docs.project->board() == board) {
        refill = box.addButton(tr("Refill now"), QMessageBox::AcceptRole);
        refill->setObjectName(QStringLiteral("refill"));
    }
    QPushButton *keep = box.addButton(tr("Write as Sketched"), QMessageBox::DestructiveRole);
    keep->setObjectName(QStringLiteral("keep"));
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // Enter refills where that is possible and otherwise writes as sketched; Escape or closing the
    // box cancels.
    box.setDefaultButton(refill ? refill : keep);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == keep)
        return true;
    // The null test on refill is needed as well: without it, a null clickedButton() would equal a
    // refill button that was never added.
    if (!refill || box.clickedButton() != refill)
        return false;
    // An empty text means the fill can go ahead. Otherwise the text is shown and the export stops,
    // rather than falling back to the sketched planes.
    const QString refusal = fill_refusal(*board);
    if (!refusal.isEmpty()) {
        dialogs.warn(this, tr("Error"), refusal);
        return false;
    }
    // Override cursors form a stack in Qt, so each set needs its restore. An early return added
    // between these two would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    refill_ground_planes(*docs.project);
    QApplication::restoreOverrideCursor();
    // The fill lines are not undo commands: saving must write them.
    docs.changed_outside_undo = true;
    refresh_modified();
    // The project's board view may not exist. When it does, it is repainted now so that the new
    // copper is visible before the export dialog opens.
    if (docs.board_view)
        docs.board_view->repaint_document();
    return true;
}

// Unlike the Gerber commands, this one hands its dialog the whole project and not just the board,
// so docs.project must exist before it is dereferenced.
void win_main::output_fabrication() {
    finish_current_operation();
    myDocument *board = current_board(*this);
    if (!board || file_type() != file_project || !docs.project)
        return;
    if (!settle_sketched_planes(board)) {
        give_focus_back(state);
        return;
    }
    win_fabrication dialog(this, *docs.project, state.file_path, state.folders.footprint_library());
    // The summary is shown either way; problems are appended below it and raise the message to a
    // warning.
    if (dialog.exec() == QDialog::Accepted && !dialog.summary().isEmpty()) {
        if (dialog.problems().isEmpty())
            dialogs.inform(this, dialog.windowTitle(), dialog.summary());
        else
            dialogs.warn(this, dialog.windowTitle(),
                         dialog.summary() + QStringLiteral("\n\n") +
                             dialog.problems().join(QLatin1Char('\n')));
    }
    give_focus_back(state);
}
