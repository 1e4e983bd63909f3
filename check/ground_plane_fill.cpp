#include "check/ground_plane_fill.h"

#include "check/clearance.h"
#include "check/insulation_check.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"

#include <QCoreApplication>

#include <algorithm>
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

// One fill segment with where it lies on the grid.
struct segment {
    QPoint a, b;
    bool column = false;
    bool connected = false;
};

// The two segments meet in one point, ends included; parallel segments never do. Exact, so that
// a segment ending on another one always counts (a floating-point quotient may fall just short
// of the end).
bool cross(const segment &s, const segment &t) {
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
    return tn >= 0 && tn <= den && un >= 0 && un <= den;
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

    static QPoint point(bool column, qint64 fixed, qint64 p) {
        return column ? QPoint(int(fixed), int(p)) : QPoint(int(p), int(fixed));
    }
    void scan(bool column, qint64 fixed, qint64 from, qint64 to);
    void gather(bool column, qint64 fixed, qint64 from, qint64 to, qint64 positions);
    void add_near(const copper_scene &source, const copper_item &line, bool column, qint64 from,
                  qint64 positions);
    bool clear(QPoint a, QPoint b, qint64 index);
    bool touches_own(const segment &s, qint64 first, qint64 last);
    void spread_plain();
    void spread_indexed();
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
    if (plain) {
        // Which segments touch copper of the plane's own net. A plane without a net has no own
        // copper: net 0 would count every free track as its own.
        if (net != 0) {
            for (segment &s : segments) {
                contact_probe.at(s.a, s.b);
                s.connected = touches_own_net(contact_probe.wire, scene);
            }
        }
        spread_plain();
    } else {
        spread_indexed();
    }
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

void plane_filler::scan(bool column, qint64 fixed, qint64 from, qint64 to) {
    if (!fits_int(fixed))
        return;
    const qint64 positions = (to - from) / g + 1;
    if (!plain)
        gather(column, fixed, from, to, positions);
    bool in_run = false, second = false;
    qint64 start = 0, end = 0, start_index = 0, end_index = 0;
    auto add_segment = [&]() {
        segment s;
        s.a = point(column, fixed, start);
        s.b = point(column, fixed, end);
        s.column = column;
        if (!plain && net != 0)
            s.connected = touches_own(s, start_index, end_index);
        segments.push_back(s);
    };
    for (qint64 k = 0; k < positions; ++k) {
        const qint64 p = from + k * g;
        const bool in = fits_int(p) && point_in_polygon(plane.points, point(column, fixed, p));
        if (!in_run) {
            if (in && clear(point(column, fixed, p), point(column, fixed, p), k)) {
                in_run = true;
                second = false;
                start = end = p;
                start_index = end_index = k;
            }
            continue;
        }
        if (in && clear(point(column, fixed, start), point(column, fixed, p), k)) {
            end = p;
            end_index = k;
            second = true;
            continue;
        }
        if (second)
            add_segment();
        in_run = false;
    }
    if (in_run && second)
        add_segment();
}

bool plane_filler::touches_own(const segment &s, qint64 first, qint64 last) {
    const copper_item &p = contact_probe.at(s.a, s.b);
    const clearance_set zero = clearance_set::zero();
    for (qint64 k = first; k <= last; ++k) {
        for (const copper_item *c : near[size_t(k)]) {
            // The earlier planes' fills are of other nets: only the board's copper is own.
            if (c->object->net == net && !clearance_ok(p, *c, zero))
                return true;
        }
    }
    return false;
}

void plane_filler::spread_plain() {
    bool changed = true;
    while (changed) {
        changed = false;
        for (segment &s : segments) {
            if (s.connected)
                continue;
            for (const segment &t : segments) {
                if (t.connected && cross(s, t)) {
                    s.connected = true;
                    changed = true;
                    break;
                }
            }
        }
    }
}

// Row segments only cross column segments (parallel lines never cross). Rows come first in the
// list, ordered by their fixed coordinate and then along the row; columns likewise; segments of
// one line never overlap. So the segments crossing one segment are found by a binary search
// in each crossing line, and the spread is a walk over the crossing graph from every segment
// that touches the net: the same closure as repeating passes until nothing changes.
void plane_filler::spread_indexed() {
    struct line {
        qint64 fixed;
        size_t first, last; // [first, last)
    };
    std::vector<line> rows, columns;
    for (size_t i = 0; i < segments.size(); ++i) {
        const segment &s = segments[i];
        std::vector<line> &lines = s.column ? columns : rows;
        const qint64 fixed = s.column ? s.a.x() : s.a.y();
        if (lines.empty() || lines.back().fixed != fixed)
            lines.push_back(line{fixed, i, i});
        lines.back().last = i + 1;
    }
    auto along = [](const segment &s, bool from) -> qint64 {
        const QPoint p = from ? s.a : s.b;
        return s.column ? p.y() : p.x();
    };
    std::vector<size_t> stack;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].connected)
            stack.push_back(i);
    }
    while (!stack.empty()) {
        const segment s = segments[stack.back()];
        stack.pop_back();
        const qint64 fixed = s.column ? s.a.x() : s.a.y();
        const qint64 lo = along(s, true), hi = along(s, false);
        const std::vector<line> &other = s.column ? rows : columns;
        auto it = std::lower_bound(other.begin(), other.end(), lo,
                                   [](const line &l, qint64 v) { return l.fixed < v; });
        for (; it != other.end() && it->fixed <= hi; ++it) {
            // The last segment of the line that starts at or before `fixed`.
            size_t a = it->first, b = it->last;
            while (a < b) {
                const size_t m = (a + b) / 2;
                if (along(segments[m], true) <= fixed)
                    a = m + 1;
                else
                    b = m;
            }
            if (a == it->first)
                continue;
            segment &t = segments[a - 1];
            if (!t.connected && along(t, false) >= fixed) {
                t.connected = true;
                stack.push_back(a - 1);
            }
        }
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
