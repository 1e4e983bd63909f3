#pragma once
// A board's copper index and nets kept between routes. Gathering the copper and recomputing the
// nets costs a pass over the whole board, so it is done once per state of the board rather than
// on every click: the owner calls invalidate() whenever the board may have changed (every change
// of its undo stack), and refresh() rebuilds only then. A change that bypasses the stack is
// still caught when it changes the number of objects, nodes or components, or the links of the
// footprints to their schematic sides (which decide whose pad nets are kept).
//
// The connection group of one piece of copper is searched through the index from that piece
// alone, instead of numbering the groups of the whole board. The fill of filled ground planes
// joins copper there, as in the connection groups; the scene itself holds no fill.

#include "check/copper_scene.h"
#include "check/plane_copper.h"

#include <QHash>
#include <memory>
#include <vector>

class myDocument;

class board_index {
public:
    board_index();
    ~board_index();
    board_index(const board_index &) = delete;
    board_index &operator=(const board_index &) = delete;

    // The board may have changed: the next refresh rebuilds.
    void invalidate() { stale = true; }
    // Whether the index and nets were made from the board as it is now (as far as invalidate()
    // calls and the counts tell).
    bool fresh(const myDocument &board) const;
    // Gathers the copper and recomputes the board's nets (recompute_board_nets) unless they are
    // fresh. Returns true when it rebuilt. Counterpart links must be current.
    bool refresh(myDocument &board);
    // How many times refresh() rebuilt (for tests).
    int rebuilds() const { return rebuild_count; }

    // The copper of the board as of the last refresh.
    const copper_scene &scene() const { return *copper; }
    // The scene item of an object, or -1 when it has no copper shape.
    int item_of(const myObject *object) const { return item_numbers.value(object, -1); }
    // The pads of the board in scene order.
    const std::vector<myObject *> &pads() const { return pad_list; }

    // Marks in `reached` (one entry per scene item) every item that copper joins to `item`,
    // directly or through other copper (contact at clearance 0) or through the fill of filled
    // planes, the item included: the connection group of `item`, found by searching outwards
    // from it.
    void connected(int item, std::vector<char> &reached) const;

private:
    struct fingerprint {
        int objects = -1, nodes = -1, components = -1;
        quint64 links = 0;
        const myDocument *board = nullptr;
        bool sketch = false;
        bool operator==(const fingerprint &o) const {
            return objects == o.objects && nodes == o.nodes && components == o.components &&
                   links == o.links && board == o.board && sketch == o.sketch;
        }
    };
    static fingerprint take(const myDocument &board);

    bool stale = true;
    fingerprint made;
    std::unique_ptr<copper_scene> copper;
    std::unique_ptr<plane_copper> fill;
    QHash<const myObject *, int> item_numbers;
    std::vector<myObject *> pad_list;
    int rebuild_count = 0;
};
