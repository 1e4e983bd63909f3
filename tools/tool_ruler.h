#pragma once
// The "Ruler" tool: press to fix the start, move to read the length and both distances in the
// view's info label beside the pointer; a right click stops measuring.

#include "tools/tool_base.h"

class tool_ruler : public pointer_tool {
public:
    using pointer_tool::pointer_tool;
    void press() override;
    void move() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

private:
    QPoint start;
};
