#include "check/connection_groups.h"

#include "model/myDocument.h"

#include <vector>

int compute_connection_groups(myDocument &board, pair_search how) {
    for (myObject *o : board.objects())
        o->group = -1;
    const copper_scene scene(board, how);
    const clearance_set zero = clearance_set::zero();
    std::vector<int> near;
    std::vector<int> stack;
    int counter = 0;
    for (int i = 0; i < scene.size(); ++i) {
        if (scene.object(i)->group > 0)
            continue;
        ++counter;
        scene.object(i)->group = counter;
        stack.assign(1, i);
        // Depth first over touching copper; an explicit stack instead of recursion, so that
        // long chains of tracks cannot exhaust the call stack.
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            scene.candidates(scene.item(k), 0, near);
            for (int j : near) {
                myObject *q = scene.object(j);
                if (q->group > 0 || clearance_ok(scene.item(k), scene.item(j), zero))
                    continue;
                q->group = counter;
                stack.push_back(j);
            }
        }
    }
    return counter;
}
