/*
 * Four entry points run through scene_pass, which sets up the scale, the clip and the board mode,
 * then paints the sheet frame, the layers, the node passes and the moving objects in that order.
 * paint_layer picks one layer's objects out of the document's list, helped by index ranges that
 * are rebuilt at the start of a pass. Thin strokes wait in pending lists without a colour of their
 * own, so the colour has to change through set_colour, which draws them first. The members pen and
 * brush are shared by all of this, and pen_current says whether the painter already holds the pen.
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

// The layer pass order of a sheet: wires under frame under normal drawing.
constexpr int schematic_layers[] = {layer_wire, layer_frame, layer_normal};

} // namespace

scene_painter::scene_painter(myDocument &document, const typed_default_settings &typed,
                             const paint_options &paint)
    : doc(document), settings(typed), options(paint) {
    // The round cap matters beyond line ends: a single point drawn with a wide pen comes out as a
    // disc, which the junction dots rely on.
    pen = QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    brush = QBrush(Qt::black, Qt::SolidPattern);
    // First -1 with last -2 marks a layer without objects: paint_layer raises the first index to
    // 0, and a loop from 0 to -2 does not run.
    layer_first.fill(-1);
    layer_last.fill(-2);
}

QColor scene_painter::selection_colour() const {
    return settings.workspace_colours[doc.schematic() ? ws_sch_selection : ws_pcb_selection];
}

// A layer outside the colour table, negative ones included, gives black instead of an index past
// the table.
QColor scene_painter::layer_colour(int layer) const {
    if (layer < 0 || layer >= int(settings.layer_colours.size()))
        return QColor(Qt::black);
    return settings.layer_colours[size_t(layer)];
}

// A negative scale (a mirrored matrix) must not give negative widths: lengths always use the
// magnitude of the horizontal scale.
int scene_painter::scaled(double length) const {
    // The cast cuts the fraction off: at scale 0.25 a length of 10 gives 2 and a length of 3 gives
    // 0, and Qt draws a pen of width 0 one pixel wide.
    return int(scale * length);
}

QPoint scene_painter::displaced(const myObject &object, QPoint point) const {
    return object.moving ? point + options.drag_offset : point;
}

// An object attached to a node is drawn at the node's position; its own point1 counts only without
// a node.
QPoint scene_painter::node_point(const myObject &object) const {
    QPoint p = object.node1 ? object.node1->point : object.point1;
    return displaced(object, p);
}

// The drag offset has to be in the test, or an object dragged into view would be dropped because
// its stored position is still outside.
bool scene_painter::meets(const myObject &object, const QRect &clip) const {
    return rects_meet(rect_with_drag(&object, options.drag_offset), clip);
}

void scene_painter::set_colour(QPainter &painter, const QColor &colour) {
    // Must come before the pen changes: pending strokes are drawn with the colour the pen has at
    // the flush, so a later flush would paint them in the new colour.
    flush_pending(painter);
    pen.setColor(colour);
    brush.setColor(colour);
    painter.setPen(pen);
    painter.setBrush(brush);
    pen_current = true;
}

// Only the width is compared, so this skip holds as long as colour changes go through set_colour,
// which hands the pen to the painter itself.
void scene_painter::set_pen_width(QPainter &painter, int width) {
    if (pen_current && pen.width() == width)
        return;
    pen.setWidth(width);
    painter.setPen(pen);
    pen_current = true;
}

void scene_painter::stamp_strokes(QPainter &painter, const std::vector<QPoint> &dots,
                                  const std::vector<QLine> &lines) {
    QImage *image = direct_pixels::target(painter, options.direct_pixels);
    // Without a directly writable image, or with a pen that is not thin, solid and opaque, the
    // painter draws the whole batch.
    if (!image || !thin_line::fits(pen)) {
        if (!dots.empty())
            painter.drawPoints(dots.data(), int(dots.size()));
        if (!lines.empty())
            painter.drawLines(lines.data(), int(lines.size()));
        return;
    }
    // Dots and lines reaching past the edges are left to the painter, which clips them.
    QVector<QPoint> rest_dots;
    QVector<QLine> rest;
    direct_pixels::strokes(*image, pen.color().rgba(), dots, lines, rest_dots, rest);
    if (!rest_dots.isEmpty())
        painter.drawPoints(rest_dots.constData(), rest_dots.size());
    if (!rest.isEmpty())
        painter.drawLines(rest.constData(), rest.size());
}

// The result tells the caller whether the box was set directly; on false it still has to be drawn
// through the painter.
bool scene_painter::stamp_box(QPainter &painter, const QRect &box, box_shape shape, bool filled,
                              const QColor &colour, double radius) {
    QImage *image = direct_pixels::target(painter, options.direct_pixels);
    return image && direct_pixels::box(*image, pen, box, shape, filled, colour, radius);
}

// The width limit also protects the pending arrays, which have just two slots, indexed by width 0
// and 1.
bool scene_painter::can_collect(const QPainter &painter, int width) const {
    return collecting && width <= 1 && width >= 0 && pen.style() == Qt::SolidLine &&
           pen.color().alpha() == 255 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           !painter.testRenderHint(QPainter::Antialiasing);
}

void scene_painter::flush_pending(QPainter &painter) {
    bool any = false;
    for (size_t w = 0; w < pending_lines.size(); ++w)
        any = any || !pending_lines[w].empty() || !pending_dots[w].empty();
    if (!any)
        return;
    // The loop puts each slot's index into the pen as its width, so the caller's width is saved
    // here and restored below; the colour stays as it is.
    const int saved_width = pen.width();
    for (size_t w = 0; w < pending_lines.size(); ++w) {
        std::vector<QPoint> &dots = pending_dots[w];
        std::vector<QLine> &lines = pending_lines[w];
        if (dots.empty() && lines.empty())
            continue;
        pen.setWidth(int(w));
        painter.setPen(pen);
        stamp_strokes(painter, dots, lines);
        dots.clear();
        lines.clear();
    }
    pen.setWidth(saved_width);
    painter.setPen(pen);
    pen_current = true;
}

// Records the first and last list index of each layer. With objects on layers 3, 5, 3, layer 3
// gets the range 0 to 2, which also spans the object on layer 5, so users of a range must still
// compare the layer.
void scene_painter::rebuild_layer_ranges() {
    layer_first.fill(-1);
    layer_last.fill(-2);
    const QVector<myObject *> &list = doc.objects();
    for (int i = 0; i < list.size(); ++i) {
        const int layer = list.at(i)->layer;
        if (layer >= int(layer_first.size()))
            continue;
        if (layer_first[size_t(layer)] < 0)
            layer_first[size_t(layer)] = i;
        layer_last[size_t(layer)] = i;
    }
}

// ---- scene pass ---------------------------------------------------------------------------

void scene_painter::paint_scene(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, true, true);
}

void scene_painter::paint_still(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, true, false);
}

void scene_painter::paint_moving(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, false, false, true);
}

void scene_painter::print_scene(QPainter &painter, const QTransform &matrix) {
    scene_pass(painter, matrix, true, true, false);
}

// Selected objects are skipped because moving_pass paints them later in the selection colour;
// moving ones are skipped only when the options ask for it.
bool scene_painter::left_out(const myObject &object) const {
    return object.selected || (options.leave_out_moving && object.moving);
}

void scene_painter::scene_pass(QPainter &painter, const QTransform &matrix, bool print, bool still,
                               bool moving) {
    // options is a member that outlives the pass, so the Gerber mode forced for printing is undone
    // at the end.
    const int saved_mode = options.board_mode;
    printing = print;
    if (print)
        options.board_mode = board_gerber;
    scale = std::fabs(matrix.m11());
    rebuild_layer_ranges();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const bool had_matrix = painter.worldMatrixEnabled();

    // The frame goes first so that the layers cover it. It runs before the world matrix is
    // switched off here and does its own switching.
    if (still && doc.schematic() && !options.symbol_file && !options.preview)
        paint_sheet_frame(painter, matrix);

    const QRect viewport = painter.viewport();
    // The viewport is in device pixels and objects are in scene units: at a scale of 0.01 a view
    // of 800 by 600 pixels covers 80000 by 60000 units.
    const QRect clip = matrix.inverted().mapRect(viewport);
    painter.setWorldMatrixEnabled(false);
    pass_clip = clip;

    auto shown = [&](int layer) {
        return print ? doc.layer_printable[size_t(layer)] : doc.layer_visible[size_t(layer)];
    };
    if (still && doc.schematic()) {
        for (int layer : schematic_layers) {
            // A print passes skip as false, so selected objects appear in their ordinary layer
            // colours; print_scene runs no moving pass that could add them.
            if (shown(layer))
                paint_layer(painter, matrix, clip, !print, layer);
        }
        // paint_junctions sets only pen widths, so its colour must be chosen here.
        set_colour(painter, layer_colour(layer_normal));
        paint_junctions(painter, matrix);
    } else if (still) {
        // Counting down paints layers with lower numbers over those with higher ones.
        for (int layer = layer_help; layer >= layer_board; --layer) {
            if (shown(layer))
                paint_board_layer(painter, matrix, clip, layer);
        }
        // In Gerber mode paint_layer draws the pads together with their copper layer; draft mode
        // draws them once, above all layers.
        if (options.board_mode == board_draft)
            paint_pads_draft(painter, matrix, !print);
        // Holes come after the pads, which would otherwise cover them.
        paint_drill_holes(painter, matrix);
    }

    if (moving)
        moving_pass(painter, matrix, clip);
    painter.setWorldMatrixEnabled(had_matrix);
    options.board_mode = saved_mode;
    printing = false;
    pass_clip = QRect();
}

bool scene_painter::outside_pass(const myObject &object) const {
    return !pass_clip.isEmpty() && !meets(object, pass_clip);
}

// Relies on the ranges of the last rebuild_layer_ranges; after objects are added, removed or moved
// to another layer, they must be rebuilt first.
void scene_painter::paint_layer(QPainter &painter, const QTransform &matrix, const QRect &clip,
                                bool skip, int layer) {
    scale = std::fabs(matrix.m11());
    if (layer < 0 || layer >= int(layer_first.size()))
        return;
    const QColor colour = layer_colour(layer);
    const bool board = !doc.schematic();
    const bool lighten = board && doc.highlight_switch;
    const QVector<myObject *> &list = doc.objects();
    const int first = std::max(layer_first[size_t(layer)], 0);
    const int last = std::min(layer_last[size_t(layer)], int(list.size()) - 1);
    if (board) {
        // The layer's ground planes go under everything else of the layer (pads, tracks,
        // texts), so that a plane drawn lighter or in the selection colour hides none of it. A
        // selected plane is filled in the selection colour here; the selection pass adds only
        // its outline on top.
        for (int i = first; i <= last; ++i) {
            const myObject &object = *list.at(i);
            if (object.type != obj_groundplane || object.layer != layer)
                continue;
            if (skip && options.leave_out_moving && object.moving)
                continue;
            if (!meets(object, clip))
                continue;
            if (skip && object.selected)
                set_colour(painter, selection_colour());
            else if (lighten && object.highlighted)
                set_colour(painter, colour.lighter(150));
            else
                set_colour(painter, colour);
            draw_object(object, painter, matrix);
        }
    }
    set_colour(painter, colour);
    if (board && options.board_mode == board_gerber && copper_layer(layer)) {
        paint_pads_on_layer(painter, matrix, skip, layer);
        // Brings the layer colour back for the objects below, whatever the pad pass left in the
        // pen and brush.
        set_colour(painter, colour);
    }
    // From here thin strokes may be gathered across objects, since they share one colour until
    // set_colour is called.
    collecting = true;
    for (int i = first; i <= last; ++i) {
        const myObject &object = *list.at(i);
        if (object.type == obj_pad || object.type == obj_via || object.layer != layer)
            continue;
        if (board && object.type == obj_groundplane)
            continue;
        if (skip && left_out(object))
            continue;
        if (!meets(object, clip))
            continue;
        if (lighten && object.highlighted) {
            // This call draws the strokes gathered so far in the plain colour, and the one after
            // draw_object draws the highlighted object's strokes in the lighter one.
            set_colour(painter, colour.lighter(150));
            draw_object(object, painter, matrix);
            set_colour(painter, colour);
        } else {
            draw_object(object, painter, matrix);
        }
    }
    // Nothing may stay pending past the layer, or it would land on top of whatever is painted
    // next.
    flush_pending(painter);
    collecting = false;
}
