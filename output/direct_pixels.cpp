#include "output/direct_pixels.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

void draw_box(QPainter &painter, const QRect &box, box_shape shape, double radius) {
    switch (shape) {
    case box_shape::ellipse:
        painter.drawEllipse(box);
        break;
    case box_shape::rounded:
        painter.drawRoundedRect(QRectF(box.x(), box.y(), box.width(), box.height()), radius,
                                radius);
        break;
    default:
        painter.drawRect(box);
        break;
    }
}

namespace {

// The pixels a scratch drawing set, relative to where it started.
QVector<QPoint> set_pixels(const QImage &image, int side, QPoint start) {
    QVector<QPoint> set;
    for (int y = 0; y < side; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            if (row[x] != 0)
                set.append(QPoint(x, y) - start);
        }
    }
    return set;
}

// The pixels the painter sets for a pad or hole in a device rectangle of a given size at
// (0, 0): filled without outline, or outlined with a thin pen without filling. Rectangles,
// ellipses and rounded rectangles with integer corners are drawn by whole-pixel steps, so the
// same size gives the same pixels wherever it lies away from the picture's edges.
class box_shapes {
public:
    static constexpr int reach = 64; // larger boxes are left to the painter
    static constexpr int margin = 4;
    const QVector<QPoint> &pixels(const QPen &outline, box_shape shape, bool filled, QSize size,
                                  double radius) {
        const key k{(quint64(quint32(outline.width()) & 0xff) << 48) |
                        (quint64(quint32(outline.capStyle())) << 40) |
                        (quint64(quint32(outline.joinStyle())) << 34) |
                        (quint64(filled ? 1 : 0) << 32) | (quint64(quint32(size.width())) << 16) |
                        quint64(quint32(size.height())),
                    shape, radius};
        auto found = cache.find(k);
        if (found != cache.end())
            return found->second;
        return cache.emplace(k, measure(outline, shape, filled, size, radius)).first->second;
    }

private:
    struct key {
        quint64 bits;
        box_shape shape;
        double radius;
        bool operator==(const key &other) const {
            return bits == other.bits && shape == other.shape && radius == other.radius;
        }
    };
    struct key_hash {
        size_t operator()(const key &k) const {
            return std::hash<quint64>()(k.bits) ^ (std::hash<double>()(k.radius) << 1) ^
                   size_t(k.shape);
        }
    };
    std::unordered_map<key, QVector<QPoint>, key_hash> cache;

    static QVector<QPoint> measure(const QPen &outline, box_shape shape, bool filled, QSize size,
                                   double radius) {
        const int side = reach + 2 * margin + 1;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        const QPoint start(margin, margin);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            if (filled) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
            } else {
                QPen pen = outline;
                pen.setColor(Qt::white);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
            }
            draw_box(painter, QRect(start, size), shape, radius);
        }
        return set_pixels(image, side, start);
    }
};

box_shapes &shared_box_shapes() {
    thread_local box_shapes shapes;
    return shapes;
}

} // namespace

namespace direct_pixels {

QImage *target(QPainter &painter, bool switched_on) {
    if (!switched_on)
        return nullptr;
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    QImage *image = static_cast<QImage *>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32 &&
        format != QImage::Format_RGB32)
        return nullptr;
    if (image->devicePixelRatio() != 1.0 || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.testRenderHint(QPainter::Antialiasing) ||
        painter.testRenderHint(QPainter::Qt4CompatiblePainting))
        return nullptr;
    if (painter.worldMatrixEnabled() && !painter.worldTransform().isIdentity())
        return nullptr;
    if (painter.viewTransformEnabled() && painter.viewport() != painter.window())
        return nullptr;
    if (painter.viewport() != image->rect())
        return nullptr;
    return image;
}

void strokes(QImage &image, QRgb colour, const std::vector<QPoint> &dots,
             const std::vector<QLine> &lines, QVector<QPoint> &rest_dots,
             QVector<QLine> &rest_lines) {
    // The painter writes into the buffer the picture shares: write into the same one.
    uchar *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    for (const QPoint &dot : dots) {
        if (thin_line::inside(dot, dot, width, height))
            thin_line::draw(bits, stride, colour, dot, dot);
        else
            rest_dots.append(dot);
    }
    for (const QLine &line : lines) {
        if (thin_line::inside(line.p1(), line.p2(), width, height))
            thin_line::draw(bits, stride, colour, line.p1(), line.p2());
        else
            rest_lines.append(line);
    }
}

