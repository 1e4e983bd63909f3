// Document tabs of the main window: adding pages, switching between them (menus and actions per
// document kind), the modified marker of the window and of the tabs, the Project, document and
// Part menus, and the page labels of the sheets.
#include "app/win_main.h"

#include "model/file_names.h"
#include "check/connection_groups.h"
#include "output/document_image.h"
#include "output/info_page_document.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QActionGroup>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

// --- Pages ---

QString win_main::new_document_name(int kind) const {
    const QString base = kind == doc_sch   ? tr("Schematic")
                         : kind == doc_pcb ? tr("Board")
                                           : tr("Info");
    // No tabs means no page whose name could clash.
    if (!docs.tabs)
        return base + QStringLiteral(" 1");
    // Sheets, boards and info pages share one pool of names. The object name is used because
    // add_page sets it to the plain document name, while the tab text may carry an asterisk.
    QStringList taken;
    for (const myGraphicsView *v : docs.graphic_views)
        taken << v->objectName();
    for (const QTextEdit *e : docs.info_editors)
        taken << e->objectName();
    return first_free_name(base, taken);
}

QWidget *win_main::add_document(int kind, const QString &name) {
    if (!docs.project)
        return nullptr;
    myDocument *doc = docs.project->add_document(kind, name);
    QWidget *page = add_page(doc);
    // A new page of a project is written by the next save.
    if (docs.project->file_type == file_project)
        mark_changed();
    return page;
}

// The document must already belong to docs.project. In a project its page becomes the current tab,
// and the tab widget is made with the first page; in other files the single view becomes the
// central widget and docs.tabs stays as it is. Null comes back for a text document outside a
// project, which has no page.
QWidget *win_main::add_page(myDocument *doc) {
    const bool project = docs.project->file_type == file_project;
    if (project && !docs.tabs) {
        docs.tabs = new QTabWidget(this);
        docs.tabs->setObjectName(QStringLiteral("document_tabs"));
        docs.tabs->setIconSize(QSize(24, 22));
        // Nothing in this method turns painting on again, so the pages stay undrawn until the
        // caller does.
        docs.tabs->setUpdatesEnabled(false);
        // Connected before any tab exists, so that the very first page also goes through
        // change_document and gets its menus.
        connect(docs.tabs, &QTabWidget::currentChanged, this, &win_main::change_document);
        setCentralWidget(docs.tabs);
    }
    QWidget *page = nullptr;
    if (doc->kind == doc_txt) {
        if (!project)
            return nullptr;
        auto *editor = new QTextEdit(docs.tabs);
        // Loads no pictures or style sheets that the page names.
        editor->setDocument(new info_page_document(editor));
        QFont font(QStringLiteral("Arial"), 12, QFont::Normal);
        editor->setCurrentFont(font);
        editor->setFont(font);
        if (!doc->html.isEmpty())
            editor->setHtml(doc->html);
        // Wrapping at word ends cannot break one long run of characters, which would go past the
        // right edge; such a page breaks anywhere.
        if (has_long_word(editor->toPlainText()))
            editor->setWordWrapMode(QTextOption::WrapAnywhere);
        // Setting up the page is no edit by the user. refresh_modified takes an undoable step as a
        // change, so a history left here would mark the page at once.
        editor->document()->clearUndoRedoStacks();
        editor->document()->setModified(false);
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(editor, &QTextEdit::customContextMenuRequested, this, &win_main::TE_popup_menu);
        connect(editor, &QTextEdit::undoAvailable, this, &win_main::edit_can_undo_changed);
        connect(editor, &QTextEdit::redoAvailable, this, &win_main::edit_can_redo_changed);
        editor->setObjectName(doc->name);
        docs.info_editors.append(editor);
        page = editor;
    } else {
        // The view gets the address of the window's defaults. All views share this one record,
        // which is why the settings dialogs only need to repaint them after a change.
        auto *view = new myGraphicsView(
            doc, &state.defaults, project ? static_cast<QWidget *>(docs.tabs) : this, !project);
        view->setObjectName(doc->name);
        view->y_axis_is_up = state.y_axis_is_up;
        connect(view->undo_stack(), &QUndoStack::canUndoChanged, this,
                &win_main::edit_can_undo_changed);
        connect(view->undo_stack(), &QUndoStack::canRedoChanged, this,
                &win_main::edit_can_redo_changed);
        if (doc->kind == doc_sch) {
            docs.schematic_views.append(view);
        } else {
            docs.board_view = view;
            view->rebuild_ratsnest = [](myDocument &board) { rebuild_ratsnest(board); };
            // Every new board view starts from the standard clearances with both checks on.
            state.drc.reset();
        }
        docs.graphic_views.append(view);
        install_tools(view);
        page = view;
    }
    // Must come before the tab is added: adding or selecting it runs change_document, which asks
    // docs for the kind of the page.
    docs.page_documents.insert(page, doc);
    if (project) {
        const char *icon = doc->kind == doc_sch   ? ":/Resources/schematic.png"
                           : doc->kind == doc_pcb ? ":/Resources/board.png"
                                                  : ":/Resources/script.png";
        docs.tabs->addTab(page, QIcon(QLatin1String(icon)), doc->name);
        // The first tab became current inside addTab; later ones become current only here. Either
        // way currentChanged runs change_document before this method goes on.
        docs.tabs->setCurrentIndex(docs.tabs->count() - 1);
        docs.tabs->show();
    } else {
        page->setUpdatesEnabled(false);
        setCentralWidget(page);
        page->show();
    }
    // Every kind other than text was given a myGraphicsView above, so the cast holds.
    if (doc->kind != doc_txt)
        static_cast<myGraphicsView *>(page)->zoom_initial();
    // The label is worked out from the whole project, so a new sheet can alter the labels of the
    // older ones.
    refresh_page_labels();
    return page;
}

