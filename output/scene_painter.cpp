#include "output/scene_painter.h"

#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/exclusion_blend.h"
#include "output/paint_text.h"
#include "output/thin_line.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// The layer pass order of a sheet: wires under frame under normal drawing.
constexpr int schematic_layers[] = {layer_wire, layer_frame, layer_normal};

// The two copper layers: pads and vias are drawn with them, and Draft mode lays them over the
// others transparently.
constexpr bool copper_layer(int layer) {
    return layer == layer_copper_top || layer == layer_copper_bottom;
}

// QTransform::map for a point, without the call into the library for the scaled and translated
// matrices every view uses: the same arithmetic (scale, add the translation, qRound), so the
// same pixels. QTransform takes a scale or translation within qFuzzyIsNull of none for none and
// leaves it out; such matrices, and turned, sheared and projective ones, are left to it.
inline bool plain_scale(const QTransform &m) {
    if (m.m12() != 0 || m.m21() != 0 || m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
        return false;
    if (m.m11() != 1 || m.m22() != 1)
        return !(qFuzzyIsNull(m.m11() - 1) && qFuzzyIsNull(m.m22() - 1));
    return (m.dx() == 0 && m.dy() == 0) || !(qFuzzyIsNull(m.dx()) && qFuzzyIsNull(m.dy()));
}

inline QPoint map_point(const QTransform &m, QPoint p) {
    if (!plain_scale(m))
        return m.map(p);
    const double x = m.m11() * p.x() + m.dx();
    const double y = m.m22() * p.y() + m.dy();
    return QPoint(qRound(x), qRound(y));
}

// Offsets along the direction a pin, port or power symbol points (d) and across it (n).
struct direction {
    int dx, dy; // d
    // n is d turned a quarter clockwise on screen: (-dy, dx).
    QPoint at(QPoint anchor, int along, int across) const {
        return QPoint(anchor.x() + along * dx - across * dy, anchor.y() + along * dy + across * dx);
    }
};

// The painted figure of an unknown position code points as for "R".
direction painted_pin_direction(char position) {
    const QPoint d = pin_direction(position);
    return d.isNull() ? direction{1, 0} : direction{d.x(), d.y()};
}

direction painted_power_direction(char position) {
    const QPoint d = power_direction(position);
    return d.isNull() ? direction{0, -1} : direction{d.x(), d.y()};
}

} // namespace

scene_painter::scene_painter(myDocument &document, const typed_default_settings &typed,
                             const paint_options &paint)
    : doc(document), settings(typed), options(paint) {
    pen = QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    brush = QBrush(Qt::black, Qt::SolidPattern);
    layer_first.fill(-1);
    layer_last.fill(-2);
}

QColor scene_painter::selection_colour() const {
    return settings.workspace_colours[doc.schematic() ? ws_sch_selection : ws_pcb_selection];
}

QColor scene_painter::layer_colour(int layer) const {
    if (layer < 0 || layer >= int(settings.layer_colours.size()))
        return QColor(Qt::black);
    return settings.layer_colours[size_t(layer)];
}

// A negative scale (a mirrored matrix) must not give negative widths: lengths always use the
// magnitude of the horizontal scale.
int scene_painter::scaled(double length) const {
    return int(scale * length);
}

QPoint scene_painter::displaced(const myObject &object, QPoint point) const {
    return object.moving ? point + options.drag_offset : point;
}

QPoint scene_painter::node_point(const myObject &object) const {
    QPoint p = object.node1 ? object.node1->point : object.point1;
    return displaced(object, p);
}

namespace {

// QRect::intersects, worked the same way here where the walk over every object calls it: a
// call into the library per object shows on a large board. Widths are taken in 64 bits, as
// a rectangle may span the whole coordinate range.
inline bool rects_meet(const QRect &a, const QRect &b) {
    if (a.isNull() || b.isNull())
        return false;
    auto span = [](int from, int to, int &low, int &high) {
        low = high = from;
        if (qint64(to) - from + 1 < 0)
            low = to;
        else
            high = to;
    };
    int l1, r1, l2, r2;
    span(a.left(), a.right(), l1, r1);
    span(b.left(), b.right(), l2, r2);
    if (l1 > r2 || l2 > r1)
        return false;
    int t1, b1, t2, b2;
    span(a.top(), a.bottom(), t1, b1);
    span(b.top(), b.bottom(), t2, b2);
    return !(t1 > b2 || t2 > b1);
}

} // namespace

bool scene_painter::meets(const myObject &object, const QRect &clip) const {
    return rects_meet(rect_with_drag(&object, options.drag_offset), clip);
}

