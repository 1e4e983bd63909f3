// File commands of the main window: new, open, examples, recent files, save, save as, close and
// the question before unsaved work is dropped.
#include "app/win_main.h"

#include "model/file_names.h"
#include "check/netlist_update.h"
#include "app/pending_slots.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "view/myGraphicsView.h"
#include "dialogs/win_violations.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>

namespace {

// What the open file is called before its first save.
QString untitled_name(int file_type) {
    // The name is for the title and the save question only; state.untitled marks that there is no
    // path behind it yet.
    switch (file_type) {
    case file_project:
        return win_main::tr("New Project") + QStringLiteral(".kvl");
    case file_symbol:
        return win_main::tr("New SCH Symbol") + QStringLiteral(".ssf");
    default:
        return win_main::tr("New PCB Footprint") + QStringLiteral(".pff");
    }
}

// Like untitled_name, this treats whatever is neither project nor symbol as a footprint, so a new
// file type needs a case in both.
file_dialog save_dialog_of(int file_type) {
    switch (file_type) {
    case file_project:
        return file_dialog::save_project;
    case file_symbol:
        return file_dialog::save_symbol;
    default:
        return file_dialog::save_footprint;
    }
}

} // namespace

// --- New ---

void win_main::file_new_prj() {
    // A false answer means the user cancelled or the save did not succeed; the open project must
    // then stay, so this comes before anything is closed.
    if (!maybe_save())
        return;
    close_all_documents();
    docs.project = std::make_unique<myProject>();
    docs.project->file_type = file_project;
    state.file_name = untitled_name(file_project);
    // An empty path together with untitled makes file_save do nothing and makes maybe_save ask for
    // a path.
    state.file_path.clear();
    state.untitled = true;
    enable_action(act_file_save, false);
    // Qt replaces [*] with the modified mark while setWindowModified is true and hides it
    // otherwise, so the title need not be rebuilt on each edit.
    setWindowTitle(state.file_name + QStringLiteral("[*] - Korvel"));
    change_file_type(file_project);
    state.defaults.load_stored(*state.settings);
    // A new project starts with one sheet, one board and one information page, in this tab order;
    // change_document(0) then shows the sheet.
    add_document(doc_sch, new_document_name(doc_sch));
    add_document(doc_pcb, new_document_name(doc_pcb));
    add_document(doc_txt, new_document_name(doc_txt));
    // Cleared after the pages are built, so that building them does not count as unsaved work when
    // refresh_modified runs.
    docs.changed_outside_undo = false;
    change_document(0);
    if (docs.tabs)
        docs.tabs->setUpdatesEnabled(true);
    docs.component_id_counter = 0;
    refresh_modified();
}

static void new_library_file(win_main *w, int file_type) {
    // Common path for both library files: a symbol is drawn on a single schematic page, a
    // footprint on a single board page. For a symbol the caller has set docs.number_of_parts
    // beforehand.
    if (!w->maybe_save())
        return;
    w->close_all_documents();
    w->docs.project = std::make_unique<myProject>();
    w->docs.project->file_type = file_type;
    w->state.file_name = untitled_name(file_type);
    w->state.file_path.clear();
    w->state.untitled = true;
    win_main::enable_action(w->act_file_save, false);
    w->setWindowTitle(w->state.file_name + QStringLiteral("[*] - Korvel"));
    w->change_file_type(file_type);
    const bool symbol = file_type == file_symbol;
    QWidget *page =
        w->add_document(symbol ? doc_sch : doc_pcb,
                        symbol ? win_main::tr("Schematic Symbol") : win_main::tr("PCB Footprint"));
    myDocument *doc = w->docs.document_of(page);
    if (symbol)
        w->menu_part_update();
    w->state.defaults.load_stored(*w->state.settings);
    w->change_document(0);
    // The ident (and for a symbol the value) label of the part being drawn.
    auto label = [&](quint8 kind, QPoint at) {
        // The fields are filled before the object joins the document, and its geometry is computed
        // last, from the finished text size and position.
        myObject *o = doc->new_object(kind);
        o->layer = o->layerto = symbol ? 0 : 5;
        o->point1 = at;
        o->text_height = 8;
        o->textposition = 'R';
        // The drawing of a symbol or footprint file belongs to the document, not to its
        // component record.
        doc->add_object(o);
        update_geometry(o, doc);
    };
    label(obj_ident, QPoint(0, 0));
    // The value label starts 10000 units from the ident at the origin, so the two texts are not
    // stacked on one point. A footprint gets the ident alone.
    if (symbol)
        label(obj_value, QPoint(0, 10000));
    w->docs.changed_outside_undo = false;
    page->setUpdatesEnabled(true);
    w->refresh_modified();
}

