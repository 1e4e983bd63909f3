#pragma once
// Connection groups and the ratsnest of a board. Copper objects that touch each other (the
// clearance test at clearance 0) share a group; the ratsnest joins the groups of each net by a
// shortest-connection tree, pad to pad, which the board view draws as the lines still to route.
//
// The fill segments of filled ground planes are copper too (plane_copper): pads that a plane's
// fill joins share a group. A sketched plane joins nothing.

#include "check/copper_scene.h"

class myDocument;
class plane_copper;

// Whether the fill of filled ground planes joins copper.
enum class plane_fill { joins, ignored };

// Every object's group becomes -1; then every copper object gets a positive group shared with
// all the copper it touches, directly or through other copper, numbered from 1 in the scene
// order of each group's first object. A filled plane's segments are grouped where the plane
// stands in the scene (those that no earlier copper reached each start a group), and the plane
// object takes the group of its first segment. Returns the number of groups.
int compute_connection_groups(myDocument &board, pair_search how = pair_search::indexed,
                              plane_fill planes = plane_fill::joins);
// The same with the board's copper already gathered in a scene of the board as it is now.
int compute_connection_groups(myDocument &board, const copper_scene &scene);
// The same with the planes' fill gathered as well.
int compute_connection_groups(myDocument &board, const copper_scene &scene,
                              const plane_copper &fill);

// Rebuilds board.ratsnest: for each net of the pads, from the group of its first pad in scene
// order, the nearest pad of another group is joined to the pads already reached (the first pair
// in scene order on a tie) until every group of the net is reached. Recomputes the connection
// groups first. Returns the number of lines.
int rebuild_ratsnest(myDocument &board, pair_search how = pair_search::indexed);