// The index counts only when there are tabs. Without them the document of the single view is
// returned whatever the index, or null if there is no view.
myDocument *win_main::page_document(int index) const {
    if (docs.tabs)
        return docs.document_of(docs.tabs->widget(index));
    return docs.graphic_views.isEmpty() ? nullptr : docs.graphic_views.first()->document();
}

void win_main::refresh_page_labels() {
    // Every sheet shows its place among the sheets; an empty date becomes today's.
    if (!docs.project)
        return;
    for (myGraphicsView *v : docs.schematic_views) {
        myDocument *sheet = v->document();
        if (docs.project->file_type != file_project)
            continue;
        myObject &date = sheet->labelling[lab_date];
        // Written into the sheet's own labelling, not just into the display: once filled in, the
        // date is no longer empty and stays as it is on later calls.
        if (date.text.isEmpty())
            date.text = QDate::currentDate().toString(QStringLiteral("d MMMM yyyy"));
        // This copy serves the screen; print_document works out the label again with the same
        // function for its own options.
        v->options.page_label = sheet_page_label(*docs.project, *sheet);
        v->repaint_document();
    }
}

// --- Switching ---

void win_main::change_document(int doc) {
    // Done while state.current_view still names the page being left, so that an unfinished
    // operation does not carry over to the new one.
    finish_current_operation();
    // The bar is put together anew on each switch. The menus themselves live on in their members,
    // since only their entries in the bar are removed. File goes in before the early returns, so
    // it is there even with no document open.
    menuBar()->clear();
    menuBar()->addMenu(menu_file);
    if (!docs.project)
        return;
    const bool project = docs.project->file_type == file_project;
    QWidget *page = nullptr;
    int kind = -1;
    if (project) {
        if (!docs.tabs || docs.tabs->count() == 0)
            return;
        // An index out of range means the current tab, so a caller can bring menus and actions up
        // to date by passing -1.
        if (doc < 0 || doc >= docs.tabs->count())
            doc = docs.tabs->currentIndex();
        page = docs.tabs->widget(doc);
        kind = docs.kind_of(page);
    } else {
        if (docs.graphic_views.isEmpty())
            return;
        page = docs.graphic_views.first();
        kind = docs.graphic_views.first()->document()->kind;
    }

    if (kind == doc_sch || kind == doc_pcb) {
        auto *view = static_cast<myGraphicsView *>(page);
        toolbar_drawing->setEnabled(true);
        toolbar_zoom->setEnabled(true);
        toolbar_drawing->show();
        toolbar_zoom->show();
        enable_action(act_actions_ruler, true);
        // When the tab signal made this call, the index already agrees. A direct call may name
        // another tab; the blocker then keeps setCurrentIndex from running this method a second
        // time.
        if (project && docs.tabs->currentIndex() != doc) {
            const QSignalBlocker blocker(docs.tabs);
            docs.tabs->setCurrentIndex(doc);
        }
        state.current_view = view;
        const bool symbol = file_type() == file_symbol;
        // Null if the toolbar does not show the action as a button, hence the tests before each
        // use.
        auto *node_button =
            qobject_cast<QToolButton *>(toolbar_drawing->widgetForAction(act_actions_edit_node));
        // The actions are shared by all pages and arrive here as the previous page left them, so
        // each branch must also undo what the other one does. Gerber output, for one, is turned
        // off for a sheet and has to be turned on again for a board. An action added to one branch
        // needs its counterpart in the other.
        if (kind == doc_sch) {
            enable_action(act_actions_pin, symbol);
            enable_action(act_actions_port, !symbol);
            enable_action(act_actions_add_power, !symbol);
            enable_action(act_actions_edit_component, !symbol);
            for (QAction *a :
                 {act_actions_set_origin, act_actions_padvia, act_documents_clean_up,
                  act_documents_update_netlist, act_documents_realtime_drc,
                  act_documents_insulation_check, act_output_gerber, act_output_drill,
                  act_output_board_and_drills, act_output_placement, act_output_fabrication})
                enable_action(a, false);
            enable_action(act_output_bom, true);
            if (node_button)
                node_button->setMenu(nullptr);
        } else {
            enable_action(act_actions_edit_component, file_type() != file_footprint);
            enable_action(act_actions_set_origin, true);
            enable_action(act_actions_padvia, true);
            for (QAction *a : {act_actions_pin, act_actions_port, act_actions_add_power})
                enable_action(a, false);
            // A footprint file also comes through this branch, with project false: it keeps Gerber
            // and drill output but loses the netlist, the checks, placement and fabrication.
            for (QAction *a : {act_documents_clean_up, act_documents_update_netlist,
                               act_documents_realtime_drc, act_documents_insulation_check})
                enable_action(a, project);
            // The bill of materials of a board lists its footprints.
            enable_action(act_output_bom, project);
            for (QAction *a : {act_output_gerber, act_output_drill, act_output_board_and_drills})
                enable_action(a, true);
            for (QAction *a : {act_output_placement, act_output_fabrication})
                enable_action(a, project);
            if (node_button)
                node_button->setMenu(menu_node_edit_modes);
        }
        show_node_edit_layers();
        // The Project menu ticks the current tab, so each switch makes it stale. It is only marked
        // here; menu_project_open rebuilds it when it is next needed.
        project_menu_dirty = true;
        view->document()->selection_changed = true;
        sb_refresh();
        sb_grid_tooltip();
        sb_style_tooltip();
        menuBar()->addMenu(menu_edit);
        if (project) {
            menuBar()->addMenu(menu_project);
            menuBar()->addMenu(menu_document);
            menuBar()->addMenu(menu_output);
        } else {
            menuBar()->addMenu(menu_document);
            if (file_type() == file_symbol)
                menuBar()->addMenu(menu_part);
        }
        menuBar()->addMenu(menu_library);
        menuBar()->addMenu(menu_tools);
        // Called by hand because the undo stacks signal only their own changes, not that another
        // page has become current.
        edit_can_undo_changed(view->undo_stack()->canUndo());
        edit_can_redo_changed(view->undo_stack()->canRedo());
        view->setFocus();
    } else if (kind == doc_txt) {
        auto *editor = static_cast<QTextEdit *>(page);
        state.current_view = editor;
        toolbar_drawing->setEnabled(false);
        toolbar_zoom->setEnabled(false);
        toolbar_drawing->hide();
        toolbar_zoom->hide();
        enable_action(act_documents_realtime_drc, false);
        enable_action(act_documents_insulation_check, false);
        project_menu_dirty = true;
        menuBar()->addMenu(menu_edit_info);
        menuBar()->addMenu(menu_project);
        menuBar()->addMenu(menu_library);
        menuBar()->addMenu(menu_tools);
        sb_refresh();
        edit_can_undo_changed(editor->document()->isUndoAvailable());
        edit_can_redo_changed(editor->document()->isRedoAvailable());
    }
    menuBar()->addMenu(menu_help);
    show_view_tool();
    // Needs the new page to be current: it reads the active layer of that document and may trigger
    // another tool, for instance when the polyline tool is in use and the board's active layer is
    // copper.
    update_track_tools();
    update_edit_actions();
}