void scene_painter::set_colour(QPainter &painter, const QColor &colour) {
    flush_pending(painter);
    pen.setColor(colour);
    brush.setColor(colour);
    painter.setPen(pen);
    painter.setBrush(brush);
    pen_current = true;
}

void scene_painter::set_pen_width(QPainter &painter, int width) {
    if (pen_current && pen.width() == width)
        return;
    pen.setWidth(width);
    painter.setPen(pen);
    pen_current = true;
}

namespace {

// The pixels a scratch drawing set, relative to where it started.
QVector<QPoint> set_pixels(const QImage &image, int side, QPoint start) {
    QVector<QPoint> set;
    for (int y = 0; y < side; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            if (row[x] != 0)
                set.append(QPoint(x, y) - start);
        }
    }
    return set;
}

// A pad, hole or outline box as the painter draws it; the measured patterns below come from
// the same calls.
void draw_box(QPainter &painter, const QRect &box, box_shape shape, double radius) {
    switch (shape) {
    case box_shape::ellipse:
        painter.drawEllipse(box);
        break;
    case box_shape::rounded:
        painter.drawRoundedRect(QRectF(box.x(), box.y(), box.width(), box.height()), radius,
                                radius);
        break;
    default:
        painter.drawRect(box);
        break;
    }
}

// The pixels the painter sets for a pad or hole in a device rectangle of a given size at
// (0, 0): filled without outline, or outlined with a thin pen without filling. Rectangles,
// ellipses and rounded rectangles with integer corners are drawn by whole-pixel steps, so the
// same size gives the same pixels wherever it lies away from the picture's edges.
class box_shapes {
public:
    static constexpr int reach = 64; // larger boxes are left to the painter
    static constexpr int margin = 4;
    const QVector<QPoint> &pixels(const QPen &outline, box_shape shape, bool filled, QSize size,
                                  double radius) {
        const key k{(quint64(quint32(outline.width()) & 0xff) << 48) |
                        (quint64(quint32(outline.capStyle())) << 40) |
                        (quint64(quint32(outline.joinStyle())) << 34) |
                        (quint64(filled ? 1 : 0) << 32) | (quint64(quint32(size.width())) << 16) |
                        quint64(quint32(size.height())),
                    shape, radius};
        auto found = cache.find(k);
        if (found != cache.end())
            return found->second;
        return cache.emplace(k, measure(outline, shape, filled, size, radius)).first->second;
    }

private:
    struct key {
        quint64 bits;
        box_shape shape;
        double radius;
        bool operator==(const key &other) const {
            return bits == other.bits && shape == other.shape && radius == other.radius;
        }
    };
    struct key_hash {
        size_t operator()(const key &k) const {
            return std::hash<quint64>()(k.bits) ^ (std::hash<double>()(k.radius) << 1) ^
                   size_t(k.shape);
        }
    };
    std::unordered_map<key, QVector<QPoint>, key_hash> cache;

    static QVector<QPoint> measure(const QPen &outline, box_shape shape, bool filled, QSize size,
                                   double radius) {
        const int side = reach + 2 * margin + 1;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        const QPoint start(margin, margin);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            if (filled) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
            } else {
                QPen pen = outline;
                pen.setColor(Qt::white);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
            }
            draw_box(painter, QRect(start, size), shape, radius);
        }
        return set_pixels(image, side, start);
    }
};

box_shapes &shared_box_shapes() {
    thread_local box_shapes shapes;
    return shapes;
}

// The picture the painter draws into, when thin lines may be set there directly: a plain
// 32-bit picture, drawn without clipping, transform, smoothing or another composition mode.
QImage *direct_target(QPainter &painter) {
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    QImage *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32 &&
        format != QImage::Format_RGB32)
        return nullptr;
    if (image->devicePixelRatio() != 1.0 || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.testRenderHint(QPainter::Qt4CompatiblePainting))
        return nullptr;
    if (painter.worldMatrixEnabled() && !painter.worldTransform().isIdentity())
        return nullptr;
    if (painter.viewTransformEnabled() && painter.viewport() != painter.window())
        return nullptr;
    if (painter.viewport() != image->rect())
        return nullptr;
    return image;
}

} // namespace

