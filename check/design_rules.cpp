/*
 * Checks a board against a deck of manufacturing rules and returns the violations with their
 * objects, place, layers, measured value and required value. run_design_rules recomputes the nets,
 * calls check_rule for the kinds the deck runs and then highlights the objects found; check_rule
 * passes each kind to its own function. The rules on holes, edges and silk turn objects into
 * rule_items, take candidates from item_search, drop far pairs with boxes_near and decide with
 * shapes_within, after which measured_gap finds the distance to report. Cached object geometry
 * must be up to date, since shapes and fallback positions come from it.
 */
#include "check/design_rules.h"

#include "check/board_nets.h"
#include "check/clearance.h"
#include "check/connection_groups.h"
#include "check/insulation_check.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "model/node_data.h"
#include "model/vector_font.h"

#include <QCoreApplication>
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>
#include <cmath>
#include <memory>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

// The key is the untranslated identifier that rule_kind_from_key matches, the name is source text
// that rule_kind_name translates on request, and has_limit is true for the kinds that read their
// own entry of deck.limits.
struct kind_entry {
    const char *key;
    const char *name;
    bool has_limit;
};

// Indexed directly by rule kind, so the rows must stand in the order of the kind constants. A new
// kind needs a row here and a case in check_rule.
const kind_entry kind_table[rule_kind_count] = {
    {"clearance", QT_TRANSLATE_NOOP("design_rules", "Clearance"), false},
    {"plane_spacing", QT_TRANSLATE_NOOP("design_rules", "Plane spacing"), false},
    {"hole_to_hole", QT_TRANSLATE_NOOP("design_rules", "Hole to hole"), true},
    {"hole_to_copper", QT_TRANSLATE_NOOP("design_rules", "Hole to copper"), true},
    {"copper_to_edge", QT_TRANSLATE_NOOP("design_rules", "Copper to edge"), true},
    {"annular_ring", QT_TRANSLATE_NOOP("design_rules", "Annular ring"), true},
    {"track_width", QT_TRANSLATE_NOOP("design_rules", "Track width"), true},
    {"via_drill", QT_TRANSLATE_NOOP("design_rules", "Via drill"), true},
    {"silk_over_pad", QT_TRANSLATE_NOOP("design_rules", "Silk over pad"), true},
    {"unconnected", QT_TRANSLATE_NOOP("design_rules", "Unconnected"), false},
    {"stale_fill", QT_TRANSLATE_NOOP("design_rules", "Stale fill"), false},
};

// A shape that a rule measures, with the box its copper (radius included) lies in and the
// layers it spans.
struct rule_item {
    myObject *object = nullptr;
    copper_shape shape;
    // The box starts empty, with its right edge left of its left edge, until take_box fills it.
    // Coordinates are 64-bit so that adding a radius or margin to a 32-bit point cannot overflow.
    qint64 x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    // spans_meet needs layer_from to be no greater than layer_to. Edge segments leave both at 0,
    // because copper_to_edge does not compare layers.
    int layer_from = 0, layer_to = 0;
    int owner = -1; // edge segments: the edge object they come from
};

// Boxes every point of the shape, whichever of the three lists holds it, then grows the box by the
// radius. A shape without points, such as a text with no strokes, is turned into shape_none, so
// callers whose shapes may be empty test the kind a second time afterwards.
void take_box(rule_item &item) {
    const copper_shape &s = item.shape;
    bool any = false;
    auto add = [&](QPoint p) {
        if (!any) {
            item.x1 = item.x2 = p.x();
            item.y1 = item.y2 = p.y();
            any = true;
            return;
        }
        item.x1 = qMin<qint64>(item.x1, p.x());
        item.x2 = qMax<qint64>(item.x2, p.x());
        item.y1 = qMin<qint64>(item.y1, p.y());
        item.y2 = qMax<qint64>(item.y2, p.y());
    };
    for (const QPoint &p : s.points)
        add(p);
    for (const QPoint &p : s.dots)
        add(p);
    for (const QPoint &p : s.strokes)
        add(p);
    if (!any) {
        item.shape.kind = shape_none;
        return;
    }
    // A negative radius must not shrink the box, or boxes_near could drop a pair before the shape
    // test sees it.
    const qint64 r = qMax<qint64>(s.radius, 0);
    item.x1 -= r;
    item.y1 -= r;
    item.x2 += r;
    item.y2 += r;
}

