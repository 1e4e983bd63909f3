/*
 * Draws what lies over the still picture: moving and selected objects in moving_pass, and the
 * ratsnest of a board in paint_ratsnest. Both walk the document's lists in order and read the drag
 * state from the options. Selected objects come after the moving ones and so cover them.
 */
#include "output/scene_painter.h"

#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/paint_mapping.h"
#include "output/paint_text.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>

using namespace paint_mapping;

void scene_painter::moving_pass(QPainter &painter, const QTransform &matrix, const QRect &clip) {
    if (options.leave_out_moving) {
        // Left out of the still pass: drawn over it in their own colours, in list order.
        const bool lighten = !doc.schematic() && doc.highlight_switch;
        for (const myObject *object : doc.objects()) {
            // Selected objects wait for the second loop. The layer is compared with layer_count
            // before it indexes layer_visible, so these tests must keep their order.
            if (object->selected || !object->moving || object->layer >= layer_count ||
                !doc.layer_visible[size_t(object->layer)] || !meets(*object, clip))
                continue;
            const bool pad = object->type == obj_pad || object->type == obj_via;
            QColor colour = pad && options.board_mode == board_draft ? draft_pad_colour(*object)
                                                                     : layer_colour(object->layer);
            if (lighten && object->highlighted)
                colour = colour.lighter(150);
            set_colour(painter, colour);
            draw_object(*object, painter, matrix);
        }
    }
    set_colour(painter, selection_colour());
    // This loop runs whether or not moving objects were left out, and itself tests neither the
    // moving mark nor layer visibility.
    for (const myObject *object : doc.objects()) {
        if (!object->selected || !meets(*object, clip))
            continue;
        // A selected board plane is filled under the other copper by the layer pass: over
        // everything only its outline shows where it lies.
        if (object->type == obj_groundplane && !doc.schematic())
            paint_plane_outline(*object, painter, matrix, Qt::SolidLine);
        else
            draw_object(*object, painter, matrix);
    }
}

void scene_painter::paint_ratsnest(QPainter &painter, const QTransform &matrix) {
    if (doc.schematic() || options.preview)
        return;
    const bool had_matrix = painter.worldMatrixEnabled();
    // The points below are already device pixels; with the world matrix on they would be
    // transformed twice.
    painter.setWorldMatrixEnabled(false);
    pen.setColor(settings.workspace_colours[ws_pcb_ratsnest]);
    pen.setWidth(0);
    painter.setPen(pen);
    auto at = [&](const node_data *node) {
        // The offset is applied per node, so a line from a moving node to a still one stretches. A
        // moving node at (100, 200) with offset (50, 0) is mapped from (150, 200).
        const QPoint p = node->moving ? node->point + options.drag_offset : node->point;
        return map_point(matrix, p);
    };
    for (const auto &pair : doc.ratsnest) {
        if (pair.first && pair.second)
            painter.drawLine(at(pair.first), at(pair.second));
    }
    painter.setWorldMatrixEnabled(had_matrix);
}
