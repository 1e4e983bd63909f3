#pragma once
// How a document is shown beyond what the document and the settings say: the board display
// mode, the drag in progress, and the few texts and switches that come from outside the
// document. Display settings only: the tool state lives with the tools. The editor's view keeps
// one; korvel-cli and the tests use the defaults.

#include <QPoint>
#include <QString>

// Board display modes: Gerber draws copper as plotted, Draft draws the copper layers
// transparently over each other and pads and vias as outlines.
enum board_display_mode : int { board_gerber = 0, board_draft = 1 };

struct paint_options {
    int board_mode = board_gerber;
    QPoint drag_offset;       // objects marked moving are drawn displaced by it
    bool symbol_file = false; // a symbol file is open: part pins of its current part show
    bool preview = false;     // the component preview: no ratsnest, no feedback
    // When 0 or more: of a moving polyline, polygon or ground plane only this vertex follows
    // the drag offset (a vertex being dragged); otherwise every vertex does.
    int moving_vertex = -1;
    // Ground planes are drawn as dotted outlines too (while one is being drawn or edited).
    bool ground_plane_outlines = false;
    // A board shows the axes through its origin (while the origin is being set).
    bool origin_axes = false;
    QString page_label; // "Page i/n" of a sheet's title block
    // The still pass leaves out objects marked moving, as it does selected ones: the view keeps
    // a picture of what stands still and paints what moves over it each frame.
    bool leave_out_moving = false;
    // Thin lines, pads and holes are set straight into the picture and Draft's copper layers
    // blended there by hand, where the picture allows it (output/direct_pixels.h): the same
    // pixels as the painter's, several times faster on a large board. Off, the painter draws
    // everything.
    bool direct_pixels = true;
};
