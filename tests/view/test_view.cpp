// The document view: zoom limits, refused factors, fits and named zooms, the zoom box, user
// coordinates.
#include "tests/support/test_main.h"

#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "view/myGraphicsView.h"
#include "view/zoom_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>

namespace {

// Each test builds its own fixture, so no zoom, setting or object carries over to the next. The
// view works on plain pointers to the document and the settings; members are destroyed in reverse
// order, so keeping the view last lets it go before what it points to.
struct fixture {
    default_settings settings;
    std::unique_ptr<myDocument> doc;
    std::unique_ptr<myGraphicsView> view;
    fixture(int kind, bool symbol_file = false) {
        doc = std::make_unique<myDocument>(kind, QStringLiteral("doc"));
        view = std::make_unique<myGraphicsView>(doc.get(), &settings, nullptr, symbol_file);
        view->resize(800, 600);
        view->show();
        // Delivers the pending show and resize events, so that the viewport has its real size
        // before a test zooms or maps points.
        QCoreApplication::processEvents();
    }
    // A rectangle object with its cached rectangle, enough for the zooms.
    myObject *add_box(const QRect &r, bool selected = false) {
        myObject *o = doc->new_object(obj_rectangle);
        // A sheet object goes on layer 0 and a board object on layer 5, whose colour the repaint
        // test looks up again.
        o->layer = o->layerto = doc->schematic() ? 0 : 5;
        o->point1 = r.topLeft();
        o->width = r.width();
        o->height = r.height();
        o->bounding_rect = r;
        o->selected = selected;
        doc->add_object(o);
        return o;
    }
    // Maps the first and last viewport pixel back to the scene; width() - 1 is the last pixel, so
    // a viewport 800 pixels wide is measured over 799.
    QRectF visible() const {
        return QRectF(view->mapToScene(QPoint(0, 0)),
                      view->mapToScene(
                          QPoint(view->viewport()->width() - 1, view->viewport()->height() - 1)));
    }
};

} // namespace

