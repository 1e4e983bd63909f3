#include "output/output_layers.h"

#include "model/geometry.h"
#include "model/layers.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/vector_font.h"
#include "model/node_data.h"

QString output_layer_key(int layer) {
    return layer_short_name(layer);
}

void output_ellipse_polygon(const myObject *o, QVector<QPoint> &points) {
    ellipse_polygon(o, points);
}

QString output_display_text(const myObject *o) {
    if (o->type == obj_text)
        return o->text;
    if (o->type != obj_ident)
        return QString();
    // An ident without a component belongs to the footprint being edited: its cached text is
    // that footprint's ident.
    if (!o->comp)
        return o->display_text;
    QString ident = o->comp->name;
    // The parts of a multi-part component show their part letter.
    if (o->comp->partcount > 1)
        ident += QChar(ushort(64 + o->comp->part));
    return ident;
}

bool output_text_strokes(const myObject *o, QVector<QPoint> &dots, QVector<QPoint> &segments) {
    const QString text = output_display_text(o);
    // On a board the pen starts at the anchor: only sheets move the origin of a text.
    text_strokes(o, text, o->point1.x(), o->point1.y(), doc_pcb, dots, segments);
    return !dots.isEmpty() || !segments.isEmpty();
}
