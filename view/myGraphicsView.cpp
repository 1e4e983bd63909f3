/*
 * Shows one document: it zooms, pans, paints and passes mouse and key input to the tools.
 * drawForeground builds a frame from a kept picture of the resting parts, renewed when the stamp,
 * matrix or size differs, and lets paint_overlays draw the moving parts, ratsnest and tool
 * feedback on top. The zoom commands end in zoom_by, which enforces the scale and scene limits.
 * The document and settings are held by pointer and read at each repaint, so they must outlive the
 * view.
 */
#include "view/myGraphicsView.h"

#include "model/default_settings.h"
#include "model/myDocument.h"
#include "model/units.h"
#include "output/scene_painter.h"
#include "view/myGraphicsScene.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>
#include <cmath>

namespace {

constexpr int scene_limit = 2000000;

// Reads the picture character by character: x is a black pixel, a space a white one and - a
// transparent one. A space gives 0 in bits and 1 in mask, which is opaque white; x sets both.
QCursor make_zoom_cursor() {
    static const char *const rows[16] = {
        "-----xxxx-------", "---xx    xx-----", "--x  xxxx  x----", "-x xx----xx x---",
        "-x x------x x---", "x x--------x x--", "x x--------x x--", "x x--------x x--",
        "x x--------x x--", "-x x------x x---", "-x xx----xx x---", "--x  xxxx   x---",
        "---xx    xxx x--", "-----xxxx---x x-", "-------------x x", "--------------x-"};
    // Bitmap: 1 = black where the mask is set; mask: 1 = opaque.
    QImage bits(16, 16, QImage::Format_MonoLSB);
    QImage mask(16, 16, QImage::Format_MonoLSB);
    bits.fill(0);
    mask.fill(0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = rows[y][x];
            bits.setPixel(x, y, c == 'x' ? 1 : 0);
            mask.setPixel(x, y, c == '-' ? 0 : 1);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), 8, 8);
}

} // namespace

myGraphicsView::myGraphicsView(myDocument *document, const default_settings *working,
                               QWidget *parent, bool symbol_file, bool preview)
    : QGraphicsView(parent), doc(document), settings(working), is_symbol_file(symbol_file),
      is_preview(preview) {
    own_scene = new myGraphicsScene(document, this);
    setScene(own_scene);
    undo = new QUndoStack(this);
    // Commands pushed, undone or redone change what the kept picture shows.
    connect(undo, &QUndoStack::indexChanged, this, [this] { still.invalidate(); });
    setRenderHint(QPainter::Antialiasing, false);
    setRenderHint(QPainter::SmoothPixmapTransform, false);
    setRenderHint(QPainter::TextAntialiasing, false);
    setSceneRect(-scene_limit, -scene_limit, 2 * scene_limit, 2 * scene_limit);
    // The whole document is painted in the foreground; partial updates would leave stale
    // feedback behind.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
    magnifier = make_zoom_cursor();
    options.symbol_file = symbol_file;
    options.preview = preview;
    if (symbol_file && !doc->own_component) {
        myComponent *own = doc->new_component();
        own->alias = QStringLiteral("U");
        own->name = QStringLiteral("U***");
        own->value = QStringLiteral("Value");
        doc->own_component = own;
    }
    // zoom_home fits the page of a schematic, so there has to be one. If either number is 0 or
    // less both are replaced, so a valid width is not kept beside a missing height.
    if (doc->schematic() && !symbol_file && (doc->pagewidth <= 0 || doc->pageheight <= 0)) {
        doc->pagewidth = 1169289; // A4 landscape
        doc->pageheight = 826770;
    }
    info = new QLabel(this);
    info->setMargin(5);
    info->setAutoFillBackground(true);
    info->setBackgroundRole(QPalette::ToolTipBase);
    info->setFrameStyle(QFrame::Box);
    info->hide();
    setMouseTracking(true);
    viewport()->setCursor(Qt::ArrowCursor);
}

bool myGraphicsView::schematic() const {
    return doc->schematic();
}

void myGraphicsView::repaint_document() {
    still.invalidate();
    viewport()->update();
}

void myGraphicsView::repaint_moving() {
    viewport()->update();
}

double myGraphicsView::scale_factor() const {
    return transform().m11();
}