void win_main::file_new_ssf() {
    // Asked before anything else: closing the dialog without OK leaves the open file as it is
    // instead of making a symbol without parts.
    const int parts = dialogs.ask_part_count ? dialogs.ask_part_count(this) : 1;
    if (parts < 1)
        return;
    docs.number_of_parts = parts;
    new_library_file(this, file_symbol);
}

void win_main::file_new_pff() {
    new_library_file(this, file_footprint);
}

// --- Open ---

QString win_main::project_folder() const {
    // A start folder that does not exist would leave its name in the dialog's file name box.
    for (const QString &folder : {state.directory_prj, QStandardPaths::writableLocation(
                                                           QStandardPaths::DocumentsLocation)}) {
        // The first existing folder wins: the last one used for projects, then the user's
        // documents folder, and the home folder if neither exists.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QDir::toNativeSeparators(folder);
    }
    return QDir::toNativeSeparators(QDir::homePath());
}

void win_main::file_open_prj() {
    // Unsaved work is dealt with before the file dialog opens. An empty path means the dialog was
    // cancelled, and the open file then stays open.
    if (!maybe_save())
        return;
    const QString path = run_file_dialog(file_dialog::open_project, project_folder());
    if (path.isEmpty())
        return;
    open_file(path);
    // The folder is kept both in memory for the next dialog and in the settings for the next start
    // of the program.
    state.directory_prj = folder_part(path);
    state.settings->setValue(QStringLiteral("directory_prj"), state.directory_prj);
}

void win_main::file_open_examples() {
    // Differs from file_open_prj only in where the dialog starts; the folder of the chosen example
    // likewise becomes the next project folder.
    if (!maybe_save())
        return;
    const QString path = run_file_dialog(file_dialog::open_example,
                                         QDir::toNativeSeparators(state.folders.examples()));
    if (path.isEmpty())
        return;
    open_file(path);
    state.directory_prj = folder_part(path);
    state.settings->setValue(QStringLiteral("directory_prj"), state.directory_prj);
}

void win_main::file_open_ssf() {
    if (!maybe_save())
        return;
    // Library files start in the library folder each time and leave the remembered project folder
    // alone, here and in file_open_pff.
    const QString path = run_file_dialog(file_dialog::open_symbol,
                                         QDir::toNativeSeparators(state.folders.symbol_library()));
    if (!path.isEmpty())
        open_file(path);
}

void win_main::file_open_pff() {
    if (!maybe_save())
        return;
    const QString path = run_file_dialog(
        file_dialog::open_footprint, QDir::toNativeSeparators(state.folders.footprint_library()));
    if (!path.isEmpty())
        open_file(path);
}

// The index counts from 0, so the first menu entry is slot 0. An empty slot does nothing.
static void open_recent(win_main *w, int index) {
    if (!w->maybe_save())
        return;
    // The path is copied out of the array on purpose: open_file takes a reference and ends by
    // rewriting the recent list, which would change a path still being used.
    const QString path = w->state.recent_files[size_t(index)];
    if (!path.isEmpty())
        w->open_file(path);
}

void win_main::file_recent_1() {
    open_recent(this, 0);
}

void win_main::file_recent_2() {
    open_recent(this, 1);
}

void win_main::file_recent_3() {
    open_recent(this, 2);
}

void win_main::file_recent_4() {
    open_recent(this, 3);
}

