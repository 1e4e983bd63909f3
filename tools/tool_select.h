#pragma once
// The "Select" tool: a click picks the object (or component) under the pointer, Shift adds or
// removes it, Alt steps through objects stacked under the pointer, Tab selects the next visible
// object, a drag moves the selection by whole grid steps, and a drag on empty ground selects
// what lies inside the rubber band. In drag mode wires attached to what moves stretch;
// in move mode every node of the selection moves with it.

#include "tools/tool_base.h"

#include <QRect>

struct node_data;

class tool_select : public pointer_tool {
public:
    using pointer_tool::pointer_tool;

    void press() override;
    void move() override;
    void release() override;
    // Opens the properties of what lies under the pointer, selected alone.
    bool double_click() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

    // Drops what node editing picked and clears the selection (a switch to or from an editing
    // tool).
    void clear();
    // The eight handles of the selection frame (drawn while no operation runs).
    void paint_frame(QPainter &painter, const QTransform &matrix);
    bool key(QKeyEvent *event) override;

private:
    enum class phase { idle, band, drag };
    phase now = phase::idle;
    bool move_macro = false; // a move-mode drag has opened its "Move" macro

    // Move mode, at the first non-zero offset: opens the "Move" macro and lets the moving part
    // go from what stays (schematic pins leave their wires, board tracks at moving pads go).
    void cut_loose();
    // Undoes and drops the open "Move" macro of an abandoned drag.
    void roll_back_move();
    QPoint band_start; // unsnapped scene point of the press that opened the band

    void start_drag();
    void commit_drag(QPoint offset);
    void clear_marks();
    QRect band() const;
};
