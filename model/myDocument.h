#pragma once
// One document of a design: a schematic sheet, a board or an information page, or the single
// document of a symbol or footprint file. It owns every object, node and component created in
// it (undo commands only unlink them from the lists and keep plain pointers), keeps the object
// list ordered by layer, and carries the per-document view state and flags that the view reads.

#include "model/myComponent.h"
#include "model/myObject.h"
#include "model/node_data.h"
#include "model/object_index.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVector>
#include <array>
#include <memory>
#include <vector>

enum document_kind : quint8 { doc_sch = 0, doc_pcb = 1, doc_txt = 2 };

// "sch", "pcb", "txt"; kind_from_name gives -1 for other texts.
QString document_kind_name(int kind);
int document_kind_from_name(const QString &name);

// The five labelling texts of a sheet's title block, in file attribute order.
enum labelling_field { lab_organization = 0, lab_title, lab_docnum, lab_rev, lab_date };
constexpr int labelling_count = 5;
// File attribute names: "organization", "title", "docnum", "rev", "date".
QString labelling_name(int field);

constexpr int layer_count = 13;

class myDocument {
public:
    explicit myDocument(int kind = doc_sch, const QString &name = QString());
    ~myDocument();
    myDocument(const myDocument &) = delete;
    myDocument &operator=(const myDocument &) = delete;

    QString name;
    quint8 kind = doc_sch;
    bool schematic() const { return kind == doc_sch; }
    bool board() const { return kind == doc_pcb; }

    QPoint origin;        // board: the user origin
    qint32 pagewidth = 0; // sheet page size in internal units
    qint32 pageheight = 0;
    QString html; // information page content

    // In a symbol or footprint file: the one component being edited (owned here).
    myComponent *own_component = nullptr;

    QList<myComponent *> components; // placed components
    QList<node_data *> nodes;        // in file order

    std::array<myObject, labelling_count> labelling; // title-block texts of a sheet

    // Selection lists (the view's selection tools fill them).
    QList<myObject *> selected_objects;
    QList<myComponent *> selected_components;
    QList<node_data *> selected_nodes;

    // Per-layer view state and the layer new objects go to.
    std::array<bool, layer_count> layer_visible;
    std::array<bool, layer_count> layer_printable; // printed and written to PDF
    quint8 active_layer = 0;
    // Board: the layers the "Gerber" command writes. Not stored in files; chosen the first time
    // the command runs (layer_gerber_chosen) and kept while the program runs.
    std::array<bool, layer_count> layer_gerber{};
    bool layer_gerber_chosen = false;

    // Board: the pairs of nodes still to be joined (the netlist code fills it; painting draws a
    // line for each pair).
    QVector<QPair<node_data *, node_data *>> ratsnest;

    // Flags raised by model changes and consumed by the next paint.
    bool ratsnest_dirty = false;
    bool selection_changed = false;
    bool ground_planes_sketch = false;
    bool selection_nodes_dirty = false;

    // A board's highlight switch: while it is on, objects whose `highlighted` flag is set (by the
    // Insulation Check or a route) are drawn lightened.
    bool highlight_switch = false;

    // The object under the pointer that the view draws highlighted; commands that replace an
    // object reset it so that no removed object stays highlighted.
    myObject *hover_object = nullptr;

    // Counts the changes of what the document draws: objects listed, unlisted or given new
    // geometry (update_geometry), wires attached to or detached from nodes. A view keeps a
    // picture of the document and paints it again when the count moves; the count itself
    // means nothing else.
    quint64 revision() const { return changes; }
    void touch() const { ++changes; }

    // Clears the drag marks of every node and object (a drag or placement that ends or restarts
    // must not leave anything following the drag offset).
    void clear_moving_marks();