class test_view : public QObject {
    Q_OBJECT
private slots:
    void zoom_in_stops_at_the_limit_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("limit");
        QTest::newRow("sheet") << int(doc_sch) << 0.02;
        QTest::newRow("board") << int(doc_pcb) << 1.0;
    }
    void zoom_in_stops_at_the_limit() {
        QFETCH(int, kind);
        QFETCH(double, limit);
        fixture f(kind);
        f.view->zoom_home();
        // The count is fixed and the loop never looks at the scale, so it goes on once a full step
        // no longer fits. The scale must then sit on the limit itself, not one step short of it.
        for (int i = 0; i < 200; ++i)
            f.view->zoom_in();
        QVERIFY(qAbs(f.view->scale_factor() - limit) < 1e-9);
        // Once at the limit a further step changes nothing.
        f.view->zoom_by(1.25);
        QVERIFY(qAbs(f.view->scale_factor() - limit) < 1e-9);
    }

    void zoom_out_never_shows_beyond_the_scene() {
        fixture f(doc_pcb);
        f.view->zoom_home();
        for (int i = 0; i < 200; ++i)
            f.view->zoom_out();
        // The scene reaches 2,000,000 units from the origin each way. The visible rectangle is
        // normalised first, because it is built from two mapped corners and would have a negative
        // height if the y axis were flipped.
        const QRectF limits(-2000000, -2000000, 4000000, 4000000);
        QVERIFY(limits.contains(f.visible().normalized()));
        const double m = f.view->scale_factor();
        QVERIFY(!f.view->zoom_by(0.5));
        QCOMPARE(f.view->scale_factor(), m);
    }

    void zero_or_negative_factor_is_refused_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -2.0;
        // NaN fails every ordered comparison, so a test for factor <= 0 alone would let it
        // through; infinity would pass as a positive number.
        QTest::newRow("nan") << qQNaN();
        QTest::newRow("infinite") << qInf();
    }
    void zero_or_negative_factor_is_refused() {
        QFETCH(double, factor);
        fixture f(doc_pcb);
        f.view->zoom_home();
        // The whole matrix is compared, not only the scale, so a refused factor may not leave a
        // changed or NaN entry elsewhere in it.
        const QTransform before = f.view->transform();
        QVERIFY(!f.view->zoom_by(factor));
        QCOMPARE(f.view->transform(), before);
    }

    void fit_shows_the_rectangle_with_margin() {
        fixture f(doc_pcb);
        // At 3:1 this rectangle is wider in shape than the view, so its width decides the scale.
        // The bounds below allow 360000 units with the margins and 315000 for the exact fit.
        const QRect r(100000, 50000, 300000, 100000);
        f.view->zoom_fit(r);
        const QRectF shown = f.visible();
        QVERIFY(shown.contains(QRectF(r)));
        // The wider side fills the view but for the 5 % margins (and Qt's own 2 pixels).
        QVERIFY(shown.width() < r.width() * 1.2);
        f.view->zoom_fit_exact(r);
        QVERIFY(f.visible().width() < r.width() * 1.05);
    }

    void named_zooms() {
        fixture f(doc_sch);
        // Only the second box is selected. Showing both takes 310000 units of width, so a view
        // under 100000 proves that zoom_selected left the first one out.
        f.add_box(QRect(-100000, -100000, 50000, 50000));
        f.add_box(QRect(200000, 100000, 10000, 10000), true);
        f.view->zoom_page();
        QRectF shown = f.visible();
        // Integer division puts the corner at (-584644, -413385), so the page lies centred on the
        // origin to within half a unit.
        QVERIFY(shown.contains(QRectF(-1169289 / 2, -826770 / 2, 1169289, 826770)));
        f.view->zoom_selected();
        shown = f.visible();
        QVERIFY(shown.contains(QRectF(200000, 100000, 10000, 10000)));
        QVERIFY(shown.width() < 100000);
        f.view->zoom_all();
        shown = f.visible();
        // The union of both boxes: x from -100000 to 210000 and y from -100000 to 110000. The
        // 600000 bound on the width is about half the page, so a fit to the page would fail here.
        QVERIFY(shown.contains(QRectF(-100000, -100000, 310000, 210000)));
        QVERIFY(shown.width() < 600000);
        // Page width: the page's width fills the view.
        f.view->zoom_page_width();
        // The factor 1.1 stands for a 5 % margin on either side, which gives about 1286218 units;
        // the tolerance is about 58464.
        QVERIFY(qAbs(f.visible().width() - 1169289 * 1.1) < 1169289 * 0.05);
    }

    void zoom_all_on_an_empty_file_goes_home_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("home");
        // Home aims at 0.05 pixels per unit, within the document's limit.
        QTest::newRow("symbol") << int(doc_sch) << 0.02;
        QTest::newRow("footprint") << int(doc_pcb) << 0.05;
    }
    void zoom_all_on_an_empty_file_goes_home() {
        QFETCH(int, kind);
        QFETCH(double, home);
        // The document gets no objects, so zoom_all has no rectangle to fit and must fall back on
        // the home view.
        fixture f(kind, true);
        f.view->zoom_all();
        QVERIFY(qAbs(f.view->scale_factor() - home) < 1e-9);
        QVERIFY(f.visible().contains(QPointF(0, 0)));
        // 100 units are 2 pixels at 0.02 and 5 pixels at 0.05, which leaves room for whole-pixel
        // scrolling.
        QVERIFY(qAbs(f.visible().center().x()) < 100);
    }

    void zoom_box_typed_text_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changes");
        QTest::newRow("150") << QStringLiteral("150") << true;
        QTest::newRow("150%") << QStringLiteral("150%") << true;
        // A leading zero is refused although the digits would convert to 150, so the box has to
        // judge the text and not just its number.
        QTest::newRow("leading zero") << QStringLiteral("0150") << false;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void zoom_box_typed_text() {
        QFETCH(QString, typed);
        QFETCH(bool, changes);
        fixture f(doc_pcb);
        zoom_box box;
        box.set_view(f.view.get());
        f.view->zoom_home();
        const double before = f.view->scale_factor();
        box.addItem(typed); // what Enter appends: an item without a code
        box.zoom_change(box.count() - 1);
        if (changes) {
            QCOMPARE(box.currentText(), QStringLiteral("150%"));
            QVERIFY(qAbs(f.view->scale_factor() - 1.5 * f.view->reference_scale()) < 1e-9);
        } else {
            QCOMPARE(f.view->scale_factor(), before);
            // Refused text must not stay in the box: it goes back to the text for the zoom still
            // in force.
            QCOMPARE(box.currentText(), f.view->zoom_text());
        }
    }

    void zoom_box_items_follow_the_document() {
        fixture sheet(doc_sch), board(doc_pcb);
        zoom_box box;
        box.set_view(sheet.view.get());
        box.fill();
        QCOMPARE(box.itemText(2), QStringLiteral("Page"));
        QCOMPARE(box.count(), 12);
        // The same box now serves the other view. fill has to replace the old entries: if it
        // appended, the third item would still read "Page".
        box.set_view(board.view.get());
        box.fill();
        QCOMPARE(box.itemText(2), QStringLiteral("Board"));
        QCOMPARE(box.itemText(box.count() - 1), QStringLiteral("400%"));
        QCOMPARE(box.itemData(box.count() - 1).toInt(), 114);
        // "100%" zooms to the reference scale.
        box.zoom_change(box.findText(QStringLiteral("100%")));
        QVERIFY(qAbs(board.view->scale_factor() - board.view->reference_scale()) < 1e-9);
        QCOMPARE(box.currentText(), QStringLiteral("100%"));
    }

    void reference_scale_is_positive() {
        fixture f(doc_pcb);
        QVERIFY(f.view->reference_scale() > 0);
        // Infinity is also greater than zero, so finiteness needs a check of its own. The zoom
        // box's percentages are multiples of this value.
        QVERIFY(std::isfinite(f.view->reference_scale()));
    }

    void user_coordinates() {
        fixture f(doc_pcb);
        // User coordinates count from the document's origin: 1500 - 1000 = 500 and 1000 - 2000 =
        // -1000. With the y axis up only the sign of y turns, giving 1000.
        f.doc->origin = QPoint(1000, 2000);
        QCOMPARE(f.view->to_user(QPointF(1500, 1000)), QPointF(500, -1000));
        f.view->y_axis_is_up = true;
        QCOMPARE(f.view->to_user(QPointF(1500, 1000)), QPointF(500, 1000));
    }

    // The view shows what the painter draws for its transform, in place: the background, a
    // copper box where the box lies, and nothing left of an earlier frame after a zoom.
    void repaint_shows_the_document_in_place() {
        fixture f(doc_pcb);
        const QRect box(100000, 50000, 200000, 100000);
        // Unfilled, the box shows copper on its edge and background in its middle, so the two
        // samples below check its position as well as its colour.
        f.add_box(box)->fillpolygon = false;
        f.settings.typed.pcb_grid_visible = false;
        f.view->zoom_fit(box);
        const auto &colours = f.settings.typed;
        // Each call grabs the viewport anew and maps the point with the current transform, so it
        // serves before and after the zoom.
        auto shown = [&](QPointF scene_point) {
            const QImage picture = f.view->viewport()->grab().toImage();
            return QColor(picture.pixel(f.view->mapFromScene(scene_point)));
        };
        QCOMPARE(shown(QPointF(box.left(), box.center().y())), colours.layer_colours[5]);
        QCOMPARE(shown(box.center()), colours.workspace_colours[ws_pcb_background]);
        // Zooms into a square of 20000 units that starts at the box's centre. The nearest edges of
        // the box are about 50000 units from there, so the sample 5000 units to the right must be
        // plain background.
        f.view->zoom_fit(QRect(box.center(), QSize(20000, 20000)));
        QCOMPARE(shown(QPointF(box.center().x() + 5000, box.center().y())),
                 colours.workspace_colours[ws_pcb_background]);
    }

    // The board mode follows the working setting: filled pads (Gerber mode) when it is set,
    // pad outlines (Draft mode) when not.
    void board_mode_follows_the_setting_data() {
        QTest::addColumn<bool>("filled");
        QTest::newRow("Gerber mode") << true;
        QTest::newRow("Draft mode") << false;
    }
    void board_mode_follows_the_setting() {
        QFETCH(bool, filled);
        fixture f(doc_pcb);
        node_data *n = f.doc->new_node();
        myObject *pad = f.doc->new_object(obj_pad);
        pad->node1 = n;
        pad->width = pad->height = 100000;
        pad->layer = pad->layerto = layer_copper_top;
        // The rectangle is centred on the origin, so the pixel sampled at (0, 0) is the pad's
        // middle: copper when pads are filled, background when only the outline is drawn.
        pad->bounding_rect = QRect(-50000, -50000, 100000, 100000);
        myDocument::attach(pad);
        f.doc->add_object(pad);
        f.settings.typed.pcb_grid_visible = false;
        f.settings.typed.pcb_pad_via_filled = filled;
        f.view->zoom_fit(pad->bounding_rect);
        const QImage picture = f.view->viewport()->grab().toImage();
        const QColor centre(picture.pixel(f.view->mapFromScene(QPointF(0, 0))));
        const auto &colours = f.settings.typed;
        QCOMPARE(centre, filled ? colours.layer_colours[layer_copper_top]
                                : colours.workspace_colours[ws_pcb_background]);
    }

    // The pointers lie away from the viewport's centre, so a zoom about the centre would move the
    // point beneath them and fail.
    void wheel_keeps_the_point_under_the_pointer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("steps");     // zoom steps in from home before the wheel
        QTest::addColumn<QPoint>("scroll"); // scroll bar moves before the wheel
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("delta");
        QTest::newRow("board in, top left")
            << int(doc_pcb) << 0 << QPoint() << QPoint(90, 70) << 120;
        QTest::newRow("board out, bottom right")
            << int(doc_pcb) << 4 << QPoint() << QPoint(700, 520) << -120;
        QTest::newRow("board in, scrolled, zoomed")
            << int(doc_pcb) << 6 << QPoint(-300, 250) << QPoint(610, 140) << 120;
        QTest::newRow("board out, scrolled")
            << int(doc_pcb) << 2 << QPoint(400, -200) << QPoint(150, 480) << -120;
        QTest::newRow("sheet in") << int(doc_sch) << 1 << QPoint(120, 80) << QPoint(200, 450)
                                  << 120;
        QTest::newRow("sheet out, scrolled")
            << int(doc_sch) << 5 << QPoint(-500, -300) << QPoint(680, 90) << -120;
    }
    void wheel_keeps_the_point_under_the_pointer() {
        QFETCH(int, kind);
        QFETCH(int, steps);
        QFETCH(QPoint, scroll);
        QFETCH(QPoint, pointer);
        QFETCH(int, delta);
        fixture f(kind);
        f.view->zoom_home();
        for (int i = 0; i < steps; ++i)
            f.view->zoom_in();
        f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->value() +
                                                scroll.x());
        f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->value() + scroll.y());
        QWidget *viewport = f.view->viewport();
        // The user moves the pointer there, then turns the wheel by one notch.
        QTest::mouseMove(viewport, pointer);
        // Sent directly as well, so that the view gets a move to exactly this position whatever
        // the platform does with the real cursor.
        QMouseEvent move(QEvent::MouseMove, pointer, viewport->mapToGlobal(pointer), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        const double before = f.view->scale_factor();
        const QPointF under = f.view->mapToScene(pointer);
        // The turn is given as an angle only, with an empty pixel delta; 120 is one notch of a
        // standard wheel and the sign gives the direction.
        QWheelEvent wheel(QPointF(pointer), QPointF(viewport->mapToGlobal(pointer)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        const double after = f.view->scale_factor();
        // 0.8 is 1 / 1.25, so a notch out undoes a notch in. The tolerance is relative to the old
        // scale.
        QVERIFY(qAbs(after - before * (delta > 0 ? 1.25 : 0.8)) < 1e-9 * before);
        // The scroll bars move by whole pixels: the point may drift by half a pixel.
        const QPointF now = f.view->mapToScene(pointer);
        // 1 / after is one pixel in scene units, for example 20 units at a scale of 0.05, so the
        // check allows twice the expected half pixel.
        QVERIFY2(qAbs(now.x() - under.x()) <= 1 / after && qAbs(now.y() - under.y()) <= 1 / after,
                 qPrintable(QStringLiteral("(%1, %2) became (%3, %4)")
                                .arg(under.x())
                                .arg(under.y())
                                .arg(now.x())
                                .arg(now.y())));
    }
};

KORVEL_GUI_TEST_MAIN(test_view)
#include "test_view.moc"
