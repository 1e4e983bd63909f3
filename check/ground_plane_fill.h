#pragma once
// The fill of a ground plane: straight segments on a square grid inside the plane's outline
// that keep the plane's spacing from copper of other nets, with extra segments along the edges
// of the copper (the outline, and around each piece of foreign copper at the spacing), of which
// only the pieces whose copper reaches the plane's own net are kept in `lines`.
//
// Rows and columns start on the absolute grid (multiples of the plane's grid), so that
// neighbouring planes line up. A run along a row grows one grid step at a time and the whole
// run so far is tested each time, so a segment never passes foreign copper even where single
// grid points would; where the run cannot grow further, its end is searched between the grid
// points, so that the copper stops where the spacing is reached. Pieces are told apart by the
// copper itself: segments whose lines (of the fill's width) touch belong together.

#include "check/copper_scene.h"

#include <QHash>
#include <QString>
#include <QStringList>

class myDocument;

// The line width of a plane's fill: the grid for style 0 ("Full"), half of it for 1
// ("Medium"), a quarter for 2 ("Thin"); the full grid for any other style, as it is plotted.
qint32 fill_line_width(const myObject &plane);

// The most grid points that the window of one plane's fill may hold (its rows times its
// columns). A plane of a metre square at the finest grid the properties offer (10 thou) has
// about 15.5 million; a plane over the whole coordinate range, or a board-sized plane at a grid
// of a few units, has billions and would take hours and all memory.
constexpr qint64 fill_grid_point_limit = 20000000;

// The grid points of the plane's fill window, rows times columns (0 for a plane that fills
// nothing: no grid or fewer than three corners).
qint64 fill_grid_points(const myObject &plane);

// Why the plane cannot be filled (its grid is too fine for its size), or an empty text.
QString fill_refusal(const myObject &plane);
// The refusal of the first ground plane of the board that cannot be filled, or an empty text.
QString fill_refusal(const myDocument &board);

// Refills every ground plane of the board in scene order. The object nets of the board's copper
// must be current (recompute_board_nets); `nets` gives the net number of a plane's net name (a
// name it lacks fills with net 0, which keeps nothing). Where planes of two nets overlap, a
// later plane keeps its spacing from the fill of the earlier one. The indexed search and the
// plain loop give the same segments. A plane that cannot be filled (fill_refusal) is left
// without lines; the refusals are returned.
QStringList fill_ground_planes(myDocument &board, const QHash<QString, qint32> &nets,
                               pair_search how = pair_search::indexed);

// Refills one plane against the copper of `scene` (the board's) with the given net. `foreign`,
// when given, holds extra copper of other nets that the fill keeps clear of (earlier planes'
// fills, as wires of the fill's width with their plane's net).
void fill_ground_plane(myObject &plane, qint32 net, const copper_scene &scene,
                       const copper_scene *foreign = nullptr);
