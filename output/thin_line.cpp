#include "output/thin_line.h"

#include <QBrush>
#include <QPen>
#include <cstdlib>
#include <utility>

namespace thin_line {

bool fits(const QPen &pen) {
    // A flat cap is lengthened when a line turns back on the one drawn before it in the same
    // call; round and square caps always add half a pixel at both ends.
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern &&
           pen.width() >= 0 && pen.width() <= 1 && pen.color().alpha() == 255 &&
           pen.capStyle() != Qt::FlatCap;
}

bool inside(QPoint a, QPoint b, int width, int height) {
    // The 16.16 positions hold device coordinates below 32768.
    if (width > 32767 || height > 32767)
        return false;
    // Caps reach at most one pixel past the ends.
    auto in = [&](QPoint p) {
        return p.x() >= 1 && p.y() >= 1 && p.x() < width - 1 && p.y() < height - 1;
    };
    return in(a) && in(b);
}

namespace {

// 16.16 quotient of two 26.6 lengths, truncated as the engine does.
inline int fixed_div(int x, int y) {
    return int(qint64(x) * 65536 / y);
}

} // namespace

void draw(uchar *bits, qsizetype stride, QRgb value, QPoint a, QPoint b) {
    auto set = [&](int x, int y) { reinterpret_cast<QRgb *>(bits + y * stride)[x] = value; };
    if (a == b) {
        set(a.x(), a.y()); // the engine draws a point
        return;
    }
    // 26.6 fixed point, as the engine keeps device positions.
    int x1 = a.x() * 64, y1 = a.y() * 64, x2 = b.x() * 64, y2 = b.y() * 64;
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        // Steep: one pixel per row, from the top.
        if (y1 > y2) {
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        const int step = fixed_div(x2 - x1, y2 - y1);
        int x = x1 * 1024;
        // The caps: half a pixel more at both ends.
        y1 -= 32;
        x -= step >> 1;
        y2 += 32;
        int y = (y1 + 32) >> 6;
        const int end = (y2 + 32) >> 6;
        if (y == end)
            return;
        x += ((y * 64) + (step > 0 ? 32 : 0) - y1) * step >> 6;
        do {
            set(x >> 16, y);
            x += step;
        } while (++y < end);
    } else {
        // Flat: one pixel per column, from the left.
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int step = fixed_div(y2 - y1, x2 - x1);
        int y = y1 * 1024;
        x1 -= 32;
        y -= step >> 1;
        x2 += 32;
        int x = (x1 + 32) >> 6;
        const int end = (x2 + 32) >> 6;
        if (x == end)
            return;
        y += ((x * 64) + (step > 0 ? 32 : 0) - x1) * step >> 6;
        do {
            set(x, y >> 16);
            y += step;
        } while (++x < end);
    }
}

} // namespace thin_line
