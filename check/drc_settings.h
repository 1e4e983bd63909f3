#pragma once
// The clearance settings of the design-rule check: the three clearances of a pair class and
// the realtime switches. They are plain values held by whoever owns the board (the editor keeps
// one set for the application run); the checks take them as arguments.

#include <QtGlobal>
#include <array>

// One set of clearances in internal units: line to line, line to via, via to via.
struct clearance_set {
    qint32 line_line = 5000;
    qint32 line_via = 5000;
    qint32 via_via = 5000;

    // The set used by contact tests: objects fail only when they touch or overlap.
    static clearance_set zero() { return clearance_set{0, 0, 0}; }
    // The largest of the three; the spatial index searches this far around an object.
    qint32 largest() const { return qMax(line_line, qMax(line_via, via_via)); }
    bool operator==(const clearance_set &o) const {
        return line_line == o.line_line && line_via == o.line_via && via_via == o.via_via;
    }
    bool operator!=(const clearance_set &o) const { return !(*this == o); }
};

// The kinds of design-rule violation. The first two are the clearance check of old (copper of
// two nets too near, a ground plane spaced closer than the clearances); the others look at
// holes, the board edge, sizes, silk, connections and plane fills.
enum rule_kind : int {
    rule_clearance = 0,
    rule_plane_spacing,
    rule_hole_to_hole,
    rule_hole_to_copper,
    rule_copper_to_edge,
    rule_annular_ring,
    rule_track_width,
    rule_via_drill,
    rule_silk_over_pad,
    rule_unconnected,
    rule_stale_fill,
};
constexpr int rule_kind_count = 11;
// The first kind beyond the clearance check.
constexpr int first_extra_rule = rule_hole_to_hole;

// The switches and limits of the rules beyond the clearances, in internal units. Distances
// (hole to hole, hole to copper, copper to edge, silk to pad) are gaps between the edges of
// what they measure; a gap equal to the limit is a violation, as for the clearances. Sizes
// (annular ring, track width, via drill) are minimums: a size equal to the limit passes.
// Unconnected copper and stale fills have no limit.
struct rule_limits {
    std::array<bool, rule_kind_count> enabled;
    std::array<qint32, rule_kind_count> limit;

    rule_limits() {
        enabled.fill(true);
        limit.fill(0);
        limit[rule_hole_to_hole] = 1000;   // 10 thou
        limit[rule_hole_to_copper] = 1000; // 10 thou
        limit[rule_copper_to_edge] = 1000; // 10 thou
        limit[rule_annular_ring] = 500;    // 5 thou
        limit[rule_track_width] = 600;     // 6 thou
        limit[rule_via_drill] = 1200;      // 12 thou
        limit[rule_silk_over_pad] = 0;     // touching counts
    }
    bool operator==(const rule_limits &o) const { return enabled == o.enabled && limit == o.limit; }
};

// The realtime set with its two switches, and the set the Insulation Check remembers between
// runs with the switches and limits of the further rules. A new board view resets everything to
// 5000, both switches on and the further rules to their defaults.
struct drc_settings {
    clearance_set realtime;
    bool realtime_drc_on = true;
    bool check_low_insulation_on = true;
    clearance_set insulation;
    rule_limits rules;

    void reset() { *this = drc_settings(); }
};