bool myGraphicsView::zoom_by(double f) {
    // A factor of 0 or less (a typed "0") or not a number would collapse or flip the view.
    if (!(f > 0) || !std::isfinite(f))
        return false;
    const double m11 = scale_factor();
    if (m11 <= 0)
        return false;
    const double limit = doc->schematic() ? 0.02 : 1.0;
    if (f * m11 > limit)
        f = limit / m11;
    const QTransform saved = transform();
    scale(f, f);
    const QPointF a = mapToScene(QPoint(0, 0));
    const QPoint corner(qMax(viewport()->width() - 1, 0), qMax(viewport()->height() - 1, 0));
    const QPointF b = mapToScene(corner);
    const QRectF limits(-scene_limit, -scene_limit, 2 * scene_limit, 2 * scene_limit);
    // Zooming out ends where the viewport would show more than the scene: 1000 pixels at scale
    // 0.00025 span 999 / 0.00025 = 3996000 of the 4000000 units and can pass, while a step to
    // 0.0002 spans 4995000 and is rolled back.
    if (!limits.contains(QRectF(a, b).normalized())) {
        setTransform(saved);
        return false;
    }
    return true;
}

void myGraphicsView::zoom_step(double f, std::optional<QPoint> pointer) {
    // The view's own anchoring under the mouse would use the last pointer move that reached
    // QGraphicsView, which the tools take first: the anchor is kept here instead.
    setTransformationAnchor(pointer ? NoAnchor : AnchorViewCenter);
    const QPointF fixed = pointer ? mapToScene(*pointer) : QPointF();
    if (pointer) {
        const QTransform saved = transform();
        const int saved_x = horizontalScrollBar()->value();
        const int saved_y = verticalScrollBar()->value();
        if (!zoom_by(f))
            return;
        // Scroll so that the point comes back under the pixel; the scroll bars keep the view
        // inside the scene, so the limits are checked once more where the view ended up.
        const QPointF drift = mapFromScene(fixed) - QPointF(*pointer);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(drift.x()));
        verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(drift.y()));
        // A factor of 1 keeps the scale and serves to test the scene limits at the scrolled
        // position. On failure the scroll values are restored after the transform, because
        // setTransform recalculates the scroll bar ranges.
        if (!zoom_by(1)) {
            setTransform(saved);
            horizontalScrollBar()->setValue(saved_x);
            verticalScrollBar()->setValue(saved_y);
            return;
        }
    } else if (!zoom_by(f)) {
        return;
    }
    emit zoom_changed();
    send_pointer_move();
}

void myGraphicsView::zoom_in(std::optional<QPoint> pointer) {
    // 1.25 and 0.8 are reciprocals, so one step in and one step out return to the same scale
    // unless the cap in zoom_by cut the step in short.
    zoom_step(1.25, pointer);
}

void myGraphicsView::zoom_out(std::optional<QPoint> pointer) {
    zoom_step(0.8, pointer);
}

void myGraphicsView::wheelEvent(QWheelEvent *event) {
    const QPoint pointer = event->position().toPoint();
    if (event->angleDelta().y() > 0)
        zoom_in(pointer);
    else
        zoom_out(pointer);
    event->accept();
}

void myGraphicsView::mousePressEvent(QMouseEvent *event) {
    // The tool goes first, so a drag mode that it sets or clears in its handler already decides
    // whether the base class sees this press.
    if (tools)
        tools->mouse_press(event);
    // The hand and zoom tools use the view's own drags.
    if (dragMode() != NoDrag)
        QGraphicsView::mousePressEvent(event);
}

void myGraphicsView::mouseMoveEvent(QMouseEvent *event) {
    if (tools)
        tools->mouse_move(event);
    if (dragMode() != NoDrag)
        QGraphicsView::mouseMoveEvent(event);
}

void myGraphicsView::mouseReleaseEvent(QMouseEvent *event) {
    // A tool may end the view's drag on release; the view still has to see the release.
    const bool own_drag = dragMode() != NoDrag;
    if (tools)
        tools->mouse_release(event);
    if (own_drag)
        QGraphicsView::mouseReleaseEvent(event);
}

void myGraphicsView::keyPressEvent(QKeyEvent *event) {
    if (tools && tools->key_press(event))
        return;
    QGraphicsView::keyPressEvent(event);
}

