#include "check/ground_plane_fill.h"

#include "check/clearance.h"
#include "check/insulation_check.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"

#include <QCoreApplication>

#include <algorithm>
#include <tuple>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using wide = __int128;

QString tr(const char *text) {
    return QCoreApplication::translate("ground_plane_fill", text);
}

// The grid positions of a plane's fill: rows and columns start on the absolute grid, one step
// outside the outline's rectangle above and to the right.
struct grid_window {
    qint64 x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    qint64 columns(qint64 g) const { return x1 < x0 ? 0 : (x1 - x0) / g + 1; }
    qint64 rows(qint64 g) const { return y1 < y0 ? 0 : (y1 - y0) / g + 1; }
};

grid_window fill_window(const myObject &plane) {
    grid_window w;
    const qint64 g = plane.width;
    if (g <= 0 || plane.points.size() < 3)
        return w;
    const QRect &r = plane.bounding_rect;
    const qint64 left = qMin(r.left(), r.right()), right = qMax(r.left(), r.right());
    const qint64 top = qMin(r.top(), r.bottom()), bottom = qMax(r.top(), r.bottom());
    w.x0 = (left / g) * g;
    w.x1 = (right / g + 1) * g;
    w.y0 = (top / g - 1) * g;
    w.y1 = (bottom / g) * g;
    return w;
}

