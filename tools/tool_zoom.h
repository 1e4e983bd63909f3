#pragma once
// The "Zoom" tool: a click zooms in by a step, a right click out; dragging a rubber band zooms
// to the rectangle.

#include "tools/tool_base.h"

class tool_zoom : public pointer_tool {
public:
    using pointer_tool::pointer_tool;
    void press() override;
    void release() override;
    void context(QPoint scene, QPoint global) override;

private:
    QPoint anchor;
};
