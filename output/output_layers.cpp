#include "output/output_layers.h"

#include "model/layers.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/vector_font.h"
#include "model/node_data.h"

#include <cmath>

QString output_layer_key(int layer) {
    return layer_short_name(layer);
}

void output_ellipse_polygon(const myObject *o, QVector<QPoint> &points) {
    points.clear();
    QPoint centre;
    if (o->type == obj_pad || o->type == obj_via) {
        if (!o->node1)
            return;
        centre = o->node1->point;
    } else {
        centre = o->point1 + QPoint(o->width / 2, o->height / 2);
    }
    const int a = o->width / 2;
    const int b = o->height / 2;
    int n = 144;
    if (o->width <= 20000 && o->height <= 20000)
        n = 36;
    else if (o->width <= 40000 && o->height <= 40000)
        n = 72;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const float theta = float(i) * (360.0f / float(n)) * float(M_PI) / 180.0f;
        points.append(QPoint(centre.x() + int(std::cos(theta) * float(a)),
                             centre.y() + int(std::sin(theta) * float(b))));
    }
}

QString output_display_text(const myObject *o) {
    if (o->type == obj_text)
        return o->text;
    if (o->type != obj_ident || !o->comp)
        return QString();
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
