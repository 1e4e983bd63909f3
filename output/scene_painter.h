#pragma once
// Draws a document: every object layer by layer in its layer colour, the selected objects on
// top in the selection colour, the junction markers and the sheet frame of a schematic, and
// the board passes (pads and vias, drill holes, transparent copper, ground planes, ratsnest).
// The same code paints the screen, pictures written by korvel-cli, prints and the pixel hit
// test, so it needs no widget: it takes the document, the settings and the paint options.
//
// The painter's own transform is switched off while objects are drawn: every point is mapped
// through the given transform to integer device coordinates and line widths are scaled by
// hand, which keeps widths, dot sizes and the diagonal smoothing identical at every zoom.
//
// The code is split by idea: scene_painter.cpp holds the scene and layer passes,
// object_figures.cpp how each object kind looks, board_passes.cpp the pad, hole and transparent
// copper passes, sheet_passes.cpp the junctions and the title block, overlays.cpp what is drawn
// over the still picture (moving objects, selection, ratsnest); the hand-set pixel routines
// are in direct_pixels.h, behind paint_options::direct_pixels.

#include "output/direct_pixels.h"
#include "output/paint_background.h"
#include "output/paint_options.h"

#include <QBrush>
#include <QColor>
#include <QLine>
#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QTransform>
#include <QVector>
#include <array>
#include <vector>

class QPainter;
class myDocument;

struct myObject;
struct node_data;
struct typed_default_settings;

class scene_painter {
public:
    scene_painter(myDocument &document, const typed_default_settings &settings,
                  const paint_options &options);

    // The whole document over whatever is already painted (background, page, grid): the still
    // pass, then the moving pass.
    void paint_scene(QPainter &painter, const QTransform &matrix);
    // What does not change while something is dragged: the sheet frame, the layers without the
    // selected objects (and, with leave_out_moving, without the moving ones), the junctions and
    // the pad, via and hole passes.
    void paint_still(QPainter &painter, const QTransform &matrix);
    // What is painted over the still pass: with leave_out_moving the moving objects that are not
    // selected, in their layer colours; then every selected object in the selection colour.
    void paint_moving(QPainter &painter, const QTransform &matrix);
    // The same for print and PDF: Gerber mode, printable layers, no selection pass, drill
    // holes in white.
    void print_scene(QPainter &painter, const QTransform &matrix);
    // The objects of one layer that meet the clip rectangle (scene units).
    void paint_layer(QPainter &painter, const QTransform &matrix, const QRect &clip, bool skip,
                     int layer);
    // One object with the current pen and brush colours.
    void paint_object(const myObject &object, QPainter &painter, const QTransform &matrix);
    // The outline of a ground plane alone, with a cosmetic pen of the given style.
    void paint_plane_outline(const myObject &object, QPainter &painter, const QTransform &matrix,
                             Qt::PenStyle style);
    // Only the segment of a polyline or polygon that ends at the vertex being edited.
    void paint_edit_segment(const myObject &object, QPainter &painter, const QTransform &matrix);
    void paint_sheet_frame(QPainter &painter, const QTransform &matrix);
    void paint_junctions(QPainter &painter, const QTransform &matrix);

    // Board passes.
    void paint_board_layer(QPainter &painter, const QTransform &matrix, const QRect &clip,
                           int layer);
    void paint_pads_on_layer(QPainter &painter, const QTransform &matrix, bool skip_selected,
                             int layer);
    void paint_pads_draft(QPainter &painter, const QTransform &matrix, bool skip_selected);
    void paint_drill_holes(QPainter &painter, const QTransform &matrix);
    void paint_ratsnest(QPainter &painter, const QTransform &matrix);

    // The shared pen and brush: passes set their colours, paint_object only widths.
    QPen pen;
    QBrush brush;
    // The colour every pass uses for the selection (schematic or board "Selection").
    QColor selection_colour() const;
    QColor layer_colour(int layer) const;

