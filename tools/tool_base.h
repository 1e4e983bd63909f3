#pragma once
// The interface of one tool of a document view: it reacts to a left press (after the pointer
// code has taken the click), to pointer moves (after the point was snapped and constrained), to
// the release, to a right press and to keys, ends its operation on request, and paints its
// feedback over the document. Its operation state lives in the tool; the pointer state shared by
// all tools (points, nodes, click count) lives in the tool_controller.

#include <QPoint>

class QKeyEvent;
class QPainter;
class QTransform;
class tool_controller;

class pointer_tool {
public:
    explicit pointer_tool(tool_controller &owner) : tools(owner) {}
    virtual ~pointer_tool() = default;
    pointer_tool(const pointer_tool &) = delete;
    pointer_tool &operator=(const pointer_tool &) = delete;

    virtual void press() {}
    virtual void move() {}
    virtual void release() {}
    // A left double click while no operation runs (it comes after the press and release of its
    // first click); false when the tool has no use for it.
    virtual bool double_click() { return false; }
    // Right press at an unsnapped scene point; `global` is the pointer's screen position.
    virtual void context(QPoint /*scene*/, QPoint /*global*/) {}
    virtual bool key(QKeyEvent * /*event*/) { return false; }
    // Ends the operation in progress (the controller has cleared its flag and click count).
    virtual void finish() {}
    virtual void paint_feedback(QPainter & /*painter*/, const QTransform & /*matrix*/) {}
    // Whether the feedback changes with every pointer move (the view repaints then).
    virtual bool follows_pointer() const { return false; }

protected:
    tool_controller &tools;
};
