#pragma once
// Undo commands that add items to a document or remove them: add_object, add_node,
// add_component, add_footprint, delete_selection, delete_clean_up and clipboard_clear. The
// classes of one family share a file because each is only a few lines.

#include "edit/document_command.h"

#include <QVector>

struct edit_clipboard;

// Adds an object and selects it. A wire is also linked to its two nodes; a pin, pad, via,
// port or power becomes the pin object of its node when the node has none, and undo takes it
// off again, so that no node is left pointing at an object that is not in the document.
class add_object : public document_command {
public:
    add_object(myDocument *document, myObject *object);
    void redo() override;
    void undo() override;

private:
    myObject *object;
    int position = -1;
    bool linked = false; // redo made the object its node's pin object
};

// Adds a node to the node list and to the selected-node list.
class add_node : public document_command {
public:
    add_node(myDocument *document, node_data *node);
    void redo() override;
    void undo() override;

private:
    node_data *node;
    int position = -1;
};

// Adds a component and its objects.
class add_component : public document_command {
public:
    add_component(myDocument *document, myComponent *component);
    void redo() override;
    void undo() override;

private:
    myComponent *component;
    int position = -1;
    QVector<int> object_positions;
};

// Moves the footprint just loaded into the placement buffer onto the board, named and linked
// after its schematic component. The board takes over what the buffer owns, so that the
// footprint lives as long as the board.
class add_footprint : public document_command {
public:
    add_footprint(myDocument *board, myDocument *buffer, myComponent *schematic_component);
    void redo() override;
    void undo() override;

    myComponent *footprint() const { return component; }

private:
    myComponent *component = nullptr;
    QList<node_data *> footprint_nodes;
    int position = -1;
    QVector<int> object_positions;
    QVector<int> node_positions;
};

// Deletes the selected objects and components and the selected nodes that lose every link.
class delete_selection : public document_command {
public:
    explicit delete_selection(myDocument *document);
    void redo() override;
    void undo() override;

private:
    QList<myObject *> objects;
    QList<myComponent *> components;
    QList<node_data *> nodes;
    QVector<int> object_positions; // of the objects, then of the components' objects
    QVector<int> component_positions;
    QVector<node_snapshot> node_states;
    QList<node_data *> removed_nodes; // the nodes that lost every link, and where they were
    QVector<int> node_positions;
};

// Deletes the wires marked highlighted (the rip-up before board edits) and the end nodes that
// lose every link.
class delete_clean_up : public document_command {
public:
    explicit delete_clean_up(myDocument *document);
    void redo() override;
    void undo() override;

private:
    QList<myObject *> wires;
    QVector<int> wire_positions;
    QVector<node_snapshot> node_states;
    QList<node_data *> removed_nodes; // the end nodes that lost every link, and where they were
    QVector<int> node_positions;
};

// The last step of Cut: nothing on redo; undo empties the clipboard, so that undoing a cut
// also forgets what it put there.
class clipboard_clear : public QUndoCommand {
public:
    explicit clipboard_clear(edit_clipboard *clipboard);
    void redo() override {}
    void undo() override;

private:
    edit_clipboard *clipboard;
};