bool box(QImage &image, const QPen &pen, const QRect &box, box_shape shape, bool filled,
         const QColor &colour, double radius) {
    if (box.width() < 1 || box.height() < 1 || box.width() > box_shapes::reach ||
        box.height() > box_shapes::reach || colour.alpha() != 255)
        return false;
    if (!filled && (pen.width() > 1 || pen.style() != Qt::SolidLine ||
                    pen.brush().style() != Qt::SolidPattern))
        return false;
    // A curve end that falls on half of the painter's 1/64 pixel steps could round the other
    // way once moved: such radii are left to the painter.
    if (shape == box_shape::rounded) {
        const double steps = radius * 128;
        if (!(radius > 0) || std::fabs(steps - std::round(steps)) < 1e-6)
            return false;
    }
    const int edge = box_shapes::margin;
    if (!image.rect().adjusted(edge, edge, -edge, -edge).contains(box))
        return false;
    uchar *bits = const_cast<uchar *>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    const QRgb value = colour.rgba();
    const int x0 = box.x(), y0 = box.y();
    for (const QPoint &p : shared_box_shapes().pixels(pen, shape, filled, box.size(), radius))
        reinterpret_cast<QRgb *>(bits + (y0 + p.y()) * stride)[x0 + p.x()] = value;
    return true;
}

} // namespace direct_pixels

// ---- thin lines ---------------------------------------------------------------------------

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

// ---- the Exclusion blend ------------------------------------------------------------------

namespace {

// One pixel, as the raster engine composes it: each colour channel a + b - ab/128, the alpha
// 255 - (255 - sa)(255 - da)/256, both with the engine's truncating shifts.
inline QRgb exclusion(QRgb d, QRgb s) {
    const int da = qAlpha(d), sa = qAlpha(s);
    auto channel = [](int a, int b) { return a + b - ((a * b) >> 7); };
    return qRgba(channel(qRed(d), qRed(s)), channel(qGreen(d), qGreen(s)),
                 channel(qBlue(d), qBlue(s)), 255 - (((255 - sa) * (255 - da)) >> 8));
}

bool premultiplied_32(const QImage &image) {
    return image.format() == QImage::Format_ARGB32_Premultiplied ||
           image.format() == QImage::Format_RGB32;
}

} // namespace

bool can_blend_exclusion(const QImage &picture, QPoint at, const QImage &layer) {
    return premultiplied_32(picture) && layer.format() == QImage::Format_ARGB32_Premultiplied &&
           picture.rect().contains(QRect(at, layer.size()));
}

void blend_exclusion(QImage &picture, QPoint at, QImage &layer, bool empty_layer) {
    if (!can_blend_exclusion(picture, at, layer))
        return;
    // The painter may be drawing into the picture: write into the buffer it holds rather than
    // a detached copy.
    uchar *bits = const_cast<uchar *>(picture.constBits());
    const qsizetype stride = picture.bytesPerLine();
    uchar *layer_bits = const_cast<uchar *>(layer.constBits());
    const qsizetype layer_stride = layer.bytesPerLine();
    const int width = layer.width();
    // RGB32 pixels are always opaque; premultiplied ones are checked.
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const quint64 alphas = 0xff000000ff000000ull;
    for (int y = 0; y < layer.height(); ++y) {
        // Written only to empty it, in the buffer the layer's painter may share.
        QRgb *from = reinterpret_cast<QRgb *>(layer_bits + y * layer_stride);
        QRgb *to = reinterpret_cast<QRgb *>(bits + (y + at.y()) * stride) + at.x();
        int x = 0;
        // Most of a copper layer is empty: pass over four transparent pixels at a time.
        for (; x + 4 <= width; x += 4) {
            quint64 s[2];
            std::memcpy(s, from + x, sizeof s);
            if ((s[0] | s[1]) == 0) {
                if (opaque)
                    continue;
                quint64 d[2];
                std::memcpy(d, to + x, sizeof d);
                if ((d[0] & d[1] & alphas) == alphas)
                    continue;
            }
            for (int i = x; i < x + 4; ++i)
                to[i] = exclusion(to[i], from[i]);
            if (empty_layer)
                std::memset(from + x, 0, 4 * sizeof(QRgb));
        }
        for (; x < width; ++x) {
            const QRgb s = from[x];
            // A transparent pixel leaves an opaque one as it is.
            if (s == 0 && (opaque || qAlpha(to[x]) == 255))
                continue;
            to[x] = exclusion(to[x], s);
            if (empty_layer)
                from[x] = 0;
        }
    }
}
