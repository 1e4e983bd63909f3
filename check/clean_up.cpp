/*
 * Finds the free wires and vias that a board can lose without parting pads its copper joins now.
 * The indexed way builds one contact graph, numbers the connection groups from it and walks it per
 * object; the plain way has the groups computed first and grows a region by geometry. Both go
 * through the objects in board order and leave out what they have already chosen, so an earlier
 * choice can make a later object necessary. Both write new values to the objects' group field. The
 * cluster search reuses the region growth on the candidates alone.
 */
#include "check/clean_up.h"

#include "check/connection_groups.h"
#include "model/myDocument.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// Grows a region from `start` over `pool` (scene items) by copper contact and returns the
// objects reached, start included. The indexed search asks the index for each object's
// neighbours; the plain loop tries every object of the pool.
QSet<const myObject *> grow(const copper_scene &scene, const QHash<const myObject *, int> &item_of,
                            const myObject *start, const std::vector<int> &pool) {
    QSet<const myObject *> reached{start};
    // An object the scene does not list has no item to measure from, so the region stays at the
    // start object alone.
    const int first = item_of.value(start, -1);
    if (first < 0)
        return reached;
    // The index proposes neighbours from the whole scene; this set keeps the region inside the
    // pool.
    QSet<int> members(pool.begin(), pool.end());
    const clearance_set zero = clearance_set::zero();
    std::vector<int> stack{first}, near;
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        if (scene.search() == pair_search::indexed)
            scene.candidates(scene.item(i), 0, near);
        else
            near = pool;
        for (int j : near) {
            const myObject *q = scene.object(j);
            // With zero clearance the limit is the sum of both radii, and reaching it counts as
            // contact: tracks of radius 500 and 300 join at a centre distance of 800. The set
            // lookups come first because they cost less than the shape test.
            if (reached.contains(q) || !members.contains(j) ||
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
    // Objects absent from the scene get no entry, so lookups pass -1 as the default.
    for (int i = 0; i < scene.size(); ++i)
        item_of.insert(scene.object(i), i);
    return item_of;
}

} // namespace

// The same judgement with the contact graph built once through the index (the connection groups
// come from it too): each object's island is walked over the graph's edges, without a geometric
// test per step, and the walk stops as soon as every pad of the island is reached.
static QVector<myObject *> candidates_by_graph(myDocument &board, const copper_scene &scene,
                                               const QHash<const myObject *, int> &item_of) {
    const int n = scene.size();
    const clearance_set zero = clearance_set::zero();
    std::vector<std::vector<int>> touching;
    touching.resize(size_t(n));
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        scene.candidates(scene.item(i), 0, near);
        for (int j : near) {
            // Taking j above i measures a pair once and leaves out the object itself. The edge is
            // entered on both sides so that a walk can pass it either way.
            if (j > i && !clearance_ok(scene.item(i), scene.item(j), zero)) {
                touching[size_t(i)].push_back(j);
                touching[size_t(j)].push_back(i);
            }
        }
    }
    // The connection groups from the same graph: as compute_connection_groups numbers them.
    for (myObject *o : board.objects())
        o->group = -1;
    {
        int counter = 1, next_item = 0;
        std::vector<int> todo;
        for (myObject *o : board.objects()) {
            // The scene lists its objects in board order, so one cursor finds the item without a
            // lookup. It has to move on before the skip below, or an object already in a group
            // would stall it for the rest of the board.
            const bool in_scene = next_item < n && scene.object(next_item) == o;
            const int item = in_scene ? next_item++ : -1;
            if (!is_copper(*o) || o->group > 0)
                continue;
            o->group = counter;
            // Copper without a scene item still uses up a number, as a group of its own.
            if (item >= 0) {
                todo.assign(1, item);
                while (!todo.empty()) {
                    const int i = todo.back();
                    todo.pop_back();
                    for (int j : touching[size_t(i)]) {
                        if (scene.object(j)->group <= 0) {
                            scene.object(j)->group = counter;
                            todo.push_back(j);
                        }
                    }
                }
            }
            ++counter;
        }
    }
    // Pads are never chosen, so each island's pad count and last pad stay as they are.
    QHash<qint32, QPair<int, const myObject *>> pads_of;
    for (const myObject *o : board.objects()) {
        if (o->group > 0 && o->type == obj_pad) {
            QPair<int, const myObject *> &p = pads_of[o->group];
            ++p.first;
            p.second = o;
        }
    }
    QVector<myObject *> candidates;
    std::vector<char> chosen(size_t(n), 0);
    // An item counts as visited when it holds the number of the current walk, which saves clearing
    // the list between objects.
    std::vector<int> seen(size_t(n), -1), stack;
    int walk = 0;
    for (myObject *o : board.objects()) {
        if (o->comp || (o->type != obj_wire && o->type != obj_via))
            continue;
        const int self = item_of.value(o, -1);
        // After the numbering above, -1 remains just on objects that are not copper.
        bool useless = o->group == -1;
        if (!useless) {
            const QPair<int, const myObject *> island = pads_of.value(o->group);
            const int pads = island.first;
            useless = pads < 2;
            const int from = island.second ? item_of.value(island.second, -1) : -1;
            if (!useless && from >= 0) {
                ++walk;
                seen[size_t(from)] = walk;
                stack.assign(1, from);
                int reached = 1;
                // Take two pads joined by parallel wires W1 and W2. Without W1 the walk passes
                // through W2 and reached becomes 2, so W1 is chosen. For W2 the chosen W1 is
                // barred as well, the stack runs empty with reached at 1, and W2 stays.
                while (!stack.empty() && reached < pads) {
                    const int i = stack.back();
                    stack.pop_back();
                    for (int j : touching[size_t(i)]) {
                        if (seen[size_t(j)] == walk || j == self || chosen[size_t(j)])
                            continue;
                        seen[size_t(j)] = walk;
                        stack.push_back(j);
                        reached += scene.object(j)->type == obj_pad ? 1 : 0;
                    }
                }
                useless = reached >= pads;
            }
        }
        if (useless) {
            candidates.append(o);
            if (self >= 0)
                chosen[size_t(self)] = 1;
        }
    }
    return candidates;
}

