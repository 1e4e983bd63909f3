#include "output/exclusion_blend.h"

#include <QImage>
#include <QRect>
#include <cstring>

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
