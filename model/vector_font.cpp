#include "model/vector_font.h"

#include "model/geometry.h"
#include "model/myDocument.h"
#include "model/myObject.h"

#include <QVarLengthArray>
#include <cmath>

// Floating-point precision: every factor of the layout and of the geometry (1.3, 0.9, 2.6, 1.8,
// the 0.5 of half pens) is applied in double precision and truncated towards zero at once. The
// double nearest to each of these factors lies just above the decimal value, so a product that
// is an integer in decimal arithmetic (600 × 1.3 = 780) truncates to that integer; single
// precision would give 779. Only the ellipse polygon works in single precision, because its
// points are defined that way.

glyph_table &vector_font() {
    static glyph_table table;
    return table;
}

int text_scale(const myObject *object) {
    return int(object->text_height) * 60;
}

namespace {

// The offset of a glyph point (already scaled and slanted) from the pen, and the pen after an
// advance A, for each position code. Schematic "L" and "B" read like "R" and "T".
inline char effective_position(char position, bool schematic) {
    if (schematic) {
        if (position == 'L')
            return 'R';
        if (position == 'B')
            return 'T';
    }
    return position;
}

inline QPoint glyph_offset(char position, bool mirror, int gx, int gy) {
    switch (position) {
    case 'R':
        return QPoint(mirror ? -gx : gx, gy);
    case 'T':
        return QPoint(gy, mirror ? gx : -gx);
    case 'L':
        return QPoint(mirror ? gx : -gx, -gy);
    case 'B':
        return QPoint(-gy, mirror ? -gx : gx);
    default:
        return QPoint(0, 0);
    }
}

// The pen after an advance of `a` from the origin (ox, oy), in 64 bits.
inline void pen_advance(char position, bool mirror, qint64 a, qint64 ox, qint64 oy, qint64 &x,
                        qint64 &y) {
    x = ox;
    y = oy;
    switch (position) {
    case 'R':
        x += mirror ? -a : a;
        break;
    case 'T':
        y += mirror ? a : -a;
        break;
    case 'L':
        x += mirror ? a : -a;
        break;
    case 'B':
        y += mirror ? -a : a;
        break;
    default:
        break;
    }
}

} // namespace

void text_strokes(const glyph_table &font, const myObject *object, const QString &text, int x,
                  int y, int document_kind, QVector<QPoint> &dots, QVector<QPoint> &segments) {
    const int s = text_scale(object);
    const bool mirror = object->textmirror;
    const bool italic = object->italic;
    const char position = effective_position(object->textposition, document_kind == doc_sch);
    // Long texts and texts near the ends of the coordinate range reach beyond 32 bits.
    qint64 pen_x = x, pen_y = y;
    qint64 width_sum = 0;

    // Glyph offsets stay small (the scale is at most 127 × 60 and glyph coordinates fit 8
    // bits); the pen may be anywhere.
    auto offset = [&](int gx, int gy) {
        const int dy = s * gy;
        int dx = s * gx;
        if (italic)
            dx -= dy / 4; // a forward slant of one quarter; integer division truncates to zero
        const QPoint d = glyph_offset(position, mirror, dx, dy);
        return clamped_point(pen_x + d.x(), pen_y + d.y());
    };

    // The glyphs first, so that both lists are sized once: the painter lays out every label
    // of a board on each repaint.
    QVarLengthArray<const char_data *, 64> glyphs;
    int dot_count = 0, segment_count = 0;
    const ushort *units = text.utf16();
    for (int i = 0; i < text.size(); ++i) {
        const char_data *glyph = font.glyph_for(units[i]);
        if (!glyph)
            continue; // neither the character nor "?" has a glyph: skip it
        glyphs.append(glyph);
        dot_count += glyph->points.size();
        segment_count += glyph->lines.size();
    }
    dots.resize(dot_count);
    segments.resize(2 * segment_count);
    QPoint *dot_out = dots.data();
    QPoint *segment_out = segments.data();
    for (const char_data *glyph : glyphs) {
        for (const char_data::dot &d : glyph->points)
            *dot_out++ = offset(d.x, d.y);
        for (const char_data::segment &l : glyph->lines) {
            *segment_out++ = offset(l.x1, l.y1);
            *segment_out++ = offset(l.x2, l.y2);
        }
        // The advance comes from the running sum, not from adding glyph advances one by one.
        width_sum += glyph->width;
        pen_advance(position, mirror, qint64(s) * width_sum, x, y, pen_x, pen_y);
    }
}

void text_strokes(const myObject *object, const QString &text, int x, int y, int document_kind,
                  QVector<QPoint> &dots, QVector<QPoint> &segments) {
    text_strokes(vector_font(), object, text, x, y, document_kind, dots, segments);
}

int text_width(const glyph_table &font, const myObject *object, const QString &text) {
    qint64 sum = 0;
    const ushort *units = text.utf16();
    for (int i = 0; i < text.size(); ++i) {
        if (const char_data *glyph = font.glyph_for(units[i]))
            sum += glyph->width;
    }
    return clamped_coordinate(text_scale(object) * sum);
}

int text_width(const myObject *object, const QString &text) {
    return text_width(vector_font(), object, text);
}

QRect text_bounds(const glyph_table &font, const myObject *object, const QString &text,
                  int document_kind) {
    QVector<QPoint> dots;
    QVector<QPoint> segments;
    text_strokes(font, object, text, 0, 0, document_kind, dots, segments);
    int min_x = 10000, min_y = 0, max_x = 0, max_y = 0;
    auto scan = [&](const QVector<QPoint> &list) {
        for (const QPoint &p : list) {
            min_x = std::min(min_x, p.x());
            min_y = std::min(min_y, p.y());
            max_x = std::max(max_x, p.x());
            max_y = std::max(max_y, p.y());
        }
    };
    scan(dots);
    scan(segments);
    return QRect(QPoint(min_x, min_y), QPoint(max_x, max_y));
}

QRect text_bounds(const myObject *object, const QString &text, int document_kind) {
    return text_bounds(vector_font(), object, text, document_kind);
}

int text_pen_width(const myObject *object, double scale) {
    const double factor = object->bold ? 2.6 : 1.8;
    const int width = int(std::trunc(std::fabs(scale) * text_scale(object) * factor));
    return width <= 2 ? 0 : width;
}

int text_half_stroke(const myObject *object) {
    const double factor = object->bold ? 1.3 : 0.9;
    return int(std::trunc(text_scale(object) * factor));
}
