#pragma once
// The "Insert Circle" and "Insert Rectangle" tools: press at one corner, drag to the other
// (a square or circle unless Ctrl is held), release to add the figure. A release that leaves
// no area adds nothing and says so.

#include "tools/tool_base.h"

#include <QtGlobal>

struct myObject;

class tool_shape : public pointer_tool {
public:
    tool_shape(tool_controller &owner, quint8 kind);

    void press() override;
    void move() override;
    void release() override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

private:
    quint8 kind;
    myObject *drawn = nullptr;
    void span();
};
