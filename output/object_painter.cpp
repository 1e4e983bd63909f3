/*
 * Builds a closure that draws one object with a scene_painter made anew for the call. The document
 * and settings are captured as pointers, so later changes to them show in the next call, while the
 * options are a copy taken when the closure is made.
 */
#include "output/object_painter.h"

#include "model/myObject.h"
#include "output/scene_painter.h"

#include <QPainter>

object_painter make_object_painter(myDocument &document, const typed_default_settings &settings,
                                   const paint_options &options) {
    myDocument *doc = &document;
    const typed_default_settings *colours = &settings;
    return [doc, colours, options](const myObject *object, QPainter &painter,
                                   const QTransform &matrix, const hit_paint_mode &mode) {
        paint_options drawn = options;
        if (mode.gerber)
            drawn.board_mode = board_gerber;
        scene_painter draw(*doc, *colours, drawn);
        // Colour alone is taken over; width, style and caps stay those of scene_painter's own pen
        // and brush.
        draw.pen.setColor(painter.pen().color());
        draw.brush.setColor(painter.brush().color());
        painter.setPen(draw.pen);
        painter.setBrush(draw.brush);
        if (mode.outline && object->type == obj_groundplane)
            draw.paint_plane_outline(*object, painter, matrix, Qt::SolidLine);
        else if (mode.edit_segment)
            draw.paint_edit_segment(*object, painter, matrix);
        else
            draw.paint_object(*object, painter, matrix);
    };
}
