/*
 * Measures whether two copper shapes come within a limit of each other. An object pair passes the
 * layer and rectangle filter first; then the radii are added to the clearance, and the shapes are
 * broken down into points and segments whose distances are compared as squares. The search stops
 * at the first hit, which also writes the reported point, so that point marks one violation and
 * not necessarily the nearest spot. Filled outlines get a containment test besides, since a shape
 * deep inside one may be far from its edges.
 */
#include "check/clearance.h"

#include "model/myObject.h"

#include <cmath>
#include <limits>

namespace {

using wide = __int128; // exact cross products of 33-bit coordinate differences

// The distance limit D of a pair and its square.
struct limit {
    qint64 d = 0;
    qint64 d2 = 0;
};

// The sums are formed in 64 bits because two large coordinates would overflow an int. Halves are
// cut toward zero: 3 and 6 give 4, -3 and 0 give -1.
QPoint midpoint(QPoint a, QPoint b) {
    return QPoint(int((qint64(a.x()) + b.x()) / 2), int((qint64(a.y()) + b.y()) / 2));
}

// Squared distance of a difference vector against D². The early comparison with D keeps the
// squares within 63 bits whatever the coordinates.
inline bool near(qint64 dx, qint64 dy, const limit &l) {
    if (dx < 0)
        dx = -dx;
    if (dy < 0)
        dy = -dy;
    if (dx > l.d || dy > l.d)
        return false;
    // Equality counts as near: with D = 5 a difference of (3, 4) gives 25 <= 25.
    return dx * dx + dy * dy <= l.d2;
}

inline bool near(QPoint a, QPoint b, const limit &l) {
    return near(qint64(a.x()) - b.x(), qint64(a.y()) - b.y(), l);
}

// The point of segment s1–s2 nearest to p: the projection parameter in floating point, clamped
// to the ends, the foot point truncated to integers.
QPoint foot_point(QPoint p, QPoint s1, QPoint s2) {
    // A zero-length segment would make the divisor below zero.
    if (s1 == s2)
        return s1;
    const double ex = double(s2.x()) - double(s1.x());
    const double ey = double(s2.y()) - double(s1.y());
    // For p = (3, 5) and a segment from (0, 0) to (10, 0) this is 30 / 100 = 0.3, and the foot
    // point is (3, 0).
    const double t =
        ((double(p.x()) - double(s1.x())) * ex + (double(p.y()) - double(s1.y())) * ey) /
        (ex * ex + ey * ey);
    if (t < 0)
        return s1;
    if (t > 1)
        return s2;
    return QPoint(int(std::trunc(double(s1.x()) + t * ex)),
                  int(std::trunc(double(s1.y()) + t * ey)));
}

bool point_point(QPoint p, QPoint q, const limit &l, QPoint *where) {
    if (!near(p, q, l))
        return false;
    if (where)
        *where = midpoint(p, q);
    return true;
}

bool point_segment(QPoint p, QPoint s1, QPoint s2, const limit &l, QPoint *where) {
    return point_point(p, foot_point(p, s1, s2), l, where);
}

// The segments meet: both parameters of the intersection lie in [0, 1]. Parallel segments
// (including zero-length ones) never meet here; their end points are measured instead.
bool segments_cross(QPoint a1, QPoint a2, QPoint b1, QPoint b2, QPoint *where) {
    // Solves a1 + t * da = b1 + u * db by cross products. For a from (0, 0) to (4, 0) and b from
    // (2, -1) to (2, 3), den is 16, tn is 8 and un is 4, so t = 0.5 and u = 0.25, and they meet at
    // (2, 0).
    const qint64 dax = qint64(a2.x()) - a1.x(), day = qint64(a2.y()) - a1.y();
    const qint64 dbx = qint64(b2.x()) - b1.x(), dby = qint64(b2.y()) - b1.y();
    const qint64 wx = qint64(b1.x()) - a1.x(), wy = qint64(b1.y()) - a1.y();
    wide den = wide(dax) * dby - wide(day) * dbx;
    if (den == 0)
        return false;
    wide tn = wide(wx) * dby - wide(wy) * dbx; // parameter on a, times den
    wide un = wide(wx) * day - wide(wy) * dax; // parameter on b, times den
    // With a positive denominator the range test below needs no division and stays exact; the
    // signs of all three values must change together to keep both ratios.
    if (den < 0) {
        den = -den;
        tn = -tn;
        un = -un;
    }
    if (tn < 0 || tn > den || un < 0 || un > den)
        return false;
    if (where) {
        const double t = double(tn) / double(den);
        *where = QPoint(int(std::trunc(double(a1.x()) + t * double(dax))),
                        int(std::trunc(double(a1.y()) + t * double(day))));
    }
    return true;
}

bool segment_segment(QPoint a1, QPoint a2, QPoint b1, QPoint b2, const limit &l, QPoint *where) {
    if (segments_cross(a1, a2, b1, b2, where))
        return true;
    // Two segments that do not cross are nearest at an end point of one of them, so four point
    // tests are enough. They also catch collinear segments that overlap.
    return point_segment(a1, b1, b2, l, where) || point_segment(a2, b1, b2, l, where) ||
           point_segment(b1, a1, a2, l, where) || point_segment(b2, a1, a2, l, where);
}

// A simple part: a point or a segment (a zero-length segment is its first point).
struct part {
    bool segment = false;
    QPoint p1;
    // Read for segments alone; a point part carries its position in p1.
    QPoint p2;
};

bool part_part(const part &a, const part &b, const limit &l, QPoint *where) {
    if (!a.segment && !b.segment)
        return point_point(a.p1, b.p1, l, where);
    if (!a.segment)
        return point_segment(a.p1, b.p1, b.p2, l, where);
    if (!b.segment)
        return point_segment(b.p1, a.p1, a.p2, l, where);
    return segment_segment(a.p1, a.p2, b.p1, b.p2, l, where);
}

// Four points make 4 edges when closed and 3 when open; a single open point has none.
int edge_count(const copper_shape &chain) {
    const int n = chain.points.size();
    if (n == 0)
        return 0;
    return chain.closed ? n : n - 1;
}

inline part edge(const copper_shape &chain, int i) {
    const int n = chain.points.size();
    // The modulo leads the last edge of a closed chain back to the first point: with n = 4, edge 3
    // runs from point 3 to point 0.
    return part{true, chain.points[i], chain.points[(i + 1) % n]};
}

bool chain_part(const copper_shape &chain, const part &p, const limit &l, QPoint *where) {
    const int edges = edge_count(chain);
    for (int i = 0; i < edges; ++i) {
        if (part_part(edge(chain, i), p, l, where))
            return true;
    }
    // If no edge of a closed outline is near, the part lies wholly inside or wholly outside, so
    // testing one of its points settles it.
    if (chain.filled && point_in_polygon(chain.points, p.p1)) {
        if (where)
            *where = p.p1;
        return true;
    }
    return false;
}

bool chain_chain(const copper_shape &a, const copper_shape &b, const limit &l, QPoint *where) {
    const int ea = edge_count(a);
    const int eb = edge_count(b);
    for (int i = 0; i < ea; ++i) {
        const part pa = edge(a, i);
        for (int j = 0; j < eb; ++j) {
            if (part_part(pa, edge(b, j), l, where))
                return true;
        }
    }
    // Either outline may enclose the other, so containment is tried both ways with one point each.
    // The empty checks guard first().
    if (a.filled && !b.points.isEmpty() && point_in_polygon(a.points, b.points.first())) {
        if (where)
            *where = b.points.first();
        return true;
    }
    if (b.filled && !a.points.isEmpty() && point_in_polygon(b.points, a.points.first())) {
        if (where)
            *where = a.points.first();
        return true;
    }
    return false;
}

// A simple part against a whole non-text shape.
bool part_shape(const part &p, const copper_shape &s, const limit &l, QPoint *where) {
    switch (s.kind) {
    case shape_circle:
        return part_part(p, part{false, s.points[0], s.points[0]}, l, where);
    case shape_segment:
        return part_part(p, part{true, s.points[0], s.points[1]}, l, where);
    case shape_chain:
        return chain_part(s, p, l, where);
    // Texts are not handled here; part_any sends them to part_text before this switch.
    default:
        return false;
    }
}

// A simple part against a text: every glyph dot as a point, every stroke as a segment.
bool part_text(const part &p, const copper_shape &text, const limit &l, QPoint *where) {
    for (const QPoint &d : text.dots) {
        if (part_part(p, part{false, d, d}, l, where))
            return true;
    }
    // Strokes are stored as pairs of points; the bound i + 1 leaves out an unpaired last point.
    for (int i = 0; i + 1 < text.strokes.size(); i += 2) {
        if (part_part(p, part{true, text.strokes[i], text.strokes[i + 1]}, l, where))
            return true;
    }
    return false;
}

bool part_any(const part &p, const copper_shape &s, const limit &l, QPoint *where) {
    return s.kind == shape_text ? part_text(p, s, l, where) : part_shape(p, s, l, where);
}

// A text against any shape, text or not.
bool text_any(const copper_shape &text, const copper_shape &other, const limit &l, QPoint *where) {
    for (const QPoint &d : text.dots) {
        if (part_any(part{false, d, d}, other, l, where))
            return true;
    }
    for (int i = 0; i + 1 < text.strokes.size(); i += 2) {
        if (part_any(part{true, text.strokes[i], text.strokes[i + 1]}, other, l, where))
            return true;
    }
    return false;
}

// Treats whatever is not a circle as a segment with two points, so texts, chains and empty shapes
// must be sorted out by the callers first.
part simple_part(const copper_shape &s) {
    if (s.kind == shape_circle)
        return part{false, s.points[0], s.points[0]};
    return part{true, s.points[0], s.points[1]};
}

// Texts are taken first because text_any accepts any partner, another text included. Chains
// follow, so that the last line sees circles and segments alone.
bool shapes_violate(const copper_shape &a, const copper_shape &b, const limit &l, QPoint *where) {
    if (a.kind == shape_text)
        return text_any(a, b, l, where);
    if (b.kind == shape_text)
        return text_any(b, a, l, where);
    if (a.kind == shape_chain && b.kind == shape_chain)
        return chain_chain(a, b, l, where);
    if (a.kind == shape_chain)
        return chain_part(a, simple_part(b), l, where);
    if (b.kind == shape_chain)
        return chain_part(b, simple_part(a), l, where);
    return part_part(simple_part(a), simple_part(b), l, where);
}

} // namespace

