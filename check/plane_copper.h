#pragma once
// The copper of a board's filled ground planes, for the connectivity of the board: each fill
// segment as a wire of the fill's line width on its plane's layer, the copper that the painter
// and the Gerber writer draw. While the board's planes are only sketched
// (ground_planes_sketch) their fill is stale or missing and joins nothing, so there is none.
//
// Clearance checks and routing do not see this copper: a plane keeps its spacing by being
// refilled, not by refusing tracks.

#include "check/copper_scene.h"

#include <QHash>
#include <memory>
#include <vector>

class myDocument;

// Appends one wire per fill segment of `plane` to `into`, of the fill's line width, on the
// plane's layer and with the given object net. Each wire's `number` holds `tag`.
void add_fill_wires(myDocument &into, const myObject &plane, qint32 net, qint32 tag = 0);

class plane_copper {
public:
    // No plane copper at all.
    plane_copper();
    // The fill segments of every filled plane of the board on a copper layer, with their
    // contacts (at clearance 0) among themselves and with the items of `scene`, the board's
    // copper as it is now. Searches as the scene does.
    plane_copper(const myDocument &board, const copper_scene &scene);
    ~plane_copper();
    plane_copper(const plane_copper &) = delete;
    plane_copper &operator=(const plane_copper &) = delete;

    int size() const { return int(segment_count); }
    // The segments of a plane, ascending; empty for any other object.
    const std::vector<int> &segments_of(const myObject *plane) const;

    // A list of item numbers, ascending.
    struct span {
        const int *first = nullptr, *last = nullptr;
        const int *begin() const { return first; }
        const int *end() const { return last; }
    };
    // The board items that segment s touches.
    span board_touching(int s) const { return at(segment_board, s); }
    // The other segments that segment s touches.
    span fill_touching(int s) const { return at(segment_fill, s); }
    // The segments that board item i touches.
    span touching_board_item(int i) const { return at(board_fill, i); }

private:
    // Lists of item numbers, one per row, stored one after another.
    struct rows {
        std::vector<int> start{0};
        std::vector<int> items;
    };
    static span at(const rows &r, int i) {
        if (i < 0 || size_t(i) + 1 >= r.start.size())
            return span();
        return span{r.items.data() + r.start[size_t(i)], r.items.data() + r.start[size_t(i) + 1]};
    }

    size_t segment_count = 0;
    QHash<const myObject *, int> tag_of;       // the planes, by the tag of their wires
    std::vector<std::vector<int>> plane_items; // by the same tag
    rows segment_board, segment_fill, board_fill;
};

// Searches outwards from one start over copper contact at clearance 0, across the board's items
// (`scene`) and the fill segments (`fill`). `marks` tells and records what is reached:
// board_seen(i), mark_board(i), fill_seen(i), mark_fill(i); the caller marks the start.
template <class Marks>
void flood_copper(const copper_scene &scene, const plane_copper &fill, bool start_in_fill,
                  int start, Marks &marks) {
    const clearance_set zero = clearance_set::zero();
    const bool any_fill = fill.size() > 0;
    std::vector<std::pair<bool, int>> stack{{start_in_fill, start}};
    std::vector<int> near;
    auto reach_board = [&](int j) {
        if (!marks.board_seen(j)) {
            marks.mark_board(j);
            stack.emplace_back(false, j);
        }
    };
    auto reach_fill = [&](int j) {
        if (!marks.fill_seen(j)) {
            marks.mark_fill(j);
            stack.emplace_back(true, j);
        }
    };
    while (!stack.empty()) {
        const std::pair<bool, int> top = stack.back();
        stack.pop_back();
        if (top.first) {
            for (int j : fill.board_touching(top.second))
                reach_board(j);
            for (int j : fill.fill_touching(top.second))
                reach_fill(j);
            continue;
        }
        const copper_item &from = scene.item(top.second);
        scene.candidates(from, 0, near);
        for (int j : near) {
            if (!marks.board_seen(j) && !clearance_ok(from, scene.item(j), zero))
                reach_board(j);
        }
        if (any_fill) {
            for (int j : fill.touching_board_item(top.second))
                reach_fill(j);
        }
    }
}
