#pragma once
// The stroke-font calls the painter makes, in one place: laying out a text into dots and
// segments, its advance, its extent and the device pen width of its strokes.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

struct myObject;

namespace paint_text {

// Dots and segment ends (in pairs) of the text laid out from the pen position.
void strokes(const myObject &object, const QString &text, QPoint origin, bool schematic,
             QVector<QPoint> &dots, QVector<QPoint> &segments);
// The advance of the whole text.
int width(const myObject &object, const QString &text);
// The rectangle the strokes cover at pen position (0, 0), grown by the half stroke.
QRect extent(const myObject &object, const QString &text, bool schematic);
// Device pen width of the strokes at the given view scale.
int pen_width(const myObject &object, double scale);

} // namespace paint_text