void scene_painter::stamp_strokes(QPainter &painter, const std::vector<QPoint> &dots,
                                  const std::vector<QLine> &lines) {
    QImage *image = direct_target(painter);
    if (!image || !thin_line::fits(pen)) {
        if (!dots.empty())
            painter.drawPoints(dots.data(), int(dots.size()));
        if (!lines.empty())
            painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    // The painter writes into the buffer the picture shares: write into the same one.
    uchar *bits = const_cast<uchar *>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const QRgb value = pen.color().rgba();
    const int width = image->width(), height = image->height();
    // Dots and lines reaching past the edges are left to the painter, which clips them.
    QVector<QPoint> rest_dots;
    for (const QPoint &dot : dots) {
        if (thin_line::inside(dot, dot, width, height))
            thin_line::draw(bits, stride, value, dot, dot);
        else
            rest_dots.append(dot);
    }
    if (!rest_dots.isEmpty())
        painter.drawPoints(rest_dots.constData(), rest_dots.size());
    QVector<QLine> rest;
    for (const QLine &line : lines) {
        if (thin_line::inside(line.p1(), line.p2(), width, height))
            thin_line::draw(bits, stride, value, line.p1(), line.p2());
        else
            rest.append(line);
    }
    if (!rest.isEmpty())
        painter.drawLines(rest.constData(), rest.size());
}

bool scene_painter::stamp_box(QPainter &painter, const QRect &box, box_shape shape, bool filled,
                              const QColor &colour, double radius) {
    if (box.width() < 1 || box.height() < 1 || box.width() > box_shapes::reach ||
        box.height() > box_shapes::reach || colour.alpha() != 255)
        return false;
    if (!filled && (pen.width() > 1 || pen.style() != Qt::SolidLine ||
                    pen.brush().style() != Qt::SolidPattern))
        return false;
    // A curve end that falls on half of the painter's 1/64 pixel steps could round the other
    // way once moved: such radii are left to the painter.
    if (shape == box_shape::rounded) {
        const double steps = radius * 128;
        if (!(radius > 0) || std::fabs(steps - std::round(steps)) < 1e-6)
            return false;
    }
    QImage *image = direct_target(painter);
    if (!image)
        return false;
    const int edge = box_shapes::margin;
    if (!image->rect().adjusted(edge, edge, -edge, -edge).contains(box))
        return false;
    uchar *bits = const_cast<uchar *>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    const QRgb value = colour.rgba();
    const int x0 = box.x(), y0 = box.y();
    for (const QPoint &p : shared_box_shapes().pixels(pen, shape, filled, box.size(), radius))
        reinterpret_cast<QRgb *>(bits + (y0 + p.y()) * stride)[x0 + p.x()] = value;
    return true;
}

bool scene_painter::can_collect(const QPainter &painter, int width) const {
    return collecting && width <= 1 && width >= 0 && pen.style() == Qt::SolidLine &&
           pen.color().alpha() == 255 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           !painter.testRenderHint(QPainter::Antialiasing);
}

void scene_painter::flush_pending(QPainter &painter) {
    bool any = false;
    for (size_t w = 0; w < pending_lines.size(); ++w)
        any = any || !pending_lines[w].empty() || !pending_dots[w].empty();
    if (!any)
        return;
    const int saved_width = pen.width();
    for (size_t w = 0; w < pending_lines.size(); ++w) {
        std::vector<QPoint> &dots = pending_dots[w];
        std::vector<QLine> &lines = pending_lines[w];
        if (dots.empty() && lines.empty())
            continue;
        pen.setWidth(int(w));
        painter.setPen(pen);
        stamp_strokes(painter, dots, lines);
        dots.clear();
        lines.clear();
    }
    pen.setWidth(saved_width);
    painter.setPen(pen);
    pen_current = true;
}

void scene_painter::rebuild_layer_ranges() {
    layer_first.fill(-1);
    layer_last.fill(-2);
    const QVector<myObject *> &list = doc.objects();
    for (int i = 0; i < list.size(); ++i) {
        const int layer = list.at(i)->layer;
        if (layer >= int(layer_first.size()))
            continue;
        if (layer_first[size_t(layer)] < 0)
            layer_first[size_t(layer)] = i;
        layer_last[size_t(layer)] = i;
    }
}

// ---- scene pass ---------------------------------------------------------------------------

void scene_painter::paint_scene(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, true, true);
}

void scene_painter::paint_still(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, true, false);
}

void scene_painter::paint_moving(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, false, true);
}

void scene_painter::print_scene(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, true, true, false);
}

bool scene_painter::left_out(const myObject &object) const {
    return object.selected || (options.leave_out_moving && object.moving);
}

