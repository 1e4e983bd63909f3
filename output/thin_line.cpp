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

// One pixel per step along the major axis (a), from its lower end, the minor axis (b) following
// in 16.16 fixed point. Ends in 26.6 fixed point, as the engine keeps device positions; the caps
// add half a pixel at both ends.
template <typename Set> void step_line(int a1, int b1, int a2, int b2, Set set) {
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const int step = fixed_div(b2 - b1, a2 - a1);
    int b = b1 * 1024;
    a1 -= 32;
    b -= step >> 1;
    a2 += 32;
    int a = (a1 + 32) >> 6;
    const int end = (a2 + 32) >> 6;
    if (a == end)
        return;
    b += ((a * 64) + (step > 0 ? 32 : 0) - a1) * step >> 6;
    do {
        set(a, b >> 16);
        b += step;
    } while (++a < end);
}

} // namespace

void draw(uchar *bits, qsizetype stride, QRgb value, QPoint a, QPoint b) {
    auto set = [&](int x, int y) { reinterpret_cast<QRgb *>(bits + y * stride)[x] = value; };
    if (a == b) {
        set(a.x(), a.y()); // the engine draws a point
        return;
    }
    const int x1 = a.x() * 64, y1 = a.y() * 64, x2 = b.x() * 64, y2 = b.y() * 64;
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        step_line(y1, x1, y2, x2, [&](int y, int x) { set(x, y); }); // steep: a pixel per row
    else
        step_line(x1, y1, x2, y2, set); // flat: a pixel per column
}

} // namespace thin_line
