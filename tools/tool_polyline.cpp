/*
 * Draws a figure vertex by vertex. The first press creates the object and starts an operation,
 * later presses fix vertices, and move() drags the last point along with the pointer. The figure
 * is held in drawn and reaches the undo stack only in finish(), if it has enough vertices.
 */
#include "tools/tool_polyline.h"

#include "edit/commands_add.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"

#include <QUndoStack>

tool_polyline::tool_polyline(tool_controller &owner, quint8 object_kind)
    : pointer_tool(owner), kind(object_kind) {}

void tool_polyline::press() {
    myDocument *doc = tools.document();
    const pointer_state &s = tools.state;
    if (!tools.operation_in_progress() || !drawn) {
        const bool fill = doc->schematic() ? tools.settings().sch_fill_polygon
                                           : tools.settings().pcb_fill_polygon;
        drawn = doc->new_object(kind);
        drawn->layer = drawn->layerto = doc->schematic() ? 0 : doc->active_layer;
        // The first point is the fixed vertex, the second follows the pointer, so the list stays
        // one longer than the number of fixed vertices.
        drawn->points = {s.press, s.press};
        if (kind == obj_groundplane) {
            drawn->text = QStringLiteral("GND");
            drawn->width = 2500;    // fill grid
            drawn->penwidth = 1000; // spacing
            drawn->shape = 0;
        } else {
            drawn->fillpolygon = fill;
            // Only a filled polygon starts without an outline width; a polyline keeps the current
            // pen width even when the fill setting is on.
            drawn->penwidth = kind == obj_polygon && fill ? 0 : tools.current_pen_width();
        }
        tools.start_operation();
        return;
    }
    // A second press on the same spot would add a side of zero length.
    if (s.press == s.previous)
        return;
    drawn->points.last() = s.press;
    drawn->points.append(s.press);
    doc->selection_changed = true;
}

void tool_polyline::move() {
    if (tools.operation_in_progress() && drawn)
        drawn->points.last() = tools.state.current;
}

void tool_polyline::context(QPoint, QPoint) {
    if (tools.operation_in_progress())
        tools.finish_operation();
}

void tool_polyline::finish() {
    // Commits the fixed vertices; the last one only followed the pointer.
    myObject *object = drawn;
    // Cleared before the checks, so that the tool is ready for a new figure on whichever path it
    // returns.
    drawn = nullptr;
    if (!object)
        return;
    // The counts include the trailing pointer point: 3 points are two fixed vertices, 4 points are
    // three.
    const int needed = kind == obj_polyline ? 3 : 4;
    if (object->points.size() < needed)
        return;
    object->points.removeLast();
    myDocument *doc = tools.document();
    update_geometry(object, doc);
    const tool_mode named = kind == obj_polyline ? tool_mode::polyline : tool_mode::polygon;
    command_macro macro(tools.undo_stack(), tools.action_text(named));
    tools.undo_stack()->push(new add_object(doc, object));
}

void tool_polyline::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (!tools.operation_in_progress() || !drawn)
        return;
    paint_feedback_object(tools, *drawn, painter, matrix, tools.tool_colour());
}
