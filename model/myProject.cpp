/*
 * Owns the open documents and keeps the counterpart pointers between schematic and board
 * components consistent. Lookups walk the list in tab order and hand out the first match as a
 * plain pointer; that pointer survives growth of the list and retirement, since only the owning
 * unique_ptr moves. Linking starts from board(), so only the first doc_pcb document takes part.
 */
#include "model/myProject.h"

#include <QHash>
#include <QSet>

#include <algorithm>

myDocument *myProject::add_document(int kind, const QString &name) {
    documents.push_back(std::make_unique<myDocument>(kind, name));
    return documents.back().get();
}

void myProject::retire_document(myDocument *document) {
    auto it = std::find_if(documents.begin(), documents.end(),
                           [document](const auto &d) { return d.get() == document; });
    if (it == documents.end())
        return;
    const QSet<myComponent *> leaving(document->components.begin(), document->components.end());
    // The departing document is still listed here, so this pass also covers its own components.
    for (const auto &d : documents) {
        for (myComponent *c : d->components) {
            if (c->counterpart && leaving.contains(c->counterpart))
                c->counterpart = nullptr;
        }
    }
    for (myComponent *c : document->components)
        c->counterpart = nullptr;
    document->selected_objects.clear();
    document->selected_components.clear();
    document->selected_nodes.clear();
    document->ratsnest.clear();
    document->hover_object = nullptr;
    // Ownership must move before the erase, which would otherwise destroy the document.
    retired.push_back(std::move(*it));
    documents.erase(it);
}

myDocument *myProject::board() const {
    for (const auto &d : documents) {
        if (d->kind == doc_pcb)
            return d.get();
    }
    return nullptr;
}

myDocument *myProject::find_document(const QString &name) const {
    for (const auto &d : documents) {
        if (d->name == name)
            return d.get();
    }
    return nullptr;
}

void myProject::link_counterparts() {
    myDocument *pcb = board();
    QHash<qint32, myComponent *> by_stamp;
    if (pcb) {
        for (myComponent *c : pcb->components) {
            c->counterpart = nullptr;
            // insert replaces an earlier entry, so among board components with equal stamps the
            // last one is linked.
            by_stamp.insert(c->idstamp, c);
        }
    }
    for (const auto &d : documents) {
        if (d->kind != doc_sch)
            continue;
        for (myComponent *c : d->components) {
            myComponent *other = by_stamp.value(c->idstamp, nullptr);
            // Without a board the map is empty and every schematic link becomes null.
            c->counterpart = other;
            if (other)
                other->counterpart = c;
        }
    }
}
