/*
 * Turns direct calls or one-line descriptions into board objects that are ready to be checked. The
 * helpers for the single kinds create an object in the document, fill in its shape fields and hand
 * it to add(), which finishes it. parse() sits on top of them and picks the helper from the first
 * word of a line. The cached geometry is computed once, at the end of add(), so a caller that
 * changes an object afterwards has to call refresh() again.
 */
#pragma once
// Builds small boards object by object for the check tests: tracks with their nodes, pads, vias,
// polygons, rectangles, ellipses and texts, each with its cached geometry computed.

#include "model/geometry.h"
#include "model/myDocument.h"
#include "model/vector_font.h"

#include <QPolygon>
#include <QStringList>

namespace board_builder {

inline void refresh(myObject *o, const myDocument *doc) {
    update_geometry(o, doc);
}

inline node_data *node_at(myDocument &doc, QPoint p) {
    node_data *n = doc.new_node();
    n->point = p;
    return n;
}

// The shape fields must be set before this call, since refresh() works from them. A negative
// layerto means that the object lies on the one layer given, so layer 7 alone becomes the span 7
// to 7.
inline myObject *add(myDocument &doc, myObject *o, int layer, int layerto = -1) {
    o->layer = quint8(layer);
    o->layerto = quint8(layerto < 0 ? layer : layerto);
    if (o->has_node())
        myDocument::attach(o);
    doc.add_object(o);
    refresh(o, &doc);
    return o;
}

// The end points are held twice, in the nodes and in point1 and point2, and must agree. The nodes
// are new for each wire, so two wires that meet at a point do not share a node.
inline myObject *wire(myDocument &doc, QPoint a, QPoint b, double pen, int layer = 7) {
    myObject *o = doc.new_object(obj_wire);
    o->node1 = node_at(doc, a);
    o->node2 = node_at(doc, b);
    o->point1 = a;
    o->point2 = b;
    o->penwidth = pen;
    return add(doc, o, layer);
}

// c is the centre, and the default span 7 to 8 covers both copper sides. For shape, parse() passes
// 0 for E, 1 for R and 2 for RR.
inline myObject *pad(myDocument &doc, int shape, QPoint c, int w, int h, int layer = 7,
                     int layerto = 8) {
    myObject *o = doc.new_object(obj_pad);
    o->node1 = node_at(doc, c);
    o->shape = quint8(shape);
    o->width = w;
    o->height = h;
    return add(doc, o, layer, layerto);
}

inline myObject *via(myDocument &doc, QPoint c, int w, int layer = 7, int layerto = 8) {
    myObject *o = doc.new_object(obj_via);
    o->node1 = node_at(doc, c);
    o->width = w;
    o->height = w;
    return add(doc, o, layer, layerto);
}

inline myObject *chain(myDocument &doc, int kind, const QVector<QPoint> &points, double pen,
                       bool filled, int layer = 7) {
    myObject *o = doc.new_object(quint8(kind));
    o->points = points;
    o->penwidth = pen;
    o->fillpolygon = filled;
    return add(doc, o, layer);
}

inline myObject *box(myDocument &doc, int kind, QPoint corner, int w, int h, double pen,
                     bool filled, int layer = 7) {
    myObject *o = doc.new_object(quint8(kind));
    o->point1 = corner;
    o->width = w;
    o->height = h;
    o->penwidth = pen;
    o->fillpolygon = filled;
    return add(doc, o, layer);
}

// The height is narrowed to qint8, so it must not exceed 127.
inline myObject *text(myDocument &doc, QPoint at, const QString &s, int height, bool bold,
                      int layer = 7) {
    myObject *o = doc.new_object(obj_text);
    o->point1 = at;
    o->text = s;
    o->text_height = qint8(height);
    o->bold = bold;
    o->textposition = 'R';
    return add(doc, o, layer);
}

// One object from a line of words, for table-driven tests:
//   wire X1 Y1 X2 Y2 PEN | via X Y W | pad E|R|RR X Y W H | polygon|polyline PEN X Y X Y …
//   rect|ellipse X Y W H PEN | text X Y HEIGHT STRING [bold]
// followed by optional words: "filled", "L8" (layer 8 only), "L7" (layer 7 only).
inline myObject *parse(myDocument &doc, const QString &description) {
    // The option words are taken out first, so they may stand anywhere and do not shift the
    // numbers. The string of a text is therefore a single word and cannot be one of the option
    // words.
    QStringList w = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool filled = w.removeAll(QStringLiteral("filled")) > 0;
    bool bold = w.removeAll(QStringLiteral("bold")) > 0;
    // A layerto of -1 means that no layer word was given: pads and vias then reach layer 8, while
    // the other kinds stay on layer 7.
    int layer = 7, layerto = -1;
    if (w.removeAll(QStringLiteral("L8")) > 0)
        layer = 8, layerto = 8;
    if (w.removeAll(QStringLiteral("L7")) > 0)
        layer = 7, layerto = 7;
    // With the kind removed, index 0 is the first value after it: in "wire 0 6000 100000 6000
    // 1000" the pen is word 4.
    const QString kind = w.takeFirst();
    auto n = [&](int i) { return w.at(i).toInt(); };
    if (kind == QLatin1String("wire"))
        return wire(doc, QPoint(n(0), n(1)), QPoint(n(2), n(3)), w.at(4).toDouble(), layer);
    if (kind == QLatin1String("via"))
        return via(doc, QPoint(n(0), n(1)), n(2), layer, layerto < 0 ? 8 : layerto);
    if (kind == QLatin1String("pad")) {
        const int shape = w.at(0) == QLatin1String("E") ? 0 : w.at(0) == QLatin1String("R") ? 1 : 2;
        return pad(doc, shape, QPoint(n(1), n(2)), n(3), n(4), layer, layerto < 0 ? 8 : layerto);
    }
    if (kind == QLatin1String("polygon") || kind == QLatin1String("polyline")) {
        QVector<QPoint> pts;
        // Word 0 is the pen, so the pairs start at word 1. A last X without its Y is dropped.
        for (int i = 1; i + 1 < w.size(); i += 2)
            pts.append(QPoint(n(i), n(i + 1)));
        return chain(doc, kind == QLatin1String("polygon") ? obj_polygon : obj_polyline, pts,
                     w.at(0).toDouble(), filled, layer);
    }
    if (kind == QLatin1String("rect") || kind == QLatin1String("ellipse"))
        return box(doc, kind == QLatin1String("rect") ? obj_rectangle : obj_ellipse,
                   QPoint(n(0), n(1)), n(2), n(3), w.at(4).toDouble(), filled, layer);
    if (kind == QLatin1String("text"))
        return text(doc, QPoint(n(0), n(1)), w.at(3), n(2), bold, layer);
    // qFatal() ends the program, so a misspelt kind in a table cannot reach a test as a null
    // object.
    qFatal("board_builder: unknown object %s", qPrintable(description));
    return nullptr;
}

} // namespace board_builder
