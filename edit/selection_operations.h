#pragma once
// The steps that the Edit-menu operations share: rebuilding the selected-node list, Select All,
// letting schematic pins leave wires behind, ripping up the track runs that end on moving
// pads, joining coincident nodes after a transform, and the rotate and mirror of a whole
// selection. Each step pushes its commands onto a stack inside the caller's macro.

#include "model/myDocument.h"

#include <QPoint>

class QUndoStack;

// The nodes of the selected free objects and of the selected components' objects, each once,
// in selection order. Commands that move or delete a selection read this list, so every
// operation rebuilds it first: a node left over from an earlier selection is never acted on.
void rebuild_selected_nodes(myDocument *document);

// Selects every free object on a visible layer and every component with an object on a visible
// layer, so that a following Delete never removes what the user cannot see.
void select_all(myDocument *document);

// Number of selected objects plus selected components.
int selection_count(const myDocument *document);

// Schematic: a selected pin whose wires are selected differently from it leaves them behind
// (disconnect_pin). Rebuilds the selected-node list afterwards.
void disconnect_moving_pins(myDocument *document, QUndoStack *stack);
// Board: removes the unselected track runs that end on selected pads, up to the first pad, via,
// branch point or free end (delete_clean_up). Rebuilds the selected-node list afterwards.
void rip_up_at_moving_pads(myDocument *document, QUndoStack *stack);
// Cuts the selection loose before it is moved, turned or deleted: the first of the two above on
// a sheet, the second on a board.
void cut_selection_loose(myDocument *document, QUndoStack *stack);
// Schematic: joins each selected node with the first other node at the same position whose
// layer span overlaps and where at most one of the two carries a pin object.
void join_coincident_nodes(myDocument *document, QUndoStack *stack);

// The union of the bounding rectangles of the selected objects and components.
QRect selection_rect(const myDocument *document);

// Rotates (a quarter turn, clockwise when `clockwise`) or mirrors (x reflected when
// `horizontal`) every selected node, object and component about the pivot.
void rotate_selection(myDocument *document, QUndoStack *stack, QPoint pivot, bool clockwise);
void mirror_selection(myDocument *document, QUndoStack *stack, QPoint pivot, bool horizontal);

// Select Track (`connected` false): from the one selected wire, selects the unbranched run it
// belongs to, crossing plain bends and vias, stopping at pads, other pin objects and branch
// points. Select Connected Tracks (`connected` true) also floods through branch points and
// stops only at pads and other pin objects. Does nothing unless exactly one wire is selected.
void select_track(myDocument *document, bool connected);

// Select Net, once the board's nets are current: selects every wire whose object net is the
// net of the first selected object. Does nothing when that object's first node has no net
// (0 or less) or nothing is selected. Returns whether it selected.
bool select_net(myDocument *document);
