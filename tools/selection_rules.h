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

    int size() const { return objects.size() + components.size(); }
    bool isEmpty() const { return size() == 0; }
    // Toggles item i (objects first, then components) and raises the selection flags.
    void toggle(myDocument *document, int i) const;
};

// Everything under scene point p that the pointer touches.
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