// The boxes of two items come within `distance` of each other on both axes; the shape test
// can flag only such pairs. The plain loops use it as the clearance check's loop uses the
// rectangle filter.
bool boxes_near(const rule_item &a, const rule_item &b, qint64 distance) {
    const qint64 d = qMax<qint64>(distance, 0);
    // Each difference is the gap on one side and is negative where the boxes overlap. With a
    // spanning 0 to 100 and b spanning 130 to 200 on x, b.x1 - a.x2 is 30: a distance of 30 keeps
    // the pair and 29 drops it.
    return a.x1 - b.x2 <= d && b.x1 - a.x2 <= d && a.y1 - b.y2 <= d && b.y1 - a.y2 <= d;
}

// Both ends of a span count, so spans that share a single layer meet.
bool spans_meet(const rule_item &a, const rule_item &b) {
    return a.layer_from <= b.layer_to && b.layer_from <= a.layer_to;
}

void set_span(rule_item &item, const myObject &o) {
    // An object may store its two layers in either order; sorting them keeps the comparison in
    // spans_meet valid.
    item.layer_from = qMin<int>(o.layer, o.layerto);
    item.layer_to = qMax<int>(o.layer, o.layerto);
    if (o.type == obj_pin) {
        item.layer_from = layer_copper_top;
        item.layer_to = layer_copper_bottom;
    }
}

// The copper of a board as the clearance check sees it, in scene order.
std::vector<rule_item> copper_items(const myDocument &board) {
    std::vector<rule_item> items;
    for (myObject *o : board.objects()) {
        if (!is_copper(*o))
            continue;
        rule_item item;
        item.object = o;
        make_copper_shape(*o, item.shape);
        // Kinds that get no shape from make_copper_shape, ground planes among them, drop out here,
        // so the rules built on these items do not measure a plane's fill.
        if (item.shape.kind == shape_none)
            continue;
        take_box(item);
        if (item.shape.kind == shape_none)
            continue;
        set_span(item, *o);
        items.push_back(std::move(item));
    }
    return items;
}

// A pad or via drilled through the board: its layers differ and it has a drill.
bool drilled(const myObject &o) {
    // The node test protects the callers, which read node1->point without checking it. A pad with
    // a drill but equal layers is not a hole here, so the hole rules and the annular ring rule
    // pass over it.
    return (o.type == obj_pad || o.type == obj_via) && o.node1 && o.drill > 0 &&
           o.layer != o.layerto;
}

// The holes of a board as circles of half the drill, in scene order.
std::vector<rule_item> hole_items(const myDocument &board) {
    std::vector<rule_item> items;
    for (myObject *o : board.objects()) {
        if (!drilled(*o))
            continue;
        rule_item item;
        item.object = o;
        item.shape.kind = shape_circle;
        item.shape.points = {o->node1->point};
        // The division drops the half unit of an odd drill: a drill of 25 gives a radius of 12.
        // The single centre point means take_box cannot empty the shape, so no second test of the
        // kind follows.
        item.shape.radius = o->drill / 2;
        take_box(item);
        set_span(item, *o);
        items.push_back(std::move(item));
    }
    return items;
}

