/*
 * Draws one object in a single colour and finds the object under a point, both through the
 * document's painting code with the view's current options, so that feedback and picking follow
 * what the view shows.
 */
#include "tools/tool_feedback.h"

#include "model/hit_test.h"
#include "model/myDocument.h"
#include "output/object_painter.h"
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
    // The matrix is handed to the object painter, so the painter's own transform is turned off to
    // keep it from being applied twice.
    painter.setWorldMatrixEnabled(false);
    painter.setPen(draw.pen);
    painter.setBrush(draw.brush);
    draw.paint_object(object, painter, matrix);
    painter.restore();
}

myObject *object_under(const tool_controller &tools, QPoint p,
                       const std::function<bool(const myObject &)> &accept) {
    myDocument *doc = tools.document();
    const object_painter paint = make_object_painter(*doc, tools.settings(), tools.view()->options);
    return first_hit(doc, p.x(), p.y(), tools.view()->scale_factor(), paint, accept);
}
