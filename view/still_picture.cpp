/*
 * Brings one kept image up to date for a view transform in the cheapest way that works: keep it,
 * shift its pixels and paint the uncovered strips, or paint it whole. update() chooses by
 * comparing transform, size and stamp with those of its last call, then records the new ones.
 * Strips and whole pictures come from the same callback, which must give the same pixels either
 * way, or seams would show where they meet.
 */
#include "view/still_picture.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace {

// The whole-pixel distance the transform moved by since `before`, when only its translation
// changed and by whole pixels; false otherwise.
bool moved_by_pixels(const QTransform &before, const QTransform &now, int &dx, int &dy) {
    if (before.m11() != now.m11() || before.m12() != now.m12() || before.m21() != now.m21() ||
        before.m22() != now.m22() || before.m13() != now.m13() || before.m23() != now.m23() ||
        before.m33() != now.m33())
        return false;
    // Copied pixels cannot show a fraction, so a move of 2.5 is refused. The 1e6 bound keeps the
    // conversion to int in range.
    const double x = now.dx() - before.dx(), y = now.dy() - before.dy();
    if (x != std::trunc(x) || y != std::trunc(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
        return false;
    dx = int(x);
    dy = int(y);
    return true;
}

} // namespace

const QImage &still_picture::update(const QTransform &matrix, const QSize &size,
                                    const QByteArray &stamp, const painter_function &paint) {
    int dx = 0, dy = 0;
    const bool same = valid && picture.size() == size && stamp == painted_stamp;
    if (same && matrix == painted_for) {
        last = refresh::kept;
    } else if (same && moved_by_pixels(painted_for, matrix, dx, dy) &&
               std::abs(dx) < size.width() && std::abs(dy) < size.height()) {
        // scroll() relies on both shifts being smaller than the picture: a negative span would
        // become a huge size_t in memmove.
        scroll(dx, dy, matrix, paint);
        last = refresh::scrolled;
    } else {
        paint_whole(matrix, size, paint);
        last = refresh::painted;
    }
    painted_for = matrix;
    painted_stamp = stamp;
    valid = true;
    return picture;
}

void still_picture::paint_whole(const QTransform &matrix, const QSize &size,
                                const painter_function &paint) {
    // scroll() and paint_strip() count on the four bytes per pixel of this format. A new image
    // starts uninitialised, so the callback has to cover every pixel.
    if (picture.size() != size)
        picture = QImage(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    paint(painter, matrix);
}

void still_picture::scroll(int dx, int dy, const QTransform &matrix,
                           const painter_function &paint) {
    const int w = picture.width(), h = picture.height();
    const qsizetype stride = picture.bytesPerLine();
    uchar *bits = picture.bits();
    const int span = w - std::abs(dx);
    // With w = 100 and dx = 30, columns 0 to 69 move to 30 to 99; with dx = -30, columns 30 to 99
    // move to 0 to 69.
    const int from_x = dx > 0 ? 0 : -dx, to_x = dx > 0 ? dx : 0;
    // Rows move down when dy > 0: start from the bottom so that no row is read after it was
    // overwritten; memmove takes care of a row moving within itself.
    for (int i = 0; i < h - std::abs(dy); ++i) {
        const int to_y = dy > 0 ? h - 1 - i : i;
        const int from_y = to_y - dy;
        std::memmove(bits + to_y * stride + to_x * 4, bits + from_y * stride + from_x * 4,
                     size_t(span) * 4);
    }
    if (dx > 0)
        paint_strip(QRect(0, 0, dx, h), matrix, paint);
    else if (dx < 0)
        paint_strip(QRect(w + dx, 0, -dx, h), matrix, paint);
    // The side strip already spans the full height, so the top or bottom strip covers only the
    // other columns and the corner is not painted twice.
    const int left = dx > 0 ? dx : 0;
    if (dy > 0)
        paint_strip(QRect(left, 0, span, dy), matrix, paint);
    else if (dy < 0)
        paint_strip(QRect(left, h + dy, span, -dy), matrix, paint);
}

void still_picture::paint_strip(const QRect &strip, const QTransform &matrix,
                                const painter_function &paint) {
    if (strip.isEmpty())
        return;
    QImage part(strip.size(), picture.format());
    {
        QPainter painter(&part);
        // The shift is applied after `matrix`, in device pixels: with a strip starting at x = 90,
        // what belongs at picture column 95 lands in column 5 of the part.
        paint(painter, matrix * QTransform::fromTranslate(-strip.x(), -strip.y()));
    }
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < strip.height(); ++y)
        std::memcpy(picture.bits() + (strip.y() + y) * stride + strip.x() * 4,
                    part.constScanLine(y), size_t(strip.width()) * 4);
}
