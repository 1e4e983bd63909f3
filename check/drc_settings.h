#pragma once
// The clearance settings of the design-rule check: the three clearances of a pair class and
// the realtime switches. They are plain values held by whoever owns the board (the editor keeps
// one set for the application run); the checks take them as arguments.

#include <QtGlobal>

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

// The realtime set with its two switches, and the set the Insulation Check remembers between
// runs. A new board view resets everything to 5000 and both switches on.
struct drc_settings {
    clearance_set realtime;
    bool realtime_drc_on = true;
    bool check_low_insulation_on = true;
    clearance_set insulation;

    void reset() { *this = drc_settings(); }
};
