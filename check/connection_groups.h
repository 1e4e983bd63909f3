#pragma once
// Connection groups of a board's copper: copper objects that touch each other (the clearance
// test with every clearance 0) share a positive group number; every other object keeps -1.
// Groups are numbered from 1 in the scene order of their first object.

#include "check/copper_scene.h"

class myDocument;

// Sets the `group` of every object of the board; returns the number of groups.
int compute_connection_groups(myDocument &board, pair_search how = pair_search::indexed);