QVector<myObject *> clean_up_candidates(myDocument &board, pair_search how) {
    if (how == pair_search::indexed) {
        const copper_scene scene(board, how);
        return candidates_by_graph(board, scene, items_of(scene));
    }
    // The groups must be current before the members are gathered by group number below.
    compute_connection_groups(board, how, plane_fill::ignored);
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
            std::vector<int> pool;
            for (const myObject *m : members.value(o->group)) {
                const int item = item_of.value(m, -1);
                if (item >= 0 && island.contains(m))
                    pool.push_back(item);
            }
            // Contact works in both directions, so any pad of the island can serve as the start.
            // One pad left unreached is enough to keep o.
            const QSet<const myObject *> reached = grow(scene, item_of, last_pad, pool);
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

// The pool holds nothing but candidates, so the region cannot spread through copper that stays.
// With candidates A, B and C, where A touches B and C touches just a pad, the cluster is A and B.
// A first candidate without a scene item forms a cluster by itself.
QVector<myObject *> clean_up_cluster(const myDocument &board, const QVector<myObject *> &candidates,
                                     pair_search how) {
    QVector<myObject *> cluster;
    if (candidates.isEmpty())
        return cluster;
    const copper_scene scene(board, how);
    const QHash<const myObject *, int> item_of = items_of(scene);
    std::vector<int> pool;
    for (const myObject *c : candidates) {
        const int item = item_of.value(c, -1);
        if (item >= 0)
            pool.push_back(item);
    }
    const QSet<const myObject *> reached = grow(scene, item_of, candidates.first(), pool);
    for (myObject *c : candidates) {
        if (reached.contains(c))
            cluster.append(c);
    }
    return cluster;
}
