/*
 * Draws one library part, a footprint or a symbol, into a fresh single-document project. The
 * footprint calls take millimetres and convert them through mm(), while the symbol calls take
 * board units as they are. Each pad leaves a rectangle in keep_out, and silk lines are cut against
 * the rectangles gathered so far, so a footprint's pads must be placed before its silk lines.
 * Every finished object goes through add(), which attaches it and then hands it to the document.
 */
#include "app/libgen/library_builder.h"

#include "model/layers.h"
#include "model/units.h"

#include <algorithm>
#include <cmath>

// Board units are 1/100000 inch, so 2.54 mm becomes 10000 and 1 mm becomes 3937. Rounding to
// nearest treats negative coordinates like positive ones, which keeps mirrored pads symmetric.
int mm(double millimetres) {
    return int(std::lround(millimetres * 100000.0 / 25.4));
}

namespace {

QPoint to_units(QPointF p) {
    return QPoint(mm(p.x()), mm(p.y()));
}

constexpr double silk_width_mm = 0.15;
// Silk keeps this far from copper (edge to edge), as board houses ask.
constexpr double silk_clearance_mm = 0.2;

} // namespace

// The flag picks file type, document type and label set together. A footprint gets no value text;
// a symbol starts with a placeholder.
part_drawing::part_drawing(bool footprint, const QString &alias) : board(footprint) {
    project = std::make_unique<myProject>();
    project->file_type = footprint ? file_footprint : file_symbol;
    const QString name = alias + QStringLiteral("***");
    doc = project->add_document(footprint ? doc_pcb : doc_sch, name);
    own = doc->new_component();
    doc->own_component = own;
    own->alias = alias;
    own->name = name;
    if (!footprint)
        own->value = QStringLiteral("Value");
}

void part_drawing::add(myObject *o) {
    myDocument::attach(o);
    doc->add_object(o);
}

myObject *part_drawing::pad(QPointF centre_mm, int number, quint8 shape, double w_mm, double h_mm,
                            double drill_mm) {
    myObject *o = doc->new_object(obj_pad);
    o->layer = layer_copper_top;
    // A drilled pad spans from top to bottom copper; without a drill both ends are the top layer,
    // which makes it surface-mount.
    o->layerto = drill_mm > 0 ? layer_copper_bottom : layer_copper_top;
    node_data *n = doc->new_node();
    n->point = to_units(centre_mm);
    o->node1 = n;
    o->number = number;
    o->text = QString::number(number);
    o->shape = shape;
    o->width = mm(w_mm);
    o->height = mm(h_mm);
    o->drill = drill_mm > 0 ? mm(drill_mm) : 0;
    add(o);
    // Silk is clipped by its centre line, so half the pen width is added to the clearance: 0.2 +
    // 0.075 = 0.275 mm, or 1083 units on each side. The rectangle is used for oval pads too.
    const int grow = mm(silk_clearance_mm + silk_width_mm / 2);
    keep_out.append(QRect(n->point.x() - o->width / 2 - grow, n->point.y() - o->height / 2 - grow,
                          o->width + 2 * grow, o->height + 2 * grow));
    return o;
}

