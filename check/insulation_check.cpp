/*
 * Compares copper objects by their nets and finds those that come too near each other. The
 * one-object tests share a search that takes nearby candidates from the scene and applies the
 * exact clearance test to them, with a predicate choosing between own and foreign nets. The board
 * check runs the same clearance test over pairs and turns the result into highlight flags. Every
 * verdict rests on the objects' net numbers, so these must be current beforehand; only the board
 * check recomputes them itself.
 */
#include "check/insulation_check.h"

#include "check/board_nets.h"
#include "model/myDocument.h"

#include <vector>

namespace {

// The first copper object of the scene (in scene order) for which `wanted` holds and that fails
// the clearance test with the object; -1 when there is none.
template <class Wanted>
int first_failing(const myObject &object, const copper_scene &scene,
                  const clearance_set &clearances, Wanted wanted) {
    const copper_item probe(&object);
    // An object without copper fails against nothing, so the insulation tests pass for it and the
    // own-net test answers no.
    if (probe.shape.kind == shape_none)
        return -1;
    std::vector<int> near;
    // The search reaches as far as the largest clearance, since which clearance applies to a pair
    // is settled only by the exact test below.
    scene.candidates(probe, clearances.largest(), near);
    for (int i : near) {
        const copper_item &q = scene.item(i);
        if (wanted(*q.object) && !clearance_ok(probe, q, clearances))
            return i;
    }
    return -1;
}

} // namespace

bool insulation_ok(const myObject &object, const copper_scene &scene,
                   const clearance_set &clearances) {
    const qint32 net = object.net;
    return first_failing(object, scene, clearances,
                         [net](const myObject &q) { return q.net != net; }) < 0;
}

bool clear_of_other_nets(const myObject &object, const copper_scene &scene) {
    return insulation_ok(object, scene, clearance_set::zero());
}

bool touches_own_net(const myObject &object, const copper_scene &scene) {
    const qint32 net = object.net;
    return first_failing(object, scene, clearance_set::zero(),
                         [net](const myObject &q) { return q.net == net; }) >= 0;
}

bool insulation_ok(const myObject &object, const myDocument &board,
                   const clearance_set &clearances) {
    // The scene is built for this one call; a caller with many objects to test should build one
    // scene and use the other overload.
    return insulation_ok(object, copper_scene(board, pair_search::all_pairs), clearances);
}

bool clear_of_other_nets(const myObject &object, const myDocument &board) {
    return clear_of_other_nets(object, copper_scene(board, pair_search::all_pairs));
}

bool touches_own_net(const myObject &object, const myDocument &board) {
    return touches_own_net(object, copper_scene(board, pair_search::all_pairs));
}

QVector<clearance_violation> find_clearance_violations(const copper_scene &scene,
                                                       const clearance_set &clearances) {
    QVector<clearance_violation> found;
    const int n = scene.size();
    auto test = [&](int i, int j) {
        const copper_item &a = scene.item(i);
        const copper_item &b = scene.item(j);
        if (a.object->net == b.object->net)
            return;
        QPoint where;
        if (clearance_ok(a, b, clearances, &where))
            return;
        clearance_violation v;
        v.first = scene.object(i);
        v.second = scene.object(j);
        // The common span is cut to layers 7 and 8: spans of 1 to 16 and 8 to 8 give 8 to 8.
        v.layer_from = qMax(7, qMax<int>(v.first->layer, v.second->layer));
        v.layer_to = qMin(8, qMin<int>(v.first->layerto, v.second->layerto));
        v.where = where;
        found.append(v);
    };
    if (scene.search() == pair_search::all_pairs) {
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j)
                test(i, j);
        }
        return found;
    }
    std::vector<int> near;
    const qint32 reach = clearances.largest();
    for (int i = 0; i < n; ++i) {
        scene.candidates(scene.item(i), reach, near);
        // Candidates come in scene order; only the later ones make new pairs.
        auto first_later = std::upper_bound(near.begin(), near.end(), i);
        // With i = 4 and candidates 1, 4, 6 and 9, only 6 and 9 are tested here, which leaves out
        // the object itself and keeps first before second.
        for (auto it = first_later; it != near.end(); ++it)
            test(i, *it);
    }
    return found;
}

insulation_report run_insulation_check(myDocument &board, const clearance_set &clearances,
                                       pair_search how) {
    // Must precede the search, which skips pairs with equal net numbers and would judge by stale
    // ones.
    recompute_board_nets(board, how);
    board.highlight_switch = true;
    for (myObject *object : board.objects())
        object->highlighted = false;
    for (node_data *node : board.nodes)
        node->mark = 0;

    insulation_report report;
    {
        const copper_scene scene(board, how);
        report.violations = find_clearance_violations(scene, clearances);
    }
    for (const clearance_violation &v : report.violations) {
        v.first->highlighted = true;
        v.second->highlighted = true;
    }
    for (myObject *object : board.objects()) {
        if (object->type != obj_groundplane)
            continue;
        // For a ground plane penwidth is its spacing. A spacing equal to both clearances passes;
        // 10 against clearances of 8 and 12 is flagged.
        if (object->penwidth < clearances.line_line || object->penwidth < clearances.line_via) {
            object->highlighted = true;
            report.narrow_ground_planes.append(object);
        }
    }
    return report;
}
