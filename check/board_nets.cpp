#include "check/board_nets.h"

#include "model/myComponent.h"
#include "model/myDocument.h"

#include <vector>

namespace {

bool keeps_net(const node_data *node) {
    const myObject *o = node->object;
    return o && o->type == obj_pad && o->comp && o->comp->counterpart;
}

void flood_from(node_data *start) {
    const qint32 net = start->net;
    std::vector<node_data *> stack{start};
    while (!stack.empty()) {
        node_data *node = stack.back();
        stack.pop_back();
        for (myObject *wire : node->wires) {
            node_data *other = wire->node1 == node ? wire->node2 : wire->node1;
            if (!other || other->net == net)
                continue;
            if (other->object && other->object->type != obj_via)
                continue; // floods stop at pads and other pin objects
            other->net = net;
            stack.push_back(other);
        }
    }
}

// Spreads the net of item `start` over the copper that touches it, depth first, visiting touching
// objects in scene order (an explicit stack stands for the recursion, so long chains of tracks
// cannot exhaust the call stack).
void spread_from(const copper_scene &scene, int start) {
    struct frame {
        int item;
        std::vector<int> near;
        size_t next = 0;
    };
    const clearance_set zero = clearance_set::zero();
    std::vector<frame> stack;
    auto push = [&](int i) {
        stack.push_back(frame{i, {}, 0});
        scene.candidates(scene.item(i), 0, stack.back().near);
    };
    push(start);
    while (!stack.empty()) {
        frame &f = stack.back();
        if (f.next >= f.near.size()) {
            stack.pop_back();
            continue;
        }
        const int j = f.near[f.next++];
        myObject *o = scene.object(f.item);
        myObject *q = scene.object(j);
        if (j == f.item || q->net == o->net || q->net == -1)
            continue;
        if (clearance_ok(scene.item(f.item), scene.item(j), zero))
            continue;
        if (q->net == 0) {
            q->net = o->net;
            push(j); // f may dangle from here on
            continue;
        }
        if (!q->comp) {
            q->net = -1;
            continue;
        }
        o->net = -1;
        if (o->comp)
            q->net = -1;
        stack.pop_back(); // stop spreading from this object
    }
}

} // namespace

void compute_object_nets(myDocument &board) {
    for (myObject *o : board.objects()) {
        switch (o->type) {
        case obj_wire:
            if (!o->node1 || !o->node2)
                o->net = 0;
            else
                o->net = o->node1->net == o->node2->net ? o->node1->net : -1;
            break;
        case obj_pad:
        case obj_via:
            o->net = o->node1 ? o->node1->net : 0;
            break;
        default:
            o->net = 0;
            break;
        }
    }
}

void recompute_board_nets(myDocument &board, pair_search how) {
    // The scene holds shapes and object pointers only (nets are read from the objects), so it
    // may be built before the nets change.
    const copper_scene scene(board, how);
    recompute_board_nets(board, scene);
}

void recompute_board_nets(myDocument &board, const copper_scene &scene) {
    for (node_data *node : board.nodes) {
        if (!keeps_net(node))
            node->net = 0;
    }
    for (myObject *o : board.objects()) {
        if (o->type == obj_pad && o->node1 && o->node1->net != 0)
            flood_from(o->node1);
    }
    compute_object_nets(board);

    for (int i = 0; i < scene.size(); ++i) {
        if (scene.object(i)->net > 0)
            spread_from(scene, i);
    }
}
