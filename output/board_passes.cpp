/*
 * Paints the copper layers, pads, vias and drill holes of a board in separate passes, with
 * options.board_mode choosing how. In draft mode each copper layer is drawn into an offscreen
 * image and blended over the picture with Exclusion, so that overlapping layers stay visible; pads
 * then take their colour from their kind. In Gerber mode pads are painted layer by layer in the
 * layer's colour, and the holes are filled with the background colour, so that pass has to follow
 * the pads. The pad and hole passes set the shared scale from the matrix before they draw.
 */
#include "output/scene_painter.h"

#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/direct_pixels.h"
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

namespace {
// The offscreen image of the transparent copper layers, kept for the life of the thread and
// re-created when the size of what is painted changes. Blending it by hand empties it as it
// goes, so the next layer need not clear it all again.
struct draft_layer {
    QImage image;
    // True only while every pixel is known to be transparent, which lets the next layer skip the
    // fill.
    bool empty = false;
};

draft_layer &draft_image(const QSize &size) {
    thread_local draft_layer layer;
    if (layer.image.size() != size) {
        layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it must be filled before its first use.
        layer.empty = false;
    }
    return layer;
}
} // namespace

void scene_painter::paint_board_layer(QPainter &painter, const QTransform &matrix,
                                      const QRect &clip, int layer) {
    const bool transparent = copper_layer(layer);
    if (options.board_mode != board_draft || !transparent) {
        paint_layer(painter, matrix, clip, !printing, layer);
        return;
    }
    const QRect viewport = painter.viewport();
    draft_layer &draft = draft_image(viewport.size());
    QImage &image = draft.image;
    if (!draft.empty)
        image.fill(Qt::transparent);
    // Reset before drawing, so that a layer blended by the painter, which leaves its pixels in
    // place, is cleared next time.
    draft.empty = false;
    {
        // The inner scope ends this painter before the image is read for blending.
        QPainter layer_painter(&image);
        layer_painter.setRenderHint(QPainter::Antialiasing, false);
        // The image's origin is the viewport's corner: with a viewport at (10, 20), device point
        // (15, 25) lands on (5, 5).
        const QTransform shifted = matrix * QTransform::fromTranslate(-viewport.x(), -viewport.y());
        paint_layer(layer_painter, shifted, clip, !printing, layer);
    }
    QImage *target = direct_pixels::target(painter, options.direct_pixels);
    if (target && can_blend_exclusion(*target, viewport.topLeft(), image)) {
        blend_exclusion(*target, viewport.topLeft(), image, true);
        draft.empty = true;
    } else {
        // The slower route when the pixels can't be reached directly. The mode goes back to
        // SourceOver, since later drawing, and direct_pixels::target(), rely on it.
        painter.setCompositionMode(QPainter::CompositionMode_Exclusion);
        painter.drawImage(viewport.topLeft(), image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The layer was drawn through another painter, so this one is given the current pen and brush
    // members.
    painter.setPen(pen);
    painter.setBrush(brush);
}

void scene_painter::paint_pads_on_layer(QPainter &painter, const QTransform &matrix,
                                        bool skip_selected, int layer) {
    if (options.board_mode != board_gerber || !copper_layer(layer))
        return;
    // The magnitude is taken because a mirrored view has a negative m11.
    scale = std::fabs(matrix.m11());
    const QColor colour = layer_colour(layer);
    set_colour(painter, colour);
    const bool lighten = doc.highlight_switch;
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        if ((skip_selected && left_out(*object)) || outside_pass(*object))
            continue;
        // The two layers may be stored in either order: a pad from 3 to 1 is painted on 1, 2 and
        // 3.
        const int lo = std::min(object->layer, object->layerto);
        const int hi = std::max(object->layer, object->layerto);
        if (layer < lo || layer > hi)
            continue;
        if (lighten && object->highlighted) {
            set_colour(painter, colour.lighter(150));
            draw_object(*object, painter, matrix);
            // The layer colour is set once before the loop, so it must be put back for the next
            // pad.
            set_colour(painter, colour);
        } else {
            draw_object(*object, painter, matrix);
        }
    }
}

// The order of the tests matters: a via is recognised before its layers are looked at, and a
// single-layer pad anywhere but on the bottom gets the top colour.
QColor scene_painter::draft_pad_colour(const myObject &object) const {
    if (object.type == obj_via)
        return settings.workspace_colours[ws_pcb_via];
    if (object.layer != object.layerto)
        return settings.workspace_colours[ws_pcb_pad_through];
    if (object.layer == layer_copper_bottom)
        return settings.workspace_colours[ws_pcb_pad_bottom];
    return settings.workspace_colours[ws_pcb_pad_top];
}

// Runs once for all layers and leaves the check of board_mode to the caller; the colour is set
// anew for each object.
void scene_painter::paint_pads_draft(QPainter &painter, const QTransform &matrix,
                                     bool skip_selected) {
    scale = std::fabs(matrix.m11());
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        if ((skip_selected && left_out(*object)) || outside_pass(*object))
            continue;
        QColor colour = draft_pad_colour(*object);
        if (doc.highlight_switch && object->highlighted)
            colour = colour.lighter(150);
        set_colour(painter, colour);
        draw_object(*object, painter, matrix);
    }
}

void scene_painter::paint_drill_holes(QPainter &painter, const QTransform &matrix) {
    if (options.board_mode != board_gerber)
        return;
    scale = std::fabs(matrix.m11());
    painter.setPen(Qt::NoPen);
    const QColor hole_colour =
        printing ? QColor(Qt::white) : settings.workspace_colours[ws_pcb_background];
    painter.setBrush(QBrush(hole_colour));
    for (const node_data *node : doc.nodes) {
        const myObject *object = node->object;
        if (!object || (object->type != obj_pad && object->type != obj_via))
            continue;
        // An object that starts and ends on the same layer gets no hole.
        if (object->layer == object->layerto || outside_pass(*object))
            continue;
        if (options.leave_out_moving && object->moving)
            continue;
        const QPoint c = map_point(matrix, node_point(*object));
        const int r = int(object->drill * scale / 2);
        // QRect corners are inclusive, hence the -1: a drill of 70 at scale 0.25 gives r = 8 (8.75
        // truncated) and a box 16 pixels wide. With r = 0 the box is empty.
        const QRect hole(QPoint(c.x() - r, c.y() - r), QPoint(c.x() + r - 1, c.y() + r - 1));
        // The painter draws the hole only when stamp_box reports that it did not.
        if (!stamp_box(painter, hole, box_shape::ellipse, true, hole_colour))
            painter.drawEllipse(hole);
    }
    painter.setPen(pen);
    painter.setBrush(brush);
}
