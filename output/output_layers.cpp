#include "output/output_layers.h"

#include "model/myObject.h"
#include "model/node_data.h"

#include <cmath>

QString output_layer_key(int layer) {
    static const char *const keys[13] = {"Normal",       "Frame",      "Wire",       "Board",
                                         "PasteTop",     "SilkTop",    "MaskTop",    "CopperTop",
                                         "CopperBottom", "MaskBottom", "SilkBottom", "PasteBottom",
                                         "Help"};
    if (layer < 0 || layer > 12)
        return QString();
    return QString::fromLatin1(keys[layer]);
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

bool output_text_strokes(const myObject *, QVector<QPoint> &dots, QVector<QPoint> &segments) {
    dots.clear();
    segments.clear();
    return false;
}
