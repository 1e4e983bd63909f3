/*
 * Keeps one floating component in a private document, the buffer, and turns it into placed
 * components. A part enters through load or start_used_part; move_to shifts it, and drop copies it
 * into the target document through undo commands, then readies the buffer for the next drop. After
 * load, start must run before the first drop, because filling the buffer clears the multi-part
 * flags; start_used_part sets them itself. Pins of multi-part symbols are rebuilt by
 * show_part_pins at each change of part.
 */
#include "library/component_placement.h"

#include "edit/commands_add.h"
#include "edit/document_command.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"

#include <QHash>
#include <QSet>
#include <QUndoStack>

// Works in two passes: the first notes which parts are present and how many each component has,
// the second lists the gaps. With a part count of 4 and parts 1 and 3 on the sheets, it returns
// parts 2 and 4.
QVector<available_part> find_available_parts(const QList<myDocument *> &sheets) {
    QVector<available_part> collected;
    QSet<int> seen;
    QSet<QPair<int, int>> used;
    for (const myDocument *sheet : sheets)
        for (const myComponent *c : sheet->components) {
            // Recorded for every component, also when its idstamp was seen before, since several
            // components can share an idstamp and differ only in part.
            used.insert({c->idstamp, c->part});
            if (c->partcount != 0 && !seen.contains(c->idstamp)) {
                seen.insert(c->idstamp);
                collected.append({c->name, c->idstamp, c->partcount});
            }
        }
    QVector<available_part> missing;
    for (const available_part &c : qAsConst(collected))
        for (int p = 1; p <= c.part; ++p) // `part` holds the part count here
            if (!used.contains({c.idstamp, p}))
                missing.append({c.name, c.idstamp, p});
    return missing;
}

// Fills gaps: with U1 and U3 on the sheets, alias U gives U2. Names are compared exactly, so
// letter case counts. The loop ends because the set of names is finite.
QString free_component_name(const QString &alias, const QList<myDocument *> &sheets) {
    QSet<QString> names;
    for (const myDocument *sheet : sheets)
        for (const myComponent *c : sheet->components)
            names.insert(c->name);
    for (int n = 1;; ++n) {
        const QString name = alias + QString::number(n);
        if (!names.contains(name))
            return name;
    }
}

void show_part_pins(myDocument *document, myComponent *component) {
    // Both loops walk this copy, so removing and adding objects below does not disturb them. The
    // second loop still reads the type of the removed pins, so remove_object has to leave them
    // allocated.
    const QList<myObject *> objects = component->objects;
    for (myObject *o : objects) {
        if (o->type != obj_pin)
            continue;
        document->remove_object(o);
        component->remove_object(o);
        // The node goes with its pin; otherwise each change of part would leave stray nodes in the
        // list.
        if (o->node1)
            document->nodes.removeAll(o->node1);
    }
    for (myObject *pp : objects) {
        // For a part pin, `drill` holds the number of the part it belongs to.
        if (pp->type != obj_partpin || pp->drill != component->part)
            continue;
        myObject *pin = document->new_object(obj_pin);
        pin->layer = pin->layerto = pp->layer;
        pin->number = pp->number;
        pin->text = pp->text;
        pin->textposition = pp->textposition;
        pin->shape = pp->shape;
        pin->text_height = pp->text_height;
        // A fresh node at the part pin's point; move_to later shifts it through the document's
        // node list.
        node_data *node = document->new_node();
        node->point = pp->point1;
        pin->node1 = node;
        myDocument::attach(pin);
        document->add_object(pin, component);
        update_geometry(pin, document);
    }
}