// --- Modified marker ---

void win_main::edit_can_undo_changed(bool) {
    // The argument is ignored because the signal may come from a page in the background: a new
    // wire width is pushed on the stack of every sheet it affects. The action must follow the
    // current page, so its state is read from there.
    if (const QTextEdit *info = current_info()) {
        enable_action(act_edit_undo, info->document()->isUndoAvailable());
        act_edit_undo->setText(tr("Undo"));
    } else if (const myGraphicsView *view = current_graphics_view()) {
        QUndoStack *stack = view->undo_stack();
        enable_action(act_edit_undo, stack->canUndo());
        // The stack names its next step, so after a change of wire width the entry reads "Undo
        // Wire Width".
        act_edit_undo->setText(tr("Undo") + QLatin1Char(' ') + stack->undoText());
    }
    // Runs for any sender, since a background page may have gained or lost its marker.
    refresh_modified();
}

void win_main::edit_can_redo_changed(bool) {
    if (const QTextEdit *info = current_info()) {
        enable_action(act_edit_redo, info->document()->isRedoAvailable());
        act_edit_redo->setText(tr("Redo"));
    } else if (const myGraphicsView *view = current_graphics_view()) {
        QUndoStack *stack = view->undo_stack();
        enable_action(act_edit_redo, stack->canRedo());
        act_edit_redo->setText(tr("Redo") + QLatin1Char(' ') + stack->redoText());
    }
}

