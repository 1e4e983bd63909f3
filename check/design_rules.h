#pragma once
// The full design-rule check of a board: the clearance check of old (copper of two nets too
// near, ground planes spaced closer than the clearances) and the rules a fabricator and the
// bench ask for beyond it: holes too near each other or to copper of another net, copper too
// near the board outline, thin annular rings, narrow tracks, small via drills, silk over pads,
// connections still to route and plane fills that are only sketched.
//
// Every rule that compares pairs finds its candidates through an R-tree and keeps the plain loop
// over all pairs beside it (pair_search::all_pairs) as the reference; both give the same
// violations in the same order.

#include "check/copper_scene.h"
#include "check/drc_settings.h"

#include <QPoint>
#include <QString>
#include <QVector>

class myDocument;
struct myObject;

// The word of a kind in command output ("hole_to_hole"), and its name for people
// ("Hole to hole", translatable).
QString rule_kind_key(int kind);
QString rule_kind_name(int kind);
// Whether a kind has a limit of its own (the clearance kinds use the three clearances).
bool rule_has_limit(int kind);
// The kind of a key, or -1.
int rule_kind_from_key(const QString &key);

struct rule_violation {
    int kind = rule_clearance;
    myObject *first = nullptr;  // the object at fault (for pairs, the first in scene order)
    myObject *second = nullptr; // the other object of a pair, or null
    int layer_from = 0;         // the layers where it happens
    int layer_to = 0;
    QPoint where;
    // In internal units: what was measured and what the rule asks for (a gap, a width, a ring,
    // a drill; for unconnected pads the length of the missing connection and 0).
    double measured = 0;
    double required = 0;
};

struct rule_report {
    QVector<rule_violation> violations;
    // Violations per kind.
    std::array<int, rule_kind_count> counts{};
    bool clean() const { return violations.isEmpty(); }
};

// What a check runs: the three clearances with the limits and switches of the other rules.
// With `extra` false only the clearance check of old runs (and its two kinds).
struct rule_deck {
    clearance_set clearances;
    rule_limits limits;
    bool extra = true;
    bool runs(int kind) const {
        return kind < first_extra_rule || (extra && limits.enabled[size_t(kind)]);
    }
};

// Runs the deck on a board: recomputes the board nets (and the ratsnest when the unconnected
// rule runs), switches the board's highlighting on, clears every object's `highlighted` flag
// and every node's mark, then flags the objects of every violation. The caller clears the
// selection first. The counterpart links must be current.
rule_report run_design_rules(myDocument &board, const rule_deck &deck,
                             pair_search how = pair_search::indexed);

// One rule on a board whose nets are computed, without flags; the violations in the order the
// deck reports them. (For tests and benchmarks; run_design_rules calls these.)
QVector<rule_violation> check_rule(myDocument &board, int kind, const rule_deck &deck,
                                   pair_search how = pair_search::indexed);

// A fabricator's capability set: every limit of the deck at once. Plain numbers in
// micrometres, converted to internal units (truncated) when applied.
struct fab_preset {
    const char *name;
    int clearance_um;
    int track_um;
    int annular_ring_um;
    int via_drill_um;
    int hole_to_hole_um;
    int hole_to_copper_um;
    int copper_to_edge_um;
    int silk_to_pad_um;
};
const QVector<fab_preset> &fab_presets();
// Sets the three clearances and every limit from the preset (the switches stay).
void apply_preset(const fab_preset &preset, clearance_set &clearances, rule_limits &limits);