namespace {

// A copy of a component with its objects and nodes, owned by `to`. Nodes go into the node list
// when `list_nodes`, otherwise they are left for add_node commands.
myComponent *copy_component(const myComponent *source, myDocument *to, bool list_nodes,
                            QList<node_data *> *nodes) {
    // Maps each source node to its single copy, so that two objects that share a node in the
    // source share one in the copy too.
    QHash<const node_data *, node_data *> node_copy;
    auto node_of = [&](const node_data *n) -> node_data * {
        if (!n)
            return nullptr;
        // A reference into the hash: an unseen node yields a null entry, and the assignment below
        // fills that entry in place.
        node_data *&c = node_copy[n];
        if (!c) {
            c = list_nodes ? to->new_node() : to->new_detached_node();
            c->point = n->point;
            // Reached once per node, in order of first use, so the caller can push one add_node
            // for each without duplicates.
            nodes->append(c);
        }
        return c;
    };
    myComponent *copy = to->new_component();
    *copy = *source;
    // The assignment above also copied the source's pointers. They are reset here, or the copy
    // would list the source's own objects.
    copy->objects.clear();
    copy->selected = false;
    copy->counterpart = nullptr;
    copy->devices.clear();
    for (const myObject *o : source->objects) {
        myObject *c = to->new_object(o->type);
        *c = *o;
        c->selected = false;
        // Still points to the source component after the assignment; cleared before the object is
        // added to the copy.
        c->comp = nullptr;
        c->node1 = node_of(o->node1);
        c->node2 = node_of(o->node2);
        myDocument::attach(c);
        copy->add_object(c);
    }
    return copy;
}

// Objects come first, so that the component's rectangle is computed from their current geometry.
void refresh(myDocument *document, myComponent *component) {
    for (myObject *o : component->objects)
        update_geometry(o, document);
    update_component_rect(component);
}

} // namespace

component_placement::component_placement() = default;
component_placement::~component_placement() = default;

myComponent *component_placement::component() const {
    // Null covers both a missing buffer and one without components; the other methods rely on this
    // test.
    return buffer && !buffer->components.isEmpty() ? buffer->components.first() : nullptr;
}

// Replacing the buffer destroys the old document, so pointers got from component() before this
// call no longer hold. `origin` and `multipart_idstamp` are left for the caller.
void component_placement::set_buffer(std::unique_ptr<myDocument> document) {
    buffer = std::move(document);
    multipart_placing = false;
    used_part_placing = false;
}

bool component_placement::load(const QString &path, int kind, const default_settings &working,
                               io_message *error) {
    // Reading into a scratch document is what keeps the old buffer intact when the import fails.
    auto scratch = std::make_unique<myDocument>(kind);
    myComponent *c = xml_sax_handler::import_file(path, scratch.get(), working, error);
    if (!c)
        return false;
    // Only the ownership moves, not the document itself, so `c` stays valid.
    set_buffer(std::move(scratch));
    origin = 'A';
    if (c->partcount >= 2)
        show_part_pins(buffer.get(), c);
    refresh(buffer.get(), c);
    return true;
}

// Must follow load, which replaces the component that holds these values. Does nothing while the
// buffer is empty.
void component_placement::set_device(const QString &value, const QString &footprintlink) {
    if (myComponent *c = component()) {
        c->value = value;
        c->footprintlink = footprintlink;
        refresh(buffer.get(), c);
    }
}

void component_placement::start(const QList<myDocument *> &sheets, int *id_counter) {
    myComponent *c = component();
    if (!c)
        return;
    // A single-part component gets only its name here; drop gives each placed copy its idstamp.
    if (c->partcount < 2) {
        c->name = free_component_name(c->alias, sheets);
        refresh(buffer.get(), c);
        return;
    }
    multipart_placing = true;
    used_part_placing = false;
    // Any value not below the part count sends step_part into its branch for a new component,
    // which sets part 1, a fresh name and a fresh idstamp.
    c->part = 1000;
    step_part(sheets, id_counter);
}

// With a part count of 4, successive calls go 1, 2, 3, 4 under one name and idstamp, then back to
// 1 under new ones.
void component_placement::step_part(const QList<myDocument *> &sheets, int *id_counter) {
    myComponent *c = component();
    if (!c)
        return;
    if (c->part < c->partcount) {
        // A step from part 0 to part 1 leaves the pins as they are; later steps rebuild them.
        const bool was_zero = c->part == 0;
        ++c->part;
        if (!was_zero)
            show_part_pins(buffer.get(), c);
    } else {
        c->part = 1;
        c->name = free_component_name(c->alias, sheets);
        // The counter holds the last number given out, so it is raised before use.
        multipart_idstamp = ++*id_counter;
        show_part_pins(buffer.get(), c);
    }
    refresh(buffer.get(), c);
}