    // --- creation (the document owns what these return) ---
    // A fresh object of the kind, not yet in the object list.
    myObject *new_object(quint8 kind);
    // A zero-filled node appended to the node list.
    node_data *new_node();
    // A node owned by the document but not in the node list (for commands that insert later).
    node_data *new_detached_node();
    // A component owned by the document, not yet in the component list.
    myComponent *new_component();

    // --- the layer-ordered object list ---
    // Highest layer first; objects of one layer keep their insertion order.
    const QVector<myObject *> &objects() const;
    int object_count() const { return object_total; }
    // Inserts after the last object of the same or higher layer. With a component, the object
    // is also appended to the component's list and its comp set.
    void add_object(myObject *object, myComponent *component = nullptr);
    // Unlinks from the object list (and not from its component); false when not listed.
    bool remove_object(myObject *object);
    // Whether the object list holds the object (at no cost: the object records it).
    bool contains_object(const myObject *object) const;
    // Unlinks a listed object and returns its position among the objects of its layer. Undo
    // commands keep the position so that putting the object back restores the exact order (and
    // so the exact file). Taking an object that is not listed is a caller's mistake: debug
    // builds stop on it, release builds return -1 and change nothing.
    int take_object(myObject *object);
    // Puts an object back at a position among the objects of its layer, as take_object gave it;
    // -1 (or a position past the end) appends it after the objects of its layer, as add_object.
    void insert_object(myObject *object, int position);
    // The layer is also the key of the per-layer lists, so this is the one way to change the
    // layer span of a listed object: it leaves its old layer's objects and joins the new
    // layer's at `position` (-1: after them). Returns the position it left, or -1 when it was
    // not listed (then only the two fields change).
    int set_layer(myObject *object, quint8 layer, quint8 layerto, int position = -1);
    // The same for a new first layer: a single-layer span moves whole, a pad's or via's span
    // keeps its last layer.
    int set_layer(myObject *object, quint8 layer);

    // Attach a wire to both its nodes, or a connectable object to its node.
    static void attach(myObject *object);
    // Undo of attach.
    static void detach(myObject *object);

    // Takes over everything `other` owns (objects, nodes, components), so that items moved from
    // a scratch document into this one live as long as this document. `other`'s lists are not
    // touched; the caller empties them.
    void adopt_owned(myDocument &other);

    // Removes from the node list every node with no object and no wire.
    void purge_unused_nodes();

    // Moves everything `scratch` owns and lists into this document: its nodes are appended to
    // the node list, its components to the component list, its listed objects to the object
    // list (keeping their order within each layer). The importer builds into a scratch
    // document and hands it over only when the whole file was read.
    void adopt(myDocument &scratch);
    // Position of every node in the node list, built in one pass (for writers and copies).
    QHash<const node_data *, int> node_indexes() const;

    // Takes many listed objects out in one pass over their layers' lists (deleting thousands of
    // tracks one by one would search a long list for each). Gives, for each object, its
    // position among the objects of its layer before any of them was taken, or -1 when it was
    // not listed.
    QVector<int> take_objects(const QList<myObject *> &objects);
    // Puts objects taken by take_objects back where they were, in one pass per layer; the
    // positions are those take_objects gave (-1: after the layer's objects).
    void insert_objects(const QList<myObject *> &objects, const QVector<int> &positions);

    // The spatial index of the object list (positions in objects()), rebuilt on first use after
    // the revision moved.
    const object_index &objects_by_place() const;

private:
    std::vector<std::unique_ptr<myObject>> owned_objects;
    std::vector<std::unique_ptr<node_data>> owned_nodes;
    std::vector<std::unique_ptr<myComponent>> owned_components;

    // One bucket per layer number; the flat list is rebuilt when a bucket changed.
    std::array<QVector<myObject *>, 256> layer_buckets;
    int object_total = 0;
    mutable quint64 changes = 0;
    mutable QVector<myObject *> flat_objects;
    mutable bool flat_dirty = false;

    mutable quint64 indexed_revision = ~quint64(0);
    mutable object_index place_index;
};
