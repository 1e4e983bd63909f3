#pragma once
// The "Insert Component" tool: the pending insertion (a library component, pasted or duplicated
// objects) follows the pointer by whole grid steps and a click drops it. Whoever prepares the
// insertion fills `placing`, `drop` and `discard` and calls begin(); the tool draws the objects
// displaced by the offset and calls `drop` with it. The drop may prepare the next insertion
// (a library part goes on dropping copies) by filling the fields and calling begin() again.

#include "tools/tool_base.h"

#include <QList>
#include <QString>
#include <functional>

struct myObject;

class tool_component : public pointer_tool {
public:
    using pointer_tool::pointer_tool;

    // The objects shown while placing, at their own positions.
    QList<const myObject *> placing;
    // Drops the insertion displaced by the offset (pushes its commands under its own macro).
    std::function<void(QPoint offset)> drop;
    // Forgets the pending insertion (the operation was ended without a drop).
    std::function<void()> discard;

    // Starts placing: the objects stand where they are for a pointer at scene point `at`; the
    // operation runs until the drop or finish_operation.
    void begin(QPoint at);
    bool placing_now() const;
    // How far the objects are shown from their own positions.
    QPoint offset() const { return shift; }

    void press() override;
    void move() override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;
    bool follows_pointer() const override { return !placing.isEmpty(); }

private:
    QPoint origin; // the scene point `at` of begin()
    QPoint shift;
};