// Does not ask about unsaved work; callers run maybe_save first. The new project is loaded
// completely before show_opened replaces the old one.
bool win_main::open_file(const QString &path) {
    io_message error;
    std::unique_ptr<myProject> loaded = xml_sax_handler::load(path, &error);
    if (!loaded) {
        // The open file stays as it was: nothing has been closed yet.
        dialogs.warn(this, tr("Korvel"), error.text);
        return false;
    }
    show_opened(std::move(loaded), path);
    // state.file_path is used in place of the argument because show_opened has stored it with
    // native separators, so the list holds one spelling of the path.
    update_recent_files(state.file_path);
    return true;
}

// Takes over a fully loaded project. The old pages and documents go first, then the defaults and
// part count are set, and only then are the new pages built, which may read them.
void win_main::show_opened(std::unique_ptr<myProject> loaded, const QString &path) {
    close_all_documents();
    for (auto &d : loaded->documents) {
        if (d->kind != doc_txt)
            d->purge_unused_nodes();
    }
    if (loaded->file_type == file_project) {
        // A project carries its own settings in the file; a symbol or footprint uses the ones
        // stored for the program.
        state.defaults = loaded->settings;
    } else {
        state.defaults.load_stored(*state.settings);
    }
    // Set before install_project, which rebuilds the part menu for a symbol. A stored count of 0
    // is raised to 1, so there is always at least one part.
    if (loaded->file_type == file_symbol && loaded->document_count() > 0 &&
        loaded->document(0)->own_component)
        docs.number_of_parts = std::max(1, int(loaded->document(0)->own_component->partcount));
    install_project(std::move(loaded));

    state.file_path = QDir::toNativeSeparators(path);
    state.file_name = file_name_part(state.file_path);
    setWindowTitle(state.file_name + QStringLiteral("[*] - Korvel"));
    state.untitled = false;
    enable_action(act_file_save, true);

    // The loaded pointer was moved from above and is null now, so from here on the project is
    // reached through docs.
    myProject *project = docs.project.get();
    if (project->file_type == file_project) {
        // The counter resumes at the highest id in use: with components 3, 7 and 5 it becomes 7.
        // Without components it stays 0, as in a new project.
        int highest = 0;
        for (auto &d : project->documents) {
            for (const myComponent *c : d->components)
                highest = std::max(highest, int(c->idstamp));
        }
        docs.component_id_counter = highest;
        // Counterparts, the sheets' nets and the board's nets, which routing, Select Net and
        // the ratsnest read.
        prepare_board_nets(*project);
        if (myDocument *board = project->board())
            board->ratsnest_dirty = true;
    }
    docs.changed_outside_undo = false;
    refresh_modified();
}

void win_main::install_project(std::unique_ptr<myProject> project) {
    // Ownership is stored first because change_file_type writes to docs.project, and the pages
    // added below get plain pointers to documents that docs.project must keep alive.
    docs.project = std::move(project);
    change_file_type(docs.project->file_type);
    if (docs.project->file_type == file_symbol)
        menu_part_update();
    for (auto &d : docs.project->documents)
        add_page(d.get());
    change_document(0);
    // The pages were built with screen updates off.
    if (docs.tabs)
        docs.tabs->setUpdatesEnabled(true);
    else if (!docs.graphic_views.isEmpty())
        docs.graphic_views.first()->setUpdatesEnabled(true);
}

// Rewrites the stored slots, the settings and the menu texts together, so the three stay in step.
void win_main::update_recent_files(const QString &path) {
    QStringList old;
    for (const QString &entry : state.recent_files)
        old.append(entry);
    const QStringList list = updated_recent_files(
        path, old, recent_file_count, [](const QString &p) { return QFileInfo::exists(p); });
    for (int i = 0; i < recent_file_count; ++i) {
        // value() returns an empty string past the end of the list, so a slot without a file is
        // cleared instead of keeping its old entry. Slot 0 is stored as recent_file_1.
        const QString entry = list.value(i);
        state.recent_files[size_t(i)] = entry;
        state.settings->setValue(QStringLiteral("recent_file_%1").arg(i + 1), entry);
        act_file_recent[size_t(i)]->setText(file_name_part(entry));
    }
}

// --- Save ---

QString win_main::run_file_dialog(file_dialog kind, const QString &start) {
    // The one way to a file path in this code; an empty result means that the user cancelled.
    return dialogs.choose_path(this, kind, start);
}