void scene_painter::scene_pass(QPainter &painter, const QTransform &matrix, bool print, bool still,
                               bool moving) {
    const int saved_mode = options.board_mode;
    printing = print;
    if (print)
        options.board_mode = board_gerber;
    scale = std::fabs(matrix.m11());
    rebuild_layer_ranges();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const bool had_matrix = painter.worldMatrixEnabled();

    if (still && doc.schematic() && !options.symbol_file && !options.preview)
        paint_sheet_frame(painter, matrix);

    const QRect viewport = painter.viewport();
    const QRect clip = matrix.inverted().mapRect(viewport);
    painter.setWorldMatrixEnabled(false);
    pass_clip = clip;

    auto shown = [&](int layer) {
        return print ? doc.layer_printable[size_t(layer)] : doc.layer_visible[size_t(layer)];
    };
    if (still && doc.schematic()) {
        for (int layer : schematic_layers) {
            if (shown(layer))
                paint_layer(painter, matrix, clip, !print, layer);
        }
        set_colour(painter, layer_colour(layer_normal));
        paint_junctions(painter, matrix);
    } else if (still) {
        for (int layer = layer_help; layer >= layer_board; --layer) {
            if (shown(layer))
                paint_board_layer(painter, matrix, clip, layer);
        }
        if (options.board_mode == board_draft)
            paint_pads_draft(painter, matrix, !print);
        paint_drill_holes(painter, matrix);
    }

    if (moving && options.leave_out_moving) {
        // Left out of the still pass: drawn over it in their own colours, each layer's objects
        // in list order.
        const bool lighten = !doc.schematic() && doc.highlight_switch;
        for (const myObject *object : doc.objects()) {
            if (object->selected || !object->moving || object->layer >= layer_count ||
                !shown(object->layer) || !meets(*object, clip))
                continue;
            const bool pad = object->type == obj_pad || object->type == obj_via;
            QColor colour = pad && options.board_mode == board_draft ? draft_pad_colour(*object)
                                                                     : layer_colour(object->layer);
            if (lighten && object->highlighted)
                colour = colour.lighter(150);
            set_colour(painter, colour);
            draw_object(*object, painter, matrix);
        }
    }
    if (moving) {
        set_colour(painter, selection_colour());
        for (const myObject *object : doc.objects()) {
            if (object->selected && meets(*object, clip))
                draw_object(*object, painter, matrix);
        }
    }
    painter.setWorldMatrixEnabled(had_matrix);
    options.board_mode = saved_mode;
    printing = false;
    pass_clip = QRect();
}

bool scene_painter::outside_pass(const myObject &object) const {
    return !pass_clip.isEmpty() && !meets(object, pass_clip);
}

void scene_painter::paint_layer(QPainter &painter, const QTransform &matrix, const QRect &clip,
                                bool skip, int layer) {
    scale = std::fabs(matrix.m11());
    if (layer < 0 || layer >= int(layer_first.size()))
        return;
    const QColor colour = layer_colour(layer);
    set_colour(painter, colour);
    if (!doc.schematic() && options.board_mode == board_gerber && copper_layer(layer)) {
        paint_pads_on_layer(painter, matrix, skip, layer);
        set_colour(painter, colour);
    }
    const QVector<myObject *> &list = doc.objects();
    const int last = std::min(layer_last[size_t(layer)], int(list.size()) - 1);
    const bool lighten = !doc.schematic() && doc.highlight_switch;
    collecting = true;
    for (int i = std::max(layer_first[size_t(layer)], 0); i <= last; ++i) {
        const myObject &object = *list.at(i);
        if (object.type == obj_pad || object.type == obj_via || object.layer != layer)
            continue;
        if (skip && left_out(object))
            continue;
        if (!meets(object, clip))
            continue;
        if (lighten && object.highlighted) {
            set_colour(painter, colour.lighter(150));
            draw_object(object, painter, matrix);
            set_colour(painter, colour);
        } else {
            draw_object(object, painter, matrix);
        }
    }
    flush_pending(painter);
    collecting = false;
}

// ---- objects ------------------------------------------------------------------------------

void scene_painter::draw_smoothed_line(QPainter &painter, QPoint a, QPoint b) {
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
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
    if (object.node1 && object.node1->wires.isEmpty())
        draw_cross(anchor, painter, matrix);
    set_pen_width(painter, scaled(1000));
}

void scene_painter::draw_cross(QPoint p, QPainter &painter, const QTransform &matrix) {
    set_pen_width(painter, 0);
    painter.drawLine(map_point(matrix, p + QPoint(-1000, -1000)),
                     map_point(matrix, p + QPoint(1000, 1000)));
    painter.drawLine(map_point(matrix, p + QPoint(1000, -1000)),
                     map_point(matrix, p + QPoint(-1000, 1000)));
}

