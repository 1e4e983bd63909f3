#include "check/copper_shape.h"

#include "model/geometry.h"
#include "model/myDocument.h"
#include "model/node_data.h"
#include "model/vector_font.h"

#include <cmath>
#include <limits>

namespace {

// Truncates a radius to an integer; values no real board has (not a number, beyond ±2^31) are
// kept within 32 bits so that later sums and squares stay defined.
qint64 truncate_radius(double value) {
    if (std::isnan(value))
        return 0;
    const double limit = double(std::numeric_limits<qint32>::max());
    if (value > limit)
        return qint64(limit);
    if (value < -limit)
        return -qint64(limit);
    return qint64(std::trunc(value));
}

// A point offset from `base`, computed in 64 bits and kept within the 32-bit range: sizes read
// from a file may be anything, and an overflow must not wrap a corner to the far side.
QPoint offset(QPoint base, qint64 dx, qint64 dy) {
    const qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    return QPoint(int(qBound(lo, base.x() + dx, hi)), int(qBound(lo, base.y() + dy, hi)));
}

void pad_or_via_shape(const myObject &object, copper_shape &shape) {
    if (!object.node1)
        return;
    const QPoint c = object.node1->point;
    const int w = object.width;
    const int h = object.height;
    switch (object.shape) {
    case pad_ellipse:
        if (w == h) {
            shape.kind = shape_circle;
            shape.points = {c};
            shape.radius = w / 2;
        } else {
            shape.kind = shape_chain;
            shape.closed = true;
            shape.filled = true;
            ellipse_polygon(&object, shape.points);
        }
        break;
    case pad_rectangle: {
        const qint64 hw = w / 2;
        const qint64 hh = h / 2;
        shape.kind = shape_chain;
        shape.closed = true;
        shape.filled = true;
        shape.points = {offset(c, -hw, -hh), offset(c, -hw, hh), offset(c, hw, hh),
                        offset(c, hw, -hh)};
        break;
    }
    case pad_rounded_rectangle:
        // A stadium: a segment along the longer axis, inflated by half the shorter side. For a
        // pad taller than wide the segment is vertical, so that the shape stays the pad's own.
        shape.kind = shape_segment;
        if (w >= h) {
            const qint64 half = (qint64(w) - h) / 2;
            shape.points = {offset(c, -half, 0), offset(c, half, 0)};
            shape.radius = h / 2;
        } else {
            const qint64 half = (qint64(h) - w) / 2;
            shape.points = {offset(c, 0, -half), offset(c, 0, half)};
            shape.radius = w / 2;
        }
        break;
    default:
        break; // unknown shape code: no copper
    }
}

} // namespace

qint64 pen_radius(double penwidth) {
    return truncate_radius(penwidth / 2);
}

qint64 text_radius(const myObject &object) {
    return truncate_radius(double(object.text_height) * 60 * (object.bold ? 0.9 : 0.7));
}

void make_copper_shape(const myObject &object, copper_shape &shape) {
    shape.kind = shape_none;
    shape.closed = false;
    shape.filled = false;
    shape.radius = 0;
    shape.reach = 1;
    shape.points.clear();
    shape.dots.clear();
    shape.strokes.clear();

    switch (object.type) {
    case obj_wire:
        shape.kind = shape_segment;
        shape.points = {object.point1, object.point2};
        shape.radius = pen_radius(object.penwidth);
        break;
    case obj_polyline:
    case obj_polygon:
        shape.kind = shape_chain;
        shape.closed = object.type == obj_polygon;
        shape.filled = object.fillpolygon;
        shape.points = object.points;
        shape.radius = pen_radius(object.penwidth);
        // A filled polygon's rectangle is its outline's, without the pen.
        if (object.type == obj_polygon && object.fillpolygon)
            shape.reach += qMax<qint64>(shape.radius, 0);
        break;
    case obj_rectangle: {
        const QPoint p = object.point1;
        shape.kind = shape_chain;
        shape.closed = true;
        shape.filled = object.fillpolygon;
        shape.points = {p, offset(p, 0, object.height), offset(p, object.width, object.height),
                        offset(p, object.width, 0)};
        shape.radius = pen_radius(object.penwidth);
        break;
    }
    case obj_ellipse:
        shape.kind = shape_chain;
        shape.closed = true;
        shape.filled = true;
        ellipse_polygon(&object, shape.points);
        break;
    case obj_text:
        // On a board the pen starts at the anchor (only sheets move a text's origin).
        shape.kind = shape_text;
        shape.radius = text_radius(object);
        text_strokes(&object, object.text, object.point1.x(), object.point1.y(), doc_pcb,
                     shape.dots, shape.strokes);
        break;
    case obj_pad:
    case obj_via:
        pad_or_via_shape(object, shape);
        break;
    default:
        break;
    }
}
