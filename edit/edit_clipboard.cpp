/*
 * Copies a selection into a self-contained buffer and later puts that buffer into a document. The
 * copies live in a private store document, linked to one another instead of to the originals.
 * Before placing, the buffer can be renumbered against names and numbers already in use, and
 * moved. place_buffer then hands the store's contents to the target document and pushes the add
 * commands; this empties the buffer, so another paste needs a fresh copy, for instance one made by
 * copy_buffer.
 */
#include "edit/edit_clipboard.h"

#include "edit/commands_add.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myObject.h"

#include <QHash>
#include <QSet>
#include <QUndoStack>

namespace {

// A copy of an object in the store, attached to the copies of its nodes.
myObject *copy_object(myDocument *store, const myObject *o,
                      const QHash<const node_data *, node_data *> &links) {
    myObject *copy = store->new_object(o->type);
    *copy = *o;
    // The assignment above also brings over the source's state and links; without these resets,
    // comp and the nodes would still lead into the source document.
    copy->selected = false;
    copy->moving = false;
    copy->highlighted = false;
    copy->comp = nullptr;
    // A node that was not copied has no entry in links, so that end becomes null.
    copy->node1 = links.value(o->node1, nullptr);
    copy->node2 = links.value(o->node2, nullptr);
    myDocument::attach(copy);
    return copy;
}

// A copy of every node, object and component of the lists, linked among themselves.
void copy_lists(const QList<node_data *> &nodes, const QList<myObject *> &objects,
                const QList<myComponent *> &components, int kind, edit_clipboard &buffer) {
    auto store = std::make_unique<myDocument>(kind);
    edit_clipboard copy;
    QHash<const node_data *, node_data *> links;
    for (const node_data *n : nodes) {
        // A node listed twice is copied once, so objects that shared a node share its copy.
        if (links.contains(n))
            continue;
        node_data *c = store->new_detached_node();
        c->point = n->point;
        links.insert(n, c);
        copy.nodes.append(c);
    }
    for (const myObject *o : objects)
        copy.objects.append(copy_object(store.get(), o, links));
    for (const myComponent *c : components) {
        myComponent *k = store->new_component();
        k->idstamp = c->idstamp;
        k->part = c->part;
        k->partcount = c->partcount;
        k->alias = c->alias;
        k->name = c->name;
        k->value = c->value;
        k->pinnumbervisible = c->pinnumbervisible;
        k->pinnamevisible = c->pinnamevisible;
        k->ungatedpins = c->ungatedpins;
        k->footprintlink = c->footprintlink;
        k->anchorpoint = c->anchorpoint;
        k->bounding_rect = c->bounding_rect;
        for (const myObject *o : c->objects)
            k->add_object(copy_object(store.get(), o, links));
        copy.components.append(k);
    }
    // The buffer is cleared only once the copy is complete, so the input lists may belong to this
    // same buffer. Its old store is replaced last, when the lists no longer point into it.
    buffer.clear();
    buffer.nodes = copy.nodes;
    buffer.objects = copy.objects;
    buffer.components = copy.components;
    buffer.store = std::move(store);
}

bool is_pin_number_kind(int type) {
    return type == obj_pin || type == obj_partpin;
}

} // namespace

void copy_selection(myDocument *document, edit_clipboard &buffer) {
    // Must come first: an object whose node is missing from selected_nodes loses that link in the
    // copy.
    rebuild_selected_nodes(document);
    copy_lists(document->selected_nodes, document->selected_objects, document->selected_components,
               document->kind, buffer);
    for (myComponent *c : buffer.components)
        update_component_rect(c);
}

void copy_buffer(const edit_clipboard &source, edit_clipboard &buffer) {
    copy_lists(source.nodes, source.objects, source.components,
               source.store ? int(source.store->kind) : int(doc_sch), buffer);
    buffer.source_kind = source.source_kind;
    buffer.source_file_type = source.source_file_type;
}

