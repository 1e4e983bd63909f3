#pragma once
// Clean Up: the free tracks and vias of a board that connect nothing. A wire or via is offered
// when it is not copper, when its copper island holds fewer than two pads, or when the pads of
// its island stay joined without it; copper already offered does not count when the next object
// is judged, so of two parallel tracks between the same pads only the first is offered.
// Ground-plane fill does not count: the fill follows the tracks (a change leaves it sketched
// until the next refill), so it never makes a track look redundant here.

#include "check/copper_scene.h"

#include <QVector>

class myDocument;
struct myObject;

// The candidates in scene order. Recomputes the connection groups (without plane fill).
QVector<myObject *> clean_up_candidates(myDocument &board, pair_search how = pair_search::indexed);

// The cluster offered together with the first candidate: the candidates that touch it, directly
// or through other candidates, in the order of `candidates`.
QVector<myObject *> clean_up_cluster(const myDocument &board, const QVector<myObject *> &candidates,
                                     pair_search how = pair_search::indexed);
