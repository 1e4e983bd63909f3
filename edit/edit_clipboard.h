#pragma once
// The editor's internal clipboard: deep copies of objects, components and nodes made by Copy
// and Cut. The copies live in a scratch document of their own; the lists say what is on the
// clipboard. Undoing a Cut empties the lists (clipboard_clear). The same shape serves as the
// buffer that Paste and Duplicate place into a document.

#include "model/myDocument.h"

#include <QList>
#include <QPoint>
#include <memory>

class QUndoStack;

struct edit_clipboard {
    QList<myObject *> objects;
    QList<myComponent *> components;
    QList<node_data *> nodes;
    // Owns the copies; replaced by whoever fills the clipboard.
    std::unique_ptr<myDocument> store;
    // Where the copies came from: the document kind and the file type. Paste is offered only
    // in a document of the same kind in a file of the same type.
    int source_kind = -1;
    int source_file_type = -1;

    bool empty() const { return objects.isEmpty() && components.isEmpty() && nodes.isEmpty(); }
    void clear() {
        objects.clear();
        components.clear();
        nodes.clear();
    }
};

// Fills `buffer` with copies of the document's selection. The selected-node list is rebuilt
// first, so that every copied wire and pin is attached to a copy of a node that really is one
// of its ends.
void copy_selection(myDocument *document, edit_clipboard &buffer);

// Makes `buffer` a fresh copy of `source` (both lists and the copies they point to).
void copy_buffer(const edit_clipboard &source, edit_clipboard &buffer);

// Gives the buffer's components and pin numbers values that clash with nothing. In a project
// each component gets its alias and the smallest positive number that no component of `sheets`
// or of `target` and no component renamed before it uses. In a symbol or footprint file
// (`library_file`) each pin and part pin gets the smallest positive number unused among the
// pins and part pins of `target` and of the buffer, and each pad likewise among pads.
void renumber_buffer(edit_clipboard &buffer, const myDocument *target,
                     const QList<myDocument *> &sheets, bool library_file);

// Moves every node, object and component of the buffer by (dx, dy).
void move_buffer(edit_clipboard &buffer, QPoint d);
// The union of the bounding rectangles of the buffer's objects and components.
QRect buffer_rect(const edit_clipboard &buffer);

// Puts the buffer's items into the document through add_node, add_object and add_component
// (the document takes them over from the buffer's store) and selects them. New components get
// a fresh idstamp from the counter (its complement on a board: such a component exists only
// on the board). The buffer is left empty.
void place_buffer(myDocument *document, QUndoStack *stack, edit_clipboard &buffer,
                  bool library_file, int *id_counter);
