/*
 * Turns the fill lines of a board's ground planes into wire segments and records once which
 * segments and board items touch, so that flood_copper can follow lists. The constructor does this
 * work: it tags each plane's wires, builds a temporary scene over them and stores the contacts as
 * three row tables. The tables hold item numbers of the given scene, so they fit only that scene
 * in that state.
 */
#include "check/plane_copper.h"

#include "check/ground_plane_fill.h"
#include "model/geometry.h"
#include "model/myDocument.h"

#include <algorithm>

void add_fill_wires(myDocument &into, const myObject &plane, qint32 net, qint32 tag) {
    const double pen = fill_line_width(plane);
    // Two points make one line, and an odd last point is left out: 5 points give the wires 0-1 and
    // 2-3.
    for (int k = 0; k + 1 < plane.lines.size(); k += 2) {
        myObject *wire = into.new_object(obj_wire);
        wire->layer = wire->layerto = plane.layer;
        wire->penwidth = pen;
        wire->net = net;
        wire->number = tag;
        wire->point1 = plane.lines.at(k);
        wire->point2 = plane.lines.at(k + 1);
        update_geometry(wire, &into);
        into.add_object(wire);
    }
}

plane_copper::plane_copper() = default;

plane_copper::plane_copper(const myDocument &board, const copper_scene &scene) {
    if (board.ground_planes_sketch)
        return;
    myDocument wires(doc_pcb);
    for (const myObject *o : board.objects()) {
        if (o->type != obj_groundplane || o->lines.size() < 2 || !is_copper(*o))
            continue;
        // Tags count up from 0 without gaps, so they can index plane_items.
        const int tag = tag_of.size();
        add_fill_wires(wires, *o, 0, tag);
        tag_of.insert(o, tag);
    }
    if (tag_of.isEmpty())
        return;
    const copper_scene segments(wires, scene.search());
    segment_count = size_t(segments.size());
    plane_items.resize(size_t(tag_of.size()));
    for (int s = 0; s < segments.size(); ++s)
        plane_items[size_t(segments.object(s)->number)].push_back(s);

    // The contacts, found once: a search that reaches the fill then follows lists.
    const clearance_set zero = clearance_set::zero();
    std::vector<int> near;
    std::vector<std::pair<int, int>> board_to_fill; // (board item, segment)
    for (int s = 0; s < segments.size(); ++s) {
        const copper_item &item = segments.item(s);
        // The candidates are only a preselection; a pair counts as touching when it fails the
        // clearance test at 0.
        scene.candidates(item, 0, near);
        for (int j : near) {
            if (!clearance_ok(item, scene.item(j), zero)) {
                segment_board.items.push_back(j);
                board_to_fill.emplace_back(j, s);
            }
        }
        segment_board.start.push_back(int(segment_board.items.size()));
        segments.candidates(item, 0, near);
        for (int j : near) {
            if (j != s && !clearance_ok(item, segments.item(j), zero))
                segment_fill.items.push_back(j);
        }
        segment_fill.start.push_back(int(segment_fill.items.size()));
    }
    // Sorted by board item, the pairs become rows by counting: with 3 board items and the pairs
    // (0,2), (2,0), (2,1), start goes from 0,1,0,2 to 0,1,1,3, so board item 2 owns items[1] and
    // items[2], the segments 0 and 1.
    std::sort(board_to_fill.begin(), board_to_fill.end());
    board_fill.start.assign(size_t(scene.size()) + 1, 0);
    for (const std::pair<int, int> &e : board_to_fill)
        ++board_fill.start[size_t(e.first) + 1];
    for (size_t i = 1; i < board_fill.start.size(); ++i)
        board_fill.start[i] += board_fill.start[i - 1];
    board_fill.items.reserve(board_to_fill.size());
    for (const std::pair<int, int> &e : board_to_fill)
        board_fill.items.push_back(e.second);
}

plane_copper::~plane_copper() = default;

const std::vector<int> &plane_copper::segments_of(const myObject *plane) const {
    static const std::vector<int> none;
    const int tag = tag_of.value(plane, -1);
    return tag < 0 ? none : plane_items[size_t(tag)];
}
