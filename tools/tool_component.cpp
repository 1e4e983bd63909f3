#include "tools/tool_component.h"

#include "model/myObject.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"

void tool_component::begin() {
    origin = tools.snap_to_grid(tools.state.raw);
    offset = QPoint();
    tools.start_operation();
}

void tool_component::press() {
    if (!tools.operation_in_progress() || placing.isEmpty() || !drop)
        return;
    const QPoint at = offset;
    auto dropping = drop;
    placing.clear();
    drop = nullptr;
    discard = nullptr;
    tools.end_operation();
    dropping(at);
}

void tool_component::move() {
    if (tools.operation_in_progress())
        offset = tools.round_offset(tools.state.current - origin);
}

void tool_component::finish() {
    placing.clear();
    drop = nullptr;
    if (discard) {
        auto forget = discard;
        discard = nullptr;
        forget();
    }
}

void tool_component::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (!tools.operation_in_progress())
        return;
    for (const myObject *o : placing) {
        myObject shown = *o;
        shown.moving = false;
        shown.point1 += offset;
        shown.point2 += offset;
        for (QPoint &p : shown.points)
            p += offset;
        shown.text_origin += offset;
        shown.number_origin += offset;
        shown.bounding_rect.translate(offset);
        paint_feedback_object(tools, shown, painter, matrix, tools.tool_colour());
    }
}