// The parts of segment a-b outside every keep-out rectangle (Liang-Barsky clipping per
// rectangle, the inside intervals subtracted).
void part_drawing::silk_segment(QPoint a, QPoint b) {
    // Stretches of the segment hidden by pads, as fractions from 0 at a to 1 at b.
    QVector<QPair<double, double>> inside;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    for (const QRect &r : qAsConst(keep_out)) {
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        // The far edges are left + width and top + height because QRect::right() and bottom() fall
        // one unit short of them.
        const double q[4] = {double(a.x() - r.left()), double(r.left() + r.width() - a.x()),
                             double(a.y() - r.top()), double(r.top() + r.height() - a.y())};
        bool hit = true;
        for (int i = 0; i < 4 && hit; ++i) {
            // The segment runs parallel to this edge: it either misses the rectangle altogether or
            // the edge sets no limit. This also avoids dividing by zero.
            if (p[i] == 0) {
                if (q[i] < 0)
                    hit = false;
            } else {
                const double t = q[i] / p[i];
                // A negative p means the segment is entering across this edge, so the latest entry
                // counts; otherwise it is leaving, and the earliest exit counts.
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
        }
        // Merely touching a corner gives t0 == t1 and hides nothing.
        if (hit && t0 < t1)
            inside.append({t0, t1});
    }
    // The sweep below needs the intervals ordered by their start.
    std::sort(inside.begin(), inside.end());
    double t = 0;
    auto draw = [&](double from, double to) {
        const QPoint p1(int(std::lround(a.x() + dx * from)), int(std::lround(a.y() + dy * from)));
        const QPoint p2(int(std::lround(a.x() + dx * to)), int(std::lround(a.y() + dy * to)));
        // Stubs shorter than a line width are left out.
        if (std::hypot(p2.x() - p1.x(), p2.y() - p1.y()) < mm(0.3))
            return;
        myObject *o = doc->new_object(obj_polyline);
        o->layer = o->layerto = layer_silk_top;
        o->points = {p1, p2};
        o->penwidth = mm(silk_width_mm);
        add(o);
    };
    for (const auto &iv : qAsConst(inside)) {
        if (iv.first > t)
            draw(t, iv.first);
        // Taking the maximum merges overlapping pads: with 0.2-0.5 and 0.4-0.7 hidden, only 0-0.2
        // and 0.7-1 are drawn.
        t = std::max(t, iv.second);
    }
    if (t < 1)
        draw(t, 1);
}

// Each side is clipped by itself, so one outline may end up as many separate polylines. The points
// are a copy, so closing the shape leaves the caller's list alone.
void part_drawing::silk_lines(QVector<QPointF> points_mm, bool closed) {
    if (closed && !points_mm.isEmpty())
        points_mm.append(points_mm.first());
    for (int i = 0; i + 1 < points_mm.size(); ++i)
        silk_segment(to_units(points_mm.at(i)), to_units(points_mm.at(i + 1)));
}

// Circles are not cut against keep_out; the caller has to choose a radius or position that clears
// the pads.
void part_drawing::silk_circle(QPointF centre_mm, double radius_mm) {
    myObject *o = doc->new_object(obj_ellipse);
    o->layer = o->layerto = layer_silk_top;
    o->point1 = to_units(centre_mm - QPointF(radius_mm, radius_mm));
    o->width = o->height = mm(2 * radius_mm);
    o->penwidth = mm(silk_width_mm);
    add(o);
}

// y grows downwards, so the ident sits 1.2 mm above the extent, on the silk, and the value 0.6 mm
// below it, on the help layer.
void part_drawing::footprint_labels(QRectF extent_mm) {
    auto label = [&](quint8 kind, QPointF at, int layer) {
        myObject *o = doc->new_object(kind);
        o->layer = o->layerto = quint8(layer);
        o->point1 = to_units(at);
        o->textposition = 'R';
        o->text_height = kind == obj_ident ? 6 : 8;
        add(o);
    };
    label(obj_ident, QPointF(extent_mm.left(), extent_mm.top() - 1.2), layer_silk_top);
    label(obj_value, QPointF(extent_mm.left(), extent_mm.bottom() + 0.6), layer_help);
}

void part_drawing::line(QVector<QPoint> points, int pen) {
    myObject *o = doc->new_object(obj_polyline);
    o->layer = o->layerto = layer_normal;
    o->points = std::move(points);
    o->penwidth = pen;
    add(o);
}

void part_drawing::polygon(QVector<QPoint> points, bool fill, int pen) {
    myObject *o = doc->new_object(obj_polygon);
    o->layer = o->layerto = layer_normal;
    o->points = std::move(points);
    o->penwidth = pen;
    o->fillpolygon = fill;
    add(o);
}

void part_drawing::box(QPoint corner, int w, int h, int pen, bool fill) {
    myObject *o = doc->new_object(obj_rectangle);
    o->layer = o->layerto = layer_normal;
    o->point1 = corner;
    o->width = w;
    o->height = h;
    o->penwidth = pen;
    o->fillpolygon = fill;
    add(o);
}

void part_drawing::circle(QPoint centre, int radius, int pen, bool fill) {
    myObject *o = doc->new_object(obj_ellipse);
    o->layer = o->layerto = layer_normal;
    // Ellipses are stored by the corner of their bounding box, not by their centre.
    o->point1 = centre - QPoint(radius, radius);
    o->width = o->height = 2 * radius;
    o->penwidth = pen;
    o->fillpolygon = fill;
    add(o);
}

myObject *part_drawing::pin(QPoint at, int number, const QString &name, char position,
                            quint8 shape) {
    myObject *o = doc->new_object(obj_pin);
    o->layer = o->layerto = layer_normal;
    // A pin's position lives in a node, as a pad's does, whereas partpin() stores it in point1.
    node_data *n = doc->new_node();
    n->point = at;
    o->node1 = n;
    o->number = number;
    o->text = name;
    o->textposition = position;
    o->shape = shape;
    o->text_height = 8;
    add(o);
    return o;
}

myObject *part_drawing::partpin(int part, QPoint at, int number, const QString &name, char position,
                                quint8 shape) {
    myObject *o = doc->new_object(obj_partpin);
    o->layer = o->layerto = layer_normal;
    // For this kind of object the drill field carries the part number, not a hole size.
    o->drill = part;
    o->point1 = at;
    o->number = number;
    o->text = name;
    o->textposition = position;
    o->shape = shape;
    o->text_height = 8;
    add(o);
    return o;
}

void part_drawing::symbol_labels(QPoint ident, QPoint value) {
    for (quint8 kind : {quint8(obj_ident), quint8(obj_value)}) {
        myObject *o = doc->new_object(kind);
        o->layer = o->layerto = layer_normal;
        o->point1 = kind == obj_ident ? ident : value;
        o->textposition = 'R';
        o->text_height = 8;
        add(o);
    }
}
