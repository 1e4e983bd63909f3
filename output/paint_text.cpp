/*
 * Forwards the painter's text calls to the vector font functions, turning the schematic flag into
 * the document type they expect.
 */
#include "output/paint_text.h"

#include "model/myDocument.h"
#include "model/vector_font.h"

namespace paint_text {

void strokes(const myObject &object, const QString &text, QPoint origin, bool schematic,
             QVector<QPoint> &dots, QVector<QPoint> &segments) {
    text_strokes(&object, text, origin.x(), origin.y(), schematic ? doc_sch : doc_pcb, dots,
                 segments);
}

int width(const myObject &object, const QString &text) {
    return text_width(&object, text);
}

QRect extent(const myObject &object, const QString &text, bool schematic) {
    const QRect b = text_bounds(&object, text, schematic ? doc_sch : doc_pcb);
    // Bounds follow the middle of the strokes, so half a stroke is added on all four sides: 0 to
    // 100 with a half stroke of 5 becomes -5 to 105.
    const int h = text_half_stroke(&object);
    return QRect(QPoint(b.left() - h, b.top() - h), QPoint(b.right() + h, b.bottom() + h));
}

int pen_width(const myObject &object, double scale) {
    return text_pen_width(&object, scale);
}

} // namespace paint_text
