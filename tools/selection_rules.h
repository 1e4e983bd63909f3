#pragma once
// The selection rules the Select tool and the Tab key share: the pick list of everything under
// the pointer (objects first, then components, each once, in scene order), toggling an item of
// it, band selection, the selection frame with its eight handles, and stepping the selection to
// the next visible object. Picking only reads the document: it changes neither the model nor
// any routing state.

#include <QList>
#include <QPoint>
#include <QRect>

class QPainter;
class QTransform;
class myComponent;
class myDocument;
class myGraphicsView;
class tool_controller;
struct myObject;

struct pick_list {
    QList<myObject *> objects;       // free objects, in scene order
    QList<myComponent *> components; // components of the objects hit, each once
    // Free board planes touched only by their fill, not by their outline: they come last, so
    // that a click takes what is drawn over a plane first.
    QList<myObject *> planes;

    int size() const { return objects.size() + components.size() + planes.size(); }
    bool isEmpty() const { return size() == 0; }
    bool contains(const myObject *object) const;
    bool contains(const myComponent *component) const;
    // Toggles item i (objects, then components, then planes) and raises the selection flags.
    void toggle(myDocument *document, int i) const;
};

// Everything under scene point p that the pointer touches. Where a board plane is touched
// only by its fill, a footprint whose rectangle holds p comes before it: its inside counts as
// drawn over the plane.
pick_list pick(const tool_controller &tools, QPoint p);

// Toggles every free object on a visible layer and every visible component whose rectangle
// lies entirely inside `rect` (normalised from its corners).
void select_in_band(myDocument *document, const QRect &rect);

// The selection frame in the device coordinates of `matrix`: the selection rectangle's centre
// with half sizes of at least 7 pixels; empty when nothing is selected.
QRect selection_frame(const myDocument *document, const QTransform &matrix);
// The frame's eight handles (corners and edge midpoints), 5 × 5 pixels each.
void paint_selection_handles(QPainter &painter, const QRect &frame);

// Tab: selects the first visible object or component after the current one (the last selected
// object, else the last selected component), wrapping round; nothing when nothing is visible.
void select_next(myDocument *document, myGraphicsView *view);
