#pragma once
// The pixel-exact hit test: does the pointer at a scene point touch an object? The object is
// drawn, white on black, by the real object painter into one tiny image around the pointer, so
// that what is picked is exactly what is drawn. The painter itself belongs to the drawing code
// and is passed in; this file owns the window, the matrix, the temporary drawing modes and the
// pixel scan.

#include <QTransform>
#include <functional>

struct myObject;
class myComponent;
class myDocument;
class QPainter;

// How the hit test asks the painter to draw.
struct hit_paint_mode {
    bool gerber = false;       // pads and vias filled, as in the board's Gerber display mode
    bool edit_segment = false; // only the polygon or polyline segment ending at the edited vertex
    bool outline = false;      // a ground plane's outline alone, without its fill
};

// Draws one object with the painter's current pen and brush colour (the hit test sets both to
// white) through `matrix`, as the object painter does on screen.
using object_painter = std::function<void(const myObject *object, QPainter &painter,
                                          const QTransform &matrix, const hit_paint_mode &mode)>;

// The pointer at scene point (x, y) touches the object when any pixel of a 7 × 7 window (4
// pixels left of and above the pointer, 2 right of and below it) is painted. `scale` is the
// view's m11; the view transform is scale only. False for an object on no visible layer.
//
// While a project is open (the document has no own component) shapes of components are drawn
// filled, pads and vias in Gerber mode and ports filled; every flag changed for this is put
// back afterwards.
bool hit_test(myObject *object, int x, int y, const myDocument *document, double scale,
              const object_painter &paint);
// The same for the segment of a polyline or polygon that ends at the vertex being edited.
bool hit_test_edit_segment(myObject *object, int x, int y, const myDocument *document, double scale,
                           const object_painter &paint);
// Whether the pointer touches the outline of a ground plane (its fill left out).
bool hit_test_plane_outline(myObject *object, int x, int y, const myDocument *document,
                            double scale, const object_painter &paint);
// How first_hit() finds its candidates: through the document's spatial index, or by walking
// the whole object list (the plain reference the index is tested against).
enum class pick_search { indexed, every_object };

// The first object of the document (list order) whose rectangle, widened by the pointer's
// reach, holds (x, y), which `accept` takes (null: every object) and which passes hit_test().
// Null when none. Changes nothing in the document: the temporary drawing flags of hit_test()
// are put back and no mark, highlight or net is touched.
myObject *first_hit(const myDocument *document, int x, int y, double scale,
                    const object_painter &paint,
                    const std::function<bool(const myObject &)> &accept,
                    pick_search how = pick_search::indexed);

// A visible component any of whose objects passes hit_test().
bool component_hit(const myComponent *component, int x, int y, const myDocument *document,
                   double scale, const object_painter &paint);
