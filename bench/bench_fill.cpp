// How much of the copper a ground plane could have its fill gives, on the synthetic board whose
// five GND strips hold GND pads. For each plane the ideal copper is computed with
// Boost.Geometry: the plane's outline minus every other-net copper shape of its layer grown by
// the plane's spacing, keeping only the pieces that touch copper of the plane's own net. The
// fill (each segment a stroke of the fill's line width with round ends) is rasterised at
// 50 units a pixel against the ideal, and each stroke is cut exactly against the grown foreign
// copper for the area that comes too near it. Printed per plane: coverage = filled ∩ ideal /
// ideal, that area, and the connected pieces of the fill beside those of the ideal; and the CPU
// time of the fill of the five planes.
//
//   bench_fill [scale] [repeats]

#include "bench/bench_common.h"
#include "check/board_nets.h"
#include "check/copper_scene.h"
#include "check/insulation_check.h"
#include "check/ground_plane_fill.h"
#include "check/netlist_update.h"
#include "check/plane_copper.h"
#include "model/layers.h"
#include "model/node_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
// The library's overlay code trips GCC's uninitialised-value analysis with optimisation on
// (envelopes of multi-geometries); the values are always set before use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using point = bg::model::d2::point_xy<double>;
using polygon = bg::model::polygon<point>;
using multi_polygon = bg::model::multi_polygon<polygon>;
using linestring = bg::model::linestring<point>;
using box = bg::model::box<point>;

constexpr double unit_per_mm = 3937.0;
constexpr int points_per_circle = 64; // polygons inscribed in the circles: never too large
constexpr double pixel = 50.0;        // units per raster pixel
constexpr double coverage_goal = 0.95;
constexpr double cpu_goal = 0.5;

double mm2(double units2) {
    return units2 / (unit_per_mm * unit_per_mm);
}

point to_point(QPoint p) {
    return point(p.x(), p.y());
}

// The bounding box of a region.
template <class Geometry> box bounds(const Geometry &g) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    bg::for_each_point(g, [&](const point &p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    });
    return box(point(x0, y0), point(x1, y1));
}

// The region within `grow` of the shape's core (the core already inflated by its radius).
multi_polygon grown(const copper_shape &shape, double grow) {
    const double d = double(shape.radius) + grow;
    multi_polygon out;
    if (d <= 0 && !(shape.kind == shape_chain && shape.filled))
        return out;
    bg::strategy::buffer::distance_symmetric<double> distance(qMax(d, 0.5));
    bg::strategy::buffer::side_straight side;
    bg::strategy::buffer::join_round join(points_per_circle);
    bg::strategy::buffer::end_round end(points_per_circle);
    bg::strategy::buffer::point_circle circle(points_per_circle);
    auto add_segment = [&](QPoint a, QPoint b) {
        multi_polygon piece, merged;
        if (a == b) {
            bg::buffer(to_point(a), piece, distance, side, join, end, circle);
        } else {
            linestring l{to_point(a), to_point(b)};
            bg::buffer(l, piece, distance, side, join, end, circle);
        }
        bg::union_(out, piece, merged);
        out.swap(merged);
    };
    switch (shape.kind) {
    case shape_circle:
        add_segment(shape.points.value(0), shape.points.value(0));
        break;
    case shape_segment:
        add_segment(shape.points.value(0), shape.points.value(1));
        break;
    case shape_chain: {
        if (shape.points.isEmpty())
            break;
        if (shape.filled && shape.points.size() >= 3) {
            polygon p;
            for (QPoint q : shape.points)
                p.outer().push_back(to_point(q));
            bg::correct(p);
            multi_polygon piece;
            bg::buffer(p, piece, distance, side, join, end, circle);
            out.swap(piece);
        } else {
            linestring l;
            for (QPoint q : shape.points)
                l.push_back(to_point(q));
            if (shape.closed)
                l.push_back(to_point(shape.points.first()));
            if (l.size() == 1)
                l.push_back(l.front());
            bg::buffer(l, out, distance, side, join, end, circle);
        }
        break;
    }
    case shape_text:
        for (QPoint p : shape.dots)
            add_segment(p, p);
        for (int i = 0; i + 1 < shape.strokes.size(); i += 2)
            add_segment(shape.strokes.at(i), shape.strokes.at(i + 1));
        break;
    case shape_none:
        break;
    }
    return out;
}