// The anchor of a library part is the origin of its drawing. The question appears when the joined
// rectangles of the objects miss it: a box from (10,10) to (50,40) does not contain (0,0). An
// empty drawing passes without a question.
bool win_main::anchor_check() {
    myDocument *doc =
        docs.project && docs.project->document_count() > 0 ? docs.project->document(0) : nullptr;
    if (!doc)
        return true;
    QRect united;
    for (const myObject *o : doc->objects())
        united |= o->bounding_rect;
    if (doc->object_count() == 0 || united.isNull() || united.contains(QPoint(0, 0)))
        return true;
    // Only Yes goes on with the save; No and Cancel both stop it.
    return dialogs.ask_yes_no_cancel(
               this, tr("Anchor point is outside of the bounding rectangle including all "
                        "objects. Proceed anyway?")) == answer::yes;
}

// Returns true only when the file has been written. maybe_save hands this result on, so a
// cancelled dialog or failed write also stops the close or open that asked for the save.
bool win_main::save_current(bool choose_path) {
    finish_current_operation();
    if (file_type() == file_none || !docs.project)
        return false;
    if (file_type() != file_project && !anchor_check())
        return false;
    if (!choose_path)
        return save_file(state.file_path);
    // A file that already has a path starts the dialog there; otherwise the folder depends on the
    // file type.
    QString start = state.file_path;
    if (start.isEmpty()) {
        start = file_type() == file_project
                    ? project_folder()
                    : QDir::toNativeSeparators(file_type() == file_symbol
                                                   ? state.folders.symbol_library()
                                                   : state.folders.footprint_library());
    }
    const QString path = run_file_dialog(save_dialog_of(file_type()), start);
    if (path.isEmpty())
        return false;
    if (file_type() == file_project) {
        state.directory_prj = folder_part(path);
        state.settings->setValue(QStringLiteral("directory_prj"), state.directory_prj);
    }
    return save_file(path);
}

void win_main::file_save() {
    // An untitled file has no path to write to, so it must go through Save As.
    if (state.untitled)
        return;
    save_current(false);
}

void win_main::file_save_as() {
    save_current(true);
}

bool win_main::save_file(const QString &path) {
    myProject *project = docs.project.get();
    if (!project)
        return false;
    // Unused nodes are removed before writing so that they do not end up in the file; information
    // pages hold no drawing and are skipped.
    for (auto &d : project->documents) {
        if (d->kind != doc_txt)
            d->purge_unused_nodes();
    }
    // Information pages: the editors hold the text.
    for (QTextEdit *editor : docs.info_editors) {
        // The document's html is only brought up to date here, so it can lag behind the editor
        // between saves.
        if (myDocument *d = docs.document_of(editor))
            d->html = editor->toHtml();
    }
    // Documents are written in tab order, which the documents manager may have changed.
    if (docs.tabs) {
        // Moving a unique_ptr leaves null behind, which marks a document as taken. With documents
        // A, B, C and tabs B, A, the first loop yields B, A and the second appends C, so a
        // document without a tab is not lost.
        std::vector<std::unique_ptr<myDocument>> ordered;
        for (int i = 0; i < docs.tabs->count(); ++i) {
            myDocument *d = docs.document_of(docs.tabs->widget(i));
            for (auto &owned : project->documents) {
                if (owned.get() == d) {
                    ordered.push_back(std::move(owned));
                    break;
                }
            }
        }
        for (auto &left : project->documents) {
            if (left)
                ordered.push_back(std::move(left));
        }
        project->documents = std::move(ordered);
    }
    project->settings = state.defaults;
    // Save clears the undo stacks, so canUndo() tells whether a sheet has commands applied since
    // the last save. The writer must therefore run before clear_undo_histories.
    auto sheet_modified = [this](const myDocument *d) {
        for (myGraphicsView *v : docs.schematic_views) {
            if (v->document() == d)
                return v->undo_stack()->canUndo();
        }
        return false;
    };
    io_message error;
    // A failed write returns before the path, title and histories are touched, so the work still
    // counts as unsaved and can be saved elsewhere.
    if (!design_writer::write_design_file(path, *project, &error, design_file_version,
                                          sheet_modified)) {
        dialogs.warn(this, tr("Korvel"), error.text);
        return false;
    }
    state.file_path = QDir::toNativeSeparators(path);
    state.file_name = file_name_part(state.file_path);
    state.untitled = false;
    enable_action(act_file_save, true);
    setWindowTitle(state.file_name + QStringLiteral("[*] - Korvel"));
    update_recent_files(state.file_path);
    // After a successful write the saved state is the starting point: edits made before the save
    // can no longer be undone, and modified pages count from zero again.
    clear_undo_histories();
    docs.changed_outside_undo = false;
    refresh_modified();
    emit file_saved_or_closed();
    return true;
}

