#include "model/object_index.h"

#include "model/myObject.h"

#include <algorithm>
#include <cmath>

namespace {

// An object that would be filed in more cells than this is kept in one list that every query
// looks at (ground planes, board outlines, very long tracks).
constexpr qint64 max_cells_per_object = 64;
constexpr qint64 max_grid_side = 2048;

// The test the pointer code has always made: the rectangle widened by the slack contains the
// point. Kept in Qt's own terms so that the index finds exactly what a walk over the list finds.
bool widened_contains(const QRect &r, QPoint p, int slack) {
    return r.adjusted(-slack, -slack, slack, slack).contains(p);
}

} // namespace

void object_index::build(const QVector<myObject *> &objects) {
    rects.resize(objects.size());
    large.clear();
    cell_start.clear();
    cell_items.clear();
    columns = rows = 0;
    qint64 x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int filed = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const QRect r = objects.at(i)->bounding_rect;
        rects[i] = r;
        if (!r.isValid())
            continue;
        if (filed == 0) {
            x0 = r.left();
            y0 = r.top();
            x1 = r.right();
            y1 = r.bottom();
        } else {
            x0 = std::min<qint64>(x0, r.left());
            y0 = std::min<qint64>(y0, r.top());
            x1 = std::max<qint64>(x1, r.right());
            y1 = std::max<qint64>(y1, r.bottom());
        }
        ++filed;
    }
    left = x0;
    top = y0;
    if (filed == 0) {
        for (int i = 0; i < rects.size(); ++i)
            large.append(i);
        return;
    }
    const qint64 width = x1 - x0 + 1, height = y1 - y0 + 1;
    // About one cell per object, square cells, at most max_grid_side cells a side.
    cell = std::max<qint64>(1, qint64(std::sqrt(double(width) * double(height) / filed)));
    cell = std::max({cell, (width + max_grid_side - 1) / max_grid_side,
                     (height + max_grid_side - 1) / max_grid_side});
    columns = int((width + cell - 1) / cell);
    rows = int((height + cell - 1) / cell);

    // Two passes: count per cell, then file (the cells' items lie in one array).
    QVector<int> counts(columns * rows + 1, 0);
    auto span = [&](const QRect &r, int &c0, int &c1, int &r0, int &r1) {
        c0 = int((r.left() - left) / cell);
        c1 = int((r.right() - left) / cell);
        r0 = int((r.top() - top) / cell);
        r1 = int((r.bottom() - top) / cell);
    };
    QVector<bool> filed_in_cells(rects.size(), false);
    for (int i = 0; i < rects.size(); ++i) {
        const QRect &r = rects.at(i);
        int c0, c1, r0, r1;
        if (!r.isValid()) {
            large.append(i);
            continue;
        }
        span(r, c0, c1, r0, r1);
        if (qint64(c1 - c0 + 1) * (r1 - r0 + 1) > max_cells_per_object) {
            large.append(i);
            continue;
        }
        filed_in_cells[i] = true;
        for (int y = r0; y <= r1; ++y) {
            for (int x = c0; x <= c1; ++x)
                ++counts[y * columns + x + 1];
        }
    }
    cell_start.resize(counts.size());
    for (int c = 1; c < counts.size(); ++c)
        counts[c] += counts[c - 1];
    cell_start = counts;
    cell_items.resize(counts.last());
    QVector<int> fill = counts;
    for (int i = 0; i < rects.size(); ++i) {
        if (!filed_in_cells.at(i))
            continue;
        int c0, c1, r0, r1;
        span(rects.at(i), c0, c1, r0, r1);
        for (int y = r0; y <= r1; ++y) {
            for (int x = c0; x <= c1; ++x)
                cell_items[fill[y * columns + x]++] = i;
        }
    }
}

void object_index::candidates(QPoint p, int slack, QVector<int> &positions) const {
    positions.clear();
    for (int i : large) {
        if (widened_contains(rects.at(i), p, slack))
            positions.append(i);
    }
    if (columns > 0) {
        const qint64 s = std::max(slack, 0);
        const qint64 qx0 = (qint64(p.x()) - s - left), qx1 = (qint64(p.x()) + s - left);
        const qint64 qy0 = (qint64(p.y()) - s - top), qy1 = (qint64(p.y()) + s - top);
        const qint64 c0 = std::max<qint64>(0, qx0 < 0 ? -1 : qx0 / cell);
        const qint64 c1 = std::min<qint64>(columns - 1, qx1 < 0 ? -1 : qx1 / cell);
        const qint64 r0 = std::max<qint64>(0, qy0 < 0 ? -1 : qy0 / cell);
        const qint64 r1 = std::min<qint64>(rows - 1, qy1 < 0 ? -1 : qy1 / cell);
        if (c0 <= c1 && r0 <= r1) {
            if ((c1 - c0 + 1) * (r1 - r0 + 1) > std::max(16, rects.size() / 8)) {
                // Zoomed far out: the box covers much of the grid, a plain walk is cheaper.
                positions.clear();
                for (int i = 0; i < rects.size(); ++i) {
                    if (widened_contains(rects.at(i), p, slack))
                        positions.append(i);
                }
                return;
            }
            for (qint64 y = r0; y <= r1; ++y) {
                for (qint64 x = c0; x <= c1; ++x) {
                    const int c = int(y * columns + x);
                    for (int k = cell_start.at(c); k < cell_start.at(c + 1); ++k) {
                        const int i = cell_items.at(k);
                        if (widened_contains(rects.at(i), p, slack))
                            positions.append(i);
                    }
                }
            }
        }
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

bool object_index::current_for(const QVector<myObject *> &objects,
                               const QVector<int> &positions) const {
    if (objects.size() != rects.size())
        return false;
    for (int i : positions) {
        if (objects.at(i)->bounding_rect != rects.at(i))
            return false;
    }
    return true;
}