void win_main::refresh_modified() {
    // A page counts as changed while its history can undo; the file also counts as changed
    // after changes that are not undo commands, until it is saved.
    bool any = docs.changed_outside_undo;
    auto changed = [this](QWidget *page) {
        // An entry in changed_documents counts only while the general flag is set. The flag alone
        // marks the window but no tab, as it does not say which page was changed.
        if (docs.changed_outside_undo && docs.changed_documents.contains(docs.document_of(page)))
            return true;
        const int kind = docs.kind_of(page);
        if (kind == doc_sch || kind == doc_pcb)
            return static_cast<myGraphicsView *>(page)->undo_stack()->canUndo();
        if (kind == doc_txt)
            return static_cast<QTextEdit *>(page)->document()->isUndoAvailable();
        return false;
    };
    if (docs.tabs) {
        for (int i = 0; i < docs.tabs->count(); ++i) {
            QWidget *page = docs.tabs->widget(i);
            // Worked out before it is joined with "any", so the loop still renames every tab after
            // a changed one has been found.
            const bool page_changed = changed(page);
            // Built from the object name each time; adding to the current tab text would pile up
            // asterisks.
            const QString name = page->objectName();
            docs.tabs->setTabText(i, page_changed ? name + QLatin1Char('*') : name);
            any = any || page_changed;
        }
    } else {
        for (myGraphicsView *v : docs.graphic_views)
            any = any || changed(v);
    }
    // Qt shows the marker where the window title has "[*]", so a title set without that
    // placeholder would show none.
    setWindowModified(file_type() != file_none && any);
}

// --- Menus rebuilt on demand ---

