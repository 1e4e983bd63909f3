#pragma once
// What the output writers take from the rest of the model: the key names of layers (they are
// the file names), the outline polygon of ellipses and the stroke layout of texts. Kept in one
// place so that the writers use exactly the shapes the editor draws.

#include <QPoint>
#include <QString>
#include <QVector>

struct myObject;

// The key (short) name of a layer, e.g. "CopperTop"; empty for numbers outside 0 to 12.
QString output_layer_key(int layer);

// The points approximating an ellipse (from its box) or a round pad or via (around its node).
void output_ellipse_polygon(const myObject *object, QVector<QPoint> &points);

// The text a board object shows: its own text, or its component's ident (with the part letter
// of a multi-part component).
QString output_display_text(const myObject *object);

// The strokes of the text an object shows (free text or component ident), at its text origin:
// one point per glyph dot and two per glyph segment, laid out with the
// application-wide vector_font(). False when there is nothing to draw.
bool output_text_strokes(const myObject *object, QVector<QPoint> &dots, QVector<QPoint> &segments);