// The union of many regions, merged pairwise so that each merge meets regions of like size.
multi_polygon union_all(std::vector<multi_polygon> parts) {
    if (parts.empty())
        return multi_polygon();
    while (parts.size() > 1) {
        std::vector<multi_polygon> next;
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            multi_polygon u;
            bg::union_(parts[i], parts[i + 1], u);
            next.push_back(std::move(u));
        }
        if (parts.size() % 2)
            next.push_back(std::move(parts.back()));
        parts.swap(next);
    }
    return parts.front();
}

QPainterPath painter_path(const multi_polygon &region) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    auto ring = [&](const polygon::ring_type &r) {
        QPolygonF q;
        q.reserve(int(r.size()));
        for (const point &p : r)
            q << QPointF(p.x(), p.y());
        path.addPolygon(q);
        path.closeSubpath();
    };
    for (const polygon &p : region) {
        ring(p.outer());
        for (const polygon::ring_type &h : p.inners())
            ring(h);
    }
    return path;
}

struct plane_figures {
    double ideal_area = 0; // units², exact
    double coverage = 0;   // raster
    double violation = 0;  // units², at most this much
    int ideal_pieces = 0;  // kept pieces of the ideal
    int fill_pieces = 0;   // connected pieces of the fill copper
    int own_items = 0;
    qint64 segments = 0;
};

// The ideal copper of one plane with the foreign copper grown by its spacing.
struct plane_ideal {
    multi_polygon kept;
    std::vector<multi_polygon> foreign; // each foreign shape grown by the spacing
    bgi::rtree<std::pair<box, size_t>, bgi::quadratic<16>> foreign_index;
    int own_items = 0; // copper of the plane's own net on its layer within its outline's box
};

plane_ideal ideal_of(const myObject &plane, qint32 net, const copper_scene &scene) {
    plane_ideal ideal;
    const double spacing = plane.penwidth;
    const QRect outline_box = plane.bounding_rect;
    std::vector<std::pair<qint64, size_t>> order; // by the row band, for merges of neighbours
    std::vector<multi_polygon> own;
    for (int i = 0; i < scene.size(); ++i) {
        const copper_item &item = scene.item(i);
        if (!item.object->spans_layers(plane.layer, plane.layer))
            continue;
        const QRect r = item.object->bounding_rect.adjusted(
            -int(item.shape.reach + spacing), -int(item.shape.reach + spacing),
            int(item.shape.reach + spacing), int(item.shape.reach + spacing));
        if (!r.intersects(outline_box))
            continue;
        if (item.object->net == net && net != 0) {
            own.push_back(grown(item.shape, 0));
            continue;
        }
        multi_polygon g = grown(item.shape, spacing);
        if (g.empty())
            continue;
        const box b = bounds(g);
        ideal.foreign_index.insert({b, ideal.foreign.size()});
        const qint64 band = qint64(bg::get<bg::min_corner, 1>(b)) / 20000;
        order.emplace_back(band * (qint64(1) << 32) + qint64(bg::get<bg::min_corner, 0>(b)),
                           ideal.foreign.size());
        ideal.foreign.push_back(std::move(g));
    }
    std::sort(order.begin(), order.end());
    std::vector<multi_polygon> parts;
    parts.reserve(order.size());
    for (const auto &o : order)
        parts.push_back(ideal.foreign[o.second]);
    const multi_polygon foreign = union_all(std::move(parts));

    polygon outline;
    for (QPoint q : plane.points)
        outline.outer().push_back(to_point(q));
    bg::correct(outline);
    multi_polygon free;
    bg::difference(outline, foreign, free);

    // Keep the pieces that some own copper touches.
    bgi::rtree<std::pair<box, size_t>, bgi::quadratic<16>> own_index;
    ideal.own_items = int(own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        if (own[i].empty())
            continue;
        const box b = bounds(own[i]);
        own_index.insert({b, i});
    }
    for (const polygon &piece : free) {
        const box b = bounds(piece);
        std::vector<std::pair<box, size_t>> near;
        own_index.query(bgi::intersects(b), std::back_inserter(near));
        for (const auto &n : near) {
            if (bg::intersects(piece, own[n.second])) {
                ideal.kept.push_back(piece);
                break;
            }
        }
    }
    return ideal;
}

