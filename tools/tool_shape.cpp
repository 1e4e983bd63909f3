/*
 * Draws a circle or rectangle in one press, drag and release. press() creates the figure, span()
 * recomputes its box from the press point and the pointer, and release() pushes it on the undo
 * stack unless the box has no area. finish() just forgets the figure, so an interrupted drag adds
 * nothing.
 */
#include "tools/tool_shape.h"

#include "edit/commands_add.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QUndoStack>

tool_shape::tool_shape(tool_controller &owner, quint8 object_kind)
    : pointer_tool(owner), kind(object_kind) {}

void tool_shape::press() {
    myDocument *doc = tools.document();
    const bool fill =
        doc->schematic() ? tools.settings().sch_fill_polygon : tools.settings().pcb_fill_polygon;
    drawn = doc->new_object(kind);
    drawn->layer = drawn->layerto = doc->schematic() ? 0 : doc->active_layer;
    drawn->fillpolygon = fill;
    // A filled figure starts without an outline width.
    drawn->penwidth = fill ? 0 : tools.current_pen_width();
    tools.start_operation();
    span();
}

void tool_shape::span() {
    const QPoint a = tools.state.press, b = tools.state.current;
    const int left = qMin(a.x(), b.x()), right = qMax(a.x(), b.x());
    const int top = qMin(a.y(), b.y()), bottom = qMax(a.y(), b.y());
    // The smaller coordinates give the corner, so the drag may go in any direction. Both end
    // points count: x from 10 to 30 gives a width of 21.
    drawn->point1 = QPoint(left, top);
    drawn->width = right - left + 1;
    drawn->height = bottom - top + 1;
}

void tool_shape::move() {
    if (tools.operation_in_progress() && drawn)
        span();
}

void tool_shape::release() {
    if (!tools.operation_in_progress() || !drawn)
        return;
    span();
    myObject *object = drawn;
    // The figure lives on in the local pointer, and both corners are copied before the operation
    // ends, so the rest does not depend on the tool's state.
    drawn = nullptr;
    const QPoint a = tools.state.press, b = tools.state.current;
    tools.end_operation();
    myDocument *doc = tools.document();
    // The corners are compared because the size cannot tell: span() makes width and height at
    // least 1, even for a plain click.
    if (a.x() == b.x() || a.y() == b.y()) {
        if (tools.host().warn)
            tools.host().warn(tools.view(), QObject::tr("Error"), QObject::tr("Can't finish here"));
        return;
    }
    update_geometry(object, doc);
    const tool_mode named = kind == obj_ellipse ? tool_mode::circle : tool_mode::rectangle;
    {
        command_macro macro(tools.undo_stack(), tools.action_text(named));
        tools.undo_stack()->push(new add_object(doc, object));
    }
    doc->selection_changed = true;
}

void tool_shape::finish() {
    drawn = nullptr;
}

void tool_shape::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (tools.operation_in_progress() && drawn)
        paint_feedback_object(tools, *drawn, painter, matrix, tools.tool_colour());
}
