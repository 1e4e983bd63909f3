#pragma once
// The board-level clearance checks: the low-insulation, net-crossing and own-net tests of one
// object against the copper of a board (used while routing and by the ground-plane fill), and the
// Insulation Check over every pair of copper objects of a board.

#include "check/copper_scene.h"

#include <QPoint>
#include <QVector>

class myDocument;
struct myObject;

// False as soon as `object` violates the clearance with a copper object of the scene whose object
// net differs from its own. The object need not be in the scene.
bool insulation_ok(const myObject &object, const copper_scene &scene,
                   const clearance_set &clearances);
// The low-insulation test with all clearances 0: fails only when the object touches or overlaps
// copper of another net.
bool clear_of_other_nets(const myObject &object, const copper_scene &scene);
// With all clearances 0: true when the object touches or overlaps copper of its own net. Every
// copper object of the scene counts, so an object that is itself in the scene touches itself.
bool touches_own_net(const myObject &object, const copper_scene &scene);

// The same against a board without a prepared scene (one plain pass over its objects).
bool insulation_ok(const myObject &object, const myDocument &board,
                   const clearance_set &clearances);
bool clear_of_other_nets(const myObject &object, const myDocument &board);
bool touches_own_net(const myObject &object, const myDocument &board);

// Two copper objects of different nets too near each other; first comes before second in scene
// order.
struct clearance_violation {
    myObject *first = nullptr;
    myObject *second = nullptr;
    int layer_from = 0; // the copper layers both objects span
    int layer_to = 0;
    QPoint where; // a point between the two where they come too near
};

// Every pair of copper objects (first before second in scene order) with different object nets
// that fails the clearance test, ordered by first and then second object in scene order.
QVector<clearance_violation> find_clearance_violations(const copper_scene &scene,
                                                       const clearance_set &clearances);

struct insulation_report {
    QVector<clearance_violation> violations;
    // Ground planes whose spacing is smaller than the line-to-line or line-to-via clearance.
    QVector<myObject *> narrow_ground_planes;
    bool clean() const { return violations.isEmpty() && narrow_ground_planes.isEmpty(); }
};

// The Insulation Check of a board: recomputes the board nets, switches the board's highlighting
// on, clears every object's `highlighted` flag and every node's mark, then flags both objects of
// every violation and every ground plane whose spacing is too small. The caller clears the
// selection first.
insulation_report run_insulation_check(myDocument &board, const clearance_set &clearances,
                                       pair_search how = pair_search::indexed);