void myGraphicsView::fit(const QRect &rect, bool margin) {
    if (rect.isEmpty())
        return;
    // Right and bottom of a QRect are inclusive, hence the + 1. A rect 100 units wide gets int(100
    // * 0.05) = 5 on both sides and is fitted as 110 wide.
    const int mx = margin ? int((rect.right() - rect.left() + 1) * 0.05) : 0;
    const int my = margin ? int((rect.bottom() - rect.top() + 1) * 0.05) : 0;
    fitInView(QRectF(rect.left() - mx, rect.top() - my, rect.right() - rect.left() + 1 + 2 * mx,
                     rect.bottom() - rect.top() + 1 + 2 * my),
              Qt::KeepAspectRatio);
    setTransformationAnchor(AnchorViewCenter);
    // fitInView knows no cap, so a tiny rect can end above it, and zoom_by then replaces the
    // factor 1 by limit / m11. At scale 4 on a board that is 0.25, which brings the scale back to
    // 1.0.
    zoom_by(1);
    if (!is_preview)
        emit zoom_changed();
}

void myGraphicsView::zoom_fit(const QRect &rect) {
    fit(rect, true);
}

void myGraphicsView::zoom_fit_exact(const QRect &rect) {
    fit(rect, false);
}

void myGraphicsView::zoom_all() {
    QRect all;
    for (const myObject *object : doc->objects()) {
        // The stored rectangle of a moving object does not include the drag in progress, so the
        // offset is added.
        const QRect r = object->moving ? object->bounding_rect.translated(options.drag_offset)
                                       : object->bounding_rect;
        all |= r;
    }
    if (all.isNull())
        zoom_home();
    else
        zoom_fit(all);
}

void myGraphicsView::zoom_selected() {
    QRect all;
    for (const myObject *object : doc->objects()) {
        if (!object->selected)
            continue;
        all |= object->moving ? object->bounding_rect.translated(options.drag_offset)
                              : object->bounding_rect;
    }
    if (all.isNull())
        zoom_all();
    else
        zoom_fit(all);
}

void myGraphicsView::zoom_page() {
    const int W = doc->pagewidth, H = doc->pageheight;
    // A board without a size has no page to fit: show its objects instead.
    if (W <= 0 || H <= 0) {
        zoom_all();
        return;
    }
    // The page is centred on the origin, and W - W / 2 - 1 makes up for the integer division of
    // odd sizes: W = 1169289 runs from -584644 to 584644, which is 1169289 units with both ends
    // included.
    zoom_fit(QRect(QPoint(-W / 2, -H / 2), QPoint(W - W / 2 - 1, H - H / 2 - 1)));
}

void myGraphicsView::zoom_page_width() {
    const int W = doc->pagewidth;
    if (W <= 0) {
        zoom_all();
        return;
    }
    zoom_fit(QRect(QPoint(-W / 2, -10), QPoint(W - W / 2 - 1, 9)));
}

void myGraphicsView::zoom_page_height() {
    const int H = doc->pageheight;
    if (H <= 0) {
        zoom_all();
        return;
    }
    zoom_fit(QRect(QPoint(-10, -H / 2), QPoint(9, H - H / 2 - 1)));
}

void myGraphicsView::zoom_home() {
    if (doc->schematic() && !is_symbol_file && !is_preview) {
        zoom_page();
        return;
    }
    centerOn(0, 0);
    setTransformationAnchor(AnchorViewCenter);
    // Dividing by the current scale turns the factor into a target scale: from 0.01, 0.05 / 0.01 =
    // 5 leads to 0.05, which the cap cuts to 0.02 where the document is a schematic. Centring
    // first makes the limit check run around the origin, and the second call removes any shift
    // left by scaling.
    zoom_by(0.05 / scale_factor());
    centerOn(0, 0);
    emit zoom_changed();
}

// A hidden view may not have its final size yet, so the zoom done here is repeated by the first
// showEvent. start_with_all keeps the choice made now, so objects added before the view is shown
// do not change it.
void myGraphicsView::zoom_initial() {
    const bool page = doc->schematic() && !is_symbol_file && !is_preview;
    start_with_all = !page && doc->object_count() > 0;
    initial_zoom_pending = !isVisible();
    if (start_with_all)
        zoom_all();
    else
        zoom_home();
}

