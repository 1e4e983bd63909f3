/*
 * Draws each kind of object with a QPainter: draw_object picks the figure by type, the paint
 * functions lay it out in scene units, and points go through map_point to device pixels. The
 * functions share the members scale, pen and brush, so scale has to be set from the matrix before
 * anything is sized, and a figure that switches the brush off puts it back for the next. Lines and
 * text strokes may be queued by pen width instead of drawn at once, and outlines and pads may be
 * stamped as pixels, with ordinary painter calls as the fallback. Objects being dragged are shown
 * displaced without changing their stored points.
 */
#include "output/scene_painter.h"

#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/direct_pixels.h"
#include "output/paint_mapping.h"
#include "output/paint_text.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>

using namespace paint_mapping;

namespace {

// Offsets along the direction a pin, port or power symbol points (d) and across it (n).
struct direction {
    int dx, dy; // d
    // n is d turned a quarter clockwise on screen: (-dy, dx).
    QPoint at(QPoint anchor, int along, int across) const {
        // Pointing up, d is (0, -1) and n is (1, 0), so along 100 and across 50 lands 50 to the
        // right of the anchor and 100 above it.
        return QPoint(anchor.x() + along * dx - across * dy, anchor.y() + along * dy + across * dx);
    }
};

// The painted figure of an unknown position code points as for "R".
direction painted_pin_direction(char position) {
    const QPoint d = pin_direction(position);
    return d.isNull() ? direction{1, 0} : direction{d.x(), d.y()};
}

// A null direction would collapse the whole symbol onto its anchor, so an unknown code points up
// instead; y grows downwards on screen.
direction painted_power_direction(char position) {
    const QPoint d = power_direction(position);
    return d.isNull() ? direction{0, -1} : direction{d.x(), d.y()};
}

} // namespace

// Takes device points, and the pen width has to be set before the call because it selects the
// queue. A line from (0, 0) to (10, 9) is drawn to (9, 9).
void scene_painter::draw_smoothed_line(QPainter &painter, QPoint a, QPoint b) {
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    // Horizontal and vertical lines are left out: one a single pixel long would also differ by 1
    // and would shrink to a point.
    if (dx != 0 && dy != 0) {
        const int ax = std::abs(dx), ay = std::abs(dy);
        // Nearly 45 degrees after rounding: draw the exact diagonal instead of a stepped line.
        if (ax - ay == 1)
            b.rx() -= dx > 0 ? 1 : -1;
        else if (ay - ax == 1)
            b.ry() -= dy > 0 ? 1 : -1;
    }
    if (can_collect(painter, pen.width()))
        pending_lines[size_t(pen.width())].push_back(QLine(a, b));
    else
        painter.drawLine(a, b);
}

void scene_painter::begin_connector(const myObject &object, QPoint anchor, QPainter &painter,
                                    const QTransform &matrix) {
    // A connector whose node has no wires is marked with a cross. An object without a node gets
    // none.
    if (object.node1 && object.node1->wires.isEmpty())
        draw_cross(anchor, painter, matrix);
    // Set after the cross, which leaves the pen at width 0.
    set_pen_width(painter, scaled(1000));
}

void scene_painter::draw_cross(QPoint p, QPainter &painter, const QTransform &matrix) {
    set_pen_width(painter, 0);
    painter.drawLine(map_point(matrix, p + QPoint(-1000, -1000)),
                     map_point(matrix, p + QPoint(1000, 1000)));
    painter.drawLine(map_point(matrix, p + QPoint(1000, -1000)),
                     map_point(matrix, p + QPoint(-1000, 1000)));
}

// Maps one corner and scales the sizes, rather than mapping two corners, so equal objects keep the
// same pixel size wherever they lie.
void scene_painter::draw_device_rect(QPainter &painter, const QTransform &matrix, QPoint corner,
                                     int width, int height, bool ellipse) {
    QPoint tl = map_point(matrix, corner);
    const int w = scaled(width);
    const int h = scaled(height);
    // In a mirrored view the left corner lands on the right edge. With m11 at -1, a box from 10 to
    // 14 has its corner at -10, and subtracting the width of 4 gives the left edge -14.
    if (matrix.m11() < 0)
        tl.rx() -= w;
    const QRect r(tl.x(), tl.y(), w, h);
    if (ellipse)
        painter.drawEllipse(r);
    else
        painter.drawRect(r);
}

