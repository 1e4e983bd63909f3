/*
 * Caches a board's copper scene, plane fill and nets. refresh() compares a fingerprint of the
 * board with the stored one and rebuilds them together when stale; connected() then searches that
 * stored copper, so a refresh() must come first.
 */
#include "check/board_index.h"

#include "check/board_nets.h"
#include "model/myDocument.h"

board_index::board_index() = default;

board_index::~board_index() = default;

board_index::fingerprint board_index::take(const myDocument &board) {
    fingerprint f;
    f.board = &board;
    f.objects = board.object_count();
    f.nodes = int(board.nodes.size());
    f.components = int(board.components.size());
    f.sketch = board.ground_planes_sketch; // switching sketch mode on or off bypasses the stack
    // Which footprints have a schematic side, folded in list order.
    quint64 h = 1469598103934665603ULL;
    // The fold depends on order: with two footprints, moving the only counterpart from the first
    // to the second changes the hash though all counts stay equal.
    for (const myComponent *c : board.components) {
        h ^= c->counterpart ? 2 : 1;
        h *= 1099511628211ULL;
    }
    f.links = h;
    return f;
}

bool board_index::fresh(const myDocument &board) const {
    return !stale && copper && made == take(board);
}

bool board_index::refresh(myDocument &board) {
    if (fresh(board))
        return false;
    // The scene comes first, since the fill and the nets are both computed from it.
    copper = std::make_unique<copper_scene>(board);
    fill = std::make_unique<plane_copper>(board, *copper);
    recompute_board_nets(board, *copper);
    item_numbers.clear();
    item_numbers.reserve(copper->size());
    for (int i = 0; i < copper->size(); ++i)
        item_numbers.insert(copper->object(i), i);
    pad_list.clear();
    for (myObject *o : board.objects()) {
        if (o->type == obj_pad)
            pad_list.push_back(o);
    }
    made = take(board);
    stale = false;
    ++rebuild_count;
    return true;
}

void board_index::connected(int item, std::vector<char> &reached) const {
    // An item of -1, as item_of() gives for an object without copper, leaves every mark zero.
    reached.assign(size_t(copper->size()), 0);
    if (item < 0 || item >= copper->size())
        return;
    // Fill marks last for this search only; the caller gets just the board marks.
    std::vector<char> segments(size_t(fill->size()), 0);
    struct marks {
        std::vector<char> &board, &fill;
        bool board_seen(int i) const { return board[size_t(i)]; }
        void mark_board(int i) const { board[size_t(i)] = 1; }
        bool fill_seen(int i) const { return fill[size_t(i)]; }
        void mark_fill(int i) const { fill[size_t(i)] = 1; }
    } reach{reached, segments};
    reach.mark_board(item);
    flood_copper(*copper, *fill, false, item, reach);
}
