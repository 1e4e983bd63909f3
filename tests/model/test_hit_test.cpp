// The pixel hit test with a stand-in painter: the window around the pointer (4 pixels left and
// above, 2 right and below), the drawing modes it asks for, and that it leaves flags as found.
#include "model/hit_test.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "tests/support/test_main.h"

#include <QPainter>

namespace {

struct seen {
    int calls = 0;
    bool fill = false;
    hit_paint_mode mode;
};

// Draws a wire as a one-pixel line between its mapped end points, and remembers what it was
// asked to draw.
object_painter line_painter(seen &record) {
    return [&record](const myObject *o, QPainter &painter, const QTransform &matrix,
                     const hit_paint_mode &mode) {
        ++record.calls;
        record.fill = o->fillpolygon;
        record.mode = mode;
        painter.drawLine(matrix.map(o->point1), matrix.map(o->point2));
    };
}

} // namespace

class test_hit_test : public QObject {
    Q_OBJECT
private slots:
    // Scale 0.01: one pixel is 100 units. A vertical line at dx units from the pointer.
    void window_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("hit");
        QTest::newRow("on the pointer") << 0 << 0 << true;
        QTest::newRow("3 pixels left") << -300 << 0 << true;
        QTest::newRow("4 pixels left") << -400 << 0 << true;
        QTest::newRow("5 pixels left") << -500 << 0 << false;
        QTest::newRow("2 pixels right") << 200 << 0 << true;
        QTest::newRow("3 pixels right") << 300 << 0 << false;
        QTest::newRow("4 pixels above") << 0 << -400 << true;
        QTest::newRow("5 pixels above") << 0 << -500 << false;
        QTest::newRow("2 pixels below") << 0 << 200 << true;
        QTest::newRow("3 pixels below") << 0 << 300 << false;
    }
    void window() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, hit);
        myDocument d(doc_sch);
        myObject line(obj_polyline);
        seen record;
        const int x = 10000, y = 20000;
        if (dy == 0) { // vertical line through x + dx
            line.point1 = QPoint(x + dx, y - 5000);
            line.point2 = QPoint(x + dx, y + 5000);
        } else { // horizontal line through y + dy
            line.point1 = QPoint(x - 5000, y + dy);
            line.point2 = QPoint(x + 5000, y + dy);
        }
        QCOMPARE(hit_test(&line, x, y, &d, 0.01, line_painter(record)), hit);
        QCOMPARE(record.calls, 1);
        QVERIFY(!record.mode.edit_segment);
        QVERIFY(hit_test_edit_segment(&line, x + dx, y + dy, &d, 0.01, line_painter(record)));
        QVERIFY(record.mode.edit_segment);
    }

    void invisible_layer_is_never_hit() {
        myDocument d(doc_pcb);
        myObject line(obj_polyline);
        line.layer = line.layerto = 5;
        line.point2 = QPoint(1000, 0);
        d.layer_visible[5] = false;
        seen record;
        QVERIFY(!hit_test(&line, 0, 0, &d, 0.01, line_painter(record)));
        QCOMPARE(record.calls, 0);
    }

    // In a project: component shapes filled, pads and vias in Gerber mode, ports filled; the
    // flags are back afterwards. In a footprint file everything is drawn as it is.
    void drawing_modes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("in_component");
        QTest::addColumn<bool>("project");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("gerber");
        QTest::newRow("component rectangle") << int(obj_rectangle) << true << true << true << false;
        QTest::newRow("free rectangle") << int(obj_rectangle) << false << true << false << false;
        QTest::newRow("component polygon") << int(obj_polygon) << true << true << true << false;
        QTest::newRow("pad") << int(obj_pad) << true << true << false << true;
        QTest::newRow("via") << int(obj_via) << false << true << false << true;
        QTest::newRow("port") << int(obj_port) << false << true << true << false;
        QTest::newRow("rectangle in a footprint file")
            << int(obj_rectangle) << true << false << false << false;
        QTest::newRow("pad in a footprint file") << int(obj_pad) << true << false << false << false;
    }
    void drawing_modes() {
        QFETCH(int, kind);
        QFETCH(bool, in_component);
        QFETCH(bool, project);
        QFETCH(bool, fill);
        QFETCH(bool, gerber);
        myDocument d(doc_pcb);
        if (!project)
            d.own_component = d.new_component();
        myComponent c;
        myObject o(static_cast<quint8>(kind));
        o.layer = o.layerto = 7;
        if (in_component)
            o.comp = &c;
        seen record;
        hit_test(&o, 0, 0, &d, 0.01, line_painter(record));
        QCOMPARE(record.fill, fill);
        QCOMPARE(record.mode.gerber, gerber);
        QVERIFY(!o.fillpolygon); // put back
    }

    void component_hit_needs_a_hit_object() {
        myDocument d(doc_sch);
        myComponent c;
        myObject far(obj_polyline), near(obj_polyline);
        far.point1 = QPoint(5000, 5000);
        far.point2 = QPoint(6000, 5000);
        near.point1 = QPoint(-100, -1000);
        near.point2 = QPoint(-100, 1000);
        c.objects = {&far};
        seen record;
        QVERIFY(!component_hit(&c, 0, 0, &d, 0.01, line_painter(record)));
        c.objects.append(&near);
        QVERIFY(component_hit(&c, 0, 0, &d, 0.01, line_painter(record)));
        d.layer_visible.fill(false);
        QVERIFY(!component_hit(&c, 0, 0, &d, 0.01, line_painter(record)));
    }
};

KORVEL_TEST_MAIN(test_hit_test)
#include "test_hit_test.moc"