plane_figures measure(const myObject &plane, qint32 net, const copper_scene &scene,
                      const plane_copper &fill) {
    plane_figures f;
    const plane_ideal ideal = ideal_of(plane, net, scene);
    f.ideal_area = bg::area(ideal.kept);
    f.ideal_pieces = int(ideal.kept.size());
    f.own_items = ideal.own_items;
    const double w = fill_line_width(plane);

    // The raster of the ideal and of the fill strokes, in tiles.
    const box extent = bounds(ideal.kept);
    const QPainterPath ideal_path = painter_path(ideal.kept);
    const double x0 = bg::get<bg::min_corner, 0>(extent) - w,
                 y0 = bg::get<bg::min_corner, 1>(extent) - w;
    const int width_px = int((bg::get<bg::max_corner, 0>(extent) + w - x0) / pixel) + 1;
    const int height_px = int((bg::get<bg::max_corner, 1>(extent) + w - y0) / pixel) + 1;
    constexpr int tile = 2048;
    qint64 ideal_px = 0, both_px = 0;
    QImage a(tile, tile, QImage::Format_Grayscale8), b(tile, tile, QImage::Format_Grayscale8);
    for (int ty = 0; ty < height_px; ty += tile) {
        for (int tx = 0; tx < width_px; tx += tile) {
            QTransform t;
            t.translate(-tx, -ty);
            t.scale(1 / pixel, 1 / pixel);
            t.translate(-x0, -y0);
            a.fill(0);
            b.fill(0);
            {
                QPainter p(&a);
                p.setTransform(t);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::white);
                p.drawPath(ideal_path);
            }
            {
                QPainter p(&b);
                p.setTransform(t);
                QPen pen(Qt::white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                p.setPen(pen);
                for (int k = 0; k + 1 < plane.lines.size(); k += 2)
                    p.drawLine(plane.lines.at(k), plane.lines.at(k + 1));
            }
            for (int y = 0; y < tile; ++y) {
                const uchar *ra = a.constScanLine(y), *rb = b.constScanLine(y);
                for (int x = 0; x < tile; ++x) {
                    ideal_px += ra[x] != 0;
                    both_px += ra[x] != 0 && rb[x] != 0;
                }
            }
        }
    }
    f.coverage = ideal_px > 0 ? double(both_px) / double(ideal_px) : 0;

    // Each stroke against the grown foreign copper near it, exactly (up to the inscribed
    // circles, which never make a violation appear where there is none).
    bg::strategy::buffer::distance_symmetric<double> half(w / 2);
    bg::strategy::buffer::side_straight side;
    bg::strategy::buffer::join_round join(points_per_circle);
    bg::strategy::buffer::end_round end(points_per_circle);
    bg::strategy::buffer::point_circle circle(points_per_circle);
    for (int k = 0; k + 1 < plane.lines.size(); k += 2) {
        ++f.segments;
        multi_polygon stroke;
        const QPoint p = plane.lines.at(k), q = plane.lines.at(k + 1);
        if (p == q) {
            bg::buffer(to_point(p), stroke, half, side, join, end, circle);
        } else {
            linestring l{to_point(p), to_point(q)};
            bg::buffer(l, stroke, half, side, join, end, circle);
        }
        const box sb = bounds(stroke);
        std::vector<std::pair<box, size_t>> near;
        ideal.foreign_index.query(bgi::intersects(sb), std::back_inserter(near));
        for (const auto &n : near) {
            multi_polygon cut;
            bg::intersection(stroke, ideal.foreign[n.second], cut);
            f.violation += bg::area(cut);
        }
    }

    // The pieces of the fill copper: segments that touch belong together.
    const std::vector<int> &mine = fill.segments_of(&plane);
    std::vector<int> parent(size_t(fill.size()));
    std::iota(parent.begin(), parent.end(), 0);
    std::function<int(int)> root = [&](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };
    for (int s : mine) {
        for (int t : fill.fill_touching(s))
            parent[size_t(root(s))] = root(t);
    }
    for (int s : mine)
        f.fill_pieces += root(s) == s;
    return f;
}

