/*
 * Paints the backdrop of a document and works out the rectangles and the transform used to fit it
 * into a picture. paint_background fills the areas first, then draws the axes and last the grid
 * dots, so that later steps lie over earlier ones. It maps scene points itself and draws in device
 * pixels. For fitting, document_extent supplies a scene rectangle, falling back on objects_extent,
 * and fit_transform turns such a rectangle into a matrix.
 */
#include "output/paint_background.h"

#include "model/default_settings.h"
#include "model/myDocument.h"
#include "output/paint_mapping.h"

#include <QPainter>
#include <QPen>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>

void paint_background(QPainter &painter, const QTransform &matrix, const QRect &viewport,
                      const myDocument &document, const typed_default_settings &settings,
                      bool symbol_file, bool preview, bool show_grid, bool origin_axes) {
    const auto &ws = settings.workspace_colours;
    const bool had_matrix = painter.worldMatrixEnabled();
    // The viewport and the mapped points are in device pixels, so the painter's own matrix is off
    // until the function ends. Every return has to put the earlier state back.
    painter.setWorldMatrixEnabled(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (!document.schematic()) {
        painter.fillRect(viewport, ws[ws_pcb_background]);
    } else if (!symbol_file && !preview) {
        painter.fillRect(viewport, ws[ws_sch_background]);
        // Halved and negated in 64 bits; a negative size is no page.
        const qint64 W = std::max(0, document.pagewidth), H = std::max(0, document.pageheight);
        // The corners are inclusive and odd sizes keep their full width: 5 gives -2 to 2, 4 gives
        // -2 to 1.
        const QRect page(matrix.map(QPoint(int(-W / 2), int(-H / 2))),
                         matrix.map(QPoint(int(W - W / 2 - 1), int(H - H / 2 - 1))));
        painter.fillRect(page.normalized(), ws[ws_sch_page]);
    } else {
        painter.fillRect(viewport, ws[ws_sch_page]);
    }
    if (preview) {
        painter.setWorldMatrixEnabled(had_matrix);
        return;
    }
    QPen grid_pen(document.schematic() ? ws[ws_sch_grid] : ws[ws_pcb_grid], 0, Qt::DashLine,
                  Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(grid_pen);
    const bool footprint_file = symbol_file && !document.schematic();
    const bool symbol = symbol_file && document.schematic();
    if (symbol || footprint_file || (!document.schematic() && origin_axes)) {
        const QPoint o = document.origin;
        painter.drawLine(matrix.map(QPoint(o.x(), -2000000)), matrix.map(QPoint(o.x(), 2000000)));
        painter.drawLine(matrix.map(QPoint(-2000000, o.y())), matrix.map(QPoint(2000000, o.y())));
    }
    if (!show_grid) {
        painter.setWorldMatrixEnabled(had_matrix);
        return;
    }
    int pitch = 0;
    if (symbol) {
        pitch = 10000;
    } else if (!document.schematic() && settings.pcb_grid_visible) {
        // The product is cut to a whole number: a size of 0.5 with pcb_grid_thou off gives 1968.5,
        // so 1968.
        pitch = int(settings.pcb_grid_size * (settings.pcb_grid_thou ? 100.0 : 3937.0));
    }
    const double m11 = std::fabs(matrix.m11());
    // Dots closer than 10 pixels would only grey the picture.
    if (pitch > 0 && m11 > 0 && pitch > int(10 / m11)) {
        const QTransform inverse = matrix.inverted();
        const QPoint a = inverse.map(viewport.topLeft());
        const QPoint b = inverse.map(viewport.bottomRight());
        const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
        const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
        // From one step before the first grid line, in 64 bits, but never below the coordinate
        // range.
        auto first = [pitch](int low) {
            const qint64 start = (qint64(low) / pitch - 1) * pitch;
            const qint64 lowest = std::numeric_limits<int>::min();
            return start >= lowest ? start : start + (lowest - start + pitch - 1) / pitch * pitch;
        };
        QVector<QPoint> dots;
        // The counters are 64 bits wide because the last step may pass the largest int; the casts
        // back are within range, as x and y do not exceed right and bottom.
        for (qint64 x = first(left); x <= right; x += pitch)
            for (qint64 y = first(top); y <= bottom; y += pitch)
                dots.append(matrix.map(QPoint(int(x), int(y))));
        painter.drawPoints(dots.constData(), dots.size());
    }
    painter.setWorldMatrixEnabled(had_matrix);
}

QTransform fit_transform(const QRect &scene_rect, const QSize &device, double margin) {
    if (scene_rect.isEmpty() || device.isEmpty())
        return QTransform();
    const double w = double(paint_mapping::rect_width(scene_rect));
    const double h = double(paint_mapping::rect_height(scene_rect));
    // Margins are cut to whole scene units: a width of 101 with margin 0.05 gets 5 on either side,
    // 111 in all.
    const double mx = std::trunc(w * margin);
    const double my = std::trunc(h * margin);
    const QRectF r(scene_rect.left() - mx, scene_rect.top() - my, w + 2 * mx, h + 2 * my);
    // The smaller ratio makes both sides fit: 200 by 100 in a device of 400 by 400 without margin
    // gives 2, not 4.
    const double s = std::min(device.width() / r.width(), device.height() / r.height());
    const QPointF centre = r.center();
    QTransform t;
    // QTransform applies the later scale to a point first, so this translation is in device pixels
    // and brings the scaled centre to the middle of the device.
    t.translate(device.width() / 2.0 - centre.x() * s, device.height() / 2.0 - centre.y() * s);
    t.scale(s, s);
    return t;
}

QRect objects_extent(const myDocument &document) {
    // The union in 64 bits: the library's own takes a width over the int range for a
    // rectangle drawn the wrong way round.
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const myObject *object : document.objects()) {
        const QRect &r = object->bounding_rect;
        if (paint_mapping::rect_null(r))
            continue;
        const int l = std::min(r.left(), r.right()), rr = std::max(r.left(), r.right());
        const int t = std::min(r.top(), r.bottom()), b = std::max(r.top(), r.bottom());
        // The first rectangle replaces the zeros instead of being united with them; otherwise the
        // extent would always take in the point (0, 0).
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, rr) : rr;
        top = any ? std::min(top, t) : t;
        bottom = any ? std::max(bottom, b) : b;
        any = true;
    }
    return any ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
}

QRect document_extent(const myDocument &document) {
    // A sheet without a positive page size is fitted to its objects, as a board is. The corners
    // follow the same halving as the page in paint_background.
    if (document.schematic() && document.pagewidth > 0 && document.pageheight > 0) {
        const int W = document.pagewidth, H = document.pageheight;
        return QRect(QPoint(-W / 2, -H / 2), QPoint(W - W / 2 - 1, H - H / 2 - 1));
    }
    return objects_extent(document);
}