void renumber_buffer(edit_clipboard &buffer, const myDocument *target,
                     const QList<myDocument *> &sheets, bool library_file) {
    if (!library_file) {
        QSet<QString> used;
        QList<const myDocument *> documents(sheets.begin(), sheets.end());
        documents.append(target);
        for (const myDocument *d : documents) {
            for (const myComponent *c : d->components)
                used.insert(c->name);
        }
        for (myComponent *c : buffer.components) {
            // Takes the lowest free number for the alias. With R1 and R3 in use, two components
            // with alias R become R2 and R4, because each new name joins the set at once.
            int n = 1;
            while (used.contains(c->alias + QString::number(n)))
                ++n;
            c->name = c->alias + QString::number(n);
            used.insert(c->name);
        }
        return;
    }
    // Every object of the buffer, free or in a component.
    QList<myObject *> all = buffer.objects;
    for (myComponent *c : buffer.components)
        all += c->objects;
    for (myObject *o : all) {
        if (is_pin_number_kind(o->type) || o->type == obj_pad)
            o->number = 0;
    }
    QSet<qint32> pins, pads;
    for (const myObject *o : target->objects()) {
        if (is_pin_number_kind(o->type))
            pins.insert(o->number);
        else if (o->type == obj_pad)
            pads.insert(o->number);
    }
    for (myObject *o : all) {
        // Pins and pads are counted apart, so pin 1 and pad 1 can coexist; other types keep their
        // number. With pins 1 and 3 in use, the next two get 2 and 4.
        QSet<qint32> *used = is_pin_number_kind(o->type) ? &pins
                             : o->type == obj_pad        ? &pads
                                                         : nullptr;
        if (!used)
            continue;
        qint32 n = 1;
        while (used->contains(n))
            ++n;
        o->number = n;
        used->insert(n);
    }
}

void move_buffer(edit_clipboard &buffer, QPoint d) {
    // Nodes move before the objects, so that update_geometry finds the new end points.
    for (node_data *n : buffer.nodes)
        n->point += d;
    auto move_object = [&](myObject *o) {
        translate(o, d.x(), d.y());
        update_geometry(o, buffer.store.get());
    };
    for (myObject *o : buffer.objects)
        move_object(o);
    for (myComponent *c : buffer.components) {
        c->anchorpoint += d;
        for (myObject *o : c->objects)
            move_object(o);
        update_component_rect(c);
    }
}

QRect buffer_rect(const edit_clipboard &buffer) {
    // A null QRect adds nothing to a union, so an empty buffer gives a null rectangle.
    QRect r;
    for (const myObject *o : buffer.objects)
        r |= o->bounding_rect;
    for (const myComponent *c : buffer.components)
        r |= c->bounding_rect;
    return r;
}

void place_buffer(myDocument *document, QUndoStack *stack, edit_clipboard &buffer,
                  bool library_file, int *id_counter) {
    // The buffer must hold a store here. Ownership passes to the document before the first push,
    // because the commands keep plain pointers and outlive the buffer.
    document->adopt_owned(*buffer.store);
    clear_selection(document);
    for (node_data *n : buffer.nodes)
        stack->push(new add_node(document, n));
    auto prepare = [&](myObject *o) {
        // The text is made from the number, so any renumbering has to happen before this.
        if (library_file && (o->type == obj_pin || o->type == obj_pad))
            o->text = QString::number(o->number);
        update_geometry(o, document);
    };
    for (myObject *o : buffer.objects) {
        prepare(o);
        stack->push(new add_object(document, o));
    }
    for (myComponent *c : buffer.components) {
        ++*id_counter;
        // For counters from 0 up, ~ gives a negative number, which keeps board stamps apart from
        // the others: a counter raised to 5 gives -6 on a board and 5 elsewhere.
        c->idstamp = document->board() ? ~*id_counter : *id_counter;
        for (myObject *o : c->objects)
            prepare(o);
        update_component_rect(c);
        stack->push(new add_component(document, c));
        select_component(document, c, true);
    }
    buffer.clear();
    buffer.store.reset();
    rebuild_selected_nodes(document);
    document->selection_changed = true;
}