qint32 clearance_for(clearance_class a, clearance_class b, const clearance_set &clearances) {
    if (a == class_line && b == class_line)
        return clearances.line_line;
    if (a == class_via && b == class_via)
        return clearances.via_via;
    // Mixed pairs end here, in whichever order the classes are given.
    return clearances.line_via;
}

// The shape is computed now, but the rectangle filter reads layers and bounding rectangle through
// the pointer later. The object must therefore outlive the item, and moving it calls for another
// prepare.
void copper_item::prepare(const myObject *o) {
    object = o;
    make_copper_shape(*o, shape);
    cls = clearance_class_of(*o);
}

bool rectangles_may_violate(const copper_item &a, const copper_item &b, qint32 clearance) {
    const myObject &oa = *a.object;
    const myObject &ob = *b.object;
    if (oa.layer > ob.layerto || ob.layer > oa.layerto)
        return false;
    const QRect &ra = oa.bounding_rect;
    const QRect &rb = ob.bounding_rect;
    const qint64 gap = qint64(clearance) + a.shape.reach + b.shape.reach;
    // The comparison is strict so that a gap equal to the bound still reaches the shape test. With
    // clearance 200 and no reach, a right side at 1000 and a left side at 1201 are 201 apart and
    // the pair is skipped; at 1200 it is measured.
    if (qint64(ra.top()) - rb.bottom() > gap || qint64(rb.top()) - ra.bottom() > gap ||
        qint64(ra.left()) - rb.right() > gap || qint64(rb.left()) - ra.right() > gap)
        return false;
    return true;
}

