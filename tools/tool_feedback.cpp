#include "tools/tool_feedback.h"

#include "model/hit_test.h"
#include "model/myDocument.h"
#include "output/scene_painter.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QPainter>

void paint_feedback_object(const tool_controller &tools, const myObject &object, QPainter &painter,
                           const QTransform &matrix, const QColor &colour) {
    paint_options options = tools.view()->options;
    options.ground_plane_outlines = true;
    scene_painter draw(*tools.document(), tools.settings(), options);
    draw.pen.setColor(colour);
    draw.brush.setColor(colour);
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setPen(draw.pen);
    painter.setBrush(draw.brush);
    draw.paint_object(object, painter, matrix);
    painter.restore();
}

myObject *object_under(const tool_controller &tools, QPoint p,
                       const std::function<bool(const myObject &)> &accept) {
    myDocument *doc = tools.document();
    const paint_options options = tools.view()->options;
    const typed_default_settings &typed = tools.settings();
    auto paint = [doc, &options, &typed](const myObject *o, QPainter &painter,
                                         const QTransform &matrix, const hit_paint_mode &mode) {
        paint_options shown = options;
        if (mode.gerber)
            shown.board_mode = board_gerber;
        scene_painter draw(*doc, typed, shown);
        draw.pen.setColor(Qt::white);
        draw.brush.setColor(Qt::white);
        painter.setPen(draw.pen);
        painter.setBrush(draw.brush);
        if (mode.edit_segment)
            draw.paint_edit_segment(*o, painter, matrix);
        else
            draw.paint_object(*o, painter, matrix);
    };
    return first_hit(doc, p.x(), p.y(), tools.view()->scale_factor(), paint, accept);
}
