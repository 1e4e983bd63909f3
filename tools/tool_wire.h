#pragma once
// The "Insert Wire" tool: draws a wire on a sheet or a copper track on a board as a chain of
// straight segments. Each click fixes a segment; the chain ends on an existing node or on a
// horizontal or vertical wire it meets (which is split there), on "Finish here", on "Finish on
// via" or on escape. A board route inherits the net of where it starts, highlights that net,
// aims a guide line at the nearest pad of the net that copper does not join yet, and asks
// before a segment that touches copper of another net. All segments of one route undo as one
// step.

#include "tools/tool_base.h"

#include <QPoint>
#include <QVector>
#include <memory>

class board_index;
struct myObject;
struct node_data;

class tool_wire : public pointer_tool {
public:
    explicit tool_wire(tool_controller &owner);
    ~tool_wire() override;

    void press() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;
    bool follows_pointer() const override { return true; }

    bool routing() const;
    // The context menu commands of a route.
    void finish_here();
    void finish_on_via();
    void exit();
    // The penwidth of the segment being drawn ("Wire Width" while routing changes it).
    myObject *route_wire() const { return wire; }

    // Route state shown by the view and read by tests.
    int route_net() const { return net; }
    bool has_target() const { return target_flag; }
    QPoint nearest_target() const { return nearest; }

    // The board's copper index and nets, kept between routes and rebuilt only after the board
    // changed (read by tests and benchmarks).
    const board_index &board_copper() const { return *index; }
    // Brings the index up to date soon, between events, so that the next route starts without
    // the pass over the whole board (the wire tool became current, or the board changed while
    // it is).
    void prepare_soon();

private:
    myObject *wire = nullptr;
    int net = 0;
    int accepted = 0; // realtime clearance violations accepted in this route
    bool macro_open = false;
    QVector<node_data *> targets;
    bool target_flag = false;
    QPoint nearest;
    std::unique_ptr<board_index> index; // the board's copper as the route started
    bool preparing = false;             // a prepare is queued

    void prepare();

    void start_route();
    // Commits the segment from the previous click to the last one; false when nothing was added
    // (an empty segment or a refused one). `may_end`: a segment that lands on a node or a wire
    // ends the route (false while "Finish on via" still has to place its via).
    bool add_segment(bool may_end, bool *ends_out = nullptr);
    bool check_junction(node_data *node);
    bool segment_empty() const;
    bool drc_allows();
    void build_targets(node_data *start);
    void update_nearest(const node_data *from);
    myObject *new_route_wire(QPoint start, double penwidth);
    node_data *new_free_node(QPoint at, int net_number);
    void close_macro();
    void end_route();
    // The end of the route from the last pointer position (as a click would take it).
    void take_pointer_as_end();
};
