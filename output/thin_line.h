#pragma once
// The one-pixel lines of the raster engine, set straight into a 32-bit picture. The engine
// draws a solid line of pen width 0 or 1 without smoothing by stepping a 16.16 fixed-point
// position along the longer axis; this does the same steps, so it sets the same pixels, without
// a call into the engine per line (which costs far more than the pixels on a board full of
// tracks and labels). Only lines wholly inside the picture are drawn here.

#include <QPoint>
#include <QRgb>
#include <QtGlobal>

class QPen;

namespace thin_line {

// Whether `pen` draws such lines: solid, width 0 or 1, opaque colour, round or square cap.
bool fits(const QPen &pen);
// Whether the pixels of a line from a to b lie inside a picture of this size.
bool inside(QPoint a, QPoint b, int width, int height);
// Sets the pixels of the line from a to b to `value` (a single pixel when a == b, as the engine
// draws a line of no length).
void draw(uchar *bits, qsizetype stride, QRgb value, QPoint a, QPoint b);

} // namespace thin_line
