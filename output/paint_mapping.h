#pragma once
// What the painter's source files share: mapping scene points to device pixels as QTransform
// does, the rectangle test of the object walks, and which layers are copper.

#include "model/layers.h"

#include <QPoint>
#include <QRect>
#include <QTransform>

namespace paint_mapping {

// The two copper layers: pads and vias are drawn with them, and Draft mode lays them over the
// others transparently.
constexpr bool copper_layer(int layer) {
    return layer == layer_copper_top || layer == layer_copper_bottom;
}

// QTransform::map for a point, without the call into the library for the scaled and translated
// matrices every view uses: the same arithmetic (scale, add the translation, qRound), so the
// same pixels. QTransform takes a scale or translation within qFuzzyIsNull of none for none and
// leaves it out; such matrices, and turned, sheared and projective ones, are left to it.
inline bool plain_scale(const QTransform &m) {
    if (m.m12() != 0 || m.m21() != 0 || m.m13() != 0 || m.m23() != 0 || m.m33() != 1)
        return false;
    if (m.m11() != 1 || m.m22() != 1)
        return !(qFuzzyIsNull(m.m11() - 1) && qFuzzyIsNull(m.m22() - 1));
    return (m.dx() == 0 && m.dy() == 0) || !(qFuzzyIsNull(m.dx()) && qFuzzyIsNull(m.dy()));
}

inline QPoint map_point(const QTransform &m, QPoint p) {
    if (!plain_scale(m))
        return m.map(p);
    const double x = m.m11() * p.x() + m.dx();
    const double y = m.m22() * p.y() + m.dy();
    return QPoint(qRound(x), qRound(y));
}

// QRect::isNull, width() and height() in 64 bits: the library's own subtract one from the left
// edge or take the difference in int, which overflows for a rectangle at the end of the
// coordinate range.
inline bool rect_null(const QRect &r) {
    return qint64(r.right()) == qint64(r.left()) - 1 && qint64(r.bottom()) == qint64(r.top()) - 1;
}
inline qint64 rect_width(const QRect &r) {
    return qint64(r.right()) - r.left() + 1;
}
inline qint64 rect_height(const QRect &r) {
    return qint64(r.bottom()) - r.top() + 1;
}

// QRect::intersects, worked the same way here where the walk over every object calls it: a
// call into the library per object shows on a large board. Widths are taken in 64 bits, as
// a rectangle may span the whole coordinate range.
inline bool rects_meet(const QRect &a, const QRect &b) {
    if (rect_null(a) || rect_null(b))
        return false;
    auto span = [](int from, int to, int &low, int &high) {
        low = high = from;
        if (qint64(to) - from + 1 < 0)
            low = to;
        else
            high = to;
    };
    int l1, r1, l2, r2;
    span(a.left(), a.right(), l1, r1);
    span(b.left(), b.right(), l2, r2);
    if (l1 > r2 || l2 > r1)
        return false;
    int t1, b1, t2, b2;
    span(a.top(), a.bottom(), t1, b1);
    span(b.top(), b.bottom(), t2, b2);
    return !(t1 > b2 || t2 > b1);
}

} // namespace paint_mapping
