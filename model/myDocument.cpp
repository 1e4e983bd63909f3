/*
 * Keeps a document's objects in one bucket per layer number and derives two caches from the
 * buckets: a flat list, rebuilt when flat_dirty is set, and a place index, rebuilt when the change
 * counter has moved. Whatever lists or unlists an object keeps its bucket, its listed_in mark,
 * object_total, flat_dirty and the counter in step. Ownership is separate: the owned vectors hold
 * what the creation methods make, so unlinking an object destroys nothing. Taking and inserting
 * work as a pair, with positions counted within one layer's bucket.
 */
#include "model/myDocument.h"

#include <QCoreApplication>
#include <algorithm>

QString document_kind_name(int kind) {
    switch (kind) {
    case doc_sch:
        return QStringLiteral("sch");
    case doc_pcb:
        return QStringLiteral("pcb");
    case doc_txt:
        return QStringLiteral("txt");
    default:
        return QString();
    }
}

// Reverses document_kind_name with an exact, case-sensitive match; a kind added to one function
// must be added to the other.
int document_kind_from_name(const QString &name) {
    if (name == QLatin1String("sch"))
        return doc_sch;
    if (name == QLatin1String("pcb"))
        return doc_pcb;
    if (name == QLatin1String("txt"))
        return doc_txt;
    return -1;
}

QString labelling_name(int field) {
    // Indexed by labelling_field, so the order here must follow that enum.
    static const char *const names[labelling_count] = {"organization", "title", "docnum", "rev",
                                                       "date"};
    if (field < 0 || field >= labelling_count)
        return QString();
    return QString::fromLatin1(names[field]);
}

myDocument::myDocument(int document_kind, const QString &document_name)
    : name(document_name), kind(quint8(document_kind)) {
    // The class gives these two arrays no initial value, so without the fills their contents would
    // be indeterminate.
    layer_visible.fill(true);
    layer_printable.fill(true);
    // The title-block texts start with their captions; the date stays empty until written.
    static const char *const captions[labelling_count] = {
        QT_TRANSLATE_NOOP("myDocument", "Organization"), QT_TRANSLATE_NOOP("myDocument", "Title"),
        QT_TRANSLATE_NOOP("myDocument", "Doc. Num."), QT_TRANSLATE_NOOP("myDocument", "Rev."), ""};
    for (int i = 0; i < labelling_count; ++i) {
        myObject &label = labelling[size_t(i)];
        label = myObject(obj_text);
        label.layer = 1;
        label.layerto = 1;
        label.text_height = 10;
        label.textposition = 'R';
        if (*captions[i])
            label.text = QCoreApplication::translate("myDocument", captions[i]);
    }
    // A board starts on layer_copper_top (7), the other kinds on layer_normal (0).
    active_layer = kind == doc_pcb ? 7 : 0;
}

myDocument::~myDocument() = default;

// Each object has its own allocation, so the returned pointer stays valid when the vector grows.
myObject *myDocument::new_object(quint8 object_kind) {
    owned_objects.push_back(std::make_unique<myObject>(object_kind));
    return owned_objects.back().get();
}

node_data *myDocument::new_node() {
    node_data *node = new_detached_node();
    nodes.append(node);
    return node;
}

node_data *myDocument::new_detached_node() {
    owned_nodes.push_back(std::make_unique<node_data>());
    return owned_nodes.back().get();
}

myComponent *myDocument::new_component() {
    owned_components.push_back(std::make_unique<myComponent>());
    return owned_components.back().get();
}

const QVector<myObject *> &myDocument::objects() const {
    if (flat_dirty) {
        flat_objects.clear();
        flat_objects.reserve(object_total);
        // Runs downwards so that, for example, the objects of layer 7 come before those of layer
        // 3. The returned reference is to the cache itself, which the next call after a change
        // rewrites; code that changes the list while walking it needs its own copy.
        for (int layer = int(layer_buckets.size()) - 1; layer >= 0; --layer)
            flat_objects += layer_buckets[size_t(layer)];
        flat_dirty = false;
    }
    return flat_objects;
}

void myDocument::clear_moving_marks() {
    for (node_data *n : nodes)
        n->moving = false;
    for (myObject *o : objects())
        o->moving = false;
}

void myDocument::add_object(myObject *object, myComponent *component) {
    // The layer field picks the bucket, so it must be set before this call. The object must not be
    // listed already, as it would then be entered and counted twice.
    layer_buckets[object->layer].append(object);
    object->listed_in = this;
    ++object_total;
    flat_dirty = true;
    ++changes;
    if (component)
        component->add_object(object);
}