bool component_placement::start_used_part(const QList<myDocument *> &sheets,
                                          const available_part &part) {
    const myComponent *used = nullptr;
    // The search does not stop at the first match, so the last component with this idstamp is
    // copied. Any of its parts will do, because the pins are rebuilt for the wanted part below.
    for (const myDocument *sheet : sheets)
        for (const myComponent *c : sheet->components)
            if (c->idstamp == part.idstamp)
                used = c;
    if (!used)
        return false;
    auto scratch = std::make_unique<myDocument>(doc_sch);
    QList<node_data *> nodes;
    // Nodes are listed directly, as no undo commands run on the buffer, and move_to needs them in
    // its node list.
    myComponent *copy = copy_component(used, scratch.get(), true, &nodes);
    scratch->components.append(copy);
    // copy_component adds the objects to the component only; the document needs them in its own
    // list as well.
    for (myObject *o : copy->objects)
        scratch->add_object(o);
    set_buffer(std::move(scratch));
    origin = 'A';
    // Needs the buffer set above, since move_to works on it.
    move_to(QPoint(0, 0));
    copy->part = part.part;
    // Set after set_buffer, which clears both flags. The kept idstamp is what drop gives to the
    // placed copy.
    multipart_placing = true;
    used_part_placing = true;
    multipart_idstamp = used->idstamp;
    show_part_pins(buffer.get(), copy);
    refresh(buffer.get(), copy);
    return true;
}

// An empty buffer gives (0, 0), which a component anchored there gives too.
QPoint component_placement::position() const {
    const myComponent *c = component();
    return c ? c->anchorpoint : QPoint();
}

void component_placement::move_to(QPoint point) {
    myComponent *c = component();
    if (!c)
        return;
    // Everything moves by the same offset: from an anchor at (100, 50) to (300, 40) it is (200,
    // -10).
    const QPoint d = point - c->anchorpoint;
    if (d.isNull())
        return;
    c->anchorpoint = point;
    for (node_data *n : buffer->nodes)
        n->point += d;
    for (myObject *o : c->objects) {
        translate(o, d.x(), d.y());
        // Wire ends are taken from their nodes, which have already moved, so wire and node cannot
        // drift apart.
        if (o->type == obj_wire && o->node1 && o->node2) {
            o->point1 = o->node1->point;
            o->point2 = o->node2->point;
        }
    }
    refresh(buffer.get(), c);
}

myComponent *component_placement::drop(myDocument *document, QUndoStack *stack,
                                       const QString &macro_text, const QList<myDocument *> &sheets,
                                       int *id_counter) {
    const myComponent *floating = component();
    if (!floating)
        return nullptr;
    QList<node_data *> nodes;
    // The nodes stay out of the node list here; the add_node commands below put them in, so that
    // undo can take them out again.
    myComponent *placed = copy_component(floating, document, false, &nodes);
    // On a board the number is the complement of the raised counter: from 41 it becomes 42, and
    // the idstamp is -43. Board idstamps are thus negative and sheet ones positive while the
    // counter counts up from zero.
    if (document->board())
        placed->idstamp = ~++*id_counter;
    else
        placed->idstamp = multipart_placing ? multipart_idstamp : ++*id_counter;
    refresh(document, placed);
    {
        // The macro lasts to the end of this block, so one undo step takes back the whole drop.
        // The buffer's own changes come after it and are not undone.
        command_macro macro(stack, macro_text);
        // Nodes go in before the component whose objects refer to them; push carries out each
        // command at once.
        for (node_data *n : qAsConst(nodes))
            stack->push(new add_node(document, n));
        stack->push(new add_component(document, placed));
        for (myObject *o : placed->objects)
            update_geometry(o, document);
        update_component_rect(placed);
        // A pin dropped onto a wire end or a free node connects there.
        clear_selection(document);
        // Only the placed component may be selected here, since rebuild_selected_nodes works on
        // the selection.
        select_component(document, placed, true);
        if (document->schematic()) {
            rebuild_selected_nodes(document);
            join_coincident_nodes(document, stack);
        }
        clear_selection(document);
    }

    // The next copy's name is free on the sheets and in the document dropped into (a board
    // holds footprints that no sheet has).
    QList<myDocument *> named = sheets;
    if (!named.contains(document))
        named.append(document);
    // The placed copy is already in the document, so its name counts as taken: after R1 the buffer
    // turns to R2. While a used part is being placed, neither branch runs and the buffer stays the
    // same.
    if (multipart_placing && !used_part_placing)
        step_part(named, id_counter);
    else if (!multipart_placing) {
        component()->name = free_component_name(floating->alias, named);
        refresh(buffer.get(), component());
    }
    return placed;
}
