#pragma once
// The "Node Edit" tool: hovering picks a wire (with one of its end nodes when the pointer is
// near it) or a polyline, polygon or ground plane (with a vertex, or the segment ending at a
// vertex); a drag moves the picked node or vertex, joining a dragged wire end to a node it is
// dropped on; the right button offers "Insert Node" and "Delete Node" for the pick.

#include "tools/tool_base.h"

#include <QPoint>

struct myObject;
struct node_data;

class tool_node_edit : public pointer_tool {
public:
    using pointer_tool::pointer_tool;

    void press() override;
    void move() override;
    void release() override;
    void context(QPoint scene, QPoint global) override;
    void finish() override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

    // The picks; all null (index -1) when nothing is picked.
    myObject *picked_wire() const { return wire; }
    node_data *picked_node() const { return node; }
    myObject *picked_outline() const { return outline; }
    int picked_index() const { return index; }
    bool vertex_picked() const { return outline && on_vertex; }

    // What the node menu offers for the picks.
    bool can_delete() const;
    bool can_insert() const;
    // "Insert Node" and "Delete Node" at the point where the menu was asked for; each pushes one
    // macro named `text` and drops the picks.
    void insert_node(const QString &text);
    void delete_node(const QString &text);

    // Drops the picks (a tool change, a finished menu command).
    void clear_picks();
    // Picks anew at scene point p as hovering would.
    void hover(QPoint p);

private:
    myObject *wire = nullptr;
    node_data *node = nullptr;
    myObject *outline = nullptr;
    int index = -1;
    bool on_vertex = false;
    bool dragging = false;
    QPoint menu_point;

    bool keep_picks(QPoint p);
    void search(QPoint p);
    bool hits(myObject *object, QPoint p, bool segment_only, int segment = -1) const;
    void clear_marks();
};