// The board outline: every line of the "Board" layer, cut into single segments (each edge of
// a polygon, rectangle or ellipse, each piece of a polyline) measured from the line's centre,
// where the board is cut. Segments of one object are numbered consecutively.
std::vector<rule_item> edge_segments(const myDocument &board, std::vector<myObject *> &owners) {
    std::vector<rule_item> items;
    owners.clear();
    copper_shape whole;
    for (myObject *o : board.objects()) {
        if (o->layer != layer_board)
            continue;
        if (o->type != obj_wire && o->type != obj_polyline && o->type != obj_polygon &&
            o->type != obj_rectangle && o->type != obj_ellipse)
            continue;
        // make_copper_shape does not look at the layer, so it can shape outline objects that are
        // not copper. It clears `whole` first, which lets one shape serve the entire loop.
        make_copper_shape(*o, whole);
        if (whole.points.isEmpty())
            continue;
        const int owner = int(owners.size());
        owners.push_back(o);
        const int n = whole.points.size();
        const bool closed = whole.kind == shape_chain && whole.closed;
        // A closed chain has as many edges as points, an open one has one fewer, and a lone point
        // becomes one segment of zero length. A rectangle's 4 points give 4 edges, while an open
        // polyline of 4 points gives 3.
        const int edges = n == 1 ? 1 : (closed ? n : n - 1);
        for (int i = 0; i < edges; ++i) {
            rule_item item;
            item.object = o;
            item.owner = owner;
            item.shape.kind = shape_segment;
            // The modulo joins the last point back to the first in a closed chain and joins a lone
            // point to itself. The radius stays 0, so the pen width of the outline does not count.
            item.shape.points = {whole.points[i], whole.points[(i + 1) % n]};
            take_box(item);
            items.push_back(std::move(item));
        }
    }
    return items;
}

// What silk covers: its lines and texts (idents and values with the text they show), with the
// inside of filled shapes.
void silk_shape(const myObject &o, copper_shape &shape) {
    // make_copper_shape gives idents and values no shape, so their strokes are built here from
    // display_text. An empty text leaves shape_none, which silk_items skips.
    if (o.type == obj_ident || o.type == obj_value) {
        shape = copper_shape();
        if (o.display_text.isEmpty())
            return;
        shape.kind = shape_text;
        shape.radius = text_radius(o);
        text_strokes(&o, o.display_text, o.point1.x(), o.point1.y(), doc_pcb, shape.dots,
                     shape.strokes);
        return;
    }
    make_copper_shape(o, shape);
    if (o.type == obj_ellipse) {
        // Silk circles are drawn outlines unless filled.
        shape.filled = o.fillpolygon;
        // make_copper_shape treats an ellipse as a filled pad-like area with radius 0, so the pen
        // has to be added here for a drawn circle to have any line width.
        shape.radius = pen_radius(o.penwidth);
    }
}