void scene_painter::draw_device_rect(QPainter &painter, const QTransform &matrix, QPoint corner,
                                     int width, int height, bool ellipse) {
    QPoint tl = map_point(matrix, corner);
    const int w = scaled(width);
    const int h = scaled(height);
    if (matrix.m11() < 0)
        tl.rx() -= w;
    const QRect r(tl.x(), tl.y(), w, h);
    if (ellipse)
        painter.drawEllipse(r);
    else
        painter.drawRect(r);
}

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
    device_lines.resize(scratch_segments.size() / 2);
    for (int i = 0; i < device_lines.size(); ++i)
        device_lines[i] = QLineF(map_point(matrix, scratch_segments.at(2 * i)),
                                 map_point(matrix, scratch_segments.at(2 * i + 1)));
    if (!device_lines.isEmpty())
        painter.drawLines(device_lines.constData(), device_lines.size());
}

void scene_painter::paint_object(const myObject &object, QPainter &painter,
                                 const QTransform &matrix) {
    // A caller may have set the painter's pen itself since our last call.
    pen_current = false;
    draw_object(object, painter, matrix);
}

void scene_painter::draw_object(const myObject &object, QPainter &painter,
                                const QTransform &matrix) {
    scale = std::fabs(matrix.m11());
    switch (object.type) {
    case obj_wire: {
        set_pen_width(painter, scaled(object.penwidth));
        QPoint a = object.point1, b = object.point2;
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
            if (stamp_box(painter, QRect(tl.x(), tl.y(), w, h),
                          object.type == obj_ellipse ? box_shape::ellipse : box_shape::rectangle,
                          false, pen.color()))
                break;
        }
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
    const QPoint before = points.at(v == 0 ? n - 1 : v - 1);
    painter.drawLine(map_point(matrix, points.at(v)), map_point(matrix, before));
}

int scene_painter::current_part() const {
    return doc.own_component ? doc.own_component->part : 1;
}

bool scene_painter::pin_numbers_visible(const myObject &object) const {
    const myComponent *owner = object.comp ? object.comp : doc.own_component;
    return owner ? owner->pinnumbervisible : true;
}

bool scene_painter::pin_names_visible(const myObject &object) const {
    const myComponent *owner = object.comp ? object.comp : doc.own_component;
    return owner ? owner->pinnamevisible : true;
}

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
    auto wedge = [&]() {
        line(d.at(anchor, 24000, 0), d.at(anchor, 20000, 4000));
        line(d.at(anchor, 24000, 0), d.at(anchor, 20000, -4000));
    };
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
    const int w = paint_text::width(object, object.text) + 12500;
    // The outline for "R" as (along, across) offsets; the other positions turn it.
    static const int outlines[4][6][2] = {
        {{2500, 5000}, {-1, 5000}, {-1, -5000}, {2500, -5000}, {0, 0}, {0, 0}},
        {{7500, 5000}, {-1, 5000}, {-1, -5000}, {7500, -5000}, {2500, 0}, {0, 0}},
        {{2500, 5000}, {-2, 5000}, {-3, 0}, {-2, -5000}, {2500, -5000}, {0, 0}},
        {{7500, 5000}, {-2, 5000}, {-3, 0}, {-2, -5000}, {7500, -5000}, {2500, 0}},
    };
    static const int counts[4] = {4, 5, 5, 6};
    const int shape = object.shape < 4 ? object.shape : 0;
    auto at = [&](int along, int across) {
        // -1: the far end W, -2: W - 5000 (the start of a point), -3: the point W.
        if (along == -1 || along == -3)
            along = w;
        else if (along == -2)
            along = w - 5000;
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
        outline << outline.first();
        painter.drawPolyline(outline);
    }
    draw_text(object, object.text, displaced(object, object.text_origin), painter, matrix);
}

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
    if (object.fillpolygon)
        draw_text(object, object.text, displaced(object, object.text_origin), painter, matrix);
}

