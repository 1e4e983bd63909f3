#include "check/clean_up.h"

#include "check/connection_groups.h"
#include "model/myDocument.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// Grows a region from `start` over the objects that `member` accepts, by copper contact.
// Returns the objects reached, start included.
template <class Member>
QSet<const myObject *> grow(const copper_scene &scene, const QHash<const myObject *, int> &item_of,
                            const myObject *start, Member member) {
    QSet<const myObject *> reached{start};
    const int first = item_of.value(start, -1);
    if (first < 0)
        return reached;
    const clearance_set zero = clearance_set::zero();
    std::vector<int> stack{first}, near;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        scene.candidates(scene.item(i), 0, near);
        for (int j : near) {
            const myObject *q = scene.object(j);
            if (reached.contains(q) || !member(q) ||
                clearance_ok(scene.item(i), scene.item(j), zero))
                continue;
            reached.insert(q);
            stack.push_back(j);
        }
    }
    return reached;
}

QHash<const myObject *, int> items_of(const copper_scene &scene) {
    QHash<const myObject *, int> item_of;
    item_of.reserve(scene.size());
    for (int i = 0; i < scene.size(); ++i)
        item_of.insert(scene.object(i), i);
    return item_of;
}

} // namespace

QVector<myObject *> clean_up_candidates(myDocument &board, pair_search how) {
    compute_connection_groups(board, how);
    const copper_scene scene(board, how);
    const QHash<const myObject *, int> item_of = items_of(scene);
    QHash<qint32, QVector<myObject *>> members; // by group, in scene order
    for (myObject *o : board.objects()) {
        if (o->group > 0)
            members[o->group].append(o);
    }
    QVector<myObject *> candidates;
    QSet<const myObject *> chosen;
    for (myObject *o : board.objects()) {
        if (o->comp || (o->type != obj_wire && o->type != obj_via))
            continue;
        if (o->group == -1) {
            candidates.append(o);
            chosen.insert(o);
            continue;
        }
        // The island without the copper already chosen.
        QSet<const myObject *> island;
        int pads = 0;
        const myObject *last_pad = nullptr;
        for (const myObject *m : members.value(o->group)) {
            if (chosen.contains(m))
                continue;
            island.insert(m);
            if (m->type == obj_pad) {
                ++pads;
                last_pad = m;
            }
        }
        bool useless = pads < 2;
        if (!useless) {
            // Without o, does the island still hold all its pads together?
            island.remove(o);
            const QSet<const myObject *> reached = grow(
                scene, item_of, last_pad, [&](const myObject *q) { return island.contains(q); });
            useless = true;
            for (const myObject *m : island) {
                if (m->type == obj_pad && !reached.contains(m)) {
                    useless = false;
                    break;
                }
            }
        }
        if (useless) {
            candidates.append(o);
            chosen.insert(o);
        }
    }
    return candidates;
}

QVector<myObject *> clean_up_cluster(const myDocument &board, const QVector<myObject *> &candidates,
                                     pair_search how) {
    QVector<myObject *> cluster;
    if (candidates.isEmpty())
        return cluster;
    const copper_scene scene(board, how);
    const QHash<const myObject *, int> item_of = items_of(scene);
    const QSet<const myObject *> pool(candidates.begin(), candidates.end());
    const QSet<const myObject *> reached = grow(
        scene, item_of, candidates.first(), [&](const myObject *q) { return pool.contains(q); });
    for (myObject *c : candidates) {
        if (reached.contains(c))
            cluster.append(c);
    }
    return cluster;
}
