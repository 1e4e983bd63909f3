/*
 * Draws the two parts of a schematic sheet that are not objects in the document's list: the
 * markers at wire nodes, and the page border with its title block. Both map scene points to device
 * coordinates themselves. paint_junctions uses the colour its caller has set, while
 * paint_sheet_frame sets its own colours and turns the painter's world matrix off until it is
 * done. The title block is measured first and then built row by row from the bottom edge upwards.
 */
#include "output/scene_painter.h"

#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/paint_mapping.h"
#include "output/paint_text.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygon>
#include <QRectF>
#include <algorithm>
#include <cmath>

using namespace paint_mapping;

void scene_painter::paint_junctions(QPainter &painter, const QTransform &matrix) {
    scale = std::fabs(matrix.m11());
    const int arm = scaled(500);
    const int dot = scaled(4000);
    for (const node_data *node : doc.nodes) {
        if (node->moving)
            continue;
        const int connections = node->wires.size();
        const bool pin = node->object != nullptr;
        const QPoint c = map_point(matrix, node->point);
        // A wire end attached to nothing gets a small cross. A dot marks a real joint: three wires
        // without a pin, or two at a pin, as the pin itself counts as a branch. Two wires without
        // a pin are a plain corner and get no mark.
        if (!pin && connections == 1) {
            set_pen_width(painter, 0);
            painter.drawLine(c.x() - arm, c.y() - arm, c.x() + arm, c.y() + arm);
            painter.drawLine(c.x() + arm, c.y() - arm, c.x() - arm, c.y() + arm);
        } else if ((!pin && connections >= 3) || (pin && connections >= 2)) {
            set_pen_width(painter, dot);
            painter.drawPoint(c);
        }
    }
}

void scene_painter::paint_sheet_frame(QPainter &painter, const QTransform &matrix) {
    scale = std::fabs(matrix.m11());
    const bool had_matrix = painter.worldMatrixEnabled();
    painter.setWorldMatrixEnabled(false);
    const QColor frame_colour = layer_colour(layer_frame);
    set_colour(painter, frame_colour);
    const int frame_pen = scaled(settings.sch_pen_width_frame);
    // Needed again before each row, because placing a text changes the colour and may change the
    // width. The brush is cleared last, since set_colour sets a filled one.
    auto frame_pen_on = [&]() {
        set_colour(painter, frame_colour);
        set_pen_width(painter, frame_pen);
        painter.setBrush(Qt::NoBrush);
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        painter.drawLine(map_point(matrix, QPoint(x1, y1)), map_point(matrix, QPoint(x2, y2)));
    };
    const int W = doc.pagewidth, H = doc.pageheight;
    frame_pen_on();
    // The sheet is centred on the scene origin and the border lies 39370 units inside its edges: a
    // page width of 400000 puts the border at x -160630 and 160630.
    const QPoint tl(39370 - W / 2, 39370 - H / 2);
    const QPoint P(W / 2 - 39370, H / 2 - 39370);
    painter.drawRect(QRect(map_point(matrix, tl), map_point(matrix, P)));

    // Copies of the title-block texts, placed in their cells below.
    std::array<myObject, labelling_count + 1> texts;
    for (int i = 0; i < labelling_count; ++i)
        texts[size_t(i)] = doc.labelling[size_t(i)];
    // The extra slot holds the page label, which borrows all its text attributes from the date.
    myObject &page = texts[labelling_count];
    page = doc.labelling[lab_date];
    page.text = options.page_label;
    const int h = doc.labelling[lab_organization].text_height;
    const int u = 2400 * h;
    auto width = [&](const myObject &t) {
        if (t.text.isEmpty())
            return 0;
        const QRect b = paint_text::extent(t, t.text, true);
        return b.width();
    };
    const myObject &org = texts[lab_organization], &title = texts[lab_title],
                   &docnum = texts[lab_docnum], &rev = texts[lab_rev], &date = texts[lab_date];
    // C is the width of the right column and B that of the whole block. With u 24000, rev 10000
    // and page 30000, C is 54000; a title of 100000 needs 124000, a date row of 40000 needs 64000
    // + 54000 = 118000, so B is 124000.
    const int C = u + std::max(width(rev), width(page));
    const int B = std::max(u + std::max(width(title), width(org)),
                           u + std::max(width(docnum), width(date)) + C);
    auto place = [&](myObject &t, int cell_left, int row_top) {
        t.textposition = 'R';
        t.point1 = QPoint(cell_left + 1200 * h, row_top + 1500 * h);
        t.text_origin = t.point1;
        t.display_text = t.text;
        set_colour(painter, layer_colour(t.layer));
        draw_object(t, painter, matrix);
    };
    // top is the upper edge of the next row. It moves only when a row is drawn, so an empty title
    // or organization leaves no gap.
    int top = P.y() - u;
    auto divided_row = [&](myObject &left, myObject &right) {
        frame_pen_on();
        line(P.x() - B, top, P.x(), top);
        line(P.x() - B, top, P.x() - B, top + u);
        line(P.x() - C, top, P.x() - C, top + u);
        place(left, P.x() - B, top);
        place(right, P.x() - C, top);
        top -= u;
    };
    auto full_row = [&](myObject &text) {
        frame_pen_on();
        line(P.x() - B, top, P.x(), top);
        line(P.x() - B, top, P.x() - B, top + u);
        place(text, P.x() - B, top);
        top -= u;
    };
    divided_row(texts[lab_date], page);
    if (!docnum.text.isEmpty() || !rev.text.isEmpty())
        divided_row(texts[lab_docnum], texts[lab_rev]);
    if (!title.text.isEmpty())
        full_row(texts[lab_title]);
    if (!org.text.isEmpty())
        full_row(texts[lab_organization]);
    painter.setBrush(brush);
    painter.setWorldMatrixEnabled(had_matrix);
}