void scene_painter::paint_pad(const myObject &object, QPainter &painter, const QTransform &matrix) {
    const QPoint centre = node_point(object);
    const bool filled = options.board_mode == board_gerber;
    QRect box;
    box_shape shape = box_shape::rectangle;
    double radius = 0;
    switch (object.shape) {
    case pad_ellipse: {
        const QPoint c = map_point(matrix, centre);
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
        painter.setPen(Qt::NoPen);
    } else {
        set_pen_width(painter, 0);
        painter.setBrush(Qt::NoBrush);
    }
    draw_box(painter, box, shape, radius);
    painter.setPen(pen);
    painter.setBrush(brush);
}

void scene_painter::paint_ground_plane(const myObject &object, QPainter &painter,
                                       const QTransform &matrix) {
    set_pen_width(painter, 0);
    painter.setBrush(Qt::NoBrush);
    if (doc.ground_planes_sketch || options.ground_plane_outlines) {
        const QVector<QPoint> points = moved_vertices(object);
        QPolygon outline(points.size());
        for (int i = 0; i < points.size(); ++i)
            outline[i] = map_point(matrix, points.at(i));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawPolygon(outline);
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
    }
    if (!doc.ground_planes_sketch) {
        const int grid = object.width;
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

// ---- schematic extras ---------------------------------------------------------------------

void scene_painter::paint_junctions(QPainter &painter, const QTransform &matrix) {
    scale = std::fabs(matrix.m11());
    const int arm = scaled(500);
    const int dot = scaled(4000);
    for (const node_data *node : doc.nodes) {
        if (node->moving)
            continue;
        const int connections = node->wires.size();
        const bool pin = node->object != nullptr;
        const QPoint c = map_point(matrix, node->point);
        if (!pin && connections == 1) {
            set_pen_width(painter, 0);
            painter.drawLine(c.x() - arm, c.y() - arm, c.x() + arm, c.y() + arm);
            painter.drawLine(c.x() + arm, c.y() - arm, c.x() - arm, c.y() + arm);
        } else if ((!pin && connections >= 3) || (pin && connections >= 2)) {
            set_pen_width(painter, dot);
            painter.drawPoint(c);
        }
    }
}

void scene_painter::paint_sheet_frame(QPainter &painter, const QTransform &matrix) {
    scale = std::fabs(matrix.m11());
    const bool had_matrix = painter.worldMatrixEnabled();
    painter.setWorldMatrixEnabled(false);
    const QColor frame_colour = layer_colour(layer_frame);
    set_colour(painter, frame_colour);
    const int frame_pen = scaled(settings.sch_pen_width_frame);
    auto frame_pen_on = [&]() {
        set_colour(painter, frame_colour);
        set_pen_width(painter, frame_pen);
        painter.setBrush(Qt::NoBrush);
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        painter.drawLine(map_point(matrix, QPoint(x1, y1)), map_point(matrix, QPoint(x2, y2)));
    };
    const int W = doc.pagewidth, H = doc.pageheight;
    frame_pen_on();
    const QPoint tl(39370 - W / 2, 39370 - H / 2);
    const QPoint P(W / 2 - 39370, H / 2 - 39370);
    painter.drawRect(QRect(map_point(matrix, tl), map_point(matrix, P)));

    // Copies of the title-block texts, placed in their cells below.
    std::array<myObject, labelling_count + 1> texts;
    for (int i = 0; i < labelling_count; ++i)
        texts[size_t(i)] = doc.labelling[size_t(i)];
    myObject &page = texts[labelling_count];
    page = doc.labelling[lab_date];
    page.text = options.page_label;
    const int h = doc.labelling[lab_organization].text_height;
    const int u = 2400 * h;
    auto width = [&](const myObject &t) {
        if (t.text.isEmpty())
            return 0;
        const QRect b = paint_text::extent(t, t.text, true);
        return b.width();
    };
    const myObject &org = texts[lab_organization], &title = texts[lab_title],
                   &docnum = texts[lab_docnum], &rev = texts[lab_rev], &date = texts[lab_date];
    const int C = u + std::max(width(rev), width(page));
    const int B = std::max(u + std::max(width(title), width(org)),
                           u + std::max(width(docnum), width(date)) + C);
    auto place = [&](myObject &t, int cell_left, int row_top) {
        t.textposition = 'R';
        t.point1 = QPoint(cell_left + 1200 * h, row_top + 1500 * h);
        t.text_origin = t.point1;
        t.display_text = t.text;
        set_colour(painter, layer_colour(t.layer));
        draw_object(t, painter, matrix);
    };
    int top = P.y() - u;
    auto divided_row = [&](myObject &left, myObject &right) {
        frame_pen_on();
        line(P.x() - B, top, P.x(), top);
        line(P.x() - B, top, P.x() - B, top + u);
        line(P.x() - C, top, P.x() - C, top + u);
        place(left, P.x() - B, top);
        place(right, P.x() - C, top);
        top -= u;
    };
    auto full_row = [&](myObject &text) {
        frame_pen_on();
        line(P.x() - B, top, P.x(), top);
        line(P.x() - B, top, P.x() - B, top + u);
        place(text, P.x() - B, top);
        top -= u;
    };
    divided_row(texts[lab_date], page);
    if (!docnum.text.isEmpty() || !rev.text.isEmpty())
        divided_row(texts[lab_docnum], texts[lab_rev]);
    if (!title.text.isEmpty())
        full_row(texts[lab_title]);
    if (!org.text.isEmpty())
        full_row(texts[lab_organization]);
    painter.setBrush(brush);
    painter.setWorldMatrixEnabled(had_matrix);
}

// ---- board passes -------------------------------------------------------------------------

namespace {
// The offscreen image of the transparent copper layers, kept for the life of the thread and
// re-created when the size of what is painted changes. Blending it by hand empties it as it
// goes, so the next layer need not clear it all again.
struct draft_layer {
    QImage image;
    bool empty = false;
};

draft_layer &draft_image(const QSize &size) {
    thread_local draft_layer layer;
    if (layer.image.size() != size) {
        layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        layer.empty = false;
    }
    return layer;
}
} // namespace

void scene_painter::paint_board_layer(QPainter &painter, const QTransform &matrix,
                                      const QRect &clip, int layer) {
    const bool transparent = copper_layer(layer);
    if (options.board_mode != board_draft || !transparent) {
        paint_layer(painter, matrix, clip, !printing, layer);
        return;
    }
    const QRect viewport = painter.viewport();
    draft_layer &draft = draft_image(viewport.size());
    QImage &image = draft.image;
    if (!draft.empty)
        image.fill(Qt::transparent);
    draft.empty = false;
    {
        QPainter layer_painter(&image);
        layer_painter.setRenderHint(QPainter::Antialiasing, false);
        const QTransform shifted = matrix * QTransform::fromTranslate(-viewport.x(), -viewport.y());
        paint_layer(layer_painter, shifted, clip, !printing, layer);
    }
    QImage *target = direct_target(painter);
    if (target && can_blend_exclusion(*target, viewport.topLeft(), image)) {
        blend_exclusion(*target, viewport.topLeft(), image, true);
        draft.empty = true;
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Exclusion);
        painter.drawImage(viewport.topLeft(), image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painter.setPen(pen);
    painter.setBrush(brush);
}

void scene_painter::paint_pads_on_layer(QPainter &painter, const QTransform &matrix,
                                        bool skip_selected, int layer) {
    if (options.board_mode != board_gerber || !copper_layer(layer))
        return;
    scale = std::fabs(matrix.m11());
    const QColor colour = layer_colour(layer);
    set_colour(painter, colour);
    const bool lighten = doc.highlight_switch;
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        if ((skip_selected && left_out(*object)) || outside_pass(*object))
            continue;
        const int lo = std::min(object->layer, object->layerto);
        const int hi = std::max(object->layer, object->layerto);
        if (layer < lo || layer > hi)
            continue;
        if (lighten && object->highlighted) {
            set_colour(painter, colour.lighter(150));
            draw_object(*object, painter, matrix);
            set_colour(painter, colour);
        } else {
            draw_object(*object, painter, matrix);
        }
    }
}

QColor scene_painter::draft_pad_colour(const myObject &object) const {
    if (object.type == obj_via)
        return settings.workspace_colours[ws_pcb_via];
    if (object.layer != object.layerto)
        return settings.workspace_colours[ws_pcb_pad_through];
    if (object.layer == layer_copper_bottom)
        return settings.workspace_colours[ws_pcb_pad_bottom];
    return settings.workspace_colours[ws_pcb_pad_top];
}

void scene_painter::paint_pads_draft(QPainter &painter, const QTransform &matrix,
                                     bool skip_selected) {
    scale = std::fabs(matrix.m11());
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        if ((skip_selected && left_out(*object)) || outside_pass(*object))
            continue;
        QColor colour = draft_pad_colour(*object);
        if (doc.highlight_switch && object->highlighted)
            colour = colour.lighter(150);
        set_colour(painter, colour);
        draw_object(*object, painter, matrix);
    }
}

void scene_painter::paint_drill_holes(QPainter &painter, const QTransform &matrix) {
    if (options.board_mode != board_gerber)
        return;
    scale = std::fabs(matrix.m11());
    painter.setPen(Qt::NoPen);
    const QColor hole_colour =
        printing ? QColor(Qt::white) : settings.workspace_colours[ws_pcb_background];
    painter.setBrush(QBrush(hole_colour));
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        if (object->layer == object->layerto || outside_pass(*object))
            continue;
        if (options.leave_out_moving && object->moving)
            continue;
        const QPoint c = map_point(matrix, node_point(*object));
        const int r = int(object->drill * scale / 2);
        const QRect hole(QPoint(c.x() - r, c.y() - r), QPoint(c.x() + r - 1, c.y() + r - 1));
        if (!stamp_box(painter, hole, box_shape::ellipse, true, hole_colour))
            painter.drawEllipse(hole);
    }
    painter.setPen(pen);
    painter.setBrush(brush);
}

void scene_painter::paint_ratsnest(QPainter &painter, const QTransform &matrix) {
    if (doc.schematic() || options.preview)
        return;
    const bool had_matrix = painter.worldMatrixEnabled();
    painter.setWorldMatrixEnabled(false);
    pen.setColor(settings.workspace_colours[ws_pcb_ratsnest]);
    pen.setWidth(0);
    painter.setPen(pen);
    auto at = [&](const node_data *node) {
        const QPoint p = node->moving ? node->point + options.drag_offset : node->point;
        return map_point(matrix, p);
    };
    for (const auto &pair : doc.ratsnest) {
        if (pair.first && pair.second)
            painter.drawLine(at(pair.first), at(pair.second));
    }
    painter.setWorldMatrixEnabled(had_matrix);
}

// ---- background and fitting ---------------------------------------------------------------

void paint_background(QPainter &painter, const QTransform &matrix, const QRect &viewport,
                      const myDocument &document, const typed_default_settings &settings,
                      bool symbol_file, bool preview, bool show_grid, bool origin_axes) {
    const auto &ws = settings.workspace_colours;
    const bool had_matrix = painter.worldMatrixEnabled();
    painter.setWorldMatrixEnabled(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!document.schematic()) {
        painter.fillRect(viewport, ws[ws_pcb_background]);
    } else if (!symbol_file && !preview) {
        painter.fillRect(viewport, ws[ws_sch_background]);
        const int W = document.pagewidth, H = document.pageheight;
        const QRect page(matrix.map(QPoint(-W / 2, -H / 2)),
                         matrix.map(QPoint(W - W / 2 - 1, H - H / 2 - 1)));
        painter.fillRect(page.normalized(), ws[ws_sch_page]);
    } else {
        painter.fillRect(viewport, ws[ws_sch_page]);
    }
    if (preview) {
        painter.setWorldMatrixEnabled(had_matrix);
        return;
    }
    QPen grid_pen(document.schematic() ? ws[ws_sch_grid] : ws[ws_pcb_grid], 0, Qt::DashLine,
                  Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(grid_pen);
    const bool footprint_file = symbol_file && !document.schematic();
    const bool symbol = symbol_file && document.schematic();
    if (symbol || footprint_file || (!document.schematic() && origin_axes)) {
        const QPoint o = document.origin;
        painter.drawLine(matrix.map(QPoint(o.x(), -2000000)), matrix.map(QPoint(o.x(), 2000000)));
        painter.drawLine(matrix.map(QPoint(-2000000, o.y())), matrix.map(QPoint(2000000, o.y())));
    }
    if (!show_grid) {
        painter.setWorldMatrixEnabled(had_matrix);
        return;
    }
    int pitch = 0;
    if (symbol) {
        pitch = 10000;
    } else if (!document.schematic() && settings.pcb_grid_visible) {
        pitch = int(settings.pcb_grid_size * (settings.pcb_grid_thou ? 100.0 : 3937.0));
    }
    const double m11 = std::fabs(matrix.m11());
    // Dots closer than 10 pixels would only grey the picture.
    if (pitch > 0 && m11 > 0 && pitch > int(10 / m11)) {
        const QTransform inverse = matrix.inverted();
        const QPoint a = inverse.map(viewport.topLeft());
        const QPoint b = inverse.map(viewport.bottomRight());
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        QVector<QPoint> dots;
        for (qint64 x = qint64(left / pitch - 1) * pitch; x <= right; x += pitch)
            for (qint64 y = qint64(top / pitch - 1) * pitch; y <= bottom; y += pitch)
                dots.append(matrix.map(QPoint(int(x), int(y))));
        painter.drawPoints(dots.constData(), dots.size());
    }
    painter.setWorldMatrixEnabled(had_matrix);
}

QTransform fit_transform(const QRect &scene_rect, const QSize &device, double margin) {
    if (scene_rect.isEmpty() || device.isEmpty())
        return QTransform();
    const double mx = std::trunc(scene_rect.width() * margin);
    const double my = std::trunc(scene_rect.height() * margin);
    const QRectF r(scene_rect.left() - mx, scene_rect.top() - my, scene_rect.width() + 2 * mx,
                   scene_rect.height() + 2 * my);
    const double s = std::min(device.width() / r.width(), device.height() / r.height());
    const QPointF centre = r.center();
    QTransform t;
    t.translate(device.width() / 2.0 - centre.x() * s, device.height() / 2.0 - centre.y() * s);
    t.scale(s, s);
    return t;
}

QRect objects_extent(const myDocument &document) {
    QRect all;
    for (const myObject *object : document.objects())
        all |= object->bounding_rect;
    return all;
}

QRect document_extent(const myDocument &document) {
    if (document.schematic() && document.pagewidth > 0 && document.pageheight > 0) {
        const int W = document.pagewidth, H = document.pageheight;
        return QRect(QPoint(-W / 2, -H / 2), QPoint(W - W / 2 - 1, H - H / 2 - 1));
    }
    return objects_extent(document);
}