void myGraphicsView::showEvent(QShowEvent *event) {
    QGraphicsView::showEvent(event);
    if (!initial_zoom_pending)
        return;
    // Cleared so that later shows, such as returning to a hidden view, keep the zoom the user has
    // set.
    initial_zoom_pending = false;
    if (start_with_all)
        zoom_all();
    else
        zoom_home();
}

void myGraphicsView::pan_up() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                  verticalScrollBar()->pageStep() / 10);
    send_pointer_move();
}

void myGraphicsView::pan_down() {
    verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                  verticalScrollBar()->pageStep() / 10);
    send_pointer_move();
}

void myGraphicsView::pan_left() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() -
                                    horizontalScrollBar()->pageStep() / 10);
    send_pointer_move();
}

void myGraphicsView::pan_right() {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() +
                                    horizontalScrollBar()->pageStep() / 10);
    send_pointer_move();
}

QPointF myGraphicsView::to_user(const QPointF &p) const {
    return QPointF(shown_x(qint64(p.x()), doc->origin),
                   shown_y(qint64(p.y()), doc->origin, y_axis_is_up));
}

// Delivers a move at the current pointer position with the buttons and modifiers as they are, so
// the tools follow a view that moved under a resting mouse. sendEvent runs the handlers before it
// returns. The position lies outside the viewport when the pointer does.
void myGraphicsView::send_pointer_move() {
    const QPoint local = viewport()->mapFromGlobal(QCursor::pos());
    QMouseEvent move(QEvent::MouseMove, local, Qt::NoButton, QApplication::mouseButtons(),
                     QApplication::keyboardModifiers());
    QApplication::sendEvent(viewport(), &move);
}

double myGraphicsView::reference_scale() const {
    // Some virtual and remote screens report no physical size: fall back rather than divide
    // by zero or show an infinite percentage.
    double dpi = physicalDpiX();
    if (!(dpi > 0))
        dpi = logicalDpiX();
    if (!(dpi > 0))
        dpi = 96;
    return dpi / 25400.0;
}

QString myGraphicsView::zoom_text() const {
    return QString::number(qRound(scale_factor() * 100 / reference_scale())) + QLatin1Char('%');
}

void myGraphicsView::drawBackground(QPainter *, const QRectF &) {
    // The background is part of the frame drawForeground paints.
    const typed_default_settings &typed = settings->typed;
    selection_colour =
        typed.workspace_colours[doc->schematic() ? ws_sch_selection : ws_pcb_selection];
    selection_inverse = QColor(255 - selection_colour.red(), 255 - selection_colour.green(),
                               255 - selection_colour.blue());
    selection_feedback = selection_colour;
    selection_feedback.setAlpha(128);
}

// The still picture, the overlays and the stamp all take their options from here; if they
// differed, a stamp could match a picture painted with other options. leave_out_moving leaves the
// moving parts to paint_overlays.
paint_options myGraphicsView::painted_options() const {
    paint_options shown = options;
    shown.board_mode = settings->typed.pcb_pad_via_filled ? board_gerber : board_draft;
    shown.leave_out_moving = true;
    return shown;
}