bool clearance_ok(const copper_item &a, const copper_item &b, const clearance_set &clearances,
                  QPoint *where) {
    if (a.shape.kind == shape_none || b.shape.kind == shape_none)
        return true;
    const qint32 c = clearance_for(a.cls, b.cls, clearances);
    if (!rectangles_may_violate(a, b, c))
        return true;
    return !shapes_within(a.shape, b.shape, c, where);
}

bool shapes_within(const copper_shape &a, const copper_shape &b, qint64 distance, QPoint *where) {
    if (a.kind == shape_none || b.kind == shape_none)
        return false;
    // A clearance of 200 with radii 500 and 300 gives D = 1000, measured between centre lines.
    qint64 d = distance + a.radius + b.radius;
    if (d < 0)
        return false; // nothing is nearer than a negative distance
    // The cap keeps D squared, and the sum of two squares no larger than it, within a signed
    // 64-bit integer.
    d = qMin<qint64>(d, std::numeric_limits<qint32>::max());
    const limit l{d, d * d};
    return shapes_violate(a, b, l, where);
}

bool clearance_ok(const myObject &a, const myObject &b, const clearance_set &clearances,
                  QPoint *where) {
    return clearance_ok(copper_item(&a), copper_item(&b), clearances, where);
}

bool point_in_polygon(const QVector<QPoint> &polygon, QPoint p) {
    const int n = polygon.size();
    if (n < 3)
        return false;
    bool in = false;
    // j trails i by one and starts at the last point, which closes the polygon.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPoint a = polygon[i];
        const QPoint b = polygon[j];
        // Counting a point on the line as below it makes a vertex at p's height count consistently
        // for its two edges, and it skips horizontal edges, so the y difference used below is not
        // zero.
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            // Is p left of the edge's crossing with the horizontal line through p?
            const wide lhs = wide(qint64(p.x()) - a.x()) * (qint64(b.y()) - a.y());
            const wide rhs = wide(qint64(b.x()) - a.x()) * (qint64(p.y()) - a.y());
            // Multiplying by a negative y difference reverses the comparison. In the square from
            // (0, 0) to (10, 10) the point (4, 5) is left of the side x = 10, which toggles once,
            // but not of x = 0, so it is inside.
            if (b.y() > a.y() ? lhs < rhs : lhs > rhs)
                in = !in;
        }
    }
    return in;
}
