#pragma once
// Geometry of drawing objects: the cached bounding rectangle, display text and text anchors
// (update_geometry), the outline figures other code draws or measures (port outline, ellipse
// polygon), the three transforms (move, mirror, quarter turn) and the layer tests. Whoever
// changes an object calls update_geometry(), because painting, picking and selection read the
// cached fields.
//
// Rectangles are in internal units with inclusive edges; the null rectangle QRect() means "no
// extent". Every rectangle is normalised before it is combined with another or stored.
//
// The pixel-exact hit test draws with the object painter and lives with it, not here.

#include <QPoint>
#include <QRect>
#include <QVector>
#include <algorithm>
#include <array>
#include <limits>

struct myObject;
class myComponent;
class myDocument;

// Coordinates near the ends of the 32-bit range, wide pens and long texts reach beyond it:
// sums are worked out in 64 bits and brought back into the range when they are stored. The
// range is kept symmetric so that a stored coordinate can be negated (y is written negated)
// and one below it still exists (a rectangle's edges are inclusive).
constexpr qint64 coordinate_limit = std::numeric_limits<int>::max();
inline int clamped_coordinate(qint64 v) {
    return int(std::clamp<qint64>(v, -coordinate_limit, coordinate_limit));
}
inline QPoint clamped_point(qint64 x, qint64 y) {
    return QPoint(clamped_coordinate(x), clamped_coordinate(y));
}

// Recomputes the cached fields of one object: bounding_rect, display_text, text_origin,
// number_origin and, for wires, the copies of the node positions. The document gives the
// document kind (schematic or board) and, in a symbol or footprint file, its own component,
// whose ident, value and pin-label flags stand in for a missing owning component.
void update_geometry(myObject *object, const myDocument *document);
// update_geometry() for every object of the document (object list and title-block texts), then
// the rectangles of its components.
void update_document_geometry(myDocument *document);
// A component's rectangle: the union of its objects' rectangles, starting from the null one.
void update_component_rect(myComponent *component);

// The bounding rectangle, shifted by the drag offset while the object is `moving`.
QRect rect_with_drag(const myObject *object, QPoint drag_offset);

// Unit direction of a pin by its position code ("R" +x, "L" −x, "T" −y, "B" +y) and of a power
// symbol ("R" −y, "L" +y, "T" −x, "B" +x); (0, 0) for other codes.
QPoint pin_direction(char position);
QPoint power_direction(char position);
// The perpendicular n of a direction d used for the figures' "across" offsets: d turned a
// quarter clockwise on screen, so that a pin pointing "R" has n = +y.
inline QPoint perpendicular(QPoint d) {
    return QPoint(-d.y(), d.x());
}

// The six reference points of a port at anchor (x, y), for its shape and position. Returns
// false and leaves `points` unchanged for a position code other than R, L, T, B.
bool port_outline(const myObject *object, int x, int y, std::array<QPoint, 6> &points);

// The points approximating an ellipse, a round pad or a via (list cleared first): 36 points
// when width and height are both at most 20000, 72 when both are at most 40000, else 144.
void ellipse_polygon(const myObject *object, QVector<QPoint> &list);

// Moves point1, point2 and every vertex. Objects on nodes move through their nodes; a ground
// plane's fill lines are left stale. The caller then runs update_geometry().
void translate(myObject *object, int dx, int dy);
// Mirrors about (cx, cy): horizontal reflects x, otherwise y. Texts follow the rules of the
// document kind (board: toggle textmirror; schematic: change position and shift the anchor).
void mirror(myObject *object, int cx, int cy, bool horizontal, int document_kind);
// A quarter turn about (cx, cy), clockwise on screen or anticlockwise.
void rotate(myObject *object, int cx, int cy, bool clockwise, int document_kind);

// The point transforms the object transforms and the commands share.
QPoint mirror_point(QPoint p, int cx, int cy, bool horizontal);
QPoint rotate_point(QPoint p, int cx, int cy, bool clockwise);

// The object lies on the layer range [from, to]; pins lie on every range.
bool spans_layers(const myObject *object, int from, int to);
// Any layer of the object's span is visible in the document's view. Spans stored high to low count.
bool on_visible_layer(const myObject *object, const myDocument *document);
// Any object of the component is on a visible layer.
bool component_visible(const myComponent *component, const myDocument *document);

// The grid point nearest to p on a grid of the given pitch (a real number, so that metric grids
// in inch units do not drift): each coordinate goes to the nearer of its two neighbouring grid
// lines, a tie to the one farther from zero, and the result stays within the coordinate range.
// A pitch that is not positive leaves p as it is.
QPoint snap_to_grid(QPoint p, double pitch);
