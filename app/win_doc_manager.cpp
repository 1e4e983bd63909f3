/*
 * Keeps a list of documents in step with the main window's tabs, where a row number is also a tab
 * index. Selecting a row switches the tab; adding and removing change the window first and then
 * rebuild the list with fill, while renaming and moving patch the list and the tabs together.
 * Signals are blocked wherever the code itself changes the list, so that changed_row does not
 * switch tabs halfway. Renames, moves and removals end by setting project_menu_dirty and calling
 * mark_changed on the window.
 */
#include "app/win_doc_manager.h"

#include "app/win_add_document.h"
#include "app/win_main.h"
#include "output/document_image.h"
#include "view/myGraphicsView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Any kind other than a sheet or a board gets the script picture.
QIcon kind_icon(int kind) {
    return QIcon(QLatin1String(kind == doc_sch   ? ":/Resources/schematic.png"
                               : kind == doc_pcb ? ":/Resources/board.png"
                                                 : ":/Resources/script.png"));
}

} // namespace

win_doc_manager::win_doc_manager(win_main *main_window) : QDialog(main_window), w(main_window) {
    setModal(true);
    setWindowTitle(tr("Documents Manager"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Documents"), this);
    auto *row = new QHBoxLayout(group);
    documents = new QListWidget(group);
    documents->setSelectionMode(QAbstractItemView::SingleSelection);
    documents->setIconSize(QSize(24, 22));
    documents->setContextMenuPolicy(Qt::CustomContextMenu);
    row->addWidget(documents);

    auto *column = new QVBoxLayout;
    auto text_button = [&](const QString &text, const char *icon) {
        auto *b = new QPushButton(QIcon(QLatin1String(icon)), text, group);
        // Without this, a push button that has the focus would take over the Enter key from Ok.
        b->setAutoDefault(false);
        column->addWidget(b);
        return b;
    };
    QPushButton *add_button = text_button(tr("Add"), ":/Resources/add.png");
    QPushButton *remove_button = text_button(tr("Remove"), ":/Resources/delete.png");
    QPushButton *rename_button = text_button(tr("Rename"), ":/Resources/textfield_rename.png");
    auto *arrows = new QHBoxLayout;
    up = new QToolButton(group);
    up->setIcon(QIcon(QStringLiteral(":/Resources/arrow_up.png")));
    down = new QToolButton(group);
    down->setIcon(QIcon(QStringLiteral(":/Resources/arrow_down.png")));
    arrows->addWidget(up);
    arrows->addWidget(down);
    column->addLayout(arrows);
    column->addStretch();
    row->addLayout(column);
    layout->addWidget(group);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    bottom->addWidget(ok);
    layout->addLayout(bottom);

    connect(add_button, &QPushButton::clicked, this, &win_doc_manager::add);
    connect(remove_button, &QPushButton::clicked, this, &win_doc_manager::remove_doc);
    connect(rename_button, &QPushButton::clicked, this, &win_doc_manager::rename_doc);
    connect(up, &QToolButton::clicked, this, &win_doc_manager::up_doc);
    connect(down, &QToolButton::clicked, this, &win_doc_manager::down_doc);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(documents, &QListWidget::currentRowChanged, this, &win_doc_manager::changed_row);
    connect(documents, &QListWidget::customContextMenuRequested, this,
            &win_doc_manager::popup_menu);
    fill();
}

// --- The list ---

void win_doc_manager::fill() {
    {
        // Clearing and refilling moves the current row; unblocked, changed_row could switch the
        // main window to another tab during the rebuild.
        const QSignalBlocker blocker(documents);
        documents->clear();
        QTabWidget *tabs = w->docs.tabs;
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            documents->addItem(
                new QListWidgetItem(kind_icon(w->docs.kind_of(page)), page->objectName()));
        }
        if (tabs)
            documents->setCurrentRow(tabs->currentIndex());
    }
    // The blocked signal did not reach changed_row, so the arrows are brought up to date here.
    update_arrows();
    documents->setFocus();
}

// With three rows, row 0 allows only down, row 2 only up and row 1 both; with no current row (-1)
// or a single document both arrows are off.
void win_doc_manager::update_arrows() {
    const int row = documents->currentRow();
    up->setEnabled(row > 0);
    down->setEnabled(row >= 0 && row < documents->count() - 1);
}

// The row is -1 when nothing is current; the tab then stays as it is and the arrows are switched
// off.
void win_doc_manager::changed_row(int row) {
    if (w->docs.tabs && row >= 0 && row < w->docs.tabs->count())
        w->docs.tabs->setCurrentIndex(row);
    update_arrows();
}

void win_doc_manager::popup_menu(const QPoint &position) {
    QMenu menu(this);
    menu.addAction(tr("Add"), this, &win_doc_manager::add);
    menu.addSeparator();
    menu.addAction(tr("Remove"), this, &win_doc_manager::remove_doc);
    menu.addSeparator();
    menu.addAction(tr("Rename"), this, &win_doc_manager::rename_doc);
    menu.addSeparator();
    // The move entries copy the state of the arrow buttons, which leaves update_arrows as the one
    // place that decides whether a move is possible.
    menu.addAction(tr("Move Up"), this, &win_doc_manager::up_doc)->setEnabled(up->isEnabled());
    menu.addAction(tr("Move Down"), this, &win_doc_manager::down_doc)
        ->setEnabled(down->isEnabled());
    // The list reports the position relative to its viewport, so the viewport does the mapping to
    // the screen.
    menu.exec(documents->viewport()->mapToGlobal(position));
}

// --- Names ---

bool win_doc_manager::check_document_name(const document_set &docs, const QString &name,
                                          const QWidget *except, QWidget *parent) {
    if (name.isEmpty()) {
        QMessageBox::warning(parent, tr("Error"), tr("A document needs a name"));
        return false;
    }
    // A page's object name is its document name. The comparison is case-sensitive, so "Top" and
    // "top" can stand side by side, and the page being renamed is skipped by its pointer.
    bool used = false;
    for (const myGraphicsView *v : docs.graphic_views)
        used = used || (v != except && v->objectName() == name);
    for (const QTextEdit *e : docs.info_editors)
        used = used || (e != except && e->objectName() == name);
    if (used)
        QMessageBox::warning(parent, tr("Error"),
                             tr("This name is already used in another document"));
    return !used;
}

// --- Commands ---

void win_doc_manager::add() {
    // The dialog adds the document to the main window itself; after Ok the list only has to be
    // read again from the tabs.
    win_add_document dialog(w, this);
    if (dialog.exec() == QDialog::Accepted)
        fill();
    documents->setFocus();
}

void win_doc_manager::remove_doc() {
    const int row = documents->currentRow();
    // Tested before the row, so that the last document gives a message even when no row is
    // selected.
    if (documents->count() <= 1) {
        QMessageBox::warning(this, tr("Error"), tr("Can't erase all documents"));
        documents->setFocus();
        return;
    }
    if (row < 0)
        return;
    QMessageBox box(QMessageBox::Warning, tr("Korvel"),
                    tr("Do you want to definitively remove %1?").arg(documents->item(row)->text()),
                    QMessageBox::NoButton, this);
    QPushButton *yes = box.addButton(tr("&Yes"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Closing the box or pressing Escape counts as No, while Enter means Yes.
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        remove_document(w, row);
    // After a removal the first tab is current, so this selects row 0; after No it rebuilds the
    // same list and returns the focus to it.
    fill();
}

// Takes the page out of each place that refers to it before deleting it, then retires its document
// and makes the first tab current. Being static, it works without an open dialog; an index out of
// range or a single remaining tab leaves the window untouched.
void win_doc_manager::remove_document(win_main *main_window, int index) {
    document_set &docs = main_window->docs;
    QTabWidget *tabs = docs.tabs;
    if (!tabs || tabs->count() <= 1 || index < 0 || index >= tabs->count())
        return;
    QWidget *page = tabs->widget(index);
    // Document and kind are looked up now, because the page's entry in page_documents is gone by
    // the time they are needed below.
    myDocument *doc = docs.document_of(page);
    const int kind = docs.kind_of(page);
    tabs->setUpdatesEnabled(false);
    // The page reports nothing more to the window while it goes.
    if (kind == doc_txt) {
        page->disconnect(main_window);
        docs.info_editors.removeAll(static_cast<QTextEdit *>(page));
    } else {
        auto *view = static_cast<myGraphicsView *>(page);
        view->undo_stack()->disconnect(main_window);
        docs.schematic_views.removeAll(view);
        docs.graphic_views.removeAll(view);
        // With no board view left, the Add dialog offers a board again.
        if (docs.board_view == view)
            docs.board_view = nullptr;
    }
    docs.page_documents.remove(page);
    application_state &state = main_window->state;
    // Cleared while the page still exists, so that change_document below does not find a pointer
    // to a deleted view.
    if (state.current_view == page)
        state.current_view = nullptr;
    {
        // The first document becomes current below, as one change.
        const QSignalBlocker blocker(tabs);
        tabs->removeTab(index);
        // removeTab takes the page out of the tab widget without deleting it, so that is done
        // here.
        delete page;
        tabs->setCurrentIndex(0);
    }
    if (doc && docs.project) {
        // The document is retired after its page has been deleted, so no page is still showing it.
        docs.project->retire_document(doc);
        // One sheet fewer: the title blocks count the sheets that are left.
        if (kind == doc_sch) {
            // The views hold their label as text, so it has to be worked out again for each
            // remaining sheet and painted anew.
            for (myGraphicsView *v : docs.schematic_views) {
                v->options.page_label = sheet_page_label(*docs.project, *v->document());
                v->repaint_document();
            }
        }
    }
    // The tab change was made with signals blocked, so the window is told here that document 0 is
    // current.
    main_window->change_document(0);
    tabs->setUpdatesEnabled(true);
    main_window->project_menu_dirty = true;
    main_window->mark_changed();
}

void win_doc_manager::rename_doc() {
    const int row = documents->currentRow();
    QTabWidget *tabs = w->docs.tabs;
    if (row < 0 || !tabs || row >= tabs->count())
        return;
    bool ok = false;
    const QString old_name = documents->item(row)->text();
    const QString name = QInputDialog::getText(this, tr("Korvel"), tr("New name:"),
                                               QLineEdit::Normal, old_name, &ok);
    QWidget *page = tabs->widget(row);
    // Cancel, an empty text or the old name ends quietly, without a warning; a name already in use
    // is reported by check_document_name. Nothing has been changed up to this point.
    if (ok && !name.isEmpty() && name != old_name &&
        check_document_name(w->docs, name, page, this)) {
        // The name is kept in three places: the list row, the page's object name, which the
        // duplicate check reads, and the document if the page has one. They have to change
        // together.
        documents->item(row)->setText(name);
        page->setObjectName(name);
        if (myDocument *doc = w->docs.document_of(page))
            doc->name = name;
        w->project_menu_dirty = true;
        w->mark_changed(); // also gives the tab its new text
    }
    documents->setFocus();
}

void win_doc_manager::move_doc(int from, int to) {
    QTabWidget *tabs = w->docs.tabs;
    if (!tabs || from < 0 || to < 0 || from >= tabs->count() || to >= tabs->count())
        return;
    // The page stays current while it moves, so the window's state does not change. Only the
    // tabs move: the file is written in tab order, which renumbers the sheets on the next open.
    tabs->setUpdatesEnabled(false);
    // Moving a tab in the bar makes the tab widget move its page along with it.
    tabs->tabBar()->moveTab(from, to);
    tabs->setCurrentIndex(to);
    tabs->setUpdatesEnabled(true);
    {
        const QSignalBlocker blocker(documents);
        // The index `to` is the final position in both directions. Moving row 2 of A, B, C to 1
        // takes out C and gives A, C, B; moving row 0 to 1 takes out A and gives B, A, C.
        documents->insertItem(to, documents->takeItem(from));
        documents->setCurrentRow(to);
    }
    update_arrows();
    w->project_menu_dirty = true;
    w->mark_changed();
    documents->setFocus();
}

void win_doc_manager::up_doc() {
    const int row = documents->currentRow();
    // Also covers an empty selection, where the row is -1.
    if (row >= 1)
        move_doc(row, row - 1);
}

void win_doc_manager::down_doc() {
    const int row = documents->currentRow();
    if (row >= 0 && row < documents->count() - 1)
        move_doc(row, row + 1);
}
