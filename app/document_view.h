#pragma once
// The widget that shows one sheet, board, symbol or footprint on a page of the main window.
// It is the document view of view/ (myGraphicsView); a tree without that view gets a plain
// stand-in with the same members the file commands use (document, undo stack, page label), so
// that files can be created, changed, saved and reopened before painting exists.

#if __has_include("view/myGraphicsView.h")
#include "output/document_image.h"
#include "view/myGraphicsView.h"
using document_view = myGraphicsView;
#else
#include "model/myProject.h"

#include <QUndoStack>
#include <QWidget>

class default_settings;

class document_view : public QWidget {
public:
    document_view(myDocument *document, const default_settings *settings, QWidget *parent,
                  bool symbol_file = false);

    myDocument *document() const { return doc; }
    QUndoStack *undo_stack() const { return undo; }
    QWidget *viewport() { return this; }
    void zoom_home() {}

    struct view_options {
        QString page_label;
    } options;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    myDocument *doc;
    QUndoStack *undo;
};

// "Page i/n" of a sheet: its place among the project's sheets.
QString sheet_page_label(const myProject &project, const myDocument &sheet);
#endif