bool fits_int(qint64 v) {
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A wire that is never part of a document, moved along the rows and columns and asked about
// by the clearance test.
struct probe {
    myObject wire{obj_wire};
    copper_item item;

    probe(quint8 layer, double pen, qint32 net) {
        wire.layer = wire.layerto = layer;
        wire.penwidth = pen;
        wire.net = net;
    }
    const copper_item &at(QPoint a, QPoint b) {
        wire.point1 = a;
        wire.point2 = b;
        update_geometry(&wire, nullptr);
        item.prepare(&wire);
        return item;
    }
};

// One fill segment: on a row or a column of the grid, or along the edge of the copper.
struct segment {
    QPoint a, b;
    bool column = false;
    bool edge = false;
    bool connected = false;
};

// The largest value in [lo, hi] for which `ok` holds, given that it holds at lo, to within
// `within` (the result is at most that much short). Where `ok` is not monotone the result is
// still a value where it holds.
template <class Ok> qint64 last_ok(qint64 lo, qint64 hi, Ok ok, qint64 within = 1) {
    while (hi - lo >= within) {
        const qint64 mid = lo + (hi - lo + 1) / 2;
        if (ok(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The smallest value in [lo, hi] for which `ok` holds, given that it holds at hi, to within
// `within`.
template <class Ok> qint64 first_ok(qint64 lo, qint64 hi, Ok ok, qint64 within = 1) {
    while (hi - lo >= within) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (ok(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return hi;
}

QPoint clamped_point(double x, double y) {
    const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return QPoint(int(qBound(lo, std::round(x), hi)), int(qBound(lo, std::round(y), hi)));
}

// The edges (as pairs of points) of the ring at more than `keep` from the convex core (one
// point, two points or a convex polygon): the core's outline grown by `keep`, with its round
// corners as polygons drawn around the arcs, so that every edge of the ring stays farther than
// `keep` from the core. The corners that `skip` (one flag per corner, or null) marks get no
// arc and no edge across them (another piece of copper covers them).
void grown_ring(const QVector<QPoint> &core, qint64 keep, const bool *skip,
                QVector<QPoint> &edges) {
    constexpr double full_turn = 2 * M_PI;
    constexpr int steps_per_turn = 12;
    edges.clear();
    const int n = core.size();
    if (n == 0)
        return;
    // The direction of the outward normal of the edge from core[i] to core[i + 1].
    std::vector<double> normal(size_t(qMax(n, 1)));
    double area2 = 0;
    for (int i = 0; i < n; ++i) {
        const QPoint a = core.at(i), b = core.at((i + 1) % n);
        area2 += double(a.x()) * b.y() - double(b.x()) * a.y();
    }
    const double orientation = area2 < 0 ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        const QPoint a = core.at(i), b = core.at((i + 1) % n);
        const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
        normal[size_t(i)] = std::atan2(-dx * orientation, dy * orientation);
    }
    QVector<QPoint> ring;
    std::vector<bool> joined; // whether an edge leads from ring[k] to the next point
    for (int i = 0; i < n; ++i) {
        // The corner at core[i] turns from the normal of the edge before it to its own edge's.
        // The normals turn the way the core runs round.
        const double from = n == 1 ? 0 : normal[size_t((i + n - 1) % n)];
        double turn = n == 1 ? full_turn : orientation * (normal[size_t(i)] - from);
        while (turn < 0)
            turn += full_turn;
        while (turn > full_turn)
            turn -= full_turn;
        // A straight corner (the normals agree up to rounding) needs no arc.
        if (n > 1 && turn > full_turn - 1e-9)
            turn = 0;
        const int steps = qMax(1, int(std::ceil(turn / (full_turn / steps_per_turn))));
        const double step = turn / steps;
        // The chords of the arc keep `keep` when its corners lie that much farther out.
        const double radius = double(keep) / std::cos(step / 2) + 1;
        const QPoint c = core.at(i);
        const bool skipped = n > 1 && skip && skip[i];
        for (int k = 0; k <= steps; ++k) {
            if (n == 1 && k == steps)
                break;
            if (skipped && k != 0 && k != steps)
                continue;
            const double angle = from + orientation * k * step;
            ring << clamped_point(c.x() + radius * std::cos(angle),
                                  c.y() + radius * std::sin(angle));
            joined.push_back(!(skipped && k == 0));
        }
    }
    for (int k = 0; k < ring.size(); ++k) {
        if (joined[size_t(k)])
            edges << ring.at(k) << ring.at((k + 1) % ring.size());
    }
}

// Whether the closed polygon turns the same way at every corner (straight corners allowed).
bool convex(const QVector<QPoint> &points) {
    int sign = 0;
    const int n = points.size();
    for (int i = 0; i < n; ++i) {
        const QPoint a = points.at(i), b = points.at((i + 1) % n), c = points.at((i + 2) % n);
        const wide turn = wide(qint64(b.x()) - a.x()) * (qint64(c.y()) - b.y()) -
                          wide(qint64(b.y()) - a.y()) * (qint64(c.x()) - b.x());
        const int s = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign)
            return false;
        if (s != 0)
            sign = s;
    }
    return true;
}

// The convex cores of a copper shape with their radius: the shape is the union of the cores,
// each grown by the radius.
void convex_cores(const copper_shape &shape, std::vector<QVector<QPoint>> &cores) {
    cores.clear();
    auto add_pair = [&](QPoint a, QPoint b) {
        cores.push_back(a == b ? QVector<QPoint>{a} : QVector<QPoint>{a, b});
    };
    switch (shape.kind) {
    case shape_circle:
        if (!shape.points.isEmpty())
            cores.push_back({shape.points.first()});
        break;
    case shape_segment:
        if (shape.points.size() >= 2)
            add_pair(shape.points.at(0), shape.points.at(1));
        break;
    case shape_chain: {
        QVector<QPoint> points;
        for (QPoint p : shape.points) {
            if (points.isEmpty() || points.last() != p)
                points << p;
        }
        while (points.size() > 1 && points.first() == points.last())
            points.removeLast();
        if (points.size() == 1) {
            cores.push_back(points);
        } else if (shape.closed && points.size() >= 3 && convex(points)) {
            cores.push_back(points);
        } else {
            const int edges =
                shape.closed && points.size() >= 3 ? points.size() : points.size() - 1;
            for (int i = 0; i < edges; ++i)
                add_pair(points.at(i), points.at((i + 1) % points.size()));
        }
        break;
    }
    case shape_text:
        for (QPoint p : shape.dots)
            cores.push_back({p});
        for (int i = 0; i + 1 < shape.strokes.size(); i += 2)
            add_pair(shape.strokes.at(i), shape.strokes.at(i + 1));
        break;
    case shape_none:
        break;
    }
}

class plane_filler {
public:
    plane_filler(myObject &plane, qint32 net, const copper_scene &scene,
                 const copper_scene *foreign)
        : plane(plane), net(net), scene(scene), foreign(foreign),
          plain(scene.search() == pair_search::all_pairs), g(plane.width),
          w(fill_line_width(plane)), scan_probe(plane.layer, 2 * plane.penwidth + w, net),
          contact_probe(plane.layer, w, net) {}

    void run();

private:
    myObject &plane;
    const qint32 net;
    const copper_scene &scene;
    const copper_scene *foreign;
    const bool plain;
    const qint64 g;
    const qint32 w;
    probe scan_probe;
    probe contact_probe;
    std::vector<segment> segments;

    // Candidates by position along the line being scanned (indexed search only): the copper
    // that may come near the piece of the line that ends at the position.
    std::vector<std::vector<const copper_item *>> near;
    std::vector<int> found;
    // The board's copper on the plane's layer that comes within the probe's reach of the
    // outline's rectangle (every item with the plain search).
    std::vector<int> near_plane;
    // The last corner of an edge that add_edge tested as a point, with the copper it was tested
    // against and the answer.
    QPoint corner;
    const std::vector<const copper_item *> *corner_copper = nullptr;
    bool corner_ok = false;

    static QPoint point(bool column, qint64 fixed, qint64 p) {
        return column ? QPoint(int(fixed), int(p)) : QPoint(int(p), int(fixed));
    }
    bool inside(QPoint p) const { return point_in_polygon(plane.points, p); }
    void scan(bool column, qint64 fixed, qint64 from, qint64 to);
    void gather(bool column, qint64 fixed, qint64 from, qint64 to, qint64 positions);
    void add_near(const copper_scene &source, const copper_item &line, bool column, qint64 from,
                  qint64 positions);
    bool clear(QPoint a, QPoint b, qint64 index);
    void collect(QPoint a, QPoint b, std::vector<const copper_item *> &out);
    bool clear_of(QPoint a, QPoint b, const std::vector<const copper_item *> &copper);
    void add_edge(QPoint a, QPoint b, const std::vector<const copper_item *> &copper);
    void add_edges();
    void spread();
};

void plane_filler::run() {
    plane.lines.clear();
    // A plane beyond the limit is never scanned: callers ask fill_refusal first and tell why.
    if (g <= 0 || plane.points.size() < 3 || fill_grid_points(plane) > fill_grid_point_limit)
        return;
    const grid_window win = fill_window(plane);
    for (qint64 y = win.y0; y <= win.y1; y += g)
        scan(false, y, win.x0, win.x1);
    for (qint64 x = win.x0; x <= win.x1; x += g)
        scan(true, x, win.y0, win.y1);
    const size_t grid_segments = segments.size();
    add_edges();
    // The edges come in the order the copper index hands out the objects near the plane, which
    // depends on the order the objects were added in: sorted, the same board always stores
    // the same fill, however it was built.
    std::sort(segments.begin() + std::ptrdiff_t(grid_segments), segments.end(),
              [](const segment &l, const segment &r) {
                  return std::make_tuple(l.a.x(), l.a.y(), l.b.x(), l.b.y()) <
                         std::make_tuple(r.a.x(), r.a.y(), r.b.x(), r.b.y());
              });
    spread();
    for (const segment &s : segments) {
        if (s.connected)
            plane.lines << s.a << s.b;
    }
}

void plane_filler::add_near(const copper_scene &source, const copper_item &line, bool column,
                            qint64 from, qint64 positions) {
    source.candidates(line, 0, found);
    const qint64 margin = qint64(scan_probe.wire.penwidth / 2) + 8;
    for (int i : found) {
        const copper_item &c = source.item(i);
        const QRect &r = c.object->bounding_rect;
        const qint64 grow = c.shape.reach + margin;
        const qint64 lo = (column ? qMin(r.top(), r.bottom()) : qMin(r.left(), r.right())) - grow;
        const qint64 hi = (column ? qMax(r.top(), r.bottom()) : qMax(r.left(), r.right())) + grow;
        // The positions p whose piece [p - g, p] meets [lo, hi].
        qint64 first = lo - from <= 0 ? 0 : (lo - from + g - 1) / g;
        qint64 last = hi + g - from < 0 ? -1 : (hi + g - from) / g;
        last = qMin(last, positions - 1);
        for (qint64 k = first; k <= last; ++k)
            near[size_t(k)].push_back(&c);
    }
}

void plane_filler::gather(bool column, qint64 fixed, qint64 from, qint64 to, qint64 positions) {
    if (near.size() < size_t(positions))
        near.resize(size_t(positions));
    for (qint64 k = 0; k < positions; ++k)
        near[size_t(k)].clear();
    // A probe along the whole line meets every candidate that a probe along part of it meets.
    const qint64 lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const copper_item &line = scan_probe.at(point(column, fixed, qBound(lo, from, hi)),
                                            point(column, fixed, qBound(lo, to, hi)));
    add_near(scene, line, column, from, positions);
    if (foreign)
        add_near(*foreign, line, column, from, positions);
}

// The probe from a to b keeps the spacing. a and b lie on the line being scanned, within the
// piece that ends at position `index` or on a run that was clear up to its start.
bool plane_filler::clear(QPoint a, QPoint b, qint64 index) {
    const copper_item &p = scan_probe.at(a, b);
    if (plain)
        return clear_of_other_nets(scan_probe.wire, scene) &&
               (!foreign || clear_of_other_nets(scan_probe.wire, *foreign));
    // The reach of a straight run is the union of its pieces' reaches, and the run up to the
    // previous position was clear: only copper near the newest piece can stop it.
    const clearance_set zero = clearance_set::zero();
    for (const copper_item *c : near[size_t(index)]) {
        if (c->object->net != net && !clearance_ok(p, *c, zero))
            return false;
    }
    return true;
}

// One line of the grid. A run starts at the first grid point that is inside and clear and grows
// one grid step at a time while the whole run stays clear; where it cannot grow further its end
// is searched between the grid points, to the last point where the run still keeps the spacing
// and stays inside, and its start likewise back towards the previous grid point. So a segment
// stops where the spacing to foreign copper is reached, not at a grid point.
void plane_filler::scan(bool column, qint64 fixed, qint64 from, qint64 to) {
    if (!fits_int(fixed))
        return;
    const qint64 positions = (to - from) / g + 1;
    // One more position beyond the window, never inside, ends the last run.
    if (!plain)
        gather(column, fixed, from, to + g, positions + 1);
    const qint64 int_min = std::numeric_limits<int>::min();
    const qint64 int_max = std::numeric_limits<int>::max();
    bool in_run = false;
    qint64 start = 0, end = 0, last_end = int_min;
    for (qint64 k = 0; k <= positions; ++k) {
        const qint64 p = from + k * g;
        const bool in = k < positions && fits_int(p) && inside(point(column, fixed, p));
        if (in_run) {
            if (in && clear(point(column, fixed, start), point(column, fixed, p), k)) {
                end = p;
                continue;
            }
            const qint64 s = start;
            const qint64 e = last_ok(end, qMin(p - 1, int_max), [&](qint64 q) {
                const QPoint at = point(column, fixed, q);
                return inside(at) && clear(point(column, fixed, s), at, k);
            });
            if (e > start) {
                segment seg;
                seg.a = point(column, fixed, start);
                seg.b = point(column, fixed, e);
                seg.column = column;
                segments.push_back(seg);
            }
            last_end = e;
            in_run = false;
        }
        if (!in || !clear(point(column, fixed, p), point(column, fixed, p), k))
            continue;
        const qint64 lo = qMax(qMax(p - g + 1, last_end + 1), int_min);
        start = first_ok(lo, p, [&](qint64 q) {
            const QPoint at = point(column, fixed, q);
            return inside(at) && clear(at, point(column, fixed, p), k);
        });
        end = p;
        in_run = true;
    }
}

// The copper of other nets (of the board and of earlier planes) that the probe from a to b may
// come near.
void plane_filler::collect(QPoint a, QPoint b, std::vector<const copper_item *> &out) {
    out.clear();
    corner_copper = nullptr;
    const copper_item &p = scan_probe.at(a, b);
    for (const copper_scene *source : {&scene, foreign}) {
        if (!source)
            continue;
        source->candidates(p, 0, found);
        for (int i : found) {
            if (source->item(i).object->net != net)
                out.push_back(&source->item(i));
        }
    }
}

bool plane_filler::clear_of(QPoint a, QPoint b, const std::vector<const copper_item *> &copper) {
    // A look at the rectangles first spares preparing the probe where nothing is near (most
    // edges of the copper in open areas). Wider than the rectangle filter of the test itself.
    const qint64 grow = pen_radius(scan_probe.wire.penwidth) + 2;
    const qint64 x0 = qint64(qMin(a.x(), b.x())) - grow, x1 = qint64(qMax(a.x(), b.x())) + grow;
    const qint64 y0 = qint64(qMin(a.y(), b.y())) - grow, y1 = qint64(qMax(a.y(), b.y())) + grow;
    bool near_any = false;
    for (const copper_item *c : copper) {
        const QRect &r = c->object->bounding_rect;
        const qint64 e = c->shape.reach;
        if (qint64(qMin(r.left(), r.right())) - e > x1 ||
            qint64(qMax(r.left(), r.right())) + e < x0 ||
            qint64(qMin(r.top(), r.bottom())) - e > y1 ||
            qint64(qMax(r.top(), r.bottom())) + e < y0)
            continue;
        near_any = true;
        break;
    }
    if (!near_any)
        return true;
    const copper_item &p = scan_probe.at(a, b);
    const clearance_set zero = clearance_set::zero();
    for (const copper_item *c : copper) {
        if (!clearance_ok(p, *c, zero))
            return false;
    }
    return true;
}

// A straight piece of the copper's edge: kept where it is inside the outline and keeps the
// spacing from `copper`; where its middle does not, the clear pieces at its two ends are kept.
void plane_filler::add_edge(QPoint a, QPoint b, const std::vector<const copper_item *> &copper) {
    if (a == b)
        return;
    auto push = [&](QPoint from, QPoint to) {
        if (from == to)
            return;
        segment s;
        s.a = from;
        s.b = to;
        s.edge = true;
        segments.push_back(s);
    };
    const bool a_in = inside(a), b_in = inside(b);
    if (a_in && b_in && clear_of(a, b, copper)) {
        push(a, b);
        return;
    }
    // Consecutive edges of a ring share a corner: its answer is kept for the next edge.
    const bool a_ok =
        a_in && (a == corner && &copper == corner_copper ? corner_ok : clear_of(a, a, copper));
    const bool b_ok = b_in && clear_of(b, b, copper);
    corner = b;
    corner_ok = b_ok;
    corner_copper = &copper;
    // Points along the piece by their distance from a, in whole units.
    const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
    const qint64 length = qint64(std::ceil(std::sqrt(dx * dx + dy * dy)));
    auto at = [&](qint64 t) {
        return t >= length ? b : clamped_point(a.x() + dx * t / length, a.y() + dy * t / length);
    };
    // The pieces of the edges fill corners that the rows and columns leave: a quarter of the
    // line width is near enough for where they stop.
    const qint64 trim = qMax<qint64>(1, w / 4);
    qint64 first_end = -1;
    if (a_ok) {
        first_end = last_ok(
            0, length - 1,
            [&](qint64 t) {
                const QPoint q = at(t);
                return inside(q) && clear_of(a, q, copper);
            },
            trim);
        push(a, at(first_end));
    }
    if (b_ok) {
        const qint64 second_start = first_ok(
            first_end + 1, length,
            [&](qint64 t) {
                const QPoint q = at(t);
                return inside(q) && clear_of(q, b, copper);
            },
            trim);
        push(at(second_start), b);
    }
}

// Extra segments along the edges of the copper: along the outline, and around every piece of
// foreign copper near the plane at the distance where the spacing is reached. The rows and
// columns end there with round ends a grid step apart; these fill what lies between the ends,
// and they join pieces of the fill through passages between obstacles that the grid lines miss.
void plane_filler::add_edges() {
    std::vector<const copper_item *> copper;
    const QVector<QPoint> &outline = plane.points;
    for (int i = 0; i < outline.size(); ++i) {
        const QPoint a = outline.at(i), b = outline.at((i + 1) % outline.size());
        collect(a, b, copper);
        add_edge(a, b, copper);
    }
    // The copper near the plane: within the probe's reach of its outline's rectangle.
    const QRect box = plane.bounding_rect;
    const qint64 probe_radius = pen_radius(scan_probe.wire.penwidth);
    myObject area(obj_polygon);
    area.layer = area.layerto = plane.layer;
    area.points = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    area.fillpolygon = true;
    area.penwidth = 2 * double(probe_radius);
    update_geometry(&area, nullptr);
    const copper_item area_item(&area);
    scene.candidates(area_item, 0, near_plane);
    // Where tracks end on a pad or via, or go on straight in another track at least as wide,
    // the other copper covers the round end: it gets no arc.
    const clearance_set zero = clearance_set::zero();
    QHash<QPair<int, int>, qint64> circles;
    QMultiHash<QPair<int, int>, int> track_ends;
    std::vector<int> foreign_near;
    for (int i : near_plane) {
        const copper_item &c = scene.item(i);
        if (c.object->net == net || clearance_ok(area_item, c, zero))
            continue;
        foreign_near.push_back(i);
        const QVector<QPoint> &p = c.shape.points;
        if (c.shape.kind == shape_circle && !p.isEmpty()) {
            const QPair<int, int> at(p.at(0).x(), p.at(0).y());
            circles.insert(at, qMax(circles.value(at, 0), c.shape.radius));
        } else if (c.shape.kind == shape_segment && p.size() >= 2 && p.at(0) != p.at(1)) {
            track_ends.insert(QPair<int, int>(p.at(0).x(), p.at(0).y()), i);
            track_ends.insert(QPair<int, int>(p.at(1).x(), p.at(1).y()), i);
        }
    }
    auto covered_end = [&](int item, QPoint end, QPoint other) {
        const copper_item &c = scene.item(item);
        const QPair<int, int> at(end.x(), end.y());
        if (circles.value(at, -1) >= c.shape.radius + 2)
            return true;
        const double ux = double(end.x()) - other.x(), uy = double(end.y()) - other.y();
        for (auto it = track_ends.find(at); it != track_ends.end() && it.key() == at; ++it) {
            const copper_item &d = scene.item(it.value());
            if (it.value() == item || d.shape.radius < c.shape.radius)
                continue;
            const QPoint far =
                d.shape.points.at(0) == end ? d.shape.points.at(1) : d.shape.points.at(0);
            const double vx = double(far.x()) - end.x(), vy = double(far.y()) - end.y();
            const double dot = ux * vx + uy * vy, cross = ux * vy - uy * vx;
            if (dot > 0 && std::fabs(cross) <= 0.02 * dot)
                return true;
        }
        return false;
    };

    std::vector<QVector<QPoint>> cores;
    QVector<QPoint> ring;
    for (int i : foreign_near) {
        const copper_item &c = scene.item(i);
        convex_cores(c.shape, cores);
        for (const QVector<QPoint> &core : cores) {
            bool skip[2] = {false, false};
            if (c.shape.kind == shape_segment && core.size() == 2) {
                skip[0] = covered_end(i, core.at(0), core.at(1));
                skip[1] = covered_end(i, core.at(1), core.at(0));
            }
            grown_ring(core, qMax<qint64>(c.shape.radius, 0) + probe_radius + 1,
                       core.size() == 2 ? skip : nullptr, ring);
            if (ring.isEmpty())
                continue;
            QRect bounds(ring.first(), ring.first());
            for (QPoint p : ring)
                bounds = bounds.united(QRect(p, p));
            collect(bounds.topLeft(), bounds.bottomRight(), copper);
            // The ring keeps the spacing from its own core by its making; an object of several
            // cores is tested against all of them.
            if (cores.size() == 1)
                copper.erase(std::remove(copper.begin(), copper.end(), &c), copper.end());
            for (int k = 0; k + 1 < ring.size(); k += 2)
                add_edge(ring.at(k), ring.at(k + 1), copper);
        }
    }
}

// Whether the two segments come within `reach` of each other (ends included), exactly.
bool within(const segment &s, const segment &t, qint64 reach) {
    auto point_near = [reach](QPoint p, QPoint a, QPoint b) {
        const qint64 abx = qint64(b.x()) - a.x(), aby = qint64(b.y()) - a.y();
        const qint64 apx = qint64(p.x()) - a.x(), apy = qint64(p.y()) - a.y();
        const wide r2 = wide(reach) * reach;
        const wide dot = wide(apx) * abx + wide(apy) * aby;
        const wide length2 = wide(abx) * abx + wide(aby) * aby;
        if (dot <= 0 || length2 == 0)
            return wide(apx) * apx + wide(apy) * apy <= r2;
        if (dot >= length2) {
            const qint64 bpx = qint64(p.x()) - b.x(), bpy = qint64(p.y()) - b.y();
            return wide(bpx) * bpx + wide(bpy) * bpy <= r2;
        }
        // The distance to the line, squared: cross² / length², compared without division.
        const wide cross = wide(apx) * aby - wide(apy) * abx;
        const double c = double(cross), l = double(length2);
        // cross² may exceed 128 bits only for coordinates no board has; compare in doubles
        // then, and exactly otherwise.
        if (std::fabs(c) > 1e18 || l > 1e18)
            return c / l * c <= double(r2);
        return cross * cross <= r2 * length2;
    };
    if (reach >= 0 && (point_near(s.a, t.a, t.b) || point_near(s.b, t.a, t.b) ||
                       point_near(t.a, s.a, s.b) || point_near(t.b, s.a, s.b)))
        return true;
    // Crossing segments (proper or touching) meet at distance 0.
    const qint64 dax = qint64(s.b.x()) - s.a.x(), day = qint64(s.b.y()) - s.a.y();
    const qint64 dbx = qint64(t.b.x()) - t.a.x(), dby = qint64(t.b.y()) - t.a.y();
    const qint64 wx = qint64(t.a.x()) - s.a.x(), wy = qint64(t.a.y()) - s.a.y();
    wide den = wide(dax) * dby - wide(day) * dbx;
    if (den == 0)
        return false;
    wide tn = wide(wx) * dby - wide(wy) * dbx;
    wide un = wide(wx) * day - wide(wy) * dax;
    if (den < 0) {
        den = -den;
        tn = -tn;
        un = -un;
    }
    return reach >= 0 && tn >= 0 && tn <= den && un >= 0 && un <= den;
}

// The fill is copper: segments whose lines (of the fill's width) touch or overlap are joined,
// so a piece reaches everything its copper reaches, across crossing lines and neighbouring
// parallel ones alike. Everything joined to a segment that touches the own net is connected.
// The segments are found through a uniform grid of cells over the plane.
void plane_filler::spread() {
    if (segments.empty())
        return;
    const qint64 reach = 2 * pen_radius(w);
    qint64 left = std::numeric_limits<qint64>::max(), top = left;
    qint64 right = std::numeric_limits<qint64>::min(), bottom = right;
    for (const segment &s : segments) {
        left = qMin<qint64>(left, qMin(s.a.x(), s.b.x()));
        right = qMax<qint64>(right, qMax(s.a.x(), s.b.x()));
        top = qMin<qint64>(top, qMin(s.a.y(), s.b.y()));
        bottom = qMax<qint64>(bottom, qMax(s.a.y(), s.b.y()));
    }
    // Cells of a few grid steps, and at most about a million of them.
    qint64 cell = qMax<qint64>(qMax<qint64>(2 * g, reach + 1), 1);
    while (((right - left) / cell + 1) * ((bottom - top) / cell + 1) > (1 << 20))
        cell *= 2;
    const qint64 columns = (right - left) / cell + 1, rows = (bottom - top) / cell + 1;
    auto cells_of = [&](const segment &s, qint64 grow, auto &&visit) {
        const qint64 x0 = qMax<qint64>((qMin(s.a.x(), s.b.x()) - grow - left) / cell, 0);
        const qint64 x1 = qMin<qint64>((qMax(s.a.x(), s.b.x()) + grow - left) / cell, columns - 1);
        const qint64 y0 = qMax<qint64>((qMin(s.a.y(), s.b.y()) - grow - top) / cell, 0);
        const qint64 y1 = qMin<qint64>((qMax(s.a.y(), s.b.y()) + grow - top) / cell, rows - 1);
        for (qint64 y = y0; y <= y1; ++y) {
            for (qint64 x = x0; x <= x1; ++x)
                visit(size_t(y * columns + x));
        }
    };
    // The segments of each cell, one list after another.
    std::vector<int> start(size_t(columns * rows) + 1, 0);
    for (const segment &s : segments)
        cells_of(s, 0, [&](size_t c) { ++start[c + 1]; });
    for (size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    std::vector<int> members(size_t(start.back()));
    std::vector<int> fill_at(start.begin(), start.end() - 1);
    for (size_t i = 0; i < segments.size(); ++i)
        cells_of(segments[i], 0, [&](size_t c) { members[size_t(fill_at[c]++)] = int(i); });

    // The segments that touch copper of the plane's own net start the search. A plane without
    // a net has no own copper: net 0 would count every free track as its own.
    std::vector<size_t> stack;
    const clearance_set zero = clearance_set::zero();
    const qint64 half = pen_radius(w);
    for (int i : near_plane) {
        const copper_item &c = scene.item(i);
        if (net == 0 || c.object->net != net)
            continue;
        const QRect &r = c.object->bounding_rect;
        segment box;
        box.a = r.topLeft();
        box.b = r.bottomRight();
        cells_of(box, c.shape.reach + half + 1, [&](size_t cell_index) {
            for (int k = start[cell_index]; k < start[cell_index + 1]; ++k) {
                segment &t = segments[size_t(members[size_t(k)])];
                if (t.connected || clearance_ok(contact_probe.at(t.a, t.b), c, zero))
                    continue;
                t.connected = true;
                stack.push_back(size_t(members[size_t(k)]));
            }
        });
    }
    while (!stack.empty()) {
        const segment s = segments[stack.back()];
        stack.pop_back();
        cells_of(s, reach, [&](size_t c) {
            for (int k = start[c]; k < start[c + 1]; ++k) {
                segment &t = segments[size_t(members[size_t(k)])];
                if (!t.connected && within(s, t, reach)) {
                    t.connected = true;
                    stack.push_back(size_t(members[size_t(k)]));
                }
            }
        });
    }
}

} // namespace

qint32 fill_line_width(const myObject &plane) {
    switch (plane.shape) {
    case 1:
        return plane.width / 2;
    case 2:
        return plane.width / 4;
    default:
        return plane.width;
    }
}

qint64 fill_grid_points(const myObject &plane) {
    const grid_window w = fill_window(plane);
    const qint64 g = plane.width;
    return g <= 0 ? 0 : w.rows(g) * w.columns(g);
}

QString fill_refusal(const myObject &plane) {
    const qint64 points = fill_grid_points(plane);
    if (points <= fill_grid_point_limit)
        return QString();
    return tr("Ground plane %1 on %2 cannot be filled: at its grid its fill would have %3 grid "
              "points, more than the %4 allowed. Choose a coarser grid or a smaller outline.")
        .arg(plane.text, layer_short_name(plane.layer))
        .arg(points)
        .arg(fill_grid_point_limit);
}

QString fill_refusal(const myDocument &board) {
    for (const myObject *o : board.objects()) {
        if (o->type != obj_groundplane)
            continue;
        const QString why = fill_refusal(*o);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

void fill_ground_plane(myObject &plane, qint32 net, const copper_scene &scene,
                       const copper_scene *foreign) {
    plane_filler(plane, net, scene, foreign).run();
}

QStringList fill_ground_planes(myDocument &board, const QHash<QString, qint32> &nets,
                               pair_search how) {
    const copper_scene scene(board, how);
    QVector<myObject *> done;
    QVector<qint32> done_nets;
    QStringList refused;
    for (myObject *plane : board.objects()) {
        if (plane->type != obj_groundplane)
            continue;
        const QString why = fill_refusal(*plane);
        if (!why.isEmpty()) {
            plane->lines.clear();
            refused << why;
            continue;
        }
        const qint32 net = nets.value(plane->text, 0);
        // The fills of earlier planes of other nets that this plane may overlap, as wires.
        std::unique_ptr<myDocument> earlier;
        for (int i = 0; i < done.size(); ++i) {
            const myObject *other = done.at(i);
            if (done_nets.at(i) == net || other->layer != plane->layer || other->lines.isEmpty() ||
                !other->bounding_rect.intersects(plane->bounding_rect))
                continue;
            if (!earlier)
                earlier = std::make_unique<myDocument>(doc_pcb);
            const double pen = fill_line_width(*other);
            for (int k = 0; k + 1 < other->lines.size(); k += 2) {
                myObject *wire = earlier->new_object(obj_wire);
                wire->layer = wire->layerto = other->layer;
                wire->penwidth = pen;
                wire->net = done_nets.at(i);
                wire->point1 = other->lines.at(k);
                wire->point2 = other->lines.at(k + 1);
                update_geometry(wire, earlier.get());
                earlier->add_object(wire);
            }
        }
        if (earlier) {
            const copper_scene foreign(*earlier, how);
            fill_ground_plane(*plane, net, scene, &foreign);
        } else {
            fill_ground_plane(*plane, net, scene);
        }
        done.append(plane);
        done_nets.append(net);
    }
    return refused;
}
