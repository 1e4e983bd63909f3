// The grid router of the example generator: a cheapest-path search over a square grid on one
// or two copper layers, with vias where it changes layers. Which grid points and steps are free
// is measured exactly against every copper object of another net (pads and vias by their
// bounding boxes, tracks as segments with their width), the board outline and the drilled
// holes, so that what it draws passes the clearance check it is given.
#include "app/examplegen/example_builder.h"

#include "check/board_nets.h"
#include "check/pin_net_table.h"
#include "model/geometry.h"
#include "model/layers.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <random>

namespace {

struct vec {
    double x, y;
};

// Projects p onto the line and clamps the result to the segment, so beyond an end the distance to
// that end counts. With a = (0, 0), b = (10, 0) and p = (13, 4), t is cut from 1.3 to 1 and the
// distance is 5. A segment of no length is measured as the point a.
double point_segment(vec p, vec a, vec b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Twice the signed area of the triangle o, a, b: the sign tells on which side of the line through
// o and a the point b lies, and 0 means on it.
double cross(vec o, vec a, vec b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Segments cross when the ends of each lie strictly on opposite sides of the other. Otherwise the
// shortest distance starts at one of the four ends. Segments that merely touch or overlap fail the
// crossing test, but then an end lies on the other segment and the minimum is 0 as well.
double segment_segment(vec a, vec b, vec c, vec d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return 0;
    return std::min(std::min(point_segment(a, c, d), point_segment(b, c, d)),
                    std::min(point_segment(c, a, b), point_segment(d, a, b)));
}

// Copper of one object on one layer: a box (pads, vias) or a segment with a half width.
struct copper {
    bool segment = false;
    vec a{0, 0}, b{0, 0};
    double hx = 0, hy = 0; // box half sizes; for a segment hx is the half width
    int layer = 0;

    // Distance from the edge of the copper to an axis-parallel segment p..q (p == q: a point).
    double gap(vec p, vec q) const {
        // Turns negative inside the track, which a comparison with a minimum distance still reads
        // as too close.
        if (segment)
            return segment_segment(p, q, a, b) - hx;
        // The step is taken as a box with half sizes sx and sy, which is exact for axis-parallel
        // steps only. For a box at (0, 0) with hx 1000, the step from (3000, 0) to (4000, 0) has
        // centre 3500 and sx 500, so the gap is 3500 - 1000 - 500 = 2000.
        const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2;
        const double sx = std::abs(q.x - p.x) / 2, sy = std::abs(q.y - p.y) / 2;
        const double dx = std::max(0.0, std::abs(cx - a.x) - hx - sx);
        const double dy = std::max(0.0, std::abs(cy - a.y) - hy - sy);
        return std::sqrt(dx * dx + dy * dy);
    }
    // The bounding rectangle grown on all sides, so that route_net need visit only the grid points
    // near the copper.
    QRectF reach(double by) const {
        if (segment)
            return QRectF(QPointF(std::min(a.x, b.x), std::min(a.y, b.y)),
                          QPointF(std::max(a.x, b.x), std::max(a.y, b.y)))
                .adjusted(-hx - by, -hx - by, hx + by, hx + by);
        return QRectF(a.x - hx - by, a.y - hy - by, 2 * (hx + by), 2 * (hy + by));
    }
};

struct hole {
    vec centre;
    double radius;
};

} // namespace

// Nets are routed one after another around the copper of those before, so the order decides which
// get the direct ways. A failure stops at once and leaves the tracks drawn so far on the board, so
// trying another order_seed means starting from an unrouted board.
bool example_builder::route(const route_style &style, const QStringList &nets,
                            const QHash<QString, int> &widths, const QStringList &skip) {
    if (!error.isEmpty() || !board)
        return false;
    const QHash<QString, qint32> by_name = build_pin_net_table(*project).nets_by_name();
    QHash<qint32, QString> names;
    for (auto it = by_name.begin(); it != by_name.end(); ++it)
        names.insert(it.value(), it.key());
    QVector<qint32> order;
    if (!nets.isEmpty()) {
        for (const QString &n : nets) {
            if (!by_name.contains(n)) {
                fail(QStringLiteral("no net %1").arg(n));
                return false;
            }
            order.append(by_name.value(n));
        }
    } else {
        // A net with a single pad has nothing to join, and pads without a positive net number are
        // not counted.
        QHash<qint32, int> pads;
        for (const myObject *o : board->objects())
            if (o->type == obj_pad && o->node1 && o->node1->net > 0)
                ++pads[o->node1->net];
        for (auto it = pads.begin(); it != pads.end(); ++it)
            if (it.value() >= 2 && !skip.contains(names.value(it.key())))
                order.append(it.key());
        // QHash iterates in no fixed order; sorting by net number makes the result repeatable and
        // gives the shuffle a fixed starting order.
        std::sort(order.begin(), order.end());
    }
    if (style.order_seed) {
        // Fisher-Yates with our own draws: std::shuffle differs between libraries.
        std::mt19937 draw(style.order_seed);
        // With i = 3 the draw picks one of the positions 0 to 3, with i = 2 one of 0 to 2, and so
        // on. The C++ standard fixes the number sequence of std::mt19937, so a seed means the same
        // order everywhere.
        for (int i = order.size() - 1; i > 0; --i)
            std::swap(order[i], order[int(draw() % unsigned(i + 1))]);
    }
    for (qint32 net : order) {
        const QString name = names.value(net, QStringLiteral("net %1").arg(net));
        if (!route_net(style, net, name, widths.value(name, style.width)))
            return false;
    }
    return true;
}

// Joins the pads of one net into a tree. The board is first reduced to free points, steps and via
// places as this net sees them; then each remaining pad is searched towards the routed part, and
// the path found is drawn and becomes part of the tree.
bool example_builder::route_net(const route_style &style, qint32 net, const QString &name,
                                int width) {
    // Gives the tracks drawn for earlier nets their net numbers, by which own copper is told from
    // foreign below.
    recompute_board_nets(*board);
    const int p = style.pitch;
    QRect outline;
    int outline_pen = 0;
    for (const myObject *o : board->objects())
        if (o->type == obj_rectangle && o->layer == layer_board) {
            outline = QRect(o->point1, QSize(o->width, o->height));
            outline_pen = o->penwidth;
        }
    // One more than the whole pitches that fit: 50000 at pitch 1250 gives the columns 0 to 40, so
    // nx is 41. Cells are numbered row by row as y * nx + x.
    const int nx = outline.width() / p + 1, ny = outline.height() / p + 1;
    const int nl = style.layers.size();
    auto cell_point = [&](int c) {
        return vec{double(outline.left() + (c % nx) * p), double(outline.top() + (c / nx) * p)};
    };
    // Gives -1 for a layer the router may not use.
    auto layer_index = [&](int layer) { return style.layers.indexOf(layer); };

    // What this net must keep away from.
    QVector<copper> foreign;
    QVector<hole> holes;
    QVector<const myObject *> own_pads;
    for (const myObject *o : board->objects()) {
        const bool pad_or_via = o->type == obj_pad || o->type == obj_via;
        // Holes are gathered before copper of this net is passed over, because the gap between
        // drill edges applies within a net too.
        if (pad_or_via && o->drill > 0)
            holes.append(
                {{double(o->node1->point.x()), double(o->node1->point.y())}, o->drill / 2.0});
        if (!pad_or_via && o->type != obj_wire)
            continue;
        const qint32 object_net =
            o->type == obj_wire ? o->net : (o->node1 ? o->node1->net : qint32(0));
        if (o->type == obj_pad && object_net == net) {
            own_pads.append(o);
            continue;
        }
        // Tracks and vias of the net do not block it. Without a positive number, equal nets do not
        // mean a connection, so such copper stays foreign.
        if (object_net == net && net > 0)
            continue;
        for (int l : layers_of(o)) {
            copper c;
            c.layer = l;
            if (o->type == obj_wire) {
                c.segment = true;
                c.a = {double(o->node1->point.x()), double(o->node1->point.y())};
                c.b = {double(o->node2->point.x()), double(o->node2->point.y())};
                c.hx = o->penwidth / 2.0;
            } else {
                c.a = {double(o->node1->point.x()), double(o->node1->point.y())};
                c.hx = o->width / 2.0;
                c.hy = o->height / 2.0;
            }
            foreign.append(c);
        }
    }
    // Nothing to join counts as routed.
    if (own_pads.size() < 2)
        return true;

    // Free grid points and steps per layer, and where a via may stand.
    const double eps = 30; // rounding of the drawn coordinates
    // Gaps are measured from the copper's edge to the centre line of the new track, so half its
    // width is added. By default a track needs 500 + 1000 + 30 = 1530 and a via 1500 + 1000 + 30 =
    // 2530.
    const double keep = width / 2.0 + style.clearance + eps;
    const double via_keep = style.via_size / 2.0 + style.clearance + eps;
    const int cells = nx * ny;
    // Steps are kept apart from points because a step between two free points can still pass too
    // close to a corner or a track's end. Each cell holds the steps to its right and lower
    // neighbours; a step left or up is looked up in the neighbour's entry.
    QVector<QVector<char>> node_free(nl, QVector<char>(cells, 1)), right_free = node_free,
                                                                   down_free = node_free;
    QVector<char> via_free(cells, 1);
    const double edge_keep = width / 2.0 + outline_pen / 2.0 + style.edge_gap + eps;
    const double via_edge_keep = style.via_size / 2.0 + outline_pen / 2.0 + style.edge_gap + eps;
    for (int c = 0; c < cells; ++c) {
        const vec q = cell_point(c);
        // QRect::right() is left + width - 1, hence the added 1. Steps need no edge test of their
        // own: inside a rectangle, a straight step between two points that keep the distance keeps
        // it too.
        const double edge = std::min(std::min(q.x - outline.left(), outline.right() + 1 - q.x),
                                     std::min(q.y - outline.top(), outline.bottom() + 1 - q.y));
        if (edge < edge_keep)
            for (int l = 0; l < nl; ++l)
                node_free[l][c] = 0;
        if (edge < via_edge_keep)
            via_free[c] = 0;
        // The gap lies between hole edges: with the default style, a hole of radius 500 keeps via
        // centres 500 + 750 + 1530 = 2780 away.
        for (const hole &h : holes) {
            const double dx = q.x - h.centre.x, dy = q.y - h.centre.y;
            if (std::sqrt(dx * dx + dy * dy) - h.radius - style.via_drill / 2.0 <
                style.hole_gap + eps)
                via_free[c] = 0;
        }
    }
    for (const copper &f : foreign) {
        const int l = layer_index(f.layer);
        // The extra pitch is for the steps: one that starts outside the clearance zone can end
        // inside it, and it is recorded at the cell where it starts.
        const QRectF r = f.reach(std::max(keep, via_keep) + p);
        const int x0 = std::max(0, int(std::floor((r.left() - outline.left()) / p)));
        const int x1 = std::min(nx - 1, int(std::ceil((r.right() - outline.left()) / p)));
        const int y0 = std::max(0, int(std::floor((r.top() - outline.top()) / p)));
        const int y1 = std::min(ny - 1, int(std::ceil((r.bottom() - outline.top()) / p)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int c = y * nx + x;
                const vec q = cell_point(c);
                const double g = f.gap(q, q);
                // Comes before the layer test because a via passes through the board, so copper on
                // a layer the router does not use blocks it as well.
                if (g < via_keep)
                    via_free[c] = 0;
                if (l < 0)
                    continue;
                if (g < keep)
                    node_free[l][c] = 0;
                if (x + 1 < nx && f.gap(q, cell_point(c + 1)) < keep)
                    right_free[l][c] = 0;
                if (y + 1 < ny && f.gap(q, cell_point(c + nx)) < keep)
                    down_free[l][c] = 0;
            }
    }

    // Grid points inside a pad, on its layers: where a route may start or end on it.
    auto terminals = [&](const myObject *pad) {
        // Rounding up at the low side and down at the high side keeps the points inside the pad:
        // centre 3000, half width 1000 and pitch 1250 from 0 give columns 2 and 3, at 2500 and
        // 3750. A pad that lies between grid points or on unused layers gives an empty list, and a
        // search from it finds no path.
        QVector<int> list; // state = layer index * cells + cell
        const QPoint centre = pad->node1->point;
        const double hx = pad->width / 2.0, hy = pad->height / 2.0;
        const int x0 = std::max(0, int(std::ceil((centre.x() - hx - outline.left()) / p)));
        const int x1 = std::min(nx - 1, int(std::floor((centre.x() + hx - outline.left()) / p)));
        const int y0 = std::max(0, int(std::ceil((centre.y() - hy - outline.top()) / p)));
        const int y1 = std::min(ny - 1, int(std::floor((centre.y() + hy - outline.top()) / p)));
        for (int l : layers_of(pad)) {
            const int li = layer_index(l);
            if (li < 0)
                continue;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (node_free[li][y * nx + x])
                        list.append(li * cells + y * nx + x);
        }
        return list;
    };

    // The routed part of the net: grid points of its pads and of its tracks.
    QHash<int, const myObject *> tree_pad; // state -> pad
    QHash<int, myObject *> tree_wire;      // state -> track passing through
    QVector<const myObject *> open = own_pads;
    // Makes the starting pad independent of the order of objects on the board. The pads have to
    // belong to components, whose names are compared.
    std::sort(open.begin(), open.end(), [](const myObject *a, const myObject *b) {
        if (a->comp->name != b->comp->name)
            return a->comp->name < b->comp->name;
        return a->number < b->number;
    });
    QVector<const myObject *> joined{open.takeFirst()};
    for (int s : terminals(joined.first()))
        tree_pad.insert(s, joined.first());
    // Tracks of the net drawn before (by hand) count as routed when they touch a joined pad;
    // this router starts from pads only.

    auto add_track_cells = [&](myObject *w, int li) {
        // Enters the track's grid points as places where later paths may end. Slanted pieces, such
        // as a stub to a pad centre off the grid, are left out. From (0, 0) to (5000, 0) at pitch
        // 1250, steps is 4 and five cells are entered. A cell entered twice names the later track.
        const QPoint a = w->node1->point, b = w->node2->point;
        if (a.x() != b.x() && a.y() != b.y())
            return;
        const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())) / p;
        for (int i = 0; i <= steps; ++i) {
            const QPoint q = a + (b - a) * i / std::max(1, steps);
            if ((q.x() - outline.left()) % p || (q.y() - outline.top()) % p)
                continue;
            const int c = (q.y() - outline.top()) / p * nx + (q.x() - outline.left()) / p;
            tree_wire.insert(li * cells + c, w);
        }
    };

    while (!open.isEmpty()) {
        // The open pad nearest to a joined one.
        int best = 0;
        // -1 means no candidate yet. The distance is horizontal plus vertical, the length of a
        // track without detours.
        qint64 best_d = -1;
        for (int i = 0; i < open.size(); ++i)
            for (const myObject *j : joined) {
                const QPoint d = open.at(i)->node1->point - j->node1->point;
                const qint64 dist = qint64(std::abs(d.x())) + std::abs(d.y());
                if (best_d < 0 || dist < best_d) {
                    best_d = dist;
                    best = i;
                }
            }
        const myObject *from = open.takeAt(best);

        // Cheapest path: states are (layer, cell, direction of the last step).
        const int dirs = 5; // 0 right, 1 down, 2 left, 3 up, 4 none
        // The last direction belongs to the state because bends cost extra: the cheapest way into
        // a cell may not be the cheapest one to go on from. 41 by 33 cells on two layers make 1353
        // * 2 * 5 = 13530 states.
        const int states = nl * cells * dirs;
        std::vector<int> cost(size_t(states), -1), back(size_t(states), -1);
        using entry = std::pair<int, int>;
        // Takes the lowest cost first and, among equals, the lower state number, which keeps the
        // result repeatable.
        std::priority_queue<entry, std::vector<entry>, std::greater<entry>> queue;
        for (int s : terminals(from)) {
            // Each grid point of the pad is a start at cost 0 without a direction, so the first
            // step pays for no bend.
            const int st = s * dirs + 4;
            cost[size_t(st)] = 0;
            queue.push({0, st});
        }
        int reached = -1;
        while (!queue.empty()) {
            const entry e = queue.top();
            queue.pop();
            const int st = e.second;
            // The queue cannot change an entry, so relax pushes a second one when it finds a
            // cheaper way; the outdated, dearer entry is dropped here.
            if (e.first != cost[size_t(st)])
                continue;
            const int s = st / dirs, dir = st % dirs;
            // Tested when a state is taken out, not when it is pushed: step costs are positive, so
            // the first tree state taken out has the lowest cost.
            if (tree_pad.contains(s) || tree_wire.contains(s)) {
                reached = st;
                break;
            }
            const int li = s / cells, c = s % cells, x = c % nx, y = c / nx;
            auto relax = [&](int to_state, int step) {
                const int nc = e.first + step;
                if (cost[size_t(to_state)] < 0 || nc < cost[size_t(to_state)]) {
                    cost[size_t(to_state)] = nc;
                    back[size_t(to_state)] = st;
                    queue.push({nc, to_state});
                }
            };
            const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
            for (int d = 0; d < 4; ++d) {
                const int x2 = x + dx[d], y2 = y + dy[d];
                if (x2 < 0 || y2 < 0 || x2 >= nx || y2 >= ny)
                    continue;
                const int c2 = y2 * nx + x2;
                if (!node_free[li][c2])
                    continue;
                const bool step_free = d == 0   ? right_free[li][c]
                                       : d == 1 ? down_free[li][c]
                                       : d == 2 ? right_free[li][c2]
                                                : down_free[li][c2];
                if (!step_free)
                    continue;
                // Two steps right and one down on the first of two layers cost 10 + 10 + (10 + 6 +
                // 8) = 44.
                int step = 10;
                if (dir != 4 && dir != d)
                    step += 6;
                // With two layers the first runs across, the second along.
                if (nl > 1 && (d % 2 == 0) != (li == 0))
                    step += 8;
                relax(((li * cells + c2) * dirs) + d, step);
            }
            // A via costs as much as eight plain steps, so the path changes layers only where this
            // saves more. Its state has no direction, so the next step pays for no bend.
            if (nl > 1 && via_free[c])
                for (int l2 = 0; l2 < nl; ++l2)
                    if (l2 != li && node_free[l2][c])
                        relax((l2 * cells + c) * dirs + 4, 80);
        }
        if (reached < 0) {
            fail(QStringLiteral("net %1: no path from pad %2 of %3")
                     .arg(name)
                     .arg(from->number)
                     .arg(from->comp->name));
            return false;
        }

        // The path back from the tree to the pad, as (layer, point) runs.
        QVector<int> path; // states without direction
        // The search ran from the pad to the tree, so following back gives the tree's end first.
        // Start states hold -1, which ends the loop.
        for (int st = reached; st >= 0; st = back[size_t(st)])
            path.append(st / dirs);
        // path runs tree -> pad.
        const int end_state = path.first();
        if (!tree_pad.contains(end_state)) {
            // Ends on a track: split it there so that a node joins the new track.
            myObject *w = tree_wire.value(end_state);
            const vec q = cell_point(end_state % cells);
            const QPoint m(int(q.x), int(q.y));
            // When the point is already an end of the track, there is a node to join and nothing
            // to split.
            if (w->node1->point != m && w->node2->point != m) {
                const int l = w->layer;
                node_data *mid = node_at(board, m, l);
                node_data *far = w->node2;
                // The track is detached while it still has its old end and attached again once
                // node and point are both changed.
                myDocument::detach(w);
                w->node2 = mid;
                w->point2 = m;
                myDocument::attach(w);
                update_geometry(w, board);
                // The far half keeps the old track's width. The cells of both halves are entered
                // again, since those beyond m still name w, which now ends there: a track from 0
                // to 5000 joined at 2500 becomes 0 to 2500 and 2500 to 5000.
                myObject *rest = new_wire(board, mid, far, l, w->penwidth);
                add_track_cells(w, end_state / cells);
                add_track_cells(rest, end_state / cells);
            }
        }
        // Corner points per layer run, with the stubs into the pads' centres.
        struct run {
            int layer;
            QVector<QPoint> points;
        };
        QVector<run> runs;
        auto point_of = [&](int s) {
            const vec q = cell_point(s % cells);
            return QPoint(int(q.x), int(q.y));
        };
        // On a pad the path begins at the centre, where the pad's node is; on a track it begins
        // with the grid point itself.
        if (const myObject *end_pad = tree_pad.value(end_state))
            runs.append(run{style.layers.at(end_state / cells), {end_pad->node1->point}});
        else
            runs.append(run{style.layers.at(end_state / cells), QVector<QPoint>()});
        for (int i = 0; i < path.size(); ++i) {
            const int s = path.at(i);
            const int layer = style.layers.at(s / cells);
            // A layer change stays on the same cell, so the run before already ends at this point
            // and the new one starts there. The via is made before the runs are drawn, so that
            // node_at gives its node to both.
            if (layer != runs.last().layer) {
                const QPoint at = point_of(s);
                via(at, style.via_size, style.via_drill);
                runs.append(run{layer, {at}});
                continue;
            }
            QVector<QPoint> &pts = runs.last().points;
            const QPoint q = point_of(s);
            if (!pts.isEmpty() && pts.last() == q)
                continue;
            // Drop the middle of three points in a line.
            if (pts.size() >= 2) {
                // (0, 0), (1250, 0), (2500, 0) thus become one wire instead of two, while a corner
                // is kept.
                const QPoint a = pts.at(pts.size() - 2), b = pts.last();
                if ((a.x() == b.x() && b.x() == q.x()) || (a.y() == b.y() && b.y() == q.y()))
                    pts.removeLast();
            }
            pts.append(q);
        }
        // The pad's node may lie off the grid. The path's last grid point is inside the pad's box,
        // so the centre line of this stub stays inside it too.
        if (runs.last().points.last() != from->node1->point)
            runs.last().points.append(from->node1->point);
        for (const run &r : runs) {
            for (int i = 1; i < r.points.size(); ++i) {
                node_data *a = node_at(board, r.points.at(i - 1), r.layer);
                node_data *b = node_at(board, r.points.at(i), r.layer);
                if (a == b)
                    continue;
                myObject *w = new_wire(board, a, b, r.layer, width);
                add_track_cells(w, layer_index(r.layer));
            }
        }
        // The pad joins the tree only after its search: its grid points were the starts, and as
        // tree points they would have ended the search at once. The free points and steps stay
        // valid for the next pad, as the new tracks belong to this net.
        joined.append(from);
        for (int s : terminals(from))
            tree_pad.insert(s, from);
    }
    return true;
}