// Returns a copy of the vertices as they look during a drag; the object itself stays unchanged.
// With moving_vertex at 0 or above only that vertex shifts, and an index past the end shifts
// nothing. A negative value shifts the whole shape.
QVector<QPoint> scene_painter::moved_vertices(const myObject &object) const {
    QVector<QPoint> points = object.points;
    if (!object.moving)
        return points;
    if (options.moving_vertex >= 0) {
        if (options.moving_vertex < points.size())
            points[options.moving_vertex] += options.drag_offset;
    } else {
        for (QPoint &p : points)
            p += options.drag_offset;
    }
    return points;
}

// Breaks the text into dots and strokes in scene coordinates, then either queues them by pen width
// or draws them in two batches. The scratch and device buffers are members reused between calls,
// so their contents last only until the next text.
void scene_painter::draw_text(const myObject &object, const QString &text, QPoint origin,
                              QPainter &painter, const QTransform &matrix) {
    if (text.isEmpty())
        return;
    paint_text::strokes(object, text, origin, doc.schematic(), scratch_dots, scratch_segments);
    set_pen_width(painter, paint_text::pen_width(object, scale));
    if (can_collect(painter, pen.width())) {
        std::vector<QPoint> &dots = pending_dots[size_t(pen.width())];
        for (const QPoint &p : qAsConst(scratch_dots))
            dots.push_back(map_point(matrix, p));
        std::vector<QLine> &lines = pending_lines[size_t(pen.width())];
        const QPoint *ends = scratch_segments.constData();
        // The points come in pairs, start then end, so the loop steps by two and stops before an
        // end that is not there.
        for (int i = 0; i + 1 < scratch_segments.size(); i += 2)
            lines.push_back(QLine(map_point(matrix, ends[i]), map_point(matrix, ends[i + 1])));
        return;
    }
    // One call for all dots and one for all strokes of the text: the same pixels as a call per
    // stroke, without the per-call cost that dominates a board full of labels.
    device_dots.resize(scratch_dots.size());
    for (int i = 0; i < scratch_dots.size(); ++i)
        device_dots[i] = map_point(matrix, scratch_dots.at(i));
    if (!device_dots.isEmpty())
        painter.drawPoints(device_dots.constData(), device_dots.size());
    // Two points make one line: six points give three lines, with line i taken from points 2i and
    // 2i + 1.
    device_lines.resize(scratch_segments.size() / 2);
    for (int i = 0; i < device_lines.size(); ++i)
        device_lines[i] = QLineF(map_point(matrix, scratch_segments.at(2 * i)),
                                 map_point(matrix, scratch_segments.at(2 * i + 1)));
    if (!device_lines.isEmpty())
        painter.drawLines(device_lines.constData(), device_lines.size());
}

// The entry for callers outside the painter's own sequence: it differs from draw_object only in
// distrusting the remembered pen.
void scene_painter::paint_object(const myObject &object, QPainter &painter,
                                 const QTransform &matrix) {
    // A caller may have set the painter's pen itself since our last call.
    pen_current = false;
    draw_object(object, painter, matrix);
}

