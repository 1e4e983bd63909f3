#pragma once
// The nets of a board's copper: pad nets flood over tracks and vias, every object takes its
// object net from its nodes, and nets spread over touching copper. The Insulation Check and
// routing recompute them before they compare nets.

#include "check/copper_scene.h"

class myDocument;

// Object nets from the node nets: a wire takes its first node's net, or -1 when its two nodes
// differ; a pad or via its node's net; every other object 0.
void compute_object_nets(myDocument &board);

// Recomputes the nets of a board: every node loses its net except the nodes of pads of
// components that have a schematic counterpart; pad nets flood over wires into free nodes and
// vias; the object nets follow; then nets spread over touching copper (an object of net 0 that
// touches copper of a net joins it; copper that touches two nets gets -1). The counterpart links
// must be current (myProject::link_counterparts).
void recompute_board_nets(myDocument &board, pair_search how = pair_search::indexed);
// The same with the board's copper already gathered (a route shares one scene between the nets,
// the connection groups and its clearance questions). The scene must hold the board's copper as
// it is now; nets may differ, as the scene reads them from the objects.
void recompute_board_nets(myDocument &board, const copper_scene &scene);
