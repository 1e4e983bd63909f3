#include "check/pin_net_table.h"

#include "model/myComponent.h"
#include "model/myProject.h"

#include <vector>

namespace {

// The nodes joined to `start` by wires on one sheet, in the order a depth-first walk meets them
// (a node, then for each of its wires the wire's first and second node). An explicit stack keeps
// long wire chains off the call stack; every collected node gets `net` at once.
void collect_net(node_data *start, qint32 net, QVector<node_data *> &found) {
    struct frame {
        node_data *node;
        int wire = 0;
        int end = 0; // 0: the wire's node1 next, 1: its node2
    };
    found.clear();
    start->net = net;
    found.append(start);
    std::vector<frame> stack{frame{start}};
    while (!stack.empty()) {
        frame &f = stack.back();
        if (f.wire >= f.node->wires.size()) {
            stack.pop_back();
            continue;
        }
        const myObject *w = f.node->wires.at(f.wire);
        node_data *next = f.end == 0 ? w->node1 : w->node2;
        if (++f.end == 2) {
            f.end = 0;
            ++f.wire;
        }
        if (next && next->net == 0) {
            next->net = net;
            found.append(next);
            stack.push_back(frame{next}); // f may dangle from here on
        }
    }
}

void merge_by_name(QVector<pin_net_entry> &entries) {
    // Entries without a name take part only as members of a net, so the pairs are formed over
    // the named ones.
    QVector<int> named;
    for (int i = 0; i < entries.size(); ++i) {
        if (!entries.at(i).name.isEmpty())
            named.append(i);
    }
    for (int e : named) {
        for (int f : named) {
            pin_net_entry &E = entries[e];
            const pin_net_entry &F = entries.at(f);
            if (F.name == E.name) {
                if (F.net == E.net)
                    continue;
                const qint32 from = F.net, to = E.net;
                for (pin_net_entry &x : entries) {
                    if (x.net == from)
                        x.net = to;
                }
            } else if (F.net == E.net) {
                // A net known by two names takes the first one everywhere. Only named entries
                // pass a name on: a pin's empty name would rename every pin.
                const QString from = F.name, to = E.name;
                for (int x : named) {
                    if (entries.at(x).name == from)
                        entries[x].name = to;
                }
            }
        }
    }
}

} // namespace

qint32 pin_net_table::net_named(const QString &name) const {
    for (const pin_net_entry &e : entries) {
        if (e.name == name)
            return e.net;
    }
    return 0;
}

QHash<QString, qint32> pin_net_table::nets_by_name() const {
    QHash<QString, qint32> nets;
    for (const pin_net_entry &e : entries) {
        if (!e.name.isEmpty() && !nets.contains(e.name))
            nets.insert(e.name, e.net);
    }
    return nets;
}

myObject *last_pad_numbered(const myComponent *footprint, qint32 number) {
    if (!footprint)
        return nullptr;
    for (int i = footprint->objects.size() - 1; i >= 0; --i) {
        myObject *o = footprint->objects.at(i);
        if (o->type == obj_pad && o->number == number)
            return o;
    }
    return nullptr;
}

pin_net_table build_pin_net_table(myProject &project) {
    pin_net_table table;
    QVector<myDocument *> sheets;
    for (const auto &d : project.documents) {
        if (d->schematic())
            sheets.append(d.get());
    }
    for (myDocument *sheet : sheets) {
        for (node_data *n : sheet->nodes)
            n->net = 0;
    }
    qint32 j = 1;
    QVector<node_data *> found;
    for (myDocument *sheet : sheets) {
        for (node_data *n : sheet->nodes) {
            if (n->net != 0)
                continue;
            collect_net(n, j, found);
            for (const node_data *m : found) {
                const myObject *o = m->object;
                if (!o)
                    continue;
                if (o->type == obj_port || o->type == obj_power) {
                    table.entries.append({o->text, nullptr, 0, j, nullptr});
                } else if (o->type == obj_pin && o->comp) {
                    table.entries.append({QString(), o->comp, o->number, j,
                                          last_pad_numbered(o->comp->counterpart, o->number)});
                }
            }
            ++j;
        }
    }
    for (myDocument *sheet : sheets) {
        for (myComponent *c : sheet->components) {
            const QStringList items = c->ungated_items();
            for (int i = 0; i + 1 < items.size(); i += 2) {
                myObject *pad = nullptr;
                if (c->counterpart) {
                    for (int k = c->counterpart->objects.size() - 1; k >= 0; --k) {
                        myObject *o = c->counterpart->objects.at(k);
                        if (o->type == obj_pad && QString::number(o->number) == items.at(i)) {
                            pad = o;
                            break;
                        }
                    }
                }
                table.entries.append({items.at(i + 1), c, items.at(i).toInt(), j, pad});
                ++j;
            }
        }
    }
    merge_by_name(table.entries);
    return table;
}
