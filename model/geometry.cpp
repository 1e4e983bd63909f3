#include "model/geometry.h"

#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/node_data.h"
#include "model/vector_font.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>

// Floating-point precision: pen widths are doubles, and every product with a fractional
// factor (the half pen p × 0.5, the wire extent, the half stroke of texts, see vector_font.cpp)
// is computed in double precision and truncated towards zero at once. Only ellipse_polygon()
// works in single precision, as its points are defined that way; the clearance checks and the
// Gerber writer take its points, so they agree with the painter.

namespace {

// Union of normalised rectangles; the null rectangle adds nothing.
QRect unite(const QRect &a, const QRect &b) {
    const QRect na = a.normalized();
    const QRect nb = b.normalized();
    if (na.isNull())
        return nb;
    if (nb.isNull())
        return na;
    return na | nb;
}

QRect corners(QPoint a, QPoint b) {
    return QRect(a, b).normalized();
}

// The rectangle between two corners given in 64 bits.
QRect corners64(qint64 left, qint64 top, qint64 right, qint64 bottom) {
    return corners(clamped_point(left, top), clamped_point(right, bottom));
}

QPoint moved(QPoint p, qint64 dx, qint64 dy) {
    return clamped_point(p.x() + dx, p.y() + dy);
}

int half_pen(const myObject *object) {
    return int(std::trunc(object->penwidth * 0.5));
}

// Node-attached kinds sit on their node; a missing node (never in a well-formed design) falls
// back to point1 instead of crashing.
QPoint anchor_of(const myObject *object) {
    if (object->type == obj_partpin || !object->node1)
        return object->point1;
    return object->node1->point;
}

QRect anchor_square(QPoint a) {
    return corners(moved(a, -1000, -1000), moved(a, 999, 999));
}

// A figure given for "R" by offsets (along, across) turned to the object's direction.
QRect turned_rect(QPoint anchor, QPoint d, int along1, int across1, int along2, int across2) {
    const QPoint n = perpendicular(d);
    return corners(moved(anchor, qint64(along1) * d.x() + qint64(across1) * n.x(),
                         qint64(along1) * d.y() + qint64(across1) * n.y()),
                   moved(anchor, qint64(along2) * d.x() + qint64(across2) * n.x(),
                         qint64(along2) * d.y() + qint64(across2) * n.y()));
}

// The strokes of `text` at `origin`, grown by the half stroke.
QRect text_rect(const myObject *object, const QString &text, QPoint origin, int kind) {
    const QRect b = text_bounds(object, text, kind);
    const qint64 h = text_half_stroke(object);
    return corners64(qint64(origin.x()) + b.left() - h, qint64(origin.y()) + b.top() - h,
                     qint64(origin.x()) + b.right() + h, qint64(origin.y()) + b.bottom() + h);
}

// The component whose ident, value and pin flags an object shows: its owner, or in a symbol or
// footprint file the one component being edited. Null for a free object of a project.
const myComponent *label_component(const myObject *object, const myDocument *document) {
    if (object->comp)
        return object->comp;
    return document ? document->own_component : nullptr;
}

bool symbol_file_open(const myDocument *document) {
    return document && document->own_component && document->kind == doc_sch;
}

void update_wire(myObject *o) {
    if (o->node1)
        o->point1 = o->node1->point;
    if (o->node2)
        o->point2 = o->node2->point;
    const double p = o->penwidth;
    const qint64 min_x = std::min(o->point1.x(), o->point2.x());
    const qint64 max_x = std::max(o->point1.x(), o->point2.x());
    const qint64 min_y = std::min(o->point1.y(), o->point2.y());
    const qint64 max_y = std::max(o->point1.y(), o->point2.y());
    // Worked out in double and clamped: a wide pen near the ends of the coordinate range must
    // not overflow the 32-bit rectangle.
    const auto clamped = [](double v) {
        return int(std::clamp(v, double(std::numeric_limits<int>::min()),
                              double(std::numeric_limits<int>::max())));
    };
    const double left = std::trunc(double(min_x) - p * 0.5);
    const double top = std::trunc(double(min_y) - p * 0.5);
    const double right = left - 1 + std::trunc(double(max_x - min_x) + p);
    const double bottom = top - 1 + std::trunc(double(max_y - min_y) + p);
    o->bounding_rect =
        corners(QPoint(clamped(left), clamped(top)), QPoint(clamped(right), clamped(bottom)));
}

QRect vertex_rect(const myObject *o, bool grow) {
    if (o->points.isEmpty())
        return QRect();
    const QRect r = QPolygon(o->points).boundingRect();
    const qint64 hp = grow ? half_pen(o) : 0;
    return corners64(qint64(r.left()) - hp, qint64(r.top()) - hp, qint64(r.right()) + hp,
                     qint64(r.bottom()) + hp);
}

void update_text(myObject *o, const myDocument *document, int kind) {
    if (o->type == obj_text) {
        o->display_text = o->text;
    } else {
        const myComponent *c = label_component(o, document);
        if (!c) {
            o->display_text.clear();
        } else if (o->type == obj_ident) {
            o->display_text = c->name;
            if (c->partcount > 1)
                o->display_text += QChar(ushort(64 + c->part));
        } else {
            o->display_text = c->value;
        }
    }
    if (o->display_text.isEmpty()) {
        o->bounding_rect = QRect(); // text_origin stays as it was
        return;
    }
    const QRect b = text_bounds(o, o->display_text, kind);
    QPoint origin = o->point1;
    if (kind == doc_sch) {
        // A schematic "B" text reads upwards and an "L" text left to right: shift the origin so
        // that the text ends at the anchor.
        if (o->textposition == 'B')
            origin = moved(origin, 0, qint64(b.bottom()) - b.top() + 1);
        else if (o->textposition == 'L')
            origin = moved(origin, qint64(b.left()) - b.right() - 1, 0);
    }
    o->text_origin = origin;
    o->bounding_rect = text_rect(o, o->display_text, origin, kind);
}

void update_pin(myObject *o, const myDocument *document, int kind) {
    o->display_text = o->text;
    if (o->type == obj_partpin && !symbol_file_open(document)) {
        o->bounding_rect = QRect();
        return;
    }
    const QPoint a = anchor_of(o);
    const QPoint d = pin_direction(o->textposition);
    QRect r = anchor_square(a);
    if (!d.isNull()) {
        switch (o->shape) {
        case 1: // line
            r = unite(r, turned_rect(a, d, 0, 0, 19999, -1));
            break;
        case 2: // clock
        case 4: // dot clock
            r = unite(r, turned_rect(a, d, 0, -4000, 23999, 3999));
            break;
        case 3: // dot
            r = unite(r, turned_rect(a, d, 0, -2500, 19999, 2499));
            break;
        default:
            break;
        }
    }
    const myComponent *c = label_component(o, document);
    const bool numbers = c ? c->pinnumbervisible : true;
    const bool names = c ? c->pinnamevisible : true;
    if (numbers) {
        const QString number = QString::number(o->number);
        const qint64 w = text_width(o, number);
        qint64 dx = 0, dy = 0;
        switch (o->textposition) {
        case 'R':
            dy = -2000;
            break;
        case 'T':
            dx = -2000;
            break;
        case 'L':
            dx = -w, dy = -2000;
            break;
        case 'B':
            dx = -2000, dy = w;
            break;
        default:
            break;
        }
        o->number_origin = moved(a, dx, dy);
        r = unite(r, text_rect(o, number, o->number_origin, kind));
    }
    if (names && !o->text.isEmpty()) {
        const qint64 w = text_width(o, o->text);
        qint64 dx = 0, dy = 0;
        switch (o->textposition) {
        case 'R':
            dx = 25000, dy = 2500;
            break;
        case 'T':
            dx = 2500, dy = -25000;
            break;
        case 'L':
            dx = -25000 - w, dy = 2500;
            break;
        case 'B':
            dx = 2500, dy = 25000 + w;
            break;
        default:
            break;
        }
        o->text_origin = moved(a, dx, dy);
        r = unite(r, text_rect(o, o->text, o->text_origin, kind));
    }
    o->bounding_rect = r;
}

void update_port(myObject *o) {
    o->display_text = o->text;
    const QPoint a = anchor_of(o);
    QRect r = anchor_square(a);
    std::array<QPoint, 6> outline;
    outline.fill(a);
    port_outline(o, a.x(), a.y(), outline);
    const qint64 w = text_width(o, o->text);
    qint64 dx = 0, dy = 0;
    switch (o->textposition) {
    case 'R':
        dx = 7500, dy = 2500;
        break;
    case 'T':
        dx = 2500, dy = -7500;
        break;
    case 'L':
        dx = -7500 - w, dy = 2500;
        break;
    case 'B':
        dx = 2500, dy = 7500 + w;
        break;
    default:
        break;
    }
    o->text_origin = moved(a, dx, dy);
    // The outline's extent: from the stem end to the far end, across the outline.
    QPolygon reference;
    for (const QPoint &p : outline)
        reference << p;
    o->bounding_rect = unite(r, reference.boundingRect());
}

void update_power(myObject *o, int kind) {
    o->display_text = o->text;
    const QPoint a = anchor_of(o);
    QRect r = anchor_square(a);
    const QPoint d = power_direction(o->textposition);
    if (!d.isNull()) {
        int along = 0, across1 = 0, across2 = 0;
        switch (o->shape) {
        case 0: // power ground
            along = 6500, across1 = -6000, across2 = 6000;
            break;
        case 1: // signal ground
            along = 7000, across1 = -4500, across2 = 4500;
            break;
        case 2: // earth ground: the strokes lean to the negative side
            along = 6500, across1 = -8000, across2 = 6000;
            break;
        case 3: // circle power
            along = 7000, across1 = -2000, across2 = 2000;
            break;
        case 4: // bar power
            along = 5000, across1 = -5000, across2 = 5000;
            break;
        default:
            break;
        }
        if (along)
            r = unite(r, turned_rect(a, d, 0, across1, along, across2));
    }
    if (o->fillpolygon) { // show the name
        const qint64 w = text_width(o, o->text);
        const qint64 lift = 720 * int(o->text_height) - 15000;
        qint64 dx = 0, dy = 0;
        switch (o->textposition) {
        case 'R':
            dx = -w / 2, dy = lift;
            break;
        case 'L':
            dx = -w / 2, dy = 15000;
            break;
        case 'T':
            dx = lift, dy = w / 2;
            break;
        case 'B':
            dx = 15000, dy = w / 2;
            break;
        default:
            break;
        }
        o->text_origin = moved(a, dx, dy);
        if (!o->text.isEmpty())
            r = unite(r, text_rect(o, o->text, o->text_origin, kind));
    }
    o->bounding_rect = r;
}

void update_pad_via(myObject *o) {
    const QPoint a = anchor_of(o);
    // The box of a size s centred on the anchor: from a - s/2, s units wide.
    const auto box = [a](qint64 w, qint64 h) {
        const qint64 left = a.x() - w / 2, top = a.y() - h / 2;
        return corners64(left, top, left + w - 1, top + h - 1);
    };
    QRect r = box(o->width, o->height);
    if (o->layer != o->layerto)
        r = unite(r, box(o->drill, o->drill));
    o->bounding_rect = r;
}

char turned_position(char position, bool clockwise) {
    if (clockwise) {
        switch (position) {
        case 'R':
            return 'B';
        case 'B':
            return 'L';
        case 'L':
            return 'T';
        case 'T':
            return 'R';
        default:
            return position;
        }
    }
    switch (position) {
    case 'R':
        return 'T';
    case 'T':
        return 'L';
    case 'L':
        return 'B';
    case 'B':
        return 'R';
    default:
        return position;
    }
}

char mirrored_position(char position, bool horizontal) {
    if (horizontal) {
        if (position == 'L')
            return 'R';
        if (position == 'R')
            return 'L';
    } else {
        if (position == 'T')
            return 'B';
        if (position == 'B')
            return 'T';
    }
    return position;
}

bool is_text_kind(int type) {
    return type == obj_text || type == obj_ident || type == obj_value;
}

bool is_pin_like(int type) {
    return type == obj_pin || type == obj_partpin || type == obj_port || type == obj_power;
}

bool is_vertex_kind(int type) {
    return type == obj_polyline || type == obj_polygon || type == obj_groundplane;
}

} // namespace

