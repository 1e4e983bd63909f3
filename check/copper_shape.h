#pragma once
// The copper shape of a board object: the one place that decides what copper an object covers
// (a circle, a segment, a chain of edges or the strokes of a text, inflated by a radius). The
// clearance checks use it, and so will the connection groups and the ground-plane fill.

#include "model/myObject.h"

#include <QPoint>
#include <QVector>
#include <QtGlobal>

enum copper_shape_kind : quint8 {
    shape_none = 0, // no copper: never violates a clearance
    shape_circle,   // points[0] is the centre
    shape_segment,  // points[0]–points[1]; equal ends make a single point
    shape_chain,    // consecutive points; closed adds the edge from the last point to the first
    shape_text,     // glyph dots (each a point) and strokes (two consecutive points each)
};

// Which clearance of a pair applies: pads and vias are "via" class, everything else "line".
enum clearance_class : quint8 { class_line = 0, class_via = 1 };

struct copper_shape {
    copper_shape_kind kind = shape_none;
    bool closed = false; // chain: closing edge
    bool filled = false; // chain: its inside counts as copper (odd-even rule)
    qint64 radius = 0;   // inflation added to the clearance
    // How far the copper may reach beyond the object's cached bounding rectangle, whose right
    // and bottom edges are inclusive (one unit short of a circle's or a track's far edge) and
    // which does not include the pen of a filled polygon. The rectangle filter adds it so that it
    // never passes a pair that the shape test would flag.
    qint64 reach = 1;
    QVector<QPoint> points;  // circle, segment, chain
    QVector<QPoint> dots;    // text
    QVector<QPoint> strokes; // text
};

// The object lies on a copper layer (its span meets layers 7 to 8; pins are on every layer).
inline bool is_copper(const myObject &object) {
    return object.spans_layers(7, 8);
}

inline clearance_class clearance_class_of(const myObject &object) {
    return (object.type == obj_pad || object.type == obj_via) ? class_via : class_line;
}

// Fills `shape` with the copper of `object` (cleared first). Kinds without copper (idents,
// values, pins, ports, powers, ground planes, part pins) give shape_none. Uses the cached
// geometry of the object (text origin), so update_geometry must have run.
void make_copper_shape(const myObject &object, copper_shape &shape);

// Inflation radii. The fraction of a half pen is dropped.
qint64 pen_radius(double penwidth);
qint64 text_radius(const myObject &object);