// Packs what the still picture depends on into bytes, so that a changed stamp gets it painted
// again. A new setting or document field that affects the picture has to be added here, or the old
// picture can stay on screen. The matrix and size are passed separately by drawForeground.
QByteArray myGraphicsView::still_stamp() const {
    const paint_options shown = painted_options();
    const typed_default_settings &typed = settings->typed;
    QByteArray stamp;
    const int objects = doc->object_count();
    const int nodes = doc->nodes.size();
    stamp.reserve(objects + nodes + 512);
    auto add = [&stamp](const auto &value) {
        stamp.append(reinterpret_cast<const char *>(&value), int(sizeof value));
    };
    auto add_text = [&](const QString &text) {
        // The length goes in front so that neighbouring texts cannot run together: "ab", "c" and
        // "a", "bc" give different bytes.
        add(text.size());
        stamp.append(reinterpret_cast<const char *>(text.constData()),
                     int(text.size() * sizeof(QChar)));
    };
    add(doc->revision());
    add(objects);
    add(nodes);
    for (bool visible : doc->layer_visible)
        add(visible);
    add(doc->highlight_switch);
    add(doc->ground_planes_sketch);
    add(doc->origin);
    add(doc->pagewidth);
    add(doc->pageheight);
    for (const myObject &text : doc->labelling) {
        add_text(text.text);
        add(text.text_height);
    }
    if (const myComponent *own = doc->own_component) {
        add(own->part);
        add(own->pinnumbervisible);
        add(own->pinnamevisible);
    }
    add(shown.board_mode);
    add(shown.symbol_file);
    add(shown.preview);
    add(shown.moving_vertex);
    add(shown.ground_plane_outlines);
    add(shown.origin_axes);
    add_text(shown.page_label);
    for (const QColor &c : typed.workspace_colours)
        add(c.rgba());
    for (const QColor &c : typed.layer_colours)
        add(c.rgba());
    add(typed.sch_pen_width_frame);
    add(typed.pcb_grid_visible);
    add(typed.pcb_grid_size);
    add(typed.pcb_grid_thou);
    // Selection, moving and highlight marks are set outside the undo commands (picking, a drag
    // starting, a route highlighting its net): one byte per object and node.
    const int start = stamp.size();
    // The marks are written through a raw pointer, so the two loops must write exactly objects +
    // nodes bytes. The pointer is taken after the resize, which may move the buffer. An object
    // both selected and moving gives 1 | 2 = 3.
    stamp.resize(start + objects + nodes);
    char *marks = stamp.data() + start;
    for (const myObject *o : doc->objects())
        *marks++ = char((o->selected ? 1 : 0) | (o->moving ? 2 : 0) | (o->highlighted ? 4 : 0));
    for (const node_data *n : doc->nodes)
        *marks++ = char(n->moving ? 1 : 0);
    return stamp;
}

void myGraphicsView::paint_still(QPainter &painter, const QTransform &matrix) {
    const paint_options shown = painted_options();
    paint_background(painter, matrix,
                     QRect(0, 0, painter.device()->width(), painter.device()->height()), *doc,
                     settings->typed, is_symbol_file, is_preview, true, shown.origin_axes);
    scene_painter draw(*doc, settings->typed, shown);
    draw.paint_still(painter, matrix);
}

void myGraphicsView::paint_overlays(QPainter &painter, const QTransform &matrix) {
    scene_painter draw(*doc, settings->typed, painted_options());
    draw.paint_moving(painter, matrix);
    if (!is_preview && !is_symbol_file && doc->board()) {
        // Without a callback the flag stays set. It is cleared before the call, so a mark made
        // during the rebuild survives to the next repaint.
        if (doc->ratsnest_dirty && rebuild_ratsnest) {
            doc->ratsnest_dirty = false;
            rebuild_ratsnest(*doc);
        }
        draw.paint_ratsnest(painter, matrix);
    }
    if (tools && !is_preview)
        tools->paint_feedback(painter, matrix);
}

// Paints a frame from scratch, without reading or filling the kept picture, in the same order as
// drawForeground. The image is in device pixels: at a ratio of 2 an 800 by 600 viewport gives 1600
// by 1200. An empty viewport gives a null image.
QImage myGraphicsView::paint_uncached() {
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage frame(viewport()->size() * ratio, QImage::Format_RGB32);
    if (frame.isNull())
        return frame;
    const QTransform matrix = viewportTransform() * QTransform::fromScale(ratio, ratio);
    QPainter painter(&frame);
    paint_still(painter, matrix);
    paint_overlays(painter, matrix);
    return frame;
}

void myGraphicsView::drawForeground(QPainter *painter, const QRectF &) {
    // One device pixel per picture pixel, also on screens that scale the window.
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize size = viewport()->size() * ratio;
    if (size.isEmpty())
        return;
    const QTransform matrix = viewportTransform() * QTransform::fromScale(ratio, ratio);
    const QImage &picture =
        still.update(matrix, size, still_stamp(),
                     [this](QPainter &p, const QTransform &m) { paint_still(p, m); });
    painter->save();
    // The picture already contains the view's zoom and scroll, so the painter's scene transform
    // has to go. Dividing by the ratio then lays 1600 picture pixels over 800 window units at a
    // ratio of 2.
    painter->resetTransform();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(QRectF(QPointF(0, 0), QSizeF(size) / ratio), picture);
    painter->restore();
    // The moving parts straight onto the screen: at the window's own scale, so that they land
    // on the picture's pixels.
    painter->save();
    painter->resetTransform();
    paint_overlays(*painter, viewportTransform());
    painter->restore();
}
