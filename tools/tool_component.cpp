#include "tools/tool_component.h"

#include "model/layers.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/node_data.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"

#include <map>

void tool_component::begin(QPoint at) {
    origin = at;
    shift = QPoint();
    tools.start_operation();
}

bool tool_component::placing_now() const {
    return tools.operation_in_progress() && !placing.isEmpty() && drop;
}

void tool_component::press() {
    if (!placing_now())
        return;
    // The click may come without a move before it: the press point decides.
    shift = tools.round_offset(tools.state.current - origin);
    const QPoint at = shift;
    auto dropping = drop;
    placing.clear();
    drop = nullptr;
    discard = nullptr;
    tools.end_operation();
    dropping(at);
}

void tool_component::move() {
    if (tools.operation_in_progress())
        shift = tools.round_offset(tools.state.current - origin);
}

void tool_component::finish() {
    placing.clear();
    drop = nullptr;
    shift = QPoint();
    if (discard) {
        auto forget = discard;
        discard = nullptr;
        forget();
    }
}

void tool_component::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (!tools.operation_in_progress())
        return;
    // Pins, pads and wires are drawn at their nodes: the shown copies get displaced copies of
    // the nodes, so that the floating objects are drawn whole where they would drop.
    // (A std::map keeps the addresses of its values as it grows.)
    std::map<const node_data *, node_data> shown_nodes;
    auto displaced = [&](node_data *n) -> node_data * {
        if (!n)
            return nullptr;
        auto it = shown_nodes.find(n);
        if (it == shown_nodes.end()) {
            it = shown_nodes.emplace(n, *n).first;
            it->second.point += shift;
            it->second.moving = false;
        }
        return &it->second;
    };
    const myDocument *doc = tools.document();
    // Only what the document shows once dropped: nothing on a hidden layer.
    auto on_shown_layer = [doc](const myObject *o) {
        const int from = qBound(0, int(qMin(o->layer, o->layerto)), layer_count - 1);
        const int to = qBound(0, int(qMax(o->layer, o->layerto)), layer_count - 1);
        for (int layer = from; layer <= to; ++layer) {
            if (doc->layer_visible[size_t(layer)])
                return true;
        }
        return false;
    };
    for (const myObject *o : placing) {
        if (!on_shown_layer(o))
            continue;
        myObject shown = *o;
        shown.moving = false;
        shown.selected = false;
        shown.point1 += shift;
        shown.point2 += shift;
        for (QPoint &p : shown.points)
            p += shift;
        shown.text_origin += shift;
        shown.number_origin += shift;
        shown.bounding_rect.translate(shift);
        shown.node1 = displaced(o->node1);
        shown.node2 = displaced(o->node2);
        paint_feedback_object(tools, shown, painter, matrix, tools.tool_colour());
    }
}
