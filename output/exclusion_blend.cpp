#include "output/exclusion_blend.h"

#include <QImage>
#include <QRect>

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

void blend_exclusion(QImage &picture, QPoint at, const QImage &layer) {
    if (!can_blend_exclusion(picture, at, layer))
        return;
    // The painter may be drawing into the picture: write into the buffer it holds rather than
    // a detached copy.
    uchar *bits = const_cast<uchar *>(picture.constBits());
    const qsizetype stride = picture.bytesPerLine();
    const int width = layer.width();
    for (int y = 0; y < layer.height(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        QRgb *to = reinterpret_cast<QRgb *>(bits + (y + at.y()) * stride) + at.x();
        for (int x = 0; x < width; ++x) {
            const QRgb s = from[x];
            // A transparent pixel leaves an opaque one as it is.
            if (s == 0 && qAlpha(to[x]) == 255)
                continue;
            to[x] = exclusion(to[x], s);
        }
    }
}
