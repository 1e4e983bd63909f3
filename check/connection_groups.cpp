/*
 * Numbers the connected pieces of a board's copper and draws the shortest missing links between
 * the pieces of each net. The numbering resets the group of every object and then floods from each
 * copper object not yet reached. The ratsnest reads those numbers afterwards: within a net it
 * starts with the group of the first pad and keeps adding the nearest pad outside, along with the
 * rest of that pad's group, until no pad is left.
 */
#include "check/connection_groups.h"

#include "check/plane_copper.h"
#include "model/myDocument.h"

#include <vector>

namespace {

using wide = __int128; // squared distances of 33-bit differences do not fit 64 bits

// The callers just compare distances, so the square serves without a root. Both nodes must exist;
// pads_by_net admits no pad without a first node.
wide distance2(const node_data *a, const node_data *b) {
    const qint64 dx = qint64(a->point.x()) - b->point.x();
    const qint64 dy = qint64(a->point.y()) - b->point.y();
    return wide(dx) * dx + wide(dy) * dy;
}

// The pads of each net, in scene order; index n holds net n (0 and negative nets are left out).
std::vector<std::vector<myObject *>> pads_by_net(const myDocument &board) {
    qint32 highest = 0;
    for (const node_data *n : board.nodes) {
        if (n->object && n->object->type == obj_pad)
            highest = qMax(highest, n->net);
    }
    // Pads on nets 2 and 5 give six entries, of which 0, 1, 3 and 4 stay empty.
    std::vector<std::vector<myObject *>> by_net(size_t(highest) + 1);
    for (myObject *o : board.objects()) {
        if (o->type == obj_pad && o->node1 && o->node1->net > 0 && o->node1->net <= highest)
            by_net[size_t(o->node1->net)].push_back(o);
    }
    return by_net;
}

// The literal search over every pair of the pads left and the pads reached, for the reference.
void join_net_plain(myDocument &board, std::vector<myObject *> left) {
    std::vector<myObject *> reached;
    const qint32 first_group = left.front()->group;
    for (auto it = left.begin(); it != left.end();) {
        if ((*it)->group == first_group) {
            reached.push_back(*it);
            it = left.erase(it);
        } else {
            ++it;
        }
    }
    while (!left.empty()) {
        bool found = false;
        wide best = 0;
        size_t best_r = 0, best_t = 0;
        for (size_t r = 0; r < left.size(); ++r) {
            for (size_t t = 0; t < reached.size(); ++t) {
                const wide d = distance2(left[r]->node1, reached[t]->node1);
                // The strict comparison keeps the first of equal pairs, with pads left as the
                // outer order and pads reached as the inner one. join_net has to break ties the
                // same way to give the same links.
                if (!found || d < best) {
                    found = true;
                    best = d;
                    best_r = r;
                    best_t = t;
                }
            }
        }
        board.ratsnest.append(qMakePair(left[best_r]->node1, reached[best_t]->node1));
        // Copied before the erasing below shifts the elements and makes best_r point elsewhere.
        const qint32 group = left[best_r]->group;
        // Copper already joins the pads of this group, so one link brings them all in. Pads in
        // groups 1, 1, 2 and 3 therefore need two links.
        for (auto it = left.begin(); it != left.end();) {
            if ((*it)->group == group) {
                reached.push_back(*it);
                it = left.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// The same result with the nearest reached pad of every pad left kept up to date: pads join the
// reached list at its end, so a later one replaces a pad's nearest only when strictly nearer,
// and the earliest of equals stays, as in the literal search.
void join_net(myDocument &board, const std::vector<myObject *> &pads) {
    struct pending {
        myObject *pad;
        wide best = 0;
        myObject *nearest = nullptr;
        bool live = true;
    };
    // Joined pads are marked as not live instead of being erased, which keeps the order for ties
    // and the winner pointer valid.
    std::vector<pending> left;
    std::vector<myObject *> reached;
    const qint32 first_group = pads.front()->group;
    for (myObject *p : pads) {
        if (p->group == first_group)
            reached.push_back(p);
        else
            left.push_back(pending{p});
    }
    auto consider = [](pending &r, myObject *t) {
        const wide d = distance2(r.pad->node1, t->node1);
        if (!r.nearest || d < r.best) {
            r.best = d;
            r.nearest = t;
        }
    };
    for (pending &r : left) {
        for (myObject *t : reached)
            consider(r, t);
    }
    size_t remaining = left.size();
    std::vector<myObject *> joined;
    // remaining equals the number of live entries, so a winner is found in each round.
    while (remaining > 0) {
        pending *winner = nullptr;
        for (pending &r : left) {
            if (r.live && (!winner || r.best < winner->best))
                winner = &r;
        }
        board.ratsnest.append(qMakePair(winner->pad->node1, winner->nearest->node1));
        const qint32 group = winner->pad->group;
        joined.clear();
        for (pending &r : left) {
            if (r.live && r.pad->group == group) {
                r.live = false;
                --remaining;
                joined.push_back(r.pad);
            }
        }
        // Distances to pads reached earlier are already contained in best, so comparing with the
        // newly joined ones is enough.
        for (pending &r : left) {
            if (!r.live)
                continue;
            for (myObject *t : joined)
                consider(r, t);
        }
    }
}

} // namespace

int compute_connection_groups(myDocument &board, pair_search how, plane_fill planes) {
    const copper_scene scene(board, how);
    // An empty plane_copper stands for no fill, and the planes then count as plain objects.
    if (planes == plane_fill::ignored)
        return compute_connection_groups(board, scene, plane_copper());
    return compute_connection_groups(board, scene, plane_copper(board, scene));
}

int compute_connection_groups(myDocument &board, const copper_scene &scene) {
    return compute_connection_groups(board, scene, plane_copper(board, scene));
}

int compute_connection_groups(myDocument &board, const copper_scene &scene,
                              const plane_copper &fill) {
    // A group above 0 means already reached, so numbers from an earlier run would stop the floods.
    for (myObject *o : board.objects())
        o->group = -1;
    // The groups of the fill segments, 0 while none is given.
    std::vector<qint32> segment_group(size_t(fill.size()), 0);
    // The state handed to flood_copper: scene items are marked in their objects, fill segments in
    // segment_group, both with the current number.
    struct marks {
        const copper_scene &scene;
        std::vector<qint32> &segment_group;
        qint32 group;
        bool board_seen(int i) const { return scene.object(i)->group > 0; }
        void mark_board(int i) const { scene.object(i)->group = group; }
        bool fill_seen(int i) const { return segment_group[size_t(i)] > 0; }
        void mark_fill(int i) const { segment_group[size_t(i)] = group; }
    } reach{scene, segment_group, 1};
    const std::vector<int> none;
    int next_item = 0; // the scene lists copper objects with a shape in scene order
    for (myObject *o : board.objects()) {
        // The cursor advances before the skip below, because objects reached by an earlier flood
        // still take up a place in the scene.
        const bool in_scene = next_item < scene.size() && scene.object(next_item) == o;
        const int item = in_scene ? next_item++ : -1;
        if (!is_copper(*o) || o->group > 0)
            continue;
        const std::vector<int> &segments = o->type == obj_groundplane ? fill.segments_of(o) : none;
        if (!segments.empty()) {
            // Fill segments of one plane may belong to different groups. A segment reached by an
            // earlier flood keeps its number; the plane object itself shows the group of its first
            // segment.
            for (int s : segments) {
                if (reach.fill_seen(s))
                    continue;
                reach.mark_fill(s);
                flood_copper(scene, fill, true, s, reach);
                ++reach.group;
            }
            o->group = segment_group[size_t(segments.front())];
            continue;
        }
        // Set before the flood, so that copper without a scene item also counts as a group. Planes
        // without fill segments come this way too.
        o->group = reach.group;
        if (item >= 0)
            flood_copper(scene, fill, false, item, reach);
        ++reach.group;
    }
    // group holds the next free number, so a board without copper returns 0.
    return reach.group - 1;
}

int rebuild_ratsnest(myDocument &board, pair_search how) {
    board.ratsnest.clear();
    // The joins below compare group numbers, so these must be computed first.
    compute_connection_groups(board, how);
    const std::vector<std::vector<myObject *>> by_net = pads_by_net(board);
    for (const std::vector<myObject *> &pads : by_net) {
        // The join functions read the first pad to pick their starting group. A net whose pads
        // share one group adds no link.
        if (pads.empty())
            continue;
        if (how == pair_search::all_pairs)
            join_net_plain(board, pads);
        else
            join_net(board, pads);
    }
    return board.ratsnest.size();
}