bool myDocument::remove_object(myObject *object) {
    // The membership test comes first because take_object asserts in debug builds when the object
    // is not listed.
    return contains_object(object) && take_object(object) >= 0;
}

int myDocument::take_object(myObject *object) {
    QVector<myObject *> &bucket = layer_buckets[object->layer];
    // Recently added objects are the likeliest to be removed: search from the end.
    for (int i = bucket.size() - 1; i >= 0; --i) {
        if (bucket.at(i) == object) {
            bucket.remove(i);
            object->listed_in = nullptr;
            --object_total;
            flat_dirty = true;
            ++changes;
            return i;
        }
    }
    // Taking what is not listed is a mistake of the caller; an object that is listed but not
    // under its layer had its layer changed without set_layer.
    Q_ASSERT_X(object->listed_in != this, "myDocument::take_object",
               "its layer was changed without set_layer");
    Q_ASSERT_X(false, "myDocument::take_object", "the object is not listed");
    return -1;
}

void myDocument::insert_object(myObject *object, int position) {
    QVector<myObject *> &bucket = layer_buckets[object->layer];
    if (position < 0 || position > bucket.size())
        position = bucket.size();
    bucket.insert(position, object);
    object->listed_in = this;
    ++object_total;
    flat_dirty = true;
    ++changes;
}

// Moving the unique_ptrs leaves every item at its address, so plain pointers held in lists, nodes
// and commands stay valid.
void myDocument::adopt_owned(myDocument &other) {
    for (auto &o : other.owned_objects)
        owned_objects.push_back(std::move(o));
    for (auto &n : other.owned_nodes)
        owned_nodes.push_back(std::move(n));
    for (auto &c : other.owned_components)
        owned_components.push_back(std::move(c));
    other.owned_objects.clear();
    other.owned_nodes.clear();
    other.owned_components.clear();
}

bool myDocument::contains_object(const myObject *object) const {
    return object->listed_in == this;
}

int myDocument::set_layer(myObject *object, quint8 layer, quint8 layerto, int position) {
    // The object has to leave its bucket before the layer field changes, because take_object
    // searches the bucket that field names.
    const int taken = contains_object(object) ? take_object(object) : -1;
    object->layer = layer;
    object->layerto = layerto;
    // The position counts in the new layer's bucket, while the returned one counts in the old.
    // Calling again with the old span and the returned position reverses the move if the buckets
    // did not change in between.
    if (taken >= 0)
        insert_object(object, position);
    return taken;
}

int myDocument::set_layer(myObject *object, quint8 layer) {
    // A span of 7 to 7 moved to layer 8 becomes 8 to 8, while a span of 7 to 8 moved to layer 3
    // becomes 3 to 8.
    const quint8 last = object->layerto == object->layer ? layer : object->layerto;
    return set_layer(object, layer, last);
}

void myDocument::attach(myObject *object) {
    // The function is static, so the document whose counter must move is found through the object;
    // for an unlisted object no counter moves.
    if (const myDocument *listing = object->listed_in)
        listing->touch();
    if (object->type == obj_wire) {
        if (object->node1)
            object->node1->wires.append(object);
        if (object->node2)
            object->node2->wires.append(object);
    } else if (object->has_node() && object->node1) {
        // A node refers to one connected object, so attaching another replaces the earlier
        // reference.
        object->node1->object = object;
    }
}

void myDocument::detach(myObject *object) {
    if (const myDocument *listing = object->listed_in)
        listing->touch();
    // A wire with both ends on one node was appended there twice, and the two removeOne calls take
    // out both entries. For other kinds the node is cleared only if it still refers to this
    // object, so a later attachment survives.
    if (object->type == obj_wire) {
        if (object->node1)
            object->node1->wires.removeOne(object);
        if (object->node2)
            object->node2->wires.removeOne(object);
    } else if (object->has_node() && object->node1 && object->node1->object == object) {
        object->node1->object = nullptr;
    }
}

void myDocument::purge_unused_nodes() {
    // The nodes leave the list but remain owned, so pointers to them stay valid. The order of the
    // others is kept, but their indexes shift, which makes an earlier node_indexes result out of
    // date.
    nodes.erase(
        std::remove_if(nodes.begin(), nodes.end(), [](const node_data *n) { return n->unused(); }),
        nodes.end());
}

QHash<const node_data *, int> myDocument::node_indexes() const {
    QHash<const node_data *, int> indexes;
    indexes.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        indexes.insert(nodes.at(i), i);
    return indexes;
}