void update_geometry(myObject *object, const myDocument *document) {
    // Objects still being drawn by a tool are not the document's yet.
    if (document && document->contains_object(object))
        document->touch();
    const int kind = document ? document->kind : int(doc_sch);
    myObject *o = object;
    switch (o->type) {
    case obj_wire:
        update_wire(o);
        break;
    case obj_polyline:
        o->bounding_rect = vertex_rect(o, true);
        break;
    case obj_ellipse:
    case obj_rectangle: {
        const qint64 hp = half_pen(o);
        const qint64 x = o->point1.x(), y = o->point1.y();
        o->bounding_rect = corners64(x - hp, y - hp, x + o->width + hp - 1, y + o->height + hp - 1);
        break;
    }
    case obj_polygon:
    case obj_groundplane:
        o->bounding_rect = vertex_rect(o, !o->fillpolygon);
        break;
    case obj_text:
    case obj_ident:
    case obj_value:
        update_text(o, document, kind);
        break;
    case obj_pin:
    case obj_partpin:
        update_pin(o, document, kind);
        break;
    case obj_pad:
    case obj_via:
        update_pad_via(o);
        break;
    case obj_port:
        update_port(o);
        break;
    case obj_power:
        update_power(o, kind);
        break;
    default: // the transient edge and unknown kinds keep their rectangle
        break;
    }
}

