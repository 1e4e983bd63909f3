#include "model/document_copy.h"

#include "model/myDocument.h"

#include <cstdint>
#include <vector>

namespace {

// Old record -> its copy. An open-addressing table keyed by address: the copy looks up every
// node and component object once, and a general hash map spends more on that than the copying.
template <typename T> class address_map {
public:
    explicit address_map(int expected) {
        size_t capacity = 16;
        while (capacity < size_t(expected) * 2)
            capacity *= 2;
        slots.assign(capacity, slot{});
        mask = capacity - 1;
    }
    // The copy stored for the key, or a reference to fill when there is none yet.
    T *&operator[](const T *key) {
        size_t i = (std::uintptr_t(key) >> 4) * 0x9E3779B97F4A7C15ull >> 20 & mask;
        for (;;) {
            slot &s = slots[i];
            if (s.key == key)
                return s.value;
            if (!s.key) {
                if (++used * 2 > slots.size())
                    return grow_and_find(key);
                s.key = key;
                return s.value;
            }
            i = (i + 1) & mask;
        }
    }

private:
    struct slot {
        const T *key = nullptr;
        T *value = nullptr;
    };
    std::vector<slot> slots;
    size_t mask = 0;
    size_t used = 0;

    T *&grow_and_find(const T *key) {
        std::vector<slot> old;
        old.swap(slots);
        slots.assign(old.size() * 2, slot{});
        mask = slots.size() - 1;
        used = 0;
        for (const slot &s : old) {
            if (s.key)
                (*this)[s.key] = s.value;
        }
        return (*this)[key];
    }
};

} // namespace

class document_copy_job::copier {
public:
    explicit copier(const myDocument &from)
        : source(from), owned(std::make_unique<myDocument>(from.kind, from.name)), copy(*owned),
          node_map(0), object_map(0) {
        copy.origin = source.origin;
        copy.pagewidth = source.pagewidth;
        copy.pageheight = source.pageheight;
        copy.html = source.html;
        copy.labelling = source.labelling;
        copy.ground_planes_sketch = source.ground_planes_sketch;
        copy.layer_visible = source.layer_visible;
        copy.layer_printable = source.layer_printable;
        copy.active_layer = source.active_layer;
    }

    // The tables first (a step of their own: on a large board they take a while), then the
    // nodes, the components and the object list, each in its order.
    bool step(int budget) {
        if (phase < 0) {
            node_map = address_map<node_data>(source.nodes.size());
            object_map = address_map<myObject>(source.object_count() / 2);
            if (source.own_component)
                copy.own_component = component(source.own_component);
            phase = 0;
            return false;
        }
        while (budget > 0) {
            switch (phase) {
            case 0:
                if (next < source.nodes.size()) {
                    // Unused nodes go, as a save purges them first.
                    const node_data *n = source.nodes.at(next++);
                    if (!n->unused())
                        copy.nodes.append(node(n));
                    --budget;
                    continue;
                }
                break;
            case 1:
                if (next < source.components.size()) {
                    const myComponent *c = source.components.at(next++);
                    copy.components.append(component(c));
                    budget -= 1 + c->objects.size();
                    continue;
                }
                break;
            case 2: {
                // Appending in list order keeps the order within each layer.
                const QVector<myObject *> &list = source.objects();
                if (next < list.size()) {
                    const myObject *o = list.at(next++);
                    copy.add_object(o->comp ? object(o) : fresh_object(o));
                    --budget;
                    continue;
                }
                break;
            }
            default:
                return true;
            }
            ++phase;
            next = 0;
        }
        return phase > 2;
    }

    std::unique_ptr<myDocument> take() { return std::move(owned); }

private:
    const myDocument &source;
    std::unique_ptr<myDocument> owned;
    myDocument &copy;
    int phase = -1;
    int next = 0;
    address_map<node_data> node_map;
    // Only objects of components: free objects are copied once, from the object list.
    address_map<myObject> object_map;

    node_data *node(const node_data *n) {
        if (!n)
            return nullptr;
        node_data *&mapped = node_map[n];
        if (!mapped) {
            mapped = copy.new_detached_node();
            mapped->point = n->point;
            mapped->net = n->net;
            mapped->label = n->label;
        }
        return mapped;
    }

    myObject *fresh_object(const myObject *o) {
        myObject *m = copy.new_object(o->type);
        *m = *o;
        m->comp = nullptr;
        m->node1 = node(o->node1);
        m->node2 = node(o->node2);
        // The copy is written, never drawn or edited: the links back from the nodes and the
        // selection state are not needed.
        m->selected = false;
        return m;
    }

    myObject *object(const myObject *o) {
        myObject *&mapped = object_map[o];
        if (!mapped)
            mapped = fresh_object(o);
        return mapped;
    }

    myComponent *component(const myComponent *c) {
        myComponent *mapped = copy.new_component();
        *mapped = *c;
        mapped->counterpart = nullptr;
        mapped->selected = false;
        mapped->objects.clear();
        mapped->objects.reserve(c->objects.size());
        for (const myObject *o : c->objects) {
            myObject *m = object(o);
            m->comp = mapped;
            mapped->objects.append(m);
        }
        return mapped;
    }
};

document_copy_job::document_copy_job(const myDocument &source)
    : work(std::make_unique<copier>(source)) {}

document_copy_job::~document_copy_job() = default;

bool document_copy_job::step(int budget) {
    return work->step(budget);
}

std::unique_ptr<myDocument> document_copy_job::take() {
    return work->take();
}

std::unique_ptr<myDocument> copy_document_for_writing(const myDocument &document) {
    document_copy_job job(document);
    while (!job.step(1 << 30)) {
    }
    return job.take();
}
