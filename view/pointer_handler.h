#pragma once
// What a document view hands its pointer and key events to: the tool state of the view lives
// behind this interface (in tools/), so that the view itself keeps only display state. The
// view also asks it to paint the moving parts (the object being drawn, the route, the rubber
// band, the ruler) over the cached picture of the document.

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QTransform;

class pointer_handler {
public:
    virtual ~pointer_handler() = default;
    virtual void mouse_press(QMouseEvent *event) = 0;
    virtual void mouse_move(QMouseEvent *event) = 0;
    virtual void mouse_release(QMouseEvent *event) = 0;
    // True when the key was used.
    virtual bool key_press(QKeyEvent *event) = 0;
    // Paints the tool feedback in device coordinates (the painter's transform is off; points are
    // mapped through `matrix`).
    virtual void paint_feedback(QPainter &painter, const QTransform &matrix) = 0;
};
