#pragma once
// The copper objects of a document prepared for pair tests, with a spatial index (an R-tree of
// their bounding rectangles) so that a check meets only the neighbours of an object instead of
// every other object. The index never changes a result: it only leaves out pairs that the
// rectangle filter of the clearance test would pass anyway, and it returns candidates in scene
// order, so every loop over candidates visits the same pairs in the same order as the plain
// loop over all objects.

#include "check/clearance.h"

#include <memory>
#include <vector>

class myDocument;

// How a check finds the pairs it tests: through the index, or by the plain loop over every
// object (kept as the reference that the indexed checks are tested against).
enum class pair_search { indexed, all_pairs };

class copper_scene {
public:
    // Takes the document's copper objects that have a copper shape, in scene order.
    explicit copper_scene(const myDocument &document, pair_search how = pair_search::indexed);
    ~copper_scene();
    copper_scene(const copper_scene &) = delete;
    copper_scene &operator=(const copper_scene &) = delete;

    pair_search search() const { return how; }
    int size() const { return int(items.size()); }
    const copper_item &item(int i) const { return items[size_t(i)]; }
    myObject *object(int i) const { return objects[size_t(i)]; }

    // The items that may fail the clearance test with `probe` at a clearance of at most
    // `clearance`, as ascending item numbers. With all_pairs: every item.
    void candidates(const copper_item &probe, qint32 clearance, std::vector<int> &out) const;

private:
    struct rtree_holder;
    pair_search how;
    std::vector<copper_item> items;
    std::vector<myObject *> objects;
    std::unique_ptr<rtree_holder> tree;
};
