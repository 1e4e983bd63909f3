#pragma once
// Painting helpers the tools share for their feedback: an object drawn by the document painter
// in one colour, over the cached picture of the document.

#include <QColor>
#include <QPoint>
#include <functional>

class QPainter;
class QTransform;
class tool_controller;
struct myObject;

// Draws `object` as the document painter would, in `colour` (pen and brush); ground planes as
// dotted outlines.
void paint_feedback_object(const tool_controller &tools, const myObject &object, QPainter &painter,
                           const QTransform &matrix, const QColor &colour);

// The first object of the document (list order) whose drawn pixels lie under scene point p,
// among those for which `accept` says yes; null when none.
myObject *object_under(const tool_controller &tools, QPoint p,
                       const std::function<bool(const myObject &)> &accept);