void update_component_rect(myComponent *component) {
    QRect r;
    for (const myObject *o : component->objects)
        r = unite(r, o->bounding_rect);
    component->bounding_rect = r;
}

void update_document_geometry(myDocument *document) {
    for (myObject *o : document->objects())
        update_geometry(o, document);
    for (myObject &label : document->labelling)
        update_geometry(&label, document);
    for (myComponent *c : document->components)
        update_component_rect(c);
    if (document->own_component) {
        for (myObject *o : document->own_component->objects) {
            if (!document->contains_object(o)) // objects not (yet) in the object list
                update_geometry(o, document);
        }
        update_component_rect(document->own_component);
    }
}

QRect rect_with_drag(const myObject *object, QPoint drag_offset) {
    return object->moving ? object->bounding_rect.translated(drag_offset) : object->bounding_rect;
}

QPoint pin_direction(char position) {
    switch (position) {
    case 'R':
        return QPoint(1, 0);
    case 'L':
        return QPoint(-1, 0);
    case 'T':
        return QPoint(0, -1);
    case 'B':
        return QPoint(0, 1);
    default:
        return QPoint(0, 0);
    }
}

QPoint power_direction(char position) {
    switch (position) {
    case 'R':
        return QPoint(0, -1);
    case 'L':
        return QPoint(0, 1);
    case 'T':
        return QPoint(-1, 0);
    case 'B':
        return QPoint(1, 0);
    default:
        return QPoint(0, 0);
    }
}

