#pragma once
// Drawing a picture over another in the painter's Exclusion mode, without the painter: the
// same integer arithmetic, so the same pixels, but a pixel of the layer that is fully
// transparent over an opaque pixel (most of a copper layer) is passed over. Draft mode lays the
// transparent copper layers over the board this way on every repaint.

#include <QPoint>

class QImage;

// Whether blend_exclusion can draw `layer` at `at` into `picture`: both premultiplied 32-bit
// (the picture may be RGB32), the layer lying wholly inside the picture.
bool can_blend_exclusion(const QImage &picture, QPoint at, const QImage &layer);
// `picture` afterwards holds what QPainter::drawImage(at, layer) gives in
// CompositionMode_Exclusion. With `empty_layer`, every pixel of `layer` is left transparent,
// ready for the next drawing, without a pass of its own. Like a painter drawing on them, it
// writes into the pixels the pictures hold, whether or not a copy shares them.
void blend_exclusion(QImage &picture, QPoint at, QImage &layer, bool empty_layer = false);
