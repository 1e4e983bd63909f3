/*
 * Finds out whether an object lies under the pointer by drawing it. The object is painted in white
 * on a tiny black image centred near the tested point, and any pixel that is no longer black
 * counts as a hit. What can be picked therefore follows what scene_painter draws, at the current
 * zoom.
 */
#include "output/hit_test.h"

#include "model/default_settings.h"
#include "model/myDocument.h"
#include "output/scene_painter.h"

#include <QImage>
#include <QPainter>

// One visible layer in the object's range is enough. The range is cut off at layer_count, which
// bounds the visibility table.
bool on_visible_layer(const myDocument &document, const myObject &object) {
    if (object.layerto < object.layer)
        return false;
    for (int layer = object.layer; layer <= object.layerto && layer < layer_count; ++layer) {
        if (document.layer_visible[size_t(layer)])
            return true;
    }
    return false;
}

namespace {

bool hit(const hit_context &context, const myObject &object, int x, int y, bool edit_segment) {
    if (!context.document || !context.settings)
        return false;
    if (!on_visible_layer(*context.document, object))
        return false;
    const double m11 = context.view.m11();
    if (m11 == 0)
        return false;
    // One image for the program's life: the test runs for every candidate under the pointer.
    static QImage image(7, 7, QImage::Format_RGB32);
    image.fill(Qt::black);

    paint_options options = context.options;
    // A copy, because the fill flag may be changed below and the document's object must stay as it
    // is.
    myObject drawn = object;
    if (context.project_open && object.type <= obj_groundplane) {
        // Filling these shapes makes their inside count as a hit, not just their outline.
        if (object.comp && (object.type == obj_ellipse || object.type == obj_rectangle ||
                            object.type == obj_polygon || object.type == obj_groundplane))
            drawn.fillpolygon = true;
        if (object.type == obj_pad || object.type == obj_via)
            options.board_mode = board_gerber;
        if (object.type == obj_port)
            drawn.fillpolygon = true;
    }
    // The scene point (x, y) falls on pixel (4, 4).
    const QTransform matrix(m11, 0, 0, context.view.m22(), 4 - m11 * x, 4 - context.view.m22() * y);
    // Only the scale of the view is used. With m11 = 0.05 and x = 1000 the offset is -46, and 50 -
    // 46 gives 4.
    QPainter painter(&image);
    scene_painter draw(*context.document, *context.settings, options);
    draw.pen.setColor(Qt::white);
    draw.brush.setColor(Qt::white);
    painter.setPen(draw.pen);
    painter.setBrush(draw.brush);
    if (edit_segment)
        draw.paint_edit_segment(drawn, painter, matrix);
    else
        draw.paint_object(drawn, painter, matrix);
    // Painting must be finished before the pixels are read.
    painter.end();
    for (int row = 0; row < 7; ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < 7; ++column) {
            // Drawing is white on black, so the red channel alone tells whether a pixel was
            // touched, even faintly.
            if (qRed(line[column]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool hit_test(const hit_context &context, const myObject &object, int x, int y) {
    return hit(context, object, x, y, false);
}

bool hit_test_edit_segment(const hit_context &context, const myObject &object, int x, int y) {
    return hit(context, object, x, y, true);
}
