// Painting: stored pictures of a sheet with its title block, a symbol, a footprint and a board
// in Gerber and Draft modes, and the painting rules that pictures show poorly.
#include "tests/support/test_main.h"

#include "bench/synthetic_board.h"
#include "io/glyph_file.h"
#include "model/geometry.h"
#include "model/default_settings.h"
#include "output/document_image.h"
#include "output/direct_pixels.h"
#include "output/object_painter.h"
#include "output/scene_painter.h"
#include "tests/output/paint_fixtures.h"
#include "tests/output/picture_compare.h"

#include <QPainter>
#include <algorithm>
#include <random>

using namespace paint_fixtures;

namespace {

QImage blank(int w, int h, QColor colour = Qt::black) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor pixel(const QImage &image, int x, int y) {
    return QColor(image.pixel(x, y));
}

} // namespace

class test_paint : public QObject {
    Q_OBJECT
    default_settings settings;

private slots:
    void initTestCase() {
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 90);
    }

    void stored_pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("sheet") << QStringLiteral("sheet");
        QTest::newRow("symbol") << QStringLiteral("symbol");
        QTest::newRow("footprint") << QStringLiteral("footprint");
        QTest::newRow("board_gerber") << QStringLiteral("board_gerber");
        QTest::newRow("board_draft") << QStringLiteral("board_draft");
    }
    void stored_pictures() {
        QFETCH(QString, name);
        std::unique_ptr<myDocument> doc;
        paint_options options;
        int width = 1000;
        QRect extent;
        if (name == QLatin1String("sheet")) {
            doc = make_sheet();
            options.page_label = QStringLiteral("Page 1/1");
            width = 1200;
        } else if (name == QLatin1String("symbol")) {
            doc = make_symbol();
            options.symbol_file = true;
            width = 600;
            extent = QRect(-90000, -90000, 180000, 180000);
        } else if (name == QLatin1String("footprint")) {
            doc = make_footprint();
            options.symbol_file = true;
            width = 600;
            extent = QRect(-30000, -30000, 60000, 80000);
        } else {
            doc = make_board();
            extent = QRect(0, 0, 300000, 200000);
            options.board_mode = name == QLatin1String("board_draft") ? board_draft : board_gerber;
        }
        const QImage image = render_document(*doc, settings.typed, options, width, extent);
        QString why;
        QVERIFY2(picture_compare::matches(image, QStringLiteral("paint/%1.png").arg(name), &why),
                 qPrintable(why));
    }

    // A nearly diagonal wire is drawn as an exact diagonal.
    void diagonal_smoothing() {
        myDocument doc(doc_pcb);
        builder b{doc};
        b.wire(b.node(0, 0), b.node(1000, 1100), 7, 0);
        QImage image = blank(20, 20);
        QPainter painter(&image);
        scene_painter draw(doc, settings.typed, paint_options());
        draw.paint_scene(painter, QTransform::fromScale(0.01, 0.01));
        painter.end();
        QVERIFY(pixel(image, 10, 10) != QColor(Qt::black));
        QCOMPARE(pixel(image, 10, 11), QColor(Qt::black));
        QVERIFY(pixel(image, 5, 5) != QColor(Qt::black));
    }

    // Selected objects are drawn last in the selection colour, even on a hidden layer.
    void selection_is_drawn_on_top() {
        myDocument doc(doc_pcb);
        builder b{doc};
        myObject *top = b.shape(obj_rectangle, 5, QRect(0, 0, 1000, 1000), 0, true);
        b.shape(obj_rectangle, 12, QRect(0, 0, 1000, 1000), 0, true)->selected = true;
        doc.layer_visible[12] = false;
        QImage image = blank(20, 20);
        QPainter painter(&image);
        scene_painter draw(doc, settings.typed, paint_options());
        draw.paint_scene(painter, QTransform::fromScale(0.01, 0.01));
        painter.end();
        QCOMPARE(pixel(image, 5, 5), settings.typed.workspace_colours[ws_pcb_selection]);
        top->selected = true;
        QCOMPARE(top->layer, quint8(5));
    }

    // A part pin shows only while the symbol file shows its part.
    void part_pin_of_another_part_is_hidden() {
        auto doc = make_symbol();
        builder b{*doc};
        myObject *pin = b.pin(obj_partpin, nullptr, QPoint(0, 0), 9, QString(), 'R', 1);
        pin->drill = 2;
        doc->own_component->pinnumbervisible = false;
        auto paint = [&]() {
            QImage image = blank(40, 10, Qt::white);
            QPainter painter(&image);
            paint_options options;
            options.symbol_file = true;
            scene_painter draw(*doc, settings.typed, options);
            painter.setPen(Qt::black);
            draw.pen.setColor(Qt::black);
            painter.setPen(draw.pen);
            draw.paint_object(*pin, painter, QTransform(0.001, 0, 0, 0.001, 5, 5));
            painter.end();
            return pixel(image, 12, 5);
        };
        QCOMPARE(paint(), QColor(Qt::white));
        doc->own_component->part = 2;
        QCOMPARE(paint(), QColor(Qt::black));
    }

    // A mirrored (negative) scale still gives lines their width.
    void negative_scale_uses_its_magnitude() {
        myDocument doc(doc_pcb);
        builder b{doc};
        b.wire(b.node(0, 0), b.node(0, 2000), 7, 500);
        QImage image = blank(40, 40);
        QPainter painter(&image);
        scene_painter draw(doc, settings.typed, paint_options());
        draw.pen.setColor(Qt::white);
        draw.paint_object(*doc.objects().first(), painter, QTransform(-0.01, 0, 0, 0.01, 20, 10));
        painter.end();
        // 500 units at 0.01 pixels per unit: a 5 pixel wide stroke around x = 20.
        QVERIFY(pixel(image, 21, 20) != QColor(Qt::black));
        QVERIFY(pixel(image, 19, 20) != QColor(Qt::black));
    }

    // In sketch mode a ground plane shows only its dotted outline; its fill appears once the
    // fill is current.
    void ground_plane_sketch() {
        myDocument doc(doc_pcb);
        builder b{doc};
        myObject *plane = doc.new_object(obj_groundplane);
        plane->layer = plane->layerto = 7;
        plane->points = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
        plane->width = 500;
        plane->lines = {{250, 2000}, {3750, 2000}};
        b.add(plane);
        auto paint = [&]() {
            QImage image = blank(50, 50);
            QPainter painter(&image);
            scene_painter draw(doc, settings.typed, paint_options());
            draw.paint_scene(painter, QTransform(0.01, 0, 0, 0.01, 5, 5));
            painter.end();
            return image;
        };
        doc.ground_planes_sketch = true;
        QImage sketch = paint();
        QCOMPARE(pixel(sketch, 25, 25), QColor(Qt::black));
        QVERIFY(pixel(sketch, 5, 5) != QColor(Qt::black) ||
                pixel(sketch, 6, 5) != QColor(Qt::black));
        doc.ground_planes_sketch = false;
        QImage filled = paint();
        QVERIFY(pixel(filled, 25, 25) != QColor(Qt::black));
    }

    // Gerber mode punches the drill hole of a through pad; a surface pad has none; Draft mode
    // draws pads as outlines in the pad colours.
    void pads_by_mode() {
        myDocument doc(doc_pcb);
        builder b{doc};
        b.pad(obj_pad, b.node(1000, 1000), 0, 1600, 1600, 600, 7, 8);
        b.pad(obj_pad, b.node(3000, 1000), 0, 1600, 1600, 600, 7, 7);
        auto paint = [&](int mode) {
            QImage image = blank(40, 20);
            QPainter painter(&image);
            paint_options options;
            options.board_mode = mode;
            scene_painter draw(doc, settings.typed, options);
            draw.paint_scene(painter, QTransform::fromScale(0.01, 0.01));
            painter.end();
            return image;
        };
        const auto &colours = settings.typed;
        QImage gerber = paint(board_gerber);
        QCOMPARE(pixel(gerber, 10, 10), colours.workspace_colours[ws_pcb_background]);
        QCOMPARE(pixel(gerber, 14, 10), colours.layer_colours[7]);
        QCOMPARE(pixel(gerber, 30, 10), colours.layer_colours[7]);
        QImage draft = paint(board_draft);
        QCOMPARE(pixel(draft, 10, 10), QColor(Qt::black));
        QCOMPARE(pixel(draft, 30, 10), QColor(Qt::black));
        QCOMPARE(pixel(draft, 10, 2), colours.workspace_colours[ws_pcb_pad_through]);
        QCOMPARE(pixel(draft, 30, 2), colours.workspace_colours[ws_pcb_pad_top]);
    }

    // What a check or a route flags is drawn lightened while the board's highlight switch is
    // on: tracks, pads in Gerber mode and pads in Draft mode.
    void highlighted_objects_are_lightened_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("colour"); // a layer number, or -1 for Draft's surface-pad colour
        QTest::newRow("track") << int(board_gerber) << QPoint(5, 30) << 7;
        QTest::newRow("pad, Gerber") << int(board_gerber) << QPoint(30, 10) << 7;
        QTest::newRow("pad, Draft") << int(board_draft) << QPoint(30, 2) << -1;
    }
    void highlighted_objects_are_lightened() {
        QFETCH(int, mode);
        QFETCH(QPoint, at);
        QFETCH(int, colour);
        myDocument doc(doc_pcb);
        builder b{doc};
        b.pad(obj_pad, b.node(3000, 1000), 0, 1600, 1600, 600, 7, 7);
        b.wire(b.node(0, 3000), b.node(4000, 3000), 7, 600);
        for (myObject *o : doc.objects())
            o->highlighted = true;
        auto paint = [&]() {
            QImage image = blank(40, 40);
            QPainter painter(&image);
            paint_options options;
            options.board_mode = mode;
            scene_painter draw(doc, settings.typed, options);
            draw.paint_scene(painter, QTransform::fromScale(0.01, 0.01));
            painter.end();
            return image.pixel(at);
        };
        const QColor plain = colour < 0 ? settings.typed.workspace_colours[ws_pcb_pad_top]
                                        : settings.typed.layer_colours[size_t(colour)];
        QCOMPARE(paint(), plain.rgb());
        doc.highlight_switch = true;
        QCOMPARE(paint(), plain.lighter(150).rgb());
    }

    // A board plane shown lighter (flagged by a check) or in the selection colour lies under
    // the pads and tracks of its layer, whatever its place in the list; a selected plane's
    // outline shows over everything.
    void planes_leave_what_lies_on_them_visible_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("mode");
        QTest::newRow("lightened") << false << int(board_gerber);
        QTest::newRow("selected") << true << int(board_gerber);
        QTest::newRow("selected, Draft") << true << int(board_draft);
    }
    void planes_leave_what_lies_on_them_visible() {
        QFETCH(bool, selected);
        QFETCH(int, mode);
        myDocument doc(doc_pcb);
        builder b{doc};
        b.wire(b.node(500, 2000), b.node(3500, 2000), 7, 400);
        b.pad(obj_pad, b.node(2000, 3200), 1, 800, 800, 0, 7, 7);
        myObject *plane = doc.new_object(obj_groundplane);
        plane->layer = plane->layerto = 7;
        plane->points = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
        plane->width = 500; // full fill: strokes as wide as the pitch
        for (int y = 250; y < 4000; y += 500)
            plane->lines << QPoint(250, y) << QPoint(3750, y);
        b.add(plane);
        plane->selected = selected;
        plane->highlighted = !selected;
        doc.highlight_switch = !selected;
        QImage image = blank(50, 50);
        QPainter painter(&image);
        paint_options options;
        options.board_mode = mode;
        scene_painter draw(doc, settings.typed, options);
        draw.paint_scene(painter, QTransform(0.01, 0, 0, 0.01, 5, 5));
        painter.end();
        const QColor copper = settings.typed.layer_colours[layer_copper_top];
        const QColor mark =
            QColor(selected ? settings.typed.workspace_colours[ws_pcb_selection].rgb()
                            : copper.lighter(150).rgb());
        const QColor track = pixel(image, 25, 25), pad = pixel(image, 25, 37),
                     fill = pixel(image, 15, 30);
        QVERIFY2(track != mark, qPrintable(track.name()));
        if (mode == board_gerber) { // Draft draws pads as outlines
            QVERIFY2(pad != mark, qPrintable(pad.name()));
            QCOMPARE(track, copper);
            QCOMPARE(pad, copper);
            QCOMPARE(fill, mark);
        }
        QVERIFY(fill != QColor(Qt::black));
        if (selected)
            QCOMPARE(pixel(image, 5, 25), mark); // the outline's left edge
    }

    // Thin strokes, pads and holes are set straight into a 32-bit picture and Draft's copper
    // blended there by hand; a picture of another format is drawn by the painter alone. Both
    // give the same pixels on a board full of labels, at fit zoom and closer.
    void direct_pixels_match_the_painter() {
        std::unique_ptr<myProject> project = make_synthetic_project(1);
        myDocument *board = project->board();
        update_document_geometry(board);
        const QSize size(1200, 700);
        const QRect extent = objects_extent(*board);
        const QTransform fit = fit_transform(extent, size, 0.05);
        const QTransform close = fit_transform(
            QRect(extent.center(), QSize(extent.width() / 9, extent.height() / 9)), size, 0);
        for (const QTransform &matrix : {fit, close}) {
            for (int mode : {board_gerber, board_draft}) {
                paint_options options;
                options.board_mode = mode;
                QImage direct(size, QImage::Format_ARGB32_Premultiplied);
                QImage plain(size, QImage::Format_RGB888);
                render_into(direct, *board, settings.typed, options, matrix);
                render_into(plain, *board, settings.typed, options, matrix);
                QCOMPARE(direct.convertToFormat(QImage::Format_RGB888), plain);
            }
        }
    }

    // The one switch of the hand-set pixel routines: off, the painter draws everything into
    // the same kind of picture, and the pixels are the same.
    void direct_pixels_switch_changes_no_pixel() {
        std::unique_ptr<myProject> project = make_synthetic_project(1);
        myDocument *board = project->board();
        update_document_geometry(board);
        const QSize size(900, 600);
        const QTransform fit = fit_transform(objects_extent(*board), size, 0.05);
        for (int mode : {board_gerber, board_draft}) {
            paint_options options;
            options.board_mode = mode;
            QImage direct(size, QImage::Format_RGB32);
            render_into(direct, *board, settings.typed, options, fit);
            options.direct_pixels = false;
            QImage plain(size, QImage::Format_RGB32);
            render_into(plain, *board, settings.typed, options, fit);
            QCOMPARE(direct, plain);
        }
    }

    // Thin lines set by hand match the painter's pixel for pixel: steep, flat, axis-aligned,
    // short, long and of no length, for both one-pixel widths and both capped styles.
    void thin_lines_match_the_painter() {
        std::mt19937 random(11);
        const QSize size(640, 400);
        for (int width : {0, 1}) {
            for (Qt::PenCapStyle cap : {Qt::RoundCap, Qt::SquareCap}) {
                const QPen pen(QBrush(Qt::white), width, Qt::SolidLine, cap, Qt::RoundJoin);
                QVERIFY(thin_line::fits(pen));
                for (int i = 0; i < 200; ++i) {
                    const int reach = i % 2 ? 600 : 12;
                    auto near = [&](int from, int limit) {
                        const int to = from + int(random() % uint(2 * reach + 1)) - reach;
                        return std::clamp(to, 1, limit - 2);
                    };
                    const QPoint a(1 + int(random() % uint(size.width() - 2)),
                                   1 + int(random() % uint(size.height() - 2)));
                    QPoint b(near(a.x(), size.width()), near(a.y(), size.height()));
                    if (i % 10 == 3)
                        b.setY(a.y());
                    else if (i % 10 == 4)
                        b.setX(a.x());
                    else if (i % 10 == 5)
                        b = a;
                    QVERIFY(thin_line::inside(a, b, size.width(), size.height()));
                    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
                    expected.fill(0);
                    QImage drawn = expected;
                    {
                        QPainter painter(&expected);
                        painter.setPen(pen);
                        const QLine line(a, b);
                        painter.drawLines(&line, 1);
                    }
                    thin_line::draw(drawn.bits(), drawn.bytesPerLine(), 0xffffffff, a, b);
                    if (drawn != expected)
                        QFAIL(qPrintable(QStringLiteral("line (%1,%2)-(%3,%4) width %5 cap %6")
                                             .arg(a.x())
                                             .arg(a.y())
                                             .arg(b.x())
                                             .arg(b.y())
                                             .arg(width)
                                             .arg(int(cap))));
                }
            }
        }
        QVERIFY(!thin_line::fits(QPen(QBrush(Qt::white), 2)));
        QVERIFY(!thin_line::fits(QPen(QBrush(Qt::white), 0, Qt::SolidLine, Qt::FlatCap)));
        QVERIFY(!thin_line::fits(QPen(QColor(255, 255, 255, 128), 0)));
        QVERIFY(!thin_line::inside(QPoint(0, 5), QPoint(10, 5), 20, 20));
    }

    // The hand-made Exclusion blend gives the painter's pixels for any pair of premultiplied
    // pixels, transparent ones on both sides included, into ARGB32 and RGB32 pictures, and
    // can leave the layer empty behind it.
    void exclusion_blend_matches_the_painter() {
        std::mt19937 random(7);
        auto any = [&](int limit) { return int(random() % uint(limit + 1)); };
        auto premultiplied = [&](int alpha) {
            return qRgba(any(alpha), any(alpha), any(alpha), alpha);
        };
        for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            QImage picture(300, 200, format);
            QImage layer(256, 128, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const int alpha = format == QImage::Format_RGB32 || y % 3 ? 255 : any(255);
                    picture.setPixel(x, y, premultiplied(alpha));
                }
            for (int y = 0; y < layer.height(); ++y)
                for (int x = 0; x < layer.width(); ++x)
                    layer.setPixel(x, y, x % 4 == 0 || y >= 100 ? 0 : premultiplied(any(255)));
            // Rows from 100 on are empty, passed over four pixels at a time unless the picture
            // under them is not opaque. Every colour pair once, fully opaque, on the first rows.
            for (int i = 0; i < 256; ++i)
                for (int j = 0; j < 4 && j * 64 < 256; ++j)
                    layer.setPixel(i, j, qRgba(i, j * 64, 255 - i, 255));
            const QPoint at(20, 30);
            QImage expected = picture.copy();
            {
                QPainter painter(&expected);
                painter.setCompositionMode(QPainter::CompositionMode_Exclusion);
                painter.drawImage(at, layer);
            }
            QVERIFY(can_blend_exclusion(picture, at, layer));
            QImage emptied_picture = picture.copy(); // the blend writes into shared pixels
            blend_exclusion(picture, at, layer);
            QCOMPARE(picture, expected);
            // Emptying the layer on the way changes nothing in the picture.
            blend_exclusion(emptied_picture, at, layer, true);
            QCOMPARE(emptied_picture, expected);
            QImage transparent(layer.size(), layer.format());
            transparent.fill(0);
            QCOMPARE(layer, transparent);
        }
        QImage small(10, 10, QImage::Format_ARGB32_Premultiplied);
        QImage layer(8, 8, QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!can_blend_exclusion(small, QPoint(4, 0), layer)); // would run past the edge
        QVERIFY(!can_blend_exclusion(small.convertToFormat(QImage::Format_RGB888), {}, layer));
    }

    // The hit window reaches 4 pixels left of the pointer and 2 to the right.
    void hit_test_window() {
        myDocument doc(doc_pcb);
        builder b{doc};
        myObject *line = b.wire(b.node(0, -10000), b.node(0, 10000), 5, 0);
        const object_painter paint = make_object_painter(doc, settings.typed, paint_options());
        QVERIFY(hit_test(line, 300, 0, &doc, 0.01, paint));   // the line 3 pixels left of it
        QVERIFY(!hit_test(line, -300, 0, &doc, 0.01, paint)); // 3 pixels right of it
        doc.layer_visible[5] = false;
        QVERIFY(!hit_test(line, 0, 0, &doc, 0.01, paint));
    }
};

KORVEL_TEST_MAIN(test_paint)
#include "test_paint.moc"