void win_main::clear_undo_histories() {
    for (myGraphicsView *v : docs.graphic_views)
        v->undo_stack()->clear();
    for (QTextEdit *e : docs.info_editors) {
        // Switching undo off and on again drops the editor's history without changing its text.
        // The modified flag is separate and is cleared on its own.
        e->setUndoRedoEnabled(false);
        e->setUndoRedoEnabled(true);
        e->document()->setModified(false);
    }
}

// --- Close ---

void win_main::file_close() {
    if (maybe_save())
        close_all_documents();
}

// True means that the caller may drop the open file: nothing was modified, the user chose No, or
// the save succeeded. Every command that replaces the file asks this first.
bool win_main::maybe_save() {
    // The operation in progress is ended before the modified flag is read, because what it leaves
    // in the document may be the only unsaved change.
    if (file_type() != file_none)
        finish_current_operation();
    if (!isWindowModified())
        return true;
    const QString text = file_type() == file_project
                             ? tr("The project %1 has been modified. Do you want to save it now?")
                             : tr("The symbol %1 has been modified. Do you want to save it now?");
    switch (dialogs.ask_yes_no_cancel(this, text.arg(state.file_name))) {
    case answer::no:
        return true;
    case answer::cancel:
        return false;
    case answer::yes:
        break;
    }
    // An untitled file has to ask for a path; a named one is written where it came from.
    return save_current(state.untitled);
}

// Drops the open file without asking, so maybe_save belongs before it. The order runs from signals
// to registries to pages to documents, so that nothing still alive points at something already
// deleted.
void win_main::close_all_documents() {
    finish_current_operation();
    // The rows of the violation list point at objects of the documents that go now.
    if (violations_dock)
        violations_dock->clear_report();
    // The pages report nothing while they go: their undo stacks and editors emit signals as
    // they are destroyed, and the registries below are already empty by then.
    const QList<myGraphicsView *> views = docs.graphic_views;
    // Local copies of both lists, because the registries are emptied before the pages are deleted.
    const QList<QTextEdit *> editors = docs.info_editors;
    for (myGraphicsView *v : views)
        v->undo_stack()->disconnect(this);
    for (QTextEdit *e : editors)
        e->disconnect(this);
    QTabWidget *tabs = docs.tabs;
    docs.tabs = nullptr;
    docs.schematic_views.clear();
    docs.board_view = nullptr;
    docs.info_editors.clear();
    docs.graphic_views.clear();
    docs.page_documents.clear();
    state.current_view = nullptr;
    if (tabs) {
        tabs->disconnect(this);
        tabs->hide();
        // The pages go before the tab widget, from the last to the first.
        for (int i = tabs->count() - 1; i >= 0; --i) {
            QWidget *page = tabs->widget(i);
            tabs->removeTab(i);
            delete page;
        }
        delete tabs;
    } else {
        // Without a tab widget the views are not reached through tabs and are deleted one by one.
        for (myGraphicsView *v : views)
            delete v;
    }
    // The documents go after the pages that show them.
    docs.project.reset();
    docs.changed_outside_undo = false;
    state.file_path.clear();
    state.file_name.clear();
    state.untitled = false;
    // Called after the project is gone, so the window falls back to the state with nothing open. A
    // command that opens another file calls change_file_type again with the new type.
    change_file_type(file_none);
    emit file_saved_or_closed();
}