bool port_outline(const myObject *object, int x, int y, std::array<QPoint, 6> &points) {
    const char position = object->textposition;
    if (position != 'R' && position != 'L' && position != 'T' && position != 'B')
        return false;
    const qint64 w = qint64(text_width(object, object->text)) + 12500;
    // (along, across) offsets for "R"; the other positions turn them.
    qint64 along[6];
    const qint64 across[6] = {-5000, -5000, 5000, 5000, 0, 0};
    switch (object->shape) {
    case 1: // input
        along[0] = w, along[1] = 7500, along[2] = w, along[3] = 7500;
        break;
    case 2: // output
        along[0] = w - 5000, along[1] = 2500, along[2] = w - 5000, along[3] = 2500;
        break;
    case 3: // bidirectional
        along[0] = w - 5000, along[1] = 7500, along[2] = w - 5000, along[3] = 7500;
        break;
    default: // generic
        along[0] = w, along[1] = 2500, along[2] = w, along[3] = 2500;
        break;
    }
    along[4] = w;
    along[5] = 2500;
    for (int i = 0; i < 6; ++i) {
        switch (position) {
        case 'R':
            points[size_t(i)] = clamped_point(x + along[i], y + across[i]);
            break;
        case 'L':
            points[size_t(i)] = clamped_point(x - along[i], y + across[i]);
            break;
        case 'T':
            points[size_t(i)] = clamped_point(x + across[i], y - along[i]);
            break;
        default: // 'B'
            points[size_t(i)] = clamped_point(x + across[i], y + along[i]);
            break;
        }
    }
    return true;
}