void scene_painter::draw_object(const myObject &object, QPainter &painter,
                                const QTransform &matrix) {
    // Only m11 is read, so the matrix must be a uniform scale, mirrored or not. A quarter turn
    // would make the scale 0.
    scale = std::fabs(matrix.m11());
    switch (object.type) {
    case obj_wire: {
        set_pen_width(painter, scaled(object.penwidth));
        QPoint a = object.point1, b = object.point2;
        // Each end follows the drag only if its own node is moving, so a wire between a dragged
        // and a resting part stretches.
        if (object.moving) {
            if (object.node1 && object.node1->moving)
                a += options.drag_offset;
            if (object.node2 && object.node2->moving)
                b += options.drag_offset;
        }
        draw_smoothed_line(painter, map_point(matrix, a), map_point(matrix, b));
        break;
    }
    case obj_polyline: {
        if (object.points.size() < 2)
            break;
        set_pen_width(painter, scaled(object.penwidth));
        const QVector<QPoint> points = moved_vertices(object);
        // Each vertex is mapped once and handed on as the next start. The diagonal correction
        // works on copies, so it never shifts where the following segment begins.
        QPoint previous = map_point(matrix, points.first());
        for (int i = 1; i < points.size(); ++i) {
            const QPoint next = map_point(matrix, points.at(i));
            draw_smoothed_line(painter, previous, next);
            previous = next;
        }
        break;
    }
    case obj_ellipse:
    case obj_rectangle: {
        set_pen_width(painter, scaled(object.penwidth));
        if (!object.fillpolygon) {
            // An outline of a size seen before is set directly where the picture allows it.
            const QPoint corner = displaced(object, object.point1);
            QPoint tl = map_point(matrix, corner);
            const int w = scaled(object.width), h = scaled(object.height);
            if (matrix.m11() < 0)
                tl.rx() -= w;
            // The same mirror correction as in draw_device_rect, needed here because the stamp
            // takes a finished device box.
            if (stamp_box(painter, QRect(tl.x(), tl.y(), w, h),
                          object.type == obj_ellipse ? box_shape::ellipse : box_shape::rectangle,
                          false, pen.color()))
                break;
        }
        // Reached when the box could not be stamped. The brush is taken away for an outline and
        // put back below, since a filled shape relies on finding it set.
        if (!object.fillpolygon)
            painter.setBrush(Qt::NoBrush);
        draw_device_rect(painter, matrix, displaced(object, object.point1), object.width,
                         object.height, object.type == obj_ellipse);
        if (!object.fillpolygon)
            painter.setBrush(brush);
        break;
    }
    case obj_polygon: {
        if (object.points.isEmpty())
            break;
        const QVector<QPoint> points = moved_vertices(object);
        QPolygon device(points.size());
        for (int i = 0; i < points.size(); ++i)
            device[i] = map_point(matrix, points.at(i));
        if (object.fillpolygon) {
            // Width 0 keeps the border from widening the filled area by the object's pen width.
            set_pen_width(painter, 0);
            painter.drawPolygon(device, Qt::OddEvenFill);
        } else {
            set_pen_width(painter, scaled(object.penwidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(device, Qt::OddEvenFill);
            painter.setBrush(brush);
        }
        break;
    }
    case obj_text:
    case obj_ident:
    case obj_value:
        draw_text(object, object.display_text, displaced(object, object.text_origin), painter,
                  matrix);
        break;
    case obj_pin:
        paint_pin(object, node_point(object), true, painter, matrix);
        break;
    case obj_partpin:
        // These pins show only while a symbol file is open, and only for the part being edited;
        // the drill field is compared with the part number here. They get no cross, as the third
        // argument is false.
        if (options.symbol_file && object.drill == current_part())
            paint_pin(object, displaced(object, object.point1), false, painter, matrix);
        break;
    case obj_pad:
    case obj_via:
        paint_pad(object, painter, matrix);
        break;
    case obj_port:
        paint_port(object, painter, matrix);
        break;
    case obj_power:
        paint_power(object, painter, matrix);
        break;
    case obj_groundplane:
        paint_ground_plane(object, painter, matrix);
        break;
    case obj_edge:
        paint_edit_segment(object, painter, matrix);
        pen_current = true;
        break;
    default:
        break;
    }
}

// Draws the one segment that ends at the moving vertex. It sets the scale and renews the pen
// itself, so it can be called without draw_object. An index outside the points, or fewer than two
// points, draws nothing.
void scene_painter::paint_edit_segment(const myObject &object, QPainter &painter,
                                       const QTransform &matrix) {
    pen_current = false;
    scale = std::fabs(matrix.m11());
    const QVector<QPoint> points = moved_vertices(object);
    const int n = points.size();
    const int v = options.moving_vertex;
    if (n < 2 || v < 0 || v >= n)
        return;
    set_pen_width(painter, scaled(object.penwidth));
    // Vertex 0 has no predecessor, so the last one is taken, which is the closing side of a
    // polygon: with four points, 0 pairs with 3.
    const QPoint before = points.at(v == 0 ? n - 1 : v - 1);
    painter.drawLine(map_point(matrix, points.at(v)), map_point(matrix, before));
}

int scene_painter::current_part() const {
    return doc.own_component ? doc.own_component->part : 1;
}

bool scene_painter::pin_numbers_visible(const myObject &object) const {
    // The object's own component decides first, then the component of the document; with neither,
    // the numbers are shown.
    const myComponent *owner = object.comp ? object.comp : doc.own_component;
    return owner ? owner->pinnumbervisible : true;
}

bool scene_painter::pin_names_visible(const myObject &object) const {
    const myComponent *owner = object.comp ? object.comp : doc.own_component;
    return owner ? owner->pinnamevisible : true;
}

// Draws the figure from the anchor outwards along the pin's direction, then the number and the
// name. The texts come last because they set a pen width of their own. An unknown shape skips the
// figure but keeps the texts.
void scene_painter::paint_pin(const myObject &object, QPoint anchor, bool cross, QPainter &painter,
                              const QTransform &matrix) {
    if (cross)
        begin_connector(object, anchor, painter, matrix);
    else
        set_pen_width(painter, scaled(1000));
    painter.setBrush(Qt::NoBrush);
    const direction d = painted_pin_direction(object.textposition);
    auto line = [&](QPoint a, QPoint b) {
        painter.drawLine(map_point(matrix, a), map_point(matrix, b));
    };
    // The tip lies at 24000 and the two strokes run back to 20000, where the line or the circle of
    // the pin ends.
    auto wedge = [&]() {
        line(d.at(anchor, 24000, 0), d.at(anchor, 20000, 4000));
        line(d.at(anchor, 24000, 0), d.at(anchor, 20000, -4000));
    };
    // The circle has its centre at 17500 and a radius of 2500, so it spans 15000 to 20000 and
    // touches the end of the stem.
    auto dot = [&]() {
        line(anchor, d.at(anchor, 15000, 0));
        const QPoint c = map_point(matrix, d.at(anchor, 17500, 0));
        const int r = scaled(2500);
        painter.drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
    };
    switch (object.shape) {
    case 1:
        line(anchor, d.at(anchor, 20000, 0));
        break;
    case 2:
        line(anchor, d.at(anchor, 20000, 0));
        wedge();
        break;
    case 3:
        dot();
        break;
    case 4:
        dot();
        wedge();
        break;
    default:
        break;
    }
    painter.setBrush(brush);
    if (pin_numbers_visible(object))
        draw_text(object, QString::number(object.number), displaced(object, object.number_origin),
                  painter, matrix);
    if (pin_names_visible(object) && !object.text.isEmpty())
        draw_text(object, object.text, displaced(object, object.text_origin), painter, matrix);
}

void scene_painter::paint_port(const myObject &object, QPainter &painter,
                               const QTransform &matrix) {
    const QPoint anchor = node_point(object);
    begin_connector(object, anchor, painter, matrix);
    // The outline grows with its text: a text 20000 wide gives a far end at 32500, and a pointed
    // outline starts to narrow at 27500.
    const int w = paint_text::width(object, object.text) + 12500;
    // The outline for "R" as (along, across) offsets; the other positions turn it.
    static const int outlines[4][6][2] = {
        {{2500, 5000}, {-1, 5000}, {-1, -5000}, {2500, -5000}, {0, 0}, {0, 0}},
        {{7500, 5000}, {-1, 5000}, {-1, -5000}, {7500, -5000}, {2500, 0}, {0, 0}},
        {{2500, 5000}, {-2, 5000}, {-3, 0}, {-2, -5000}, {2500, -5000}, {0, 0}},
        {{7500, 5000}, {-2, 5000}, {-3, 0}, {-2, -5000}, {7500, -5000}, {2500, 0}},
    };
    // The number of points used in each row above; the remaining {0, 0} pairs are padding and must
    // not be drawn.
    static const int counts[4] = {4, 5, 5, 6};
    const int shape = object.shape < 4 ? object.shape : 0;
    auto at = [&](int along, int across) {
        // -1: the far end W, -2: W - 5000 (the start of a point), -3: the point W.
        if (along == -1 || along == -3)
            along = w;
        else if (along == -2)
            along = w - 5000;
        // The left and top cases do not turn the across offset. This is harmless because each
        // outline is symmetric about its axis. For T, along 2500 and across 5000 lands 5000 right
        // of the anchor and 2500 above it.
        switch (object.textposition) {
        case 'L':
            return QPoint(anchor.x() - along, anchor.y() + across);
        case 'T':
            return QPoint(anchor.x() + across, anchor.y() - along);
        case 'B':
            return QPoint(anchor.x() + across, anchor.y() + along);
        default:
            return QPoint(anchor.x() + along, anchor.y() + across);
        }
    };
    painter.drawLine(map_point(matrix, anchor), map_point(matrix, at(2500, 0)));
    QPolygon outline;
    for (int i = 0; i < counts[shape]; ++i)
        outline << map_point(matrix, at(outlines[shape][i][0], outlines[shape][i][1]));
    if (object.fillpolygon) {
        painter.drawPolygon(outline, Qt::OddEvenFill);
    } else {
        // A polyline is neither closed nor filled by the painter, so the first point is repeated
        // and the brush can stay set.
        outline << outline.first();
        painter.drawPolyline(outline);
    }
    draw_text(object, object.text, displaced(object, object.text_origin), painter, matrix);
}

// Draws one of five symbols in (along, across) offsets from the anchor, so one set of numbers
// serves all directions.
void scene_painter::paint_power(const myObject &object, QPainter &painter,
                                const QTransform &matrix) {
    const QPoint anchor = node_point(object);
    begin_connector(object, anchor, painter, matrix);
    painter.setBrush(Qt::NoBrush);
    const direction d = painted_power_direction(object.textposition);
    auto line = [&](int s1, int t1, int s2, int t2) {
        painter.drawLine(map_point(matrix, d.at(anchor, s1, t1)),
                         map_point(matrix, d.at(anchor, s2, t2)));
    };
    switch (object.shape) {
    case 0:
        // The stem meets the first of three bars, which shrink from 12000 to 8000 and 4000 as they
        // move away from the anchor.
        line(0, 0, 2500, 0);
        line(2500, -6000, 2500, 6000);
        line(4500, -4000, 4500, 4000);
        line(6500, -2000, 6500, 2000);
        break;
    case 1:
        line(0, 0, 2500, 0);
        line(2500, -4500, 2500, 4500);
        line(7000, 0, 2500, -4500);
        line(7000, 0, 2500, 4500);
        break;
    case 2:
        line(0, 0, 2500, 0);
        line(2500, -6000, 2500, 6000);
        // Three parallel slanted strokes start on the bar at -4000, 0 and 4000, and each ends 4000
        // further out and 4000 to the side.
        for (int t = -4000; t <= 4000; t += 4000)
            line(2500, t, 6500, t - 4000);
        break;
    case 3: {
        line(0, 0, 3000, 0);
        const QPoint c = map_point(matrix, d.at(anchor, 5000, 0));
        const int r = scaled(2000);
        painter.drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
        break;
    }
    case 4:
        line(0, 0, 5000, 0);
        line(5000, -5000, 5000, 5000);
        break;
    default:
        break;
    }
    painter.setBrush(brush);
    // For a power symbol the fill flag decides whether its text is shown, not whether the figure
    // is filled.
    if (object.fillpolygon)
        draw_text(object, object.text, displaced(object, object.text_origin), painter, matrix);
}

// Works out the pad's device box first and then tries to stamp it; only if that fails does the
// painter draw the same box. Pads are filled in the board_gerber mode and outlined otherwise, and
// an unknown shape draws nothing.
void scene_painter::paint_pad(const myObject &object, QPainter &painter, const QTransform &matrix) {
    const QPoint centre = node_point(object);
    const bool filled = options.board_mode == board_gerber;
    QRect box;
    box_shape shape = box_shape::rectangle;
    double radius = 0;
    switch (object.shape) {
    case pad_ellipse: {
        const QPoint c = map_point(matrix, centre);
        // The half sizes are cut to whole pixels so the ellipse stays centred. At scale 0.25 a
        // width of 250 gives 31, and the box runs from 31 left of the centre to 30 right of it, 62
        // pixels, because QRect includes both corners.
        const int hw = int(scale * object.width / 2);
        const int hh = int(scale * object.height / 2);
        box = QRect(QPoint(c.x() - hw, c.y() - hh), QPoint(c.x() + hw - 1, c.y() + hh - 1));
        shape = box_shape::ellipse;
        break;
    }
    case pad_rectangle:
    case pad_rounded_rectangle: {
        QPoint tl = map_point(matrix, centre - QPoint(object.width / 2, object.height / 2));
        const int w = scaled(object.width), h = scaled(object.height);
        if (matrix.m11() < 0)
            tl.rx() -= w;
        box = QRect(tl.x(), tl.y(), w, h);
        if (object.shape == pad_rounded_rectangle) {
            shape = box_shape::rounded;
            // Half the shorter side in pixels, so the ends of an oblong pad become full
            // semicircles.
            radius = scale * std::min(object.width, object.height) / 2;
        }
        break;
    }
    default:
        return;
    }
    // Pads of one size look alike: set their pixels directly where the picture allows it.
    if (filled ? brush.style() == Qt::SolidPattern &&
                     stamp_box(painter, box, shape, true, brush.color(), radius)
               : pen.width() == 0 && stamp_box(painter, box, shape, false, pen.color(), radius))
        return;
    if (filled) {
        // Without a pen the filled pad keeps its exact size. This changes only the painter, not
        // the pen member, which is why the member can be put back below.
        painter.setPen(Qt::NoPen);
    } else {
        set_pen_width(painter, 0);
        painter.setBrush(Qt::NoBrush);
    }
    draw_box(painter, box, shape, radius);
    painter.setPen(pen);
    painter.setBrush(brush);
}

void scene_painter::paint_plane_outline(const myObject &object, QPainter &painter,
                                        const QTransform &matrix, Qt::PenStyle style) {
    const QVector<QPoint> points = moved_vertices(object);
    QPolygon outline(points.size());
    for (int i = 0; i < points.size(); ++i)
        outline[i] = map_point(matrix, points.at(i));
    set_pen_width(painter, 0);
    painter.setBrush(Qt::NoBrush);
    // The style goes into the shared pen member after its width is set, and has to return to solid
    // below, or later figures would be drawn with the dotted line.
    pen.setStyle(style);
    painter.setPen(pen);
    painter.drawPolygon(outline);
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.setBrush(brush);
}

// In sketch mode only the dotted outline appears. Otherwise the stored fill lines are drawn, over
// an outline if the options ask for one.
void scene_painter::paint_ground_plane(const myObject &object, QPainter &painter,
                                       const QTransform &matrix) {
    set_pen_width(painter, 0);
    painter.setBrush(Qt::NoBrush);
    if (doc.ground_planes_sketch || options.ground_plane_outlines)
        paint_plane_outline(object, painter, matrix, Qt::DotLine);
    if (!doc.ground_planes_sketch) {
        const int grid = object.width;
        // The shape selects how heavy the fill lines are: a grid of 2000 gives 2000, 1000 or 500
        // before scaling. Other values keep the width of 0 set earlier.
        switch (object.shape) {
        case 0:
            set_pen_width(painter, scaled(grid));
            break;
        case 1:
            set_pen_width(painter, scaled(grid / 2));
            break;
        case 2:
            set_pen_width(painter, scaled(grid / 4));
            break;
        default:
            break;
        }
        for (int i = 0; i + 1 < object.lines.size(); i += 2)
            painter.drawLine(map_point(matrix, object.lines.at(i)),
                             map_point(matrix, object.lines.at(i + 1)));
    }
    painter.setBrush(brush);
}
