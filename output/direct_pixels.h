#pragma once
// The painter's hand-set pixel routines, in one place and behind one switch
// (paint_options::direct_pixels). On a large board most of a repaint is thin strokes (tracks,
// outlines and the strokes of thousands of labels), pads and holes of a few sizes, and Draft's
// two copper layers laid over the board; drawing each through QPainter costs far more than its
// pixels. These routines set the same pixels straight into a plain 32-bit picture of our own:
//
// - thin lines: the raster engine's own stepping of a solid line of pen width 0 or 1;
// - boxes: the pixels the painter sets for a pad, hole or outline of a given size, measured once
//   by drawing it with the painter and then copied wherever that size is drawn again;
// - the Exclusion blend of Draft mode, with the engine's integer arithmetic, passing over the
//   transparent pixels of a copper layer.
//
// Each is tested against QPainter pixel for pixel; whatever they cannot draw exactly (clipped,
// transformed, smoothed or transparent drawing, another composition mode, a picture of another
// format, a line or box reaching the picture's edge) is left to the painter.

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QVector>
#include <QtGlobal>
#include <vector>

class QImage;
class QPainter;
class QPen;

// What a pad, hole or outline box is drawn as.
enum class box_shape { rectangle, ellipse, rounded };

// A box as the painter draws it (the measured patterns come from the same calls).
void draw_box(QPainter &painter, const QRect &box, box_shape shape, double radius);

namespace direct_pixels {

// The picture the painter draws into when pixels may be set there directly: a plain 32-bit
// picture drawn without clipping, transform, smoothing or another composition mode. Null
// otherwise, and always null while the switch is off.
QImage *target(QPainter &painter, bool switched_on);
// Sets the dots and lines of a thin pen (thin_line::fits) into the picture; those reaching past
// its edges are appended to the rest lists for the painter.
void strokes(QImage &image, QRgb colour, const std::vector<QPoint> &dots,
             const std::vector<QLine> &lines, QVector<QPoint> &rest_dots,
             QVector<QLine> &rest_lines);
// Sets a box of at most 64 x 64 pixels, filled without outline or outlined by a thin solid
// `outline` pen without filling, in an opaque colour; false (nothing set) when it cannot.
bool box(QImage &image, const QPen &outline, const QRect &box, box_shape shape, bool filled,
         const QColor &colour, double radius);

} // namespace direct_pixels

// The one-pixel lines of the raster engine, set straight into a 32-bit picture. The engine
// draws a solid line of pen width 0 or 1 without smoothing by stepping a 16.16 fixed-point
// position along the longer axis; this does the same steps, so it sets the same pixels, without
// a call into the engine per line (which costs far more than the pixels on a board full of
// tracks and labels). Only lines wholly inside the picture are drawn here.

namespace thin_line {

// Whether `pen` draws such lines: solid, width 0 or 1, opaque colour, round or square cap.
bool fits(const QPen &pen);
// Whether the pixels of a line from a to b lie inside a picture of this size.
bool inside(QPoint a, QPoint b, int width, int height);
// Sets the pixels of the line from a to b to `value` (a single pixel when a == b, as the engine
// draws a line of no length).
void draw(uchar *bits, qsizetype stride, QRgb value, QPoint a, QPoint b);

} // namespace thin_line

// Drawing a picture over another in the painter's Exclusion mode, without the painter: the
// same integer arithmetic, so the same pixels, but a pixel of the layer that is fully
// transparent over an opaque pixel (most of a copper layer) is passed over. Draft mode lays the
// transparent copper layers over the board this way on every repaint.

// Whether blend_exclusion can draw `layer` at `at` into `picture`: both premultiplied 32-bit
// (the picture may be RGB32), the layer lying wholly inside the picture.
bool can_blend_exclusion(const QImage &picture, QPoint at, const QImage &layer);
// `picture` afterwards holds what QPainter::drawImage(at, layer) gives in
// CompositionMode_Exclusion. With `empty_layer`, every pixel of `layer` is left transparent,
// ready for the next drawing, without a pass of its own. Like a painter drawing on them, it
// writes into the pixels the pictures hold, whether or not a copy shares them.
void blend_exclusion(QImage &picture, QPoint at, QImage &layer, bool empty_layer = false);
