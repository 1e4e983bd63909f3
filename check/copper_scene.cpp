#include "check/copper_scene.h"

#include "model/myDocument.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using point = bg::model::point<double, 2, bg::cs::cartesian>;
using box = bg::model::box<point>;
using entry = std::pair<box, int>;

// The item's rectangle grown by its reach and `margin`, with the edges put in order (a null
// rectangle has its right edge left of its left edge). Doubles hold these sums exactly.
box grown_box(const copper_item &item, qint64 margin) {
    const QRect &r = item.object->bounding_rect;
    const qint64 g = item.shape.reach + margin;
    const qint64 x1 = qMin(r.left(), r.right()) - g, x2 = qMax(r.left(), r.right()) + g;
    const qint64 y1 = qMin(r.top(), r.bottom()) - g, y2 = qMax(r.top(), r.bottom()) + g;
    return box(point(double(x1), double(y1)), point(double(x2), double(y2)));
}

} // namespace

struct copper_scene::rtree_holder {
    bgi::rtree<entry, bgi::rstar<16>> tree;
    template <class It> rtree_holder(It first, It last) : tree(first, last) {}
};

copper_scene::copper_scene(const myDocument &document, pair_search search) : how(search) {
    const QVector<myObject *> &list = document.objects();
    items.reserve(size_t(list.size()));
    objects.reserve(size_t(list.size()));
    copper_item item;
    for (myObject *object : list) {
        if (!is_copper(*object))
            continue;
        item.prepare(object);
        if (item.shape.kind == shape_none)
            continue;
        items.push_back(item);
        objects.push_back(object);
    }
    if (how == pair_search::indexed) {
        std::vector<entry> entries;
        entries.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            entries.emplace_back(grown_box(items[i], 0), int(i));
        tree = std::make_unique<rtree_holder>(entries.begin(), entries.end()); // packed build
    }
}

copper_scene::~copper_scene() = default;

void copper_scene::candidates(const copper_item &probe, qint32 clearance,
                              std::vector<int> &out) const {
    out.clear();
    if (!tree) {
        out.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            out[i] = int(i);
        return;
    }
    // Two items pass the rectangle filter only if their grown boxes, one of them grown further
    // by the clearance, meet.
    const box query = grown_box(probe, qMax<qint64>(clearance, 0));
    tree->tree.query(
        bgi::intersects(query),
        boost::make_function_output_iterator([&out](const entry &e) { out.push_back(e.second); }));
    std::sort(out.begin(), out.end());
}
