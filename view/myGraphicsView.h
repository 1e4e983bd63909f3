#pragma once
// The view of one sheet, board, symbol or footprint: paints the background, page and grid,
// hands the document to the painter, and zooms and pans. The document itself (objects, nodes,
// layer switches, flags) lives in myDocument; the view keeps only display state.

#include "output/paint_options.h"
#include "view/pointer_handler.h"
#include "view/still_picture.h"

#include <QColor>
#include <QCursor>
#include <QGraphicsView>
#include <QImage>
#include <functional>
#include <optional>

class QLabel;
class QUndoStack;
class myDocument;
class myGraphicsScene;
class default_settings;

class myGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    // `settings` are the working default settings the painting reads (colours, pen widths,
    // grid); they must outlive the view. A symbol or footprint file is shown with its axes.
    myGraphicsView(myDocument *document, const default_settings *settings, QWidget *parent,
                   bool symbol_file = false, bool preview = false);

    myDocument *document() const { return doc; }
    myGraphicsScene *graphics_scene() const { return own_scene; }
    QUndoStack *undo_stack() const { return undo; }
    QLabel *info_label() const { return info; }
    bool schematic() const;
    bool symbol_file() const { return is_symbol_file; }
    bool preview() const { return is_preview; }

    // What painting shows (board mode, drag offset, page label, origin axes); the board mode
    // follows the working setting "PCB_pad_via_filled" (Gerber mode when set, Draft when not).
    paint_options options;
    // The tool state of this view; pointer and key events go to it. Not owned.
    void set_pointer_handler(pointer_handler *handler) { tools = handler; }
    pointer_handler *handler() const { return tools; }
    // Rebuilds the board's ratsnest list before a paint when its ratsnest_dirty flag is raised
    // (set by the netlist code); painting itself never changes the document.
    std::function<void(myDocument &)> rebuild_ratsnest;
    bool y_axis_is_up = false;

    // The one way to ask for a repaint of the document after it changed: what is shown is
    // painted on the viewport, so updating the view widget itself would change nothing on
    // screen. The kept picture of what stands still is painted again.
    void repaint_document();
    // A repaint for what moves only (a pointer move during a drag, a route or a rubber band):
    // the kept picture is used as it is unless what it shows has changed.
    void repaint_moving();
    // How the last repaint brought the kept picture up to date (for tests and benchmarks).
    still_picture::refresh last_refresh() const { return still.last_refresh(); }
    // The frame as a repaint without the kept picture paints it, at device pixels: what the
    // screen must show.
    QImage paint_uncached();

    // Device pixels per internal unit.
    double scale_factor() const;
    // Scales by f within the limits; false (and nothing changed) when refused: a factor of 0 or
    // less, or a step that would show anything outside the scene rectangle.
    bool zoom_by(double f);
    // One step in (1.25) or out (0.8) about the view centre or, with `pointer` (a viewport
    // pixel), keeping the document point under that pixel where it is.
    void zoom_in(std::optional<QPoint> pointer = std::nullopt);
    void zoom_out(std::optional<QPoint> pointer = std::nullopt);
    void zoom_fit(const QRect &rect);       // with a 5 % margin
    void zoom_fit_exact(const QRect &rect); // without margin
    void zoom_all();
    void zoom_selected();
    void zoom_page();
    void zoom_page_width();
    void zoom_page_height();
    void zoom_home();
    // The zoom a view opens with: the objects fitted when the document has any (a board,
    // footprint or symbol read from a file), else the home zoom; a sheet of a project shows
    // its page. The choice is made now and applied again when the view is first shown, once
    // its viewport has its real size.
    void zoom_initial();
    void pan_up();
    void pan_down();
    void pan_left();
    void pan_right();
    // Scene point as the user sees it: relative to the origin, y up when y_axis_is_up.
    QPointF to_user(const QPointF &scene_point) const;

    const QCursor &zoom_cursor() const { return magnifier; }

    // 100 % of the zoom box: the screen's physical pixels per internal unit. A screen that
    // reports no physical resolution falls back to the logical one, then to 96 dpi.
    double reference_scale() const;
    // The zoom box text for the current scale, e.g. "150%".
    QString zoom_text() const;

    // Derived colours of the last background paint.
    QColor selection_colour;
    QColor selection_inverse;
    QColor selection_feedback;

signals:
    // The scale changed through a zoom routine: the zoom box refreshes its text.
    void zoom_changed();

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    myDocument *doc;
    const default_settings *settings;
    myGraphicsScene *own_scene;
    QUndoStack *undo;
    QLabel *info;
    QCursor magnifier;
    bool is_symbol_file;
    bool is_preview;
    pointer_handler *tools = nullptr;
    // zoom_initial's choice, and whether the first showing is still to apply it.
    bool start_with_all = false;
    bool initial_zoom_pending = false;
    // What stands still, painted into a picture of our own (the painter's fast ways of setting
    // thin lines, pads and Draft's copper work only there, not on the window's clipped
    // surface) and kept between repaints.
    still_picture still;

    // Everything besides the transform that the still picture shows.
    QByteArray still_stamp() const;
    paint_options painted_options() const;
    void paint_still(QPainter &painter, const QTransform &matrix);
    // The selection, the moving objects, the ratsnest and the tool feedback.
    void paint_overlays(QPainter &painter, const QTransform &matrix);

    void fit(const QRect &rect, bool margin);
    void send_pointer_move();
    void zoom_step(double f, std::optional<QPoint> pointer);
};