// Records changes that no undo stack knows about, so that the file still counts as modified when
// the stacks are empty. A null page marks the file as changed without naming a document.
void win_main::mark_changed(const myDocument *page) {
    if (file_type() == file_none)
        return;
    // What a save or a close cleared no longer counts.
    if (!docs.changed_outside_undo)
        docs.changed_documents.clear();
    docs.changed_outside_undo = true;
    if (page)
        docs.changed_documents.insert(page);
    // Counts each call, including repeated changes to the same page, which the set of documents
    // stores only once.
    ++docs.outside_changes;
    refresh_modified();
}

// --- The file type ---

void win_main::change_file_type(int new_file_type) {
    // The kind itself is the open project's: with nothing open there is no project to hold it.
    if (docs.project && new_file_type != file_none)
        docs.project->file_type = new_file_type;
    // With no file open the actions that need a document are switched off and the bar is reduced
    // to the four menus that are useful without one; the method then returns.
    if (new_file_type == file_none) {
        setWindowTitle(tr("Korvel"));
        setWindowModified(false);
        for (QAction *a : {act_file_close,
                           act_file_save,
                           act_file_save_as,
                           act_file_print,
                           act_file_print_to_pdf,
                           act_documents_update_netlist,
                           act_documents_realtime_drc,
                           act_documents_insulation_check,
                           act_output_bom,
                           act_output_gerber,
                           act_output_drill,
                           act_output_board_and_drills,
                           act_output_placement,
                           act_output_fabrication,
                           act_edit_find,
                           act_actions_zoom,
                           act_actions_zoom_to_all,
                           act_actions_select,
                           act_actions_hand,
                           act_actions_connection,
                           act_actions_ground_plane,
                           act_actions_edit_node,
                           act_actions_polyline,
                           act_actions_circle,
                           act_actions_rectangle,
                           act_actions_polygon,
                           act_actions_text,
                           act_actions_pin,
                           act_actions_padvia,
                           act_actions_add,
                           act_actions_port,
                           act_actions_edit_component,
                           act_actions_add_power,
                           act_actions_set_origin,
                           act_actions_ruler})
            a->setEnabled(false);
        // The casts give the differently typed widgets one common type, which the braced list in
        // the loop needs.
        for (QWidget *w : {static_cast<QWidget *>(sb_grid), static_cast<QWidget *>(sb_style),
                           static_cast<QWidget *>(sb_unit), static_cast<QWidget *>(sb_zoom)})
            w->setEnabled(false);
        // Nothing is open, so there is nothing to undo.
        enable_action(act_edit_undo, false);
        enable_action(act_edit_redo, false);
        menuBar()->clear();
        menuBar()->addMenu(menu_file);
        menuBar()->addMenu(menu_library);
        menuBar()->addMenu(menu_tools);
        menuBar()->addMenu(menu_help);
        state.current_view = nullptr;
        sb_hint->clear();
        show_start_panel();
        return;
    }
    // Relies on the project, symbol and footprint values being consecutive; anything outside that
    // range enables nothing.
    if (new_file_type < file_project || new_file_type > file_footprint)
        return;
    // Shorter than the list switched off above. Save is left out because an untitled file must
    // keep it disabled; opening or saving a file enables it.
    for (QAction *a :
         {act_file_close, act_file_save_as, act_file_print, act_file_print_to_pdf, act_actions_zoom,
          act_actions_zoom_to_all, act_actions_select, act_actions_hand, act_actions_edit_node,
          act_actions_polyline, act_actions_circle, act_actions_rectangle, act_actions_polygon,
          act_actions_text})
        enable_action(a, true);
    const bool project = new_file_type == file_project;
    // Adding components and searching work on a project only, so a symbol or footprint file turns
    // both off explicitly, in case a project was open before.
    enable_action(act_actions_add, project);
    enable_action(act_edit_find, project);
    menu_document->setTitle(project                        ? tr("&Document")
                            : new_file_type == file_symbol ? tr("&Symbol")
                                                           : tr("&Footprint"));
    // The grid and style buttons follow their commands (sb_refresh).
    for (QWidget *w : {static_cast<QWidget *>(sb_unit), static_cast<QWidget *>(sb_zoom)})
        w->setEnabled(true);
}