std::vector<rule_item> silk_items(const myDocument &board) {
    std::vector<rule_item> items;
    for (myObject *o : board.objects()) {
        if (o->layer != layer_silk_top && o->layer != layer_silk_bottom)
            continue;
        rule_item item;
        item.object = o;
        silk_shape(*o, item.shape);
        if (item.shape.kind == shape_none)
            continue;
        take_box(item);
        if (item.shape.kind == shape_none)
            continue;
        // silk_over_pad reads this single layer to decide which copper side the silk is compared
        // with.
        item.layer_from = item.layer_to = o->layer;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<rule_item> pad_items(const myDocument &board) {
    std::vector<rule_item> items;
    for (myObject *o : board.objects()) {
        // Vias are left out, so silk over a via is not reported.
        if (o->type != obj_pad || !is_copper(*o))
            continue;
        rule_item item;
        item.object = o;
        make_copper_shape(*o, item.shape);
        if (item.shape.kind == shape_none)
            continue;
        take_box(item);
        if (item.shape.kind == shape_none)
            continue;
        set_span(item, *o);
        items.push_back(std::move(item));
    }
    return items;
}

// The candidates of a rule: an R-tree of the items' boxes, or every item for the plain loop.
class item_search {
public:
    // Keeps a reference to the items, not a copy: the vector must outlive the search and must not
    // change, because the results are indices into it. Without the index the tree stays null,
    // which is how near recognises the plain loop.
    item_search(const std::vector<rule_item> &items, pair_search how) : list(items) {
        if (how != pair_search::indexed)
            return;
        std::vector<entry> entries;
        entries.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            entries.emplace_back(to_box(items[i], 0), int(i));
        tree = std::make_unique<rtree>(entries.begin(), entries.end());
    }

    // The items whose box comes within `margin` of the probe's box, ascending.
    void near(const rule_item &probe, qint64 margin, std::vector<int> &out) const {
        out.clear();
        // The plain loop returns every item, including far ones and the probe itself if it is in
        // the list. Callers therefore repeat the boxes_near test, so that both modes pass the same
        // pairs to the shape test.
        if (!tree) {
            out.resize(list.size());
            for (size_t i = 0; i < list.size(); ++i)
                out[i] = int(i);
            return;
        }
        tree->query(bgi::intersects(to_box(probe, qMax<qint64>(margin, 0))),
                    boost::make_function_output_iterator(
                        [&out](const entry &e) { out.push_back(e.second); }));
        // The tree returns hits in no useful order. Ascending numbers keep the violations in scene
        // order, and callers depend on them: hole_to_hole searches the list with upper_bound, and
        // copper_to_edge expects the segments of one object side by side.
        std::sort(out.begin(), out.end());
    }

private:
    using point = bg::model::point<double, 2, bg::cs::cartesian>;
    using box = bg::model::box<point>;
    using entry = std::pair<box, int>;
    using rtree = bgi::rtree<entry, bgi::rstar<16>>;

    // Stored boxes are built with grow 0 and only the probe is grown, so the margin counts once
    // for a pair.
    static box to_box(const rule_item &item, qint64 grow) {
        return box(point(double(item.x1 - grow), double(item.y1 - grow)),
                   point(double(item.x2 + grow), double(item.y2 + grow)));
    }

    const std::vector<rule_item> &list;
    std::unique_ptr<rtree> tree;
};

// The gap between two shapes that come within `limit` of each other: the least whole distance
// at which the shape test flags them (0 when they touch or overlap).
qint64 measured_gap(const copper_shape &a, const copper_shape &b, qint64 limit) {
    if (shapes_within(a, b, 0))
        return 0;
    // Halves the range while keeping the shapes flagged at hi and not flagged at lo, so the caller
    // must already have seen them flagged at `limit`. With limit 10 and shapes flagged from 7 up,
    // the steps try 5 (no), 7 (yes) and 6 (no), and 7 is returned.
    qint64 lo = 0, hi = qMax<qint64>(limit, 0);
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (shapes_within(a, b, mid))
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// Clips a span to the copper layers for the report. A span that misses them altogether, as may
// happen with a via that via_drill did not test for copper, is reported on `from` alone.
void copper_layers(rule_violation &v, int from, int to) {
    v.layer_from = qMax(from, int(layer_copper_top));
    v.layer_to = qMin(to, int(layer_copper_bottom));
    if (v.layer_from > v.layer_to)
        v.layer_from = v.layer_to = from;
}

// Objects without a node fall back to the middle of their cached rectangle, whose edges are added
// in 64 bits because the sum of two 32-bit coordinates may overflow.
QPoint centre_of(const myObject &o) {
    if (o.node1)
        return o.node1->point;
    const QRect &r = o.bounding_rect;
    return QPoint(int((qint64(r.left()) + r.right()) / 2), int((qint64(r.top()) + r.bottom()) / 2));
}

void hole_to_hole(const myDocument &board, qint32 limit, pair_search how,
                  QVector<rule_violation> &out) {
    const std::vector<rule_item> holes = hole_items(board);
    const item_search search(holes, how);
    std::vector<int> near;
    for (size_t i = 0; i < holes.size(); ++i) {
        search.near(holes[i], limit, near);
        // Starting past i takes each pair once, with the earlier hole as first, and leaves out the
        // hole itself. For i = 3 and candidates 1, 3, 5, 8 the loop begins at 5.
        for (auto it = std::upper_bound(near.begin(), near.end(), int(i)); it != near.end(); ++it) {
            const rule_item &a = holes[i], &b = holes[size_t(*it)];
            rule_violation v;
            if (!boxes_near(a, b, limit) || !shapes_within(a.shape, b.shape, limit, &v.where))
                continue;
            v.kind = rule_hole_to_hole;
            v.first = a.object;
            v.second = b.object;
            // Layer spans are not compared for holes, so each violation names the full copper
            // span.
            v.layer_from = layer_copper_top;
            v.layer_to = layer_copper_bottom;
            v.measured = double(measured_gap(a.shape, b.shape, limit));
            v.required = limit;
            out.append(v);
        }
    }
}

void hole_to_copper(const myDocument &board, qint32 limit, pair_search how,
                    QVector<rule_violation> &out) {
    const std::vector<rule_item> holes = hole_items(board);
    const std::vector<rule_item> copper = copper_items(board);
    const item_search search(copper, how);
    std::vector<int> near;
    for (const rule_item &h : holes) {
        search.near(h, limit, near);
        for (int j : near) {
            const rule_item &c = copper[size_t(j)];
            // A hole may touch its own pad and any copper of its net. The comparison uses the nets
            // as stored, which run_design_rules refreshes beforehand; a direct caller of
            // check_rule must have them current.
            if (c.object == h.object || c.object->net == h.object->net || !spans_meet(h, c) ||
                !boxes_near(h, c, limit))
                continue;
            rule_violation v;
            if (!shapes_within(h.shape, c.shape, limit, &v.where))
                continue;
            v.kind = rule_hole_to_copper;
            v.first = h.object;
            v.second = c.object;
            // The reported layers are those the hole and the copper share; spans_meet has already
            // ensured that there is at least one.
            copper_layers(v, qMax(h.layer_from, c.layer_from), qMin(h.layer_to, c.layer_to));
            v.measured = double(measured_gap(h.shape, c.shape, limit));
            v.required = limit;
            out.append(v);
        }
    }
}

void copper_to_edge(const myDocument &board, qint32 limit, pair_search how,
                    QVector<rule_violation> &out) {
    std::vector<myObject *> owners;
    const std::vector<rule_item> edges = edge_segments(board, owners);
    // A board with no lines on the board layer has no outline to measure from, so it yields no
    // violations.
    if (edges.empty())
        return;
    const std::vector<rule_item> copper = copper_items(board);
    const item_search search(edges, how);
    std::vector<int> near;
    for (const rule_item &c : copper) {
        search.near(c, limit, near);
        // Segments come grouped by their edge object: one violation per pair of copper and
        // edge object, at its first segment that comes too near.
        int last_owner = -1;
        for (int j : near) {
            const rule_item &e = edges[size_t(j)];
            if (e.owner == last_owner || !boxes_near(c, e, limit))
                continue;
            rule_violation v;
            if (!shapes_within(c.shape, e.shape, limit, &v.where))
                continue;
            // Set only after a segment has been flagged, so that segments far enough away do not
            // hide a later one of the same object. The place and the measured gap belong to this
            // segment.
            last_owner = e.owner;
            v.kind = rule_copper_to_edge;
            v.first = c.object;
            v.second = e.object;
            copper_layers(v, c.layer_from, c.layer_to);
            v.measured = double(measured_gap(c.shape, e.shape, limit));
            v.required = limit;
            out.append(v);
        }
    }
}

void annular_ring(const myDocument &board, qint32 limit, QVector<rule_violation> &out) {
    for (myObject *o : board.objects()) {
        if (!drilled(*o))
            continue;
        // Twice the ring on each axis, so that odd sizes compare exactly.
        const qint64 twice = qMin(qint64(o->width), qint64(o->height)) - o->drill;
        // The narrower side decides. A 61 by 70 pad with a drill of 30 has twice = 31: a limit of
        // 15 passes (31 >= 30), and a limit of 16 fails (31 < 32) with 15.5 reported. The value is
        // negative when the drill is larger than the pad.
        if (twice >= 2 * qint64(limit))
            continue;
        rule_violation v;
        v.kind = rule_annular_ring;
        v.first = o;
        v.where = o->node1->point;
        copper_layers(v, qMin(o->layer, o->layerto), qMax(o->layer, o->layerto));
        v.measured = double(twice) / 2;
        v.required = limit;
        out.append(v);
    }
}

void track_width(const myDocument &board, qint32 limit, QVector<rule_violation> &out) {
    for (myObject *o : board.objects()) {
        if ((o->type != obj_wire && o->type != obj_polyline) || !is_copper(*o))
            continue;
        // A width equal to the limit passes. Only wires and polylines count as tracks, so the pens
        // of polygons, rectangles and texts are not checked.
        if (o->penwidth >= limit)
            continue;
        rule_violation v;
        v.kind = rule_track_width;
        v.first = o;
        v.where = o->type == obj_wire ? o->point1
                                      : (o->points.isEmpty() ? centre_of(*o) : o->points.first());
        copper_layers(v, o->layer, o->layerto);
        v.measured = o->penwidth;
        v.required = limit;
        out.append(v);
    }
}

void via_drill(const myDocument &board, qint32 limit, QVector<rule_violation> &out) {
    for (myObject *o : board.objects()) {
        // Unlike drilled, this also takes vias with no drill or with equal layers, so node1 has
        // not been tested and the place comes from centre_of.
        if (o->type != obj_via || o->drill >= limit)
            continue;
        rule_violation v;
        v.kind = rule_via_drill;
        v.first = o;
        v.where = centre_of(*o);
        copper_layers(v, qMin(o->layer, o->layerto), qMax(o->layer, o->layerto));
        v.measured = o->drill;
        v.required = limit;
        out.append(v);
    }
}

void silk_over_pad(const myDocument &board, qint32 limit, pair_search how,
                   QVector<rule_violation> &out) {
    const std::vector<rule_item> silk = silk_items(board);
    if (silk.empty())
        return;
    const std::vector<rule_item> pads = pad_items(board);
    const item_search search(pads, how);
    std::vector<int> near;
    for (const rule_item &s : silk) {
        // Top silk lies over the pads of the top copper, bottom silk over those of the bottom.
        const int copper = s.layer_from == layer_silk_top ? layer_copper_top : layer_copper_bottom;
        search.near(s, limit, near);
        for (int j : near) {
            const rule_item &p = pads[size_t(j)];
            // The silk's own layer never matches a pad's span, so the copper layer on the same
            // side is tested instead. A pad that spans both copper layers is compared with the
            // silk of either side.
            if (copper < p.layer_from || copper > p.layer_to || !boxes_near(s, p, limit))
                continue;
            rule_violation v;
            if (!shapes_within(s.shape, p.shape, limit, &v.where))
                continue;
            v.kind = rule_silk_over_pad;
            v.first = s.object;
            v.second = p.object;
            v.layer_from = v.layer_to = s.layer_from;
            v.measured = double(measured_gap(s.shape, p.shape, limit));
            v.required = limit;
            out.append(v);
        }
    }
}

void unconnected(myDocument &board, pair_search how, QVector<rule_violation> &out) {
    // Must run before the loop, which reads the lines it leaves in board.ratsnest. It also
    // renumbers the connection groups, which is why this rule needs a board it can change.
    rebuild_ratsnest(board, how);
    for (const auto &line : board.ratsnest) {
        rule_violation v;
        v.kind = rule_unconnected;
        v.first = line.first ? line.first->object : nullptr;
        v.second = line.second ? line.second->object : nullptr;
        if (!line.first || !line.second)
            continue;
        const QPoint a = line.first->point, b = line.second->point;
        // Reports the middle of the missing connection, and its straight length as the measured
        // value: pads at (0, 0) and (300, 400) give (150, 200) and 500. The sums are 64-bit to
        // avoid overflow.
        v.where = QPoint(int((qint64(a.x()) + b.x()) / 2), int((qint64(a.y()) + b.y()) / 2));
        v.layer_from = layer_copper_top;
        v.layer_to = layer_copper_bottom;
        v.measured = std::hypot(double(b.x()) - a.x(), double(b.y()) - a.y());
        v.required = 0;
        out.append(v);
    }
}

void stale_fill(const myDocument &board, QVector<rule_violation> &out) {
    // The flag belongs to the whole board, so either every ground plane is reported or none is.
    // Nothing is measured, and measured and required are not set.
    if (!board.ground_planes_sketch)
        return;
    for (myObject *o : board.objects()) {
        if (o->type != obj_groundplane)
            continue;
        rule_violation v;
        v.kind = rule_stale_fill;
        v.first = o;
        v.where = o->points.isEmpty() ? centre_of(*o) : o->points.first();
        v.layer_from = v.layer_to = o->layer;
        out.append(v);
    }
}

void clearance(const myDocument &board, const clearance_set &clearances, pair_search how,
               QVector<rule_violation> &out) {
    const copper_scene scene(board, how);
    const QVector<clearance_violation> found = find_clearance_violations(scene, clearances);
    for (const clearance_violation &c : found) {
        // The violation carries only the two objects, so their shapes and classes are prepared
        // again. The limit depends on the pair's classes, and the gap has to be searched up to the
        // same limit that flagged the pair.
        const copper_item a(c.first), b(c.second);
        const qint32 limit = clearance_for(a.cls, b.cls, clearances);
        rule_violation v;
        v.kind = rule_clearance;
        v.first = c.first;
        v.second = c.second;
        v.layer_from = c.layer_from;
        v.layer_to = c.layer_to;
        v.where = c.where;
        v.measured = double(measured_gap(a.shape, b.shape, limit));
        v.required = limit;
        out.append(v);
    }
}

void plane_spacing(const myDocument &board, const clearance_set &clearances,
                   QVector<rule_violation> &out) {
    const qint32 required = qMax(clearances.line_line, clearances.line_via);
    for (myObject *o : board.objects()) {
        if (o->type != obj_groundplane)
            continue;
        // A plane's penwidth is compared as its spacing and must satisfy both clearances; the
        // larger one is reported as required. With line_line 600 and line_via 800, a plane at 700
        // fails and the report asks for 800.
        if (o->penwidth >= clearances.line_line && o->penwidth >= clearances.line_via)
            continue;
        rule_violation v;
        v.kind = rule_plane_spacing;
        v.first = o;
        v.where = o->points.isEmpty() ? centre_of(*o) : o->points.first();
        v.layer_from = v.layer_to = o->layer;
        v.measured = o->penwidth;
        v.required = required;
        out.append(v);
    }
}

// There are 100000 internal units to an inch (25400 micrometres), and the fraction is dropped: 100
// micrometres give 393, not 393.7. The product is 64-bit because it would leave the 32-bit range
// above 21474 micrometres.
qint32 um_to_internal(int um) {
    return qint32(qint64(um) * 100000 / 25400);
}

} // namespace

QString rule_kind_key(int kind) {
    if (kind < 0 || kind >= rule_kind_count)
        return QString();
    return QString::fromLatin1(kind_table[kind].key);
}

// Translates at each call, so the name follows the translator installed at that moment. A kind out
// of range gives a null string.
QString rule_kind_name(int kind) {
    if (kind < 0 || kind >= rule_kind_count)
        return QString();
    return QCoreApplication::translate("design_rules", kind_table[kind].name);
}

bool rule_has_limit(int kind) {
    return kind >= 0 && kind < rule_kind_count && kind_table[kind].has_limit;
}

// The match is exact, including case. An unknown key gives -1, which the functions above answer
// with a null string or false and check_rule with an empty list.
int rule_kind_from_key(const QString &key) {
    for (int k = 0; k < rule_kind_count; ++k) {
        if (key == QLatin1String(kind_table[k].key))
            return k;
    }
    return -1;
}

QVector<rule_violation> check_rule(myDocument &board, int kind, const rule_deck &deck,
                                   pair_search how) {
    QVector<rule_violation> out;
    // The index is clamped because the limit is read before the switch rejects an unknown kind.
    // Kinds without a limit of their own ignore the value.
    const qint32 limit = deck.limits.limit[size_t(qBound(0, kind, rule_kind_count - 1))];
    switch (kind) {
    case rule_clearance:
        clearance(board, deck.clearances, how, out);
        break;
    case rule_plane_spacing:
        plane_spacing(board, deck.clearances, out);
        break;
    case rule_hole_to_hole:
        hole_to_hole(board, limit, how, out);
        break;
    case rule_hole_to_copper:
        hole_to_copper(board, limit, how, out);
        break;
    case rule_copper_to_edge:
        copper_to_edge(board, limit, how, out);
        break;
    case rule_annular_ring:
        annular_ring(board, limit, out);
        break;
    case rule_track_width:
        track_width(board, limit, out);
        break;
    case rule_via_drill:
        via_drill(board, limit, out);
        break;
    case rule_silk_over_pad:
        silk_over_pad(board, limit, how, out);
        break;
    case rule_unconnected:
        unconnected(board, how, out);
        break;
    case rule_stale_fill:
        stale_fill(board, out);
        break;
    default:
        break;
    }
    return out;
}

// The nets come first because hole_to_copper compares them. Old highlights and node marks are
// cleared even when no rule runs, and new highlights are set only after all the checks. Violations
// are grouped by kind in ascending order, with the size of each group in counts. They point at the
// board's objects, so the report must not be used once those are deleted.
rule_report run_design_rules(myDocument &board, const rule_deck &deck, pair_search how) {
    recompute_board_nets(board, how);
    board.highlight_switch = true;
    for (myObject *object : board.objects())
        object->highlighted = false;
    for (node_data *node : board.nodes)
        node->mark = 0;

    rule_report report;
    for (int kind = 0; kind < rule_kind_count; ++kind) {
        if (!deck.runs(kind))
            continue;
        const QVector<rule_violation> found = check_rule(board, kind, deck, how);
        report.counts[size_t(kind)] = found.size();
        report.violations += found;
    }
    for (const rule_violation &v : report.violations) {
        if (v.first)
            v.first->highlighted = true;
        // Rules about a single object never set second, so it has to be tested before use.
        if (v.second)
            v.second->highlighted = true;
    }
    return report;
}

// The table is built at the first call and shared afterwards. The names are source text marked for
// translation, so whoever shows them must translate them.
const QVector<fab_preset> &fab_presets() {
    // name, clearance, track, annular ring, via drill, hole to hole, hole to copper, copper to
    // edge, silk to pad; micrometres.
    static const QVector<fab_preset> presets = {
        {QT_TRANSLATE_NOOP("design_rules", "Fine: 0.1/0.1 mm"), 100, 100, 100, 200, 250, 200, 250,
         0},
        {QT_TRANSLATE_NOOP("design_rules", "Standard: 0.15/0.15 mm"), 150, 150, 130, 300, 250, 250,
         300, 0},
        {QT_TRANSLATE_NOOP("design_rules", "Economy: 0.2/0.2 mm"), 200, 200, 150, 300, 500, 300,
         300, 0},
        {QT_TRANSLATE_NOOP("design_rules", "Home etching: 0.3/0.3 mm, 0.3 mm ring"), 300, 300, 300,
         600, 500, 400, 500, 0},
    };
    return presets;
}

// Overwrites the three clearances with one value and sets each distance or size limit; other
// entries of `limits` keep their values. At 150 micrometres each clearance becomes 590.
void apply_preset(const fab_preset &p, clearance_set &clearances, rule_limits &limits) {
    const qint32 c = um_to_internal(p.clearance_um);
    clearances = clearance_set{c, c, c};
    limits.limit[rule_track_width] = um_to_internal(p.track_um);
    limits.limit[rule_annular_ring] = um_to_internal(p.annular_ring_um);
    limits.limit[rule_via_drill] = um_to_internal(p.via_drill_um);
    limits.limit[rule_hole_to_hole] = um_to_internal(p.hole_to_hole_um);
    limits.limit[rule_hole_to_copper] = um_to_internal(p.hole_to_copper_um);
    limits.limit[rule_copper_to_edge] = um_to_internal(p.copper_to_edge_um);
    // A limit of 0 does not turn the rule off: silk that touches or overlaps a pad is still
    // reported, with a measured gap of 0.
    limits.limit[rule_silk_over_pad] = um_to_internal(p.silk_to_pad_um);
}
