/*
 * Decides whether the pointer touches an object by painting that object into a tiny image around
 * the pointer and looking for a lit pixel. The public tests differ in the drawing mode they ask
 * for and share one painting routine, which lends the object a temporary fill flag and puts it
 * back before the pixels are read. The search over the document puts a rectangle check and the
 * caller's filter in front of that costly drawing. All of them draw into the same static image, so
 * calls must not overlap or nest.
 */
#include "model/hit_test.h"

#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"

#include <QImage>
#include <QPainter>
#include <QVector>

namespace {

constexpr int window_size = 7;
constexpr int pointer_pixel = 4;

// One image for the program's life: the test runs for every candidate under the pointer.
QImage &hit_image() {
    static QImage image(window_size, window_size, QImage::Format_RGB32);
    return image;
}

bool is_filled_shape(int type) {
    return type == obj_ellipse || type == obj_rectangle || type == obj_polygon ||
           type == obj_groundplane;
}

bool paint_and_scan(myObject *object, int x, int y, const myDocument *document, double scale,
                    const object_painter &paint, bool edit_segment, bool outline = false) {
    // An empty std::function would throw when called, and a zero scale would divide by zero in the
    // matrix below.
    if (!on_visible_layer(object, document) || !paint || scale == 0)
        return false;
    QImage &image = hit_image();
    image.fill(Qt::black);

    // Scene (x, y) falls on pixel (4, 4).
    QTransform matrix = QTransform::fromScale(scale, scale);
    // QTransform applies the latest translate first, so a scene point p lands on (p + 4 / scale −
    // x) · scale. At scale 0.5 the shift is 8 scene units: p = x gives pixel 4, p = x + 2 gives
    // pixel 5.
    matrix.translate(-x, -y);
    matrix.translate(pointer_pixel / scale, pointer_pixel / scale);

    hit_paint_mode mode;
    mode.edit_segment = edit_segment;
    mode.outline = outline;
    const bool project_open = !document->own_component;
    const bool saved_fill = object->fillpolygon;
    if (project_open && object->type <= obj_groundplane) {
        // Only shapes owned by a component are filled; a free shape keeps its own flag, so an
        // unfilled one is not forced to react inside its outline.
        if (is_filled_shape(object->type) && object->comp)
            object->fillpolygon = true;
        else if (object->type == obj_port)
            object->fillpolygon = true;
        if (object->type == obj_pad || object->type == obj_via)
            mode.gerber = true;
    }
    {
        // The inner block destroys the painter, which ends painting on the image before the scan
        // reads it.
        QPainter painter(&image);
        // Width 0 makes a cosmetic pen, one pixel wide at any scale.
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(Qt::white);
        paint(object, painter, matrix, mode);
    }
    object->fillpolygon = saved_fill; // put back, ports included

    for (int row = 0; row < window_size; ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < window_size; ++column) {
            // One channel is enough for white on black, and a partly lit pixel counts too.
            if (qRed(line[column]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool hit_test(myObject *object, int x, int y, const myDocument *document, double scale,
              const object_painter &paint) {
    return paint_and_scan(object, x, y, document, scale, paint, false);
}

bool hit_test_edit_segment(myObject *object, int x, int y, const myDocument *document, double scale,
                           const object_painter &paint) {
    return paint_and_scan(object, x, y, document, scale, paint, true);
}

bool hit_test_plane_outline(myObject *object, int x, int y, const myDocument *document,
                            double scale, const object_painter &paint) {
    return object->type == obj_groundplane &&
           paint_and_scan(object, x, y, document, scale, paint, false, true);
}

bool component_hit(const myComponent *component, int x, int y, const myDocument *document,
                   double scale, const object_painter &paint) {
    if (!component_visible(component, document))
        return false;
    for (myObject *o : component->objects) {
        if (hit_test(o, x, y, document, scale, paint))
            return true;
    }
    return false;
}

myObject *first_hit(const myDocument *document, int x, int y, double scale,
                    const object_painter &paint,
                    const std::function<bool(const myObject &)> &accept, pick_search how) {
    // Objects a few pixels beside their rectangle still count (the hit window is 7 pixels).
    const int slack = scale > 0 ? int(8 / scale) + 1 : 0;
    const QPoint p(x, y);
    const QVector<myObject *> &objects = document->objects();
    // The cheap tests come first, so hit_test() draws only what passes both. At scale 0.5 the
    // slack is 17 scene units, more than the 8 that the window's 4 pixels cover.
    auto try_object = [&](myObject *o) {
        return o->bounding_rect.adjusted(-slack, -slack, slack, slack).contains(p) &&
               (!accept || accept(*o)) && hit_test(o, x, y, document, scale, paint);
    };
    if (how == pick_search::every_object) {
        for (myObject *o : objects) {
            if (try_object(o))
                return o;
        }
        return nullptr;
    }
    QVector<int> positions;
    // The loop below takes the positions in the order given, so the result is first in list order
    // only if they ascend.
    document->objects_by_place().candidates(p, slack, positions);
    if (!document->objects_by_place().current_for(objects, positions)) {
        // A rectangle changed behind the document's back: index it afresh.
        document->touch();
        document->objects_by_place().candidates(p, slack, positions);
    }
    for (int i : positions) {
        if (try_object(objects.at(i)))
            return objects.at(i);
    }
    return nullptr;
}
