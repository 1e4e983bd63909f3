#pragma once
// The "Insert Polyline", "Insert Polygon" and "Ground Plane" tools: each click fixes a vertex,
// the last vertex follows the pointer, and the end of the operation (escape, a right click,
// any command) commits the figure when it has enough fixed vertices: two for a polyline, three
// for a polygon or a ground-plane outline.

#include "tools/tool_base.h"

#include <QtGlobal>

struct myObject;

class tool_polyline : public pointer_tool {
public:
    tool_polyline(tool_controller &owner, quint8 kind);

    void press() override;
    void move() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

private:
    quint8 kind;
    myObject *drawn = nullptr; // owned by the document, listed only once committed
};