void ellipse_polygon(const myObject *object, QVector<QPoint> &list) {
    list.clear();
    QPoint centre;
    if (object->type == obj_pad || object->type == obj_via)
        centre = anchor_of(object);
    else
        centre = moved(object->point1, object->width / 2, object->height / 2);
    const int a = object->width / 2;
    const int b = object->height / 2;
    int n = 144;
    if (object->width <= 20000 && object->height <= 20000)
        n = 36;
    else if (object->width <= 40000 && object->height <= 40000)
        n = 72;
    list.reserve(n);
    // Single precision: the angle of point i is i × (2π / n), as floats. The cosines and sines
    // of the three point counts are worked out once (every pad and via of a board needs them).
    struct circle_table {
        QVector<float> cosines, sines;
        explicit circle_table(int count) {
            const float step = 6.28318530718f / float(count);
            for (int i = 0; i < count; ++i) {
                const float theta = float(i) * step;
                cosines.append(std::cos(theta));
                sines.append(std::sin(theta));
            }
        }
    };
    static const circle_table small(36), medium(72), large(144);
    const circle_table &table = n == 36 ? small : n == 72 ? medium : large;
    for (int i = 0; i < n; ++i) {
        list.append(moved(centre, qint64(std::trunc(table.cosines[i] * float(a))),
                          qint64(std::trunc(table.sines[i] * float(b)))));
    }
}

void translate(myObject *object, int dx, int dy) {
    const QPoint delta(dx, dy);
    object->point1 += delta;
    object->point2 += delta;
    for (QPoint &p : object->points)
        p += delta;
}

QPoint mirror_point(QPoint p, int cx, int cy, bool horizontal) {
    return horizontal ? QPoint(2 * cx - p.x(), p.y()) : QPoint(p.x(), 2 * cy - p.y());
}

QPoint rotate_point(QPoint p, int cx, int cy, bool clockwise) {
    return clockwise ? QPoint(cx + cy - p.y(), p.x() + cy - cx)
                     : QPoint(p.y() + cx - cy, cy + cx - p.x());
}

