#pragma once
// The open file and the pages that show it: the project (sheets, at most one board, information
// pages; or the one document of a symbol or footprint file), the tab widget of a project, the
// registries of views and editors in their orders, and the file's bookkeeping (parts of a new
// symbol, the id counter of placed components, changes that are not undo commands).

#include "model/myProject.h"
#include "view/myGraphicsView.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

class QTabWidget;
class QTextEdit;
class QWidget;

// The widget of a sheet or board page (the name the main window code uses for it).
using document_view = myGraphicsView;

struct document_set {
    std::unique_ptr<myProject> project;
    QTabWidget *tabs = nullptr;
    QList<myGraphicsView *> schematic_views; // sheet order
    myGraphicsView *board_view = nullptr;
    QList<QTextEdit *> info_editors;
    QList<myGraphicsView *> graphic_views; // creation order
    // The document each page shows.
    QHash<const QWidget *, myDocument *> page_documents;

    // Set by changes a save would write that are not undo commands (documents added, removed
    // or renamed, file settings, the board origin, netlist results); cleared by saving.
    bool changed_outside_undo = false;
    // The documents those changes touched, while changed_outside_undo holds: their tabs show
    // the "*" as well.
    QSet<const myDocument *> changed_documents;
    // Counts those changes, so that autosave sees each of them.
    int outside_changes = 0;
    int number_of_parts = 1;
    int component_id_counter = 0;

    myDocument *document_of(const QWidget *page) const { return page_documents.value(page); }
    // 0 schematic, 1 board, 2 info page, -1 unknown.
    int kind_of(const QWidget *page) const;
};
