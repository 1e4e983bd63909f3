// Netlist update, clearance checks, clean-up and the unconnected-pins report.
#include "app/win_main.h"

#include "check/clean_up.h"
#include "check/ground_plane_fill.h"
#include "check/insulation_check.h"
#include "check/report_nc.h"
#include "dialogs/win_drc.h"
#include "dialogs/win_report.h"
#include "dialogs/win_violations.h"
#include "check/rule_text.h"
#include "edit/model_operations.h"
#include "edit/commands_add.h"
#include "app/netlist_commands.h"
#include "io/xml_sax_handler.h"
#include "model/myDocument.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

namespace {

// The board of the open project when it is the current document, else null.
myDocument *current_project_board(const win_main &w) {
    // The board must be the current tab. With a sheet in front this returns null even if the
    // project has a board, and the commands that ask here then return without a message.
    myDocument *doc = w.current_document();
    if (w.file_type() != file_project || !doc || !doc->board())
        return nullptr;
    return doc;
}

} // namespace

// Runs the whole update as one undo step on the board's stack, then shows what it did in the
// report dialog. The early returns come before the wait cursor is set, so none of them can leave
// it on.
void win_main::documents_update_netlist() {
    finish_current_operation();
    myDocument *board = current_project_board(*this);
    myGraphicsView *view = docs.board_view;
    if (!board || !view || !docs.project)
        return;
    // Refused before the undo macro opens: the board stays as it was and no empty step is left.
    const QString refusal = fill_refusal(*board);
    if (!refusal.isEmpty()) {
        dialogs.warn(this, tr("Error"), refusal);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    win_report report(this);
    netlist_options options;
    options.footprint_library = state.folders.footprint_library();
    options.grid = board_grid_pitch(state.defaults.typed);
    const default_settings &working = state.defaults;
    // Captures the working defaults by reference, which is enough because options lives only as
    // long as this call. When a file can't be read, the loader returns null and hands the reader's
    // message back through why.
    options.load_footprint = [&working](const QString &path, myDocument &buffer, QString *why) {
        io_message error;
        myComponent *c = xml_sax_handler::import_file(path, &buffer, working, &error);
        if (!c)
            *why = error.text;
        return c;
    };
    // Painting stays off while the board is being rebuilt, so no half-updated state is drawn. It
    // has to be on again before the repaint below.
    view->setUpdatesEnabled(false);
    netlist_report lines;
    {
        // The inner braces end the macro before the modified marks are refreshed. The editor
        // pushes on the same stack, so its commands land inside this macro.
        command_macro macro(view->undo_stack(), act_documents_update_netlist->text());
        undo_netlist_editor editor(view->undo_stack());
        lines = update_netlist(*docs.project, options, editor);
    }
    // The fill lines are not undo commands: saving must write them.
    docs.changed_outside_undo = true;
    refresh_modified();
    view->setUpdatesEnabled(true);
    view->repaint_document();
    report.add_lines(lines);
    report.finish(count_board_totals(*board));
    // Must come before exec, otherwise the wait cursor would stay over the modal report.
    QApplication::restoreOverrideCursor();
    report.exec();
}

// Only edits the rules in state.drc and runs no check. Cancel leaves them as they were.
void win_main::documents_realtime_drc() {
    finish_current_operation();
    if (!current_project_board(*this))
        return;
    win_drc dialog(win_drc::settings_mode, state.drc, state.measure_unit, this);
    if (dialog.exec() == QDialog::Accepted)
        state.drc = dialog.result();
}

void win_main::documents_insulation_check() {
    finish_current_operation();
    myDocument *board = current_project_board(*this);
    if (!board)
        return;
    win_drc dialog(win_drc::check_mode, state.drc, state.measure_unit, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stored before the run because run_rule_check reads the rules from state.drc, and a later
    // "Check again" finds them there too.
    state.drc = dialog.result();
    run_rule_check(true);
}

void win_main::run_rule_check(bool tell) {
    // Uses the project's board view, not the current tab, so "Check again" also works while a
    // sheet is in front.
    myGraphicsView *view = docs.board_view;
    myDocument *board = view ? view->document() : nullptr;
    if (!board || !docs.project)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear_selection(board);
    rule_deck deck;
    deck.clearances = state.drc.insulation;
    deck.limits = state.drc.rules;
    last_rules = run_design_rules(*board, deck);
    // Kept together with last_rules: violation_chosen compares it with the open board view before
    // it trusts a row index.
    rules_view = view;
    QApplication::restoreOverrideCursor();
    view->repaint_document();

    // Created and connected once, then reused. Connecting on every run would make one click on a
    // row call the slot several times.
    if (!violations_dock) {
        violations_dock = new win_violations(this);
        addDockWidget(Qt::BottomDockWidgetArea, violations_dock);
        connect(violations_dock, &win_violations::violation_chosen, this,
                &win_main::violation_chosen);
        connect(violations_dock, &win_violations::check_again, this,
                &win_main::documents_check_again);
    }
    violations_dock->show_report(last_rules, state.measure_unit, board->origin, state.y_axis_is_up);
    violations_dock->show();
    violations_dock->raise();
    // Flagged objects show lightened, but lightened objects alone neither say how many there
    // are nor show anything on a board too big to see at once.
    if (!tell)
        return;
    if (last_rules.clean())
        dialogs.inform(this, tr("Insulation Check"), rule_summary(last_rules));
    else
        dialogs.warn(this, tr("Insulation Check"), rule_summary(last_rules));
}

void win_main::documents_check_again() {
    finish_current_operation();
    run_rule_check(false);
}

void win_main::violation_chosen(int index) {
    // The QPointer turns null when the view is destroyed, and a report made for another view is
    // refused below. With 3 violations, indices 0 to 2 pass, while -1 and 3 return.
    myGraphicsView *view = rules_view;
    myDocument *board = view ? view->document() : nullptr;
    if (!board || view != docs.board_view || index < 0 || index >= last_rules.violations.size())
        return;
    finish_current_operation();
    if (docs.tabs && docs.tabs->currentWidget() != view)
        docs.tabs->setCurrentWidget(view);
    const rule_violation &v = last_rules.violations.at(index);
    clear_selection(board);
    // An object deleted since the check is no longer listed and is left alone.
    for (myObject *o : {v.first, v.second}) {
        // Membership is tested before anything is read through the pointer, since the report may
        // outlive the object.
        if (!o || !board->contains_object(o))
            continue;
        select_object(board, o, true);
        for (node_data *n : {o->node1, o->node2}) {
            // Objects can share a node, so each node is added once: two tracks meeting at one
            // point give three nodes, not four.
            if (n && !board->selected_nodes.contains(n))
                board->selected_nodes.append(n);
        }
    }
    raise_flags(board, flag_selection | flag_selection_nodes);
    view->centerOn(QPointF(v.where));
    view->repaint_document();
    // The selection was changed by code, not by a click in the view, so the Edit menu is updated
    // here explicitly.
    update_edit_actions();
}

// Offers the useless tracks and vias cluster by cluster. The cluster asked about is selected and
// shown while the question is open; Esc or closing the box skips it.
void win_main::documents_clean_up() {
    finish_current_operation();
    myDocument *board = current_project_board(*this);
    myGraphicsView *view = docs.board_view;
    if (!board || !view)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clear_selection(board);
    QVector<myObject *> candidates = clean_up_candidates(*board);
    QApplication::restoreOverrideCursor();
    // Static, so the box reopens where the user left it, for the next cluster and for the next
    // run. (-1, -1) means no position is known yet.
    static QPoint last_position(-1, -1);
    while (!candidates.isEmpty()) {
        const QVector<myObject *> cluster = clean_up_cluster(*board, candidates);
        clear_selection(board);
        for (myObject *o : cluster) {
            // The selection does double duty: it shows the cluster in question, and
            // delete_selection later works from it.
            o->selected = true;
            board->selected_objects.append(o);
            for (node_data *n : {o->node1, o->node2}) {
                if (n && !board->selected_nodes.contains(n))
                    board->selected_nodes.append(n);
            }
        }
        view->zoom_selected();
        view->zoom_by(0.1);
        view->repaint_document();

        QMessageBox box(QMessageBox::Warning, tr("Korvel"), tr("Clean Up?"), QMessageBox::NoButton,
                        this);
        QPushButton *remove = box.addButton(tr("&Delete"), QMessageBox::AcceptRole);
        QPushButton *skip = box.addButton(tr("&Skip"), QMessageBox::RejectRole);
        QPushButton *leave = box.addButton(tr("&Exit"), QMessageBox::DestructiveRole);
        // Enter skips as well, so deleting takes a deliberate choice.
        box.setDefaultButton(skip);
        box.setEscapeButton(skip);
        if (last_position != QPoint(-1, -1)) {
            box.show();
            box.move(last_position);
        }
        box.exec();
        last_position = box.pos();
        QAbstractButton *answer = box.clickedButton();
        if (answer == leave)
            break;
        // Done for both Delete and Skip, so the loop moves on and a skipped cluster is not offered
        // again. With 5 candidates and a cluster of 2 of them, 3 remain. It also drops the
        // pointers before the objects are deleted.
        for (myObject *o : cluster)
            candidates.removeOne(o);
        if (answer == remove) {
            view->setUpdatesEnabled(false);
            {
                // One macro per cluster, so each undo brings back a single cluster, and Exit keeps
                // the deletions already made.
                command_macro macro(view->undo_stack(), tr("Clean Up"));
                view->undo_stack()->push(new delete_selection(board));
            }
            view->setUpdatesEnabled(true);
        }
        clear_selection(board);
    }
    // Needed for Exit, whose break skips the clearing at the end of the pass.
    clear_selection(board);
    view->repaint_document();
}

// Works on the sheet in the current tab and does nothing when that document has no schematic.
void win_main::documents_report() {
    finish_current_operation();
    myDocument *sheet = current_document();
    if (file_type() != file_project || !docs.project || !sheet || !sheet->schematic())
        return;
    docs.project->link_counterparts();
    const nc_report report = report_nc(*docs.project, *sheet);
    QMessageBox box(QMessageBox::Warning, tr("Report NC"), report.message, QMessageBox::Ok, this);
    box.exec();
}
