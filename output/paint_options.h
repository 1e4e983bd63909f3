#pragma once
// What painting needs to know beyond the document and the settings: the board display mode,
// the drag in progress, the tool state of the view, and the few texts and switches that come
// from outside the document. The editor's view fills one per repaint; korvel-cli and the tests
// use the defaults.

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

struct myObject;
class myDocument;

// Board display modes: Gerber draws copper as plotted, Draft draws the copper layers
// transparently over each other and pads and vias as outlines.
enum board_display_mode : int { board_gerber = 0, board_draft = 1 };

// The tool modes that change what painting shows.
enum paint_tool : int {
    tool_select = 0,
    tool_node_edit = 1,
    tool_zoom = 2,
    tool_hand = 3,
    tool_insert_component = 13,
    tool_set_origin = 14,
    tool_ground_plane = 18,
};

struct paint_options {
    int board_mode = board_gerber;
    QPoint drag_offset;       // objects marked moving are drawn displaced by it
    bool symbol_file = false; // a symbol file is open: part pins of its current part show
    bool preview = false;     // the component preview: no ratsnest, no feedback
    int tool_mode = tool_select;
    bool operation_in_progress = false;
    int edit_vertex = 0; // node edit: the vertex being edited
    QString page_label;  // "Page i/n" of a sheet's title block

    // Objects being placed by the insert-component tool, drawn in the selection colour.
    QList<const myObject *> placing;

    // The guide line of a board route in progress, from the nearest target to the pointer.
    bool dynamic_ratsnest = false;
    QPoint dynamic_from;
    QPoint dynamic_to;

    // Rebuilds the document's ratsnest list when its ratsnest_dirty flag is raised; set by the
    // netlist code once it exists.
    std::function<void(myDocument &)> rebuild_ratsnest;
};
