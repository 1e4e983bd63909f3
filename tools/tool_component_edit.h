#pragma once
// The "Component Edit" tool: hovering picks the ident, value or pad of a placed component under
// the pointer; a drag moves the picked ident or value by whole grid steps; the right button
// offers "Rotate Right" and "Rotate Left" for a picked text and "Properties" for a picked pad.

#include "tools/tool_base.h"

#include <QPoint>

struct myObject;

class tool_component_edit : public pointer_tool {
public:
    using pointer_tool::pointer_tool;

    void press() override;
    void move() override;
    void release() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

    myObject *picked_ident() const { return ident; }
    myObject *picked_value() const { return value; }
    myObject *picked_pad() const { return pad; }
    // The text the rotate commands turn: the ident, or the value when no ident is picked.
    myObject *picked_text() const { return ident ? ident : value; }

    // Turns the picked text a quarter turn about its own point in one macro named `text`.
    void rotate_text(bool clockwise, const QString &text);

    void clear_picks();
    // Keeps the pick while the pointer is on it, else picks the first ident, value or pad of a
    // component under scene point p.
    void hover(QPoint p);

private:
    myObject *ident = nullptr;
    myObject *value = nullptr;
    myObject *pad = nullptr;
    bool dragging = false;
    QPoint press_point;

    void clear_marks();
};