    // Whether the bounding rectangle of an object, displaced by the drag offset when it is
    // moving, meets `clip`.
    bool meets(const myObject &object, const QRect &clip) const;

private:
    myDocument &doc;
    const typed_default_settings &settings;
    paint_options options;
    bool printing = false;
    double scale = 0; // |m11| of the transform being drawn with
    QVector<QPoint> scratch_dots;
    QVector<QPoint> scratch_segments;
    QVector<QPoint> device_dots;
    QVector<QLineF> device_lines;
    // The painter already holds `pen` (setPen is costly per object on large boards); cleared
    // whenever the painter's pen may have changed behind our back.
    bool pen_current = false;
    // The exposed area of the scene pass in progress; the node passes skip pads outside it.
    // Empty outside a scene pass: then nothing is skipped.
    QRect pass_clip;
    bool outside_pass(const myObject &object) const;
    // Thin strokes collected while a layer is painted, drawn in one call per pen width when the
    // colour changes or the layer ends. Lines at most one pixel wide are drawn one by one,
    // opaque and without smoothing, so the order among strokes of one colour and a repeated
    // stroke change no pixel; a call per stroke or per text costs far more than its pixels on
    // a board full of labels. Wider pens, transparent colours and other composition modes
    // are drawn at once as before.
    bool collecting = false;
    std::array<std::vector<QLine>, 2> pending_lines;
    std::array<std::vector<QPoint>, 2> pending_dots;
    bool can_collect(const QPainter &painter, int width) const;
    void flush_pending(QPainter &painter);
    void stamp_strokes(QPainter &painter, const std::vector<QPoint> &dots,
                       const std::vector<QLine> &lines);
    bool stamp_box(QPainter &painter, const QRect &box, box_shape shape, bool filled,
                   const QColor &colour, double radius = 0);
    std::array<int, 13> layer_first{};
    std::array<int, 13> layer_last{};

    void rebuild_layer_ranges();
    void scene_pass(QPainter &painter, const QTransform &matrix, bool print, bool still,
                    bool moving);
    // The moving objects left out of the still pass, then the selection.
    void moving_pass(QPainter &painter, const QTransform &matrix, const QRect &clip);
    // Whether a pass that skips the selection leaves the object out.
    bool left_out(const myObject &object) const;
    QColor draft_pad_colour(const myObject &object) const;
    void set_colour(QPainter &painter, const QColor &colour);
    int scaled(double length) const;
    QPoint displaced(const myObject &object, QPoint point) const;
    QPoint node_point(const myObject &object) const;
    void set_pen_width(QPainter &painter, int width);
    void draw_object(const myObject &object, QPainter &painter, const QTransform &matrix);
    void draw_text(const myObject &object, const QString &text, QPoint origin, QPainter &painter,
                   const QTransform &matrix);
    void draw_cross(QPoint scene_point, QPainter &painter, const QTransform &matrix);
    // Common start of pins, ports and power symbols: the cross of an unconnected node and the
    // symbol pen.
    void begin_connector(const myObject &object, QPoint anchor, QPainter &painter,
                         const QTransform &matrix);
    void draw_device_rect(QPainter &painter, const QTransform &matrix, QPoint corner, int width,
                          int height, bool ellipse);
    void draw_smoothed_line(QPainter &painter, QPoint a, QPoint b);
    void paint_pin(const myObject &object, QPoint anchor, bool cross, QPainter &painter,
                   const QTransform &matrix);
    void paint_port(const myObject &object, QPainter &painter, const QTransform &matrix);
    void paint_power(const myObject &object, QPainter &painter, const QTransform &matrix);
    void paint_pad(const myObject &object, QPainter &painter, const QTransform &matrix);
    void paint_ground_plane(const myObject &object, QPainter &painter, const QTransform &matrix);
    QVector<QPoint> moved_vertices(const myObject &object) const;
    bool pin_numbers_visible(const myObject &object) const;
    bool pin_names_visible(const myObject &object) const;
    int current_part() const;
};
