#pragma once
// The pairwise copper clearance test of the design-rule check. Two objects keep their clearance
// unless their layer spans overlap and their copper shapes come nearer than D = the clearance of
// their classes plus both radii; a distance equal to D is a violation, whatever the direction.
// Each radius is truncated to an integer before the sum (a pen of 1001 counts 500). All
// distances are compared as squares in 64-bit integers; only the projection parameter of a point
// on a segment is a floating-point value.
//
// The bounding-rectangle filter runs first, with the cached rectangles of the objects widened by
// the copper's reach beyond them (see copper_shape::reach): it only skips pairs the shape test
// would pass, so the result never depends on the orientation of a pair.

#include "check/copper_shape.h"
#include "check/drc_settings.h"

#include <QPoint>
#include <QRect>
#include <QVector>

struct myObject;

// The clearance for a pair of classes.
qint32 clearance_for(clearance_class a, clearance_class b, const clearance_set &clearances);

// An object with its copper shape computed once, for checks that test it against many others.
struct copper_item {
    const myObject *object = nullptr;
    copper_shape shape;
    clearance_class cls = class_line;

    copper_item() = default;
    explicit copper_item(const myObject *o) { prepare(o); }
    void prepare(const myObject *o);
};

// True when a and b keep the clearance, false on a violation. On a violation `where`, when
// given, receives a point between the two objects where they come too near.
bool clearance_ok(const copper_item &a, const copper_item &b, const clearance_set &clearances,
                  QPoint *where = nullptr);
// The same for two objects whose shapes are computed on the spot.
bool clearance_ok(const myObject &a, const myObject &b, const clearance_set &clearances,
                  QPoint *where = nullptr);

// The shape test alone, without layers or rectangles: true when the two shapes come within
// `distance` plus both radii of each other (equality counts, as for the clearances). The
// design rules beyond the clearances measure holes, board edges and silk with it.
bool shapes_within(const copper_shape &a, const copper_shape &b, qint64 distance,
                   QPoint *where = nullptr);

// The rectangle filter alone (layer spans and bounding rectangles): false when the pair keeps
// the clearance without looking at shapes. Spatial indexes use the same bounds.
bool rectangles_may_violate(const copper_item &a, const copper_item &b, qint32 clearance);

// Whether p lies inside the polygon by the odd-even rule, computed exactly (points on an edge
// count as the rule's arithmetic places them). Fewer than 3 points hold nothing.
bool point_in_polygon(const QVector<QPoint> &polygon, QPoint p);