// Puts a round GND pad (with its component "TPn") into every footprint cell of the board whose
// centre lies within a ground plane, at the first spot of a lattice around the centre where the
// pad keeps 2500 from all copper: a board whose planes all hold copper of their own net in many
// places, as a real board's GND strips do.
int add_ground_pads(myDocument &board, qint32 net) {
    constexpr int pitch = 20000, diameter = 4000;
    update_document_geometry(&board);
    QVector<QPolygon> outlines;
    QRect all;
    for (const myObject *o : board.objects()) {
        if (o->type == obj_groundplane) {
            outlines << QPolygon(o->points);
            all = all.united(o->bounding_rect);
        }
    }
    const copper_scene scene(board);
    const clearance_set room{2500, 2500, 2500};
    QVector<QPoint> tries;
    for (int d = 0; d <= 9000; d += 1000) { // nearest the centre first
        for (int dy = -d; dy <= d; dy += 1000) {
            for (int dx = -d; dx <= d; dx += 1000) {
                if (qMax(qAbs(dx), qAbs(dy)) == d)
                    tries << QPoint(dx, dy);
            }
        }
    }
    node_data node;
    myObject probe(obj_pad);
    probe.layer = layer_copper_top;
    probe.layerto = layer_copper_bottom;
    probe.node1 = &node;
    probe.shape = pad_ellipse;
    probe.width = probe.height = diameter;
    probe.net = -7; // no net of the board
    int added = 0;
    for (int y = pitch / 2; y < all.bottom(); y += pitch) {
        for (int x = pitch / 2; x < all.right(); x += pitch) {
            const QPoint centre(x, y);
            bool inside = false;
            for (const QPolygon &outline : outlines)
                inside = inside || outline.containsPoint(centre, Qt::OddEvenFill);
            if (!inside)
                continue;
            for (const QPoint &t : tries) {
                node.point = centre + t;
                update_geometry(&probe, nullptr);
                if (!insulation_ok(probe, scene, room))
                    continue;
                myComponent *comp = board.new_component();
                board.components.append(comp);
                comp->idstamp = 900000 + (++added);
                comp->alias = QStringLiteral("TP");
                comp->name = QStringLiteral("TP%1").arg(900000 + added);
                comp->value = QStringLiteral("GND");
                comp->anchorpoint = node.point;
                node_data *n = board.new_node();
                n->point = node.point;
                n->net = net;
                myObject *pad = board.new_object(obj_pad);
                pad->layer = layer_copper_top;
                pad->layerto = layer_copper_bottom;
                pad->node1 = n;
                pad->number = 1;
                pad->shape = pad_ellipse;
                pad->width = pad->height = diameter;
                pad->drill = 2000;
                myDocument::attach(pad);
                board.add_object(pad, comp);
                update_geometry(pad, &board);
                break;
            }
        }
    }
    return added;
}

double cpu_seconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int scale = bench_argument(argc, argv, 1, 1);
    const int repeats = bench_argument(argc, argv, 2, 3);

    std::unique_ptr<myProject> project = synthetic_project_ready(scale);
    myDocument *board = project->board();
    const pin_net_table table = prepare_board_nets(*project);
    const QHash<QString, qint32> nets = table.nets_by_name();
    const int ground_pads = add_ground_pads(*board, nets.value(QStringLiteral("GND")));
    compute_object_nets(*board); // the added pads have no counterpart to keep their net
    std::printf("synthetic board at scale %d with %d GND pads added in its planes\n", scale,
                ground_pads);

    double cpu = 1e30;
    for (int r = 0; r < repeats; ++r) {
        const double start = cpu_seconds();
        fill_ground_planes(*board, nets);
        cpu = std::min(cpu, cpu_seconds() - start);
    }
    board->ground_planes_sketch = false;
    const copper_scene scene(*board);
    const plane_copper fill(*board, scene);

    int index = 0;
    for (const myObject *plane : board->objects()) {
        if (plane->type != obj_groundplane)
            continue;
        ++index;
        const qint32 net = nets.value(plane->text, 0);
        const plane_figures f = measure(*plane, net, scene, fill);
        const bool low = f.coverage < coverage_goal;
        const bool near = f.violation > 0;
        std::printf("plane %d on %s (%s, spacing %.0f, grid %d, line %d): ideal %.1f mm^2 in %d "
                    "pieces, %d own copper objects, %lld segments\n",
                    index, qPrintable(layer_short_name(plane->layer)), qPrintable(plane->text),
                    plane->penwidth, plane->width, fill_line_width(*plane), mm2(f.ideal_area),
                    f.ideal_pieces, f.own_items, f.segments);
        std::printf("  coverage   %9.4f        goal >= %.2f%s\n", f.coverage, coverage_goal,
                    low ? "   over goal" : "");
        std::printf("  violation  %9.4f mm^2   goal 0%s\n", mm2(f.violation),
                    near ? "   over goal" : "");
        std::printf("  pieces     %9d        ideal %d\n", f.fill_pieces, f.ideal_pieces);
    }
    std::printf("fill of the %d planes  %7.3f s CPU   goal <= %.1f s%s\n", index, cpu, cpu_goal,
                cpu > cpu_goal ? "   over goal" : "");
    return 0;
}