void win_main::menu_project_open() {
    if (!project_menu_dirty)
        return;
    project_menu_dirty = false;
    menu_project->clear();
    if (docs.tabs && file_type() == file_project) {
        for (int i = 0; i < docs.tabs->count(); ++i) {
            QAction *entry = menu_project->addAction(docs.tabs->tabText(i));
            // All entries share one slot, which finds its tab by this number. Code that adds,
            // removes or moves tabs must therefore set project_menu_dirty, or an old entry could
            // open the wrong page.
            entry->setData(i);
            // The current tab is ticked and gets no handler, as choosing it would change nothing.
            if (i == docs.tabs->currentIndex()) {
                entry->setCheckable(true);
                entry->setChecked(true);
            } else {
                connect(entry, &QAction::triggered, this, &win_main::menu_project_esegui_voce);
            }
        }
    }
    menu_project->addSeparator();
    menu_project->addAction(act_project_documents_manager);
}

void win_main::menu_project_esegui_voce() {
    // sender() is set only while a signal is being delivered; a direct call finds null and does
    // nothing.
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry || !docs.tabs)
        return;
    finish_current_operation();
    // The rest follows from the tab widget's signal, which runs change_document for the new page.
    docs.tabs->setCurrentIndex(entry->data().toInt());
    project_menu_dirty = true;
}

// Refilled at each opening, without a dirty flag. The upper part depends on the kind of the
// current document and the lower part on the type of the open file, so a footprint gets the layer
// and grid entries of a board but ends with the component properties.
void win_main::menu_document_open() {
    menu_document->clear();
    const int kind = current_kind();
    if (kind == doc_sch) {
        menu_document->addAction(act_documents_artistic_grid);
    } else if (kind == doc_pcb) {
        menu_document->addAction(act_documents_layers);
        menu_document->addSeparator();
        menu_document->addAction(act_documents_grid);
    }
    menu_document->addAction(act_documents_style);
    menu_document->addSeparator();
    menu_document->addActions({act_documents_colours, act_documents_workspace});
    const int open = file_type();
    if (open == file_project && kind == doc_sch) {
        menu_document->addAction(act_documents_page);
        menu_document->addSeparator();
        menu_document->addAction(act_documents_report);
    } else if (open == file_project && kind == doc_pcb) {
        menu_document->addSeparator();
        menu_document->addActions({act_documents_realtime_drc, act_documents_insulation_check});
        menu_document->addSeparator();
        menu_document->addActions({act_documents_clean_up, act_documents_update_netlist});
    } else if (open == file_symbol || open == file_footprint) {
        menu_document->addSeparator();
        menu_document->addAction(act_documents_component_properties);
    }
}

// To be run after docs.number_of_parts changes. It copies the count into the component of the
// file's first document, goes back to part 1 and makes one entry for each part. For files other
// than symbols the menu is left empty.
void win_main::menu_part_update() {
    myDocument *doc =
        docs.project && docs.project->document_count() > 0 ? docs.project->document(0) : nullptr;
    if (doc && doc->own_component) {
        doc->own_component->partcount = docs.number_of_parts;
        doc->own_component->part = 1;
    }
    menu_part->clear();
    if (file_type() == file_symbol) {
        auto *group = new QActionGroup(menu_part);
        group->setExclusive(true);
        for (int n = 1; n <= docs.number_of_parts; ++n) {
            // Parts are numbered from 1 and shown as letters: 64 + 1 is A, 64 + 2 is B, up to Z
            // for 26.
            QAction *entry = menu_part->addAction(QString(QChar(64 + n)));
            entry->setCheckable(true);
            entry->setData(n);
            // Agrees with the component, whose part was set to 1 above.
            entry->setChecked(n == 1);
            group->addAction(entry);
            connect(entry, &QAction::triggered, this, &win_main::menu_part_esegui_voce);
        }
    }
    // A single part leaves nothing to choose, so the menu opens only from two parts on.
    menu_part->setEnabled(menu_part->actions().size() > 1);
}

void win_main::menu_part_esegui_voce() {
    auto *entry = qobject_cast<QAction *>(sender());
    myGraphicsView *view = current_graphics_view();
    if (!entry || !view)
        return;
    finish_current_operation();
    myDocument *doc = view->document();
    if (!doc->own_component)
        return;
    // Switches the component to the chosen part directly, with no undo command and no changed
    // mark; the repaint below brings it to the screen.
    doc->own_component->part = entry->data().toInt();
    entry->setChecked(true);
    repaint_current_view();
}