void mirror(myObject *object, int cx, int cy, bool horizontal, int document_kind) {
    myObject *o = object;
    if (is_vertex_kind(o->type)) {
        for (QPoint &p : o->points)
            p = mirror_point(p, cx, cy, horizontal);
    } else if (o->type == obj_ellipse || o->type == obj_rectangle) {
        o->point1 = mirror_point(o->point1, cx, cy, horizontal);
        // Moved back by the size so that point1 stays the top-left corner.
        if (horizontal)
            o->point1.rx() -= o->width;
        else
            o->point1.ry() -= o->height;
    } else if (is_text_kind(o->type)) {
        o->point1 = mirror_point(o->point1, cx, cy, horizontal);
        if (document_kind != doc_sch) {
            o->textmirror = !o->textmirror;
        } else {
            // A schematic text stays readable: the code changes, and where the text would
            // otherwise change sides of its anchor, the anchor moves by a line height.
            const int shift = 720 * int(o->text_height);
            const char p = o->textposition;
            if (horizontal) {
                if (p == 'T' || p == 'B')
                    o->point1.rx() += shift;
            } else {
                if (p == 'L' || p == 'R')
                    o->point1.ry() += shift;
            }
            o->textposition = mirrored_position(p, horizontal);
        }
    } else if (is_pin_like(o->type)) {
        // A part pin has no node: its anchor is point1 and moves with the mirror.
        if (o->type == obj_partpin)
            o->point1 = mirror_point(o->point1, cx, cy, horizontal);
        o->textposition = mirrored_position(o->textposition, horizontal);
    }
    // Wires, pads and vias move through their nodes.
}

void rotate(myObject *object, int cx, int cy, bool clockwise, int document_kind) {
    myObject *o = object;
    if (is_vertex_kind(o->type)) {
        for (QPoint &p : o->points)
            p = rotate_point(p, cx, cy, clockwise);
    } else if (o->type == obj_ellipse || o->type == obj_rectangle) {
        o->point1 = rotate_point(o->point1, cx, cy, clockwise);
        if (clockwise)
            o->point1.rx() -= o->height;
        else
            o->point1.ry() -= o->width;
        std::swap(o->width, o->height);
    } else if (is_text_kind(o->type)) {
        o->point1 = rotate_point(o->point1, cx, cy, clockwise);
        const char p = o->textposition;
        if (document_kind == doc_sch) {
            const int shift = 720 * int(o->text_height);
            if (!clockwise && (p == 'B' || p == 'T'))
                o->point1.ry() += shift;
            else if (clockwise && (p == 'L' || p == 'R'))
                o->point1.rx() += shift;
        }
        o->textposition = turned_position(p, clockwise);
    } else if (is_pin_like(o->type)) {
        if (o->type == obj_partpin)
            o->point1 = rotate_point(o->point1, cx, cy, clockwise);
        o->textposition = turned_position(o->textposition, clockwise);
    } else if (o->type == obj_pad) {
        std::swap(o->width, o->height);
    }
    // Vias and wires move through their nodes.
}

bool spans_layers(const myObject *object, int from, int to) {
    if (object->type == obj_pin)
        return true;
    if (from < object->layer)
        return to >= object->layer;
    return object->layerto >= from;
}

bool on_visible_layer(const myObject *object, const myDocument *document) {
    // A span may be stored high to low (a pad from the bottom layer up).
    const int from = qMin(object->layer, object->layerto);
    const int to = qMax(object->layer, object->layerto);
    for (int layer = from; layer <= to && layer < layer_count; ++layer) {
        if (document->layer_visible[size_t(layer)])
            return true;
    }
    return false;
}

bool component_visible(const myComponent *component, const myDocument *document) {
    for (const myObject *o : component->objects) {
        if (on_visible_layer(o, document))
            return true;
    }
    return false;
}

static int snap_coordinate(int v, double c) {
    const double k = std::trunc(double(v) / c);
    double a, b;
    if (v > 0) {
        a = std::trunc(c * k);
        b = std::trunc(c * (k + 1));
    } else {
        a = std::trunc(c * (k - 1));
        b = std::trunc(c * k);
    }
    const double da = std::fabs(v - a), db = std::fabs(v - b);
    double pick;
    if (da != db)
        pick = da < db ? a : b;
    else
        pick = std::fabs(a) > std::fabs(b) ? a : b;
    return int(qBound(double(std::numeric_limits<int>::min()), pick,
                      double(std::numeric_limits<int>::max())));
}

QPoint snap_to_grid(QPoint p, double pitch) {
    if (!(pitch > 0))
        return p;
    return QPoint(snap_coordinate(p.x(), pitch), snap_coordinate(p.y(), pitch));
}