void myDocument::adopt(myDocument &scratch) {
    adopt_owned(scratch);

    nodes += scratch.nodes;
    components += scratch.components;
    for (size_t layer = 0; layer < layer_buckets.size(); ++layer) {
        QVector<myObject *> &from = scratch.layer_buckets[layer];
        if (from.isEmpty())
            continue;
        for (myObject *o : from)
            o->listed_in = this;
        layer_buckets[layer] += from;
        // The size has to be read before the clear below empties the bucket.
        object_total += from.size();
        from.clear();
    }
    flat_dirty = true;
    ++changes;
    // Moving the counter and setting flat_dirty make the scratch document drop its cached list and
    // index, which still name the objects handed over.
    ++scratch.changes;
    scratch.nodes.clear();
    scratch.components.clear();
    scratch.object_total = 0;
    scratch.flat_dirty = true;
}

QVector<int> myDocument::take_objects(const QList<myObject *> &objects) {
    QVector<int> positions(objects.size(), -1);
    // Which objects leave, by layer; an object listed twice in `objects` leaves once.
    std::array<QHash<const myObject *, int>, 256> leaving;
    // Maps each leaving object to its index in the request. For a duplicate the first index is
    // kept, so the later entry's position stays -1.
    for (int i = 0; i < objects.size(); ++i) {
        myObject *o = objects.at(i);
        if (contains_object(o) && !leaving[o->layer].contains(o))
            leaving[o->layer].insert(o, i);
    }
    for (size_t layer = 0; layer < layer_buckets.size(); ++layer) {
        if (leaving[layer].isEmpty())
            continue;
        QVector<myObject *> &bucket = layer_buckets[layer];
        // Compacts the bucket in place: kept is the next free slot and k the original position.
        // Taking B and D from A, B, C, D records 1 and 3 and leaves A, C.
        int kept = 0;
        for (int k = 0; k < bucket.size(); ++k) {
            myObject *o = bucket.at(k);
            const auto found = leaving[layer].constFind(o);
            if (found == leaving[layer].constEnd()) {
                bucket[kept++] = o;
                continue;
            }
            positions[found.value()] = k;
            o->listed_in = nullptr;
            --object_total;
        }
        bucket.resize(kept);
    }
    flat_dirty = true;
    ++changes;
    return positions;
}

void myDocument::insert_objects(const QList<myObject *> &objects, const QVector<int> &positions) {
    // By layer: the objects that go back to a known place (sorted by it) and those appended.
    std::array<QVector<QPair<int, myObject *>>, 256> placed;
    std::array<QVector<myObject *>, 256> appended;
    for (int i = 0; i < objects.size(); ++i) {
        myObject *o = objects.at(i);
        // Since listed_in is set further down in this same pass, this also skips a second entry
        // for the same object.
        if (contains_object(o))
            continue;
        // An index past the end of positions reads as -1, so a short or empty vector means
        // appending.
        const int at = positions.value(i, -1);
        if (at >= 0)
            placed[o->layer].append(qMakePair(at, o));
        else
            appended[o->layer].append(o);
        o->listed_in = this;
        ++object_total;
    }
    for (size_t layer = 0; layer < layer_buckets.size(); ++layer) {
        QVector<QPair<int, myObject *>> &back = placed[layer];
        QVector<myObject *> &bucket = layer_buckets[layer];
        if (!back.isEmpty()) {
            std::sort(back.begin(), back.end(),
                      [](const QPair<int, myObject *> &a, const QPair<int, myObject *> &b) {
                          return a.first < b.first;
                      });
            // Each returning object takes the place it had; the others fill the gaps in order.
            QVector<myObject *> merged;
            merged.reserve(bucket.size() + back.size());
            // Positions refer to the full bucket before the taking, hence the ascending sort. With
            // A, C in the bucket and B, D returning to 1 and 3, A is copied, B placed, C copied to
            // reach size 3, then D placed. If the bucket runs out early, the returning object
            // simply follows what is there.
            int from = 0;
            for (const auto &b : back) {
                while (merged.size() < b.first && from < bucket.size())
                    merged.append(bucket.at(from++));
                merged.append(b.second);
            }
            while (from < bucket.size())
                merged.append(bucket.at(from++));
            bucket = merged;
        }
        bucket += appended[layer];
    }
    flat_dirty = true;
    ++changes;
}

const object_index &myDocument::objects_by_place() const {
    // The index stores positions in objects(), so it must be rebuilt whenever that list may have
    // changed. The counter starts at 0 and indexed_revision at the largest value, so the first
    // call builds it.
    if (indexed_revision != changes) {
        place_index.build(objects());
        indexed_revision = changes;
    }
    return place_index;
}
