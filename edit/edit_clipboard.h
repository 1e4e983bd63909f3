#pragma once
// The editor's internal clipboard: deep copies of objects, components and nodes made by Copy
// and Cut. The copies live in a scratch document of their own; the lists say what is on the
// clipboard. Undoing a Cut empties the lists (clipboard_clear).

#include "model/myDocument.h"

#include <QList>
#include <memory>

struct edit_clipboard {
    QList<myObject *> objects;
    QList<myComponent *> components;
    QList<node_data *> nodes;
    // Owns the copies; replaced by whoever fills the clipboard.
    std::unique_ptr<myDocument> store;

    bool empty() const { return objects.isEmpty() && components.isEmpty() && nodes.isEmpty(); }
    void clear() {
        objects.clear();
        components.clear();
        nodes.clear();
    }
};
