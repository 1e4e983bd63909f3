// The Select, Node Edit and Component Edit tools driven through a real view with mouse and key
// events: click, Alt-click through stacked objects, Shift-click, the rubber band, Tab, dragging
// and deleting wire nodes and outline vertices, inserting nodes, joining a dragged wire end to a
// free node, and moving a component's ident. Every change is undone back to the file's exact
// bytes and redone to the same bytes as before.
#include "tests/support/test_main.h"

#include "check/drc_settings.h"
#include "edit/commands_add.h"
#include "edit/edit_clipboard.h"
#include "edit/node_operations.h"
#include "edit/selection_operations.h"
#include "io/design_writer.h"
#include "io/glyph_file.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "tools/selection_rules.h"
#include "tools/tool_feedback.h"
#include "tools/tool_component_edit.h"
#include "tools/tool_controller.h"
#include "tools/tool_node_edit.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QUndoStack>
#include <memory>

namespace {

// A sheet or a board of a project in a real view with its tools; 20 pixels per grid step.
struct fixture {
    // Owns both documents. It is declared before `view`, so the view is destroyed first and does
    // not outlive the document and settings it was given.
    std::unique_ptr<myProject> project = std::make_unique<myProject>();
    myDocument *doc = nullptr;
    std::unique_ptr<myGraphicsView> view;
    tool_controller *tools = nullptr;
    tool_host host;
    drc_settings drc;
    // Runs inside host.popup, at the moment a real menu would be open; a test sets it to carry out
    // a menu command there. Left empty, a popup is only counted.
    std::function<void()> on_popup;
    int popups = 0;

    // Makes a sheet and a board in every case and shows only the one asked for. Test objects are
    // later put straight into `doc` without commands, so the undo stack is still empty when a test
    // takes its starting bytes.
    explicit fixture(bool board) {
        project->file_type = file_project;
        myDocument *sheet = project->add_document(doc_sch, QStringLiteral("Sheet1"));
        myDocument *pcb = project->add_document(doc_pcb, QStringLiteral("Board"));
        doc = board ? pcb : sheet;
        host.drc = &drc;
        // Returns at once instead of opening a menu that would wait for input, so a right click
        // runs to its end within the sent event.
        host.popup = [this](tool_menu, const QPoint &) {
            ++popups;
            if (on_popup)
                on_popup();
        };
        host.action_text = [](tool_mode) { return QStringLiteral("Tool"); };
        view = std::make_unique<myGraphicsView>(doc, &project->settings, nullptr);
        tools = new tool_controller(view.get(), &project->settings, &host);
        view->resize(800, 600);
        view->show();
        // 20 pixels at 0.002 are 10000 units, the grid step on a sheet; at 0.004 they are 5000
        // units, the step on a board. The 800 x 600 view then spans about 400000 x 300000 units of
        // a sheet or 200000 x 150000 of a board, so coordinates used in tests must stay within
        // half of that around the origin.
        const double scale = board ? 0.004 : 0.002;
        view->setTransform(QTransform::fromScale(scale, scale));
        view->centerOn(0, 0);
        // Lets the pending show and resize events take effect before a scene point is mapped to a
        // pixel.
        QCoreApplication::processEvents();
    }

    QByteArray bytes() { return design_writer::design_xml(*project); }
    QUndoStack *stack() const { return view->undo_stack(); }

    // Rounds to whole pixels, and a pixel is 500 units on a sheet and 250 on a board. A tool
    // therefore sees a scene point only to that precision.
    QPoint device(QPoint scene) const { return view->mapFromScene(QPointF(scene)); }
    // Builds the event by hand because QTest::mouseMove takes neither held buttons nor modifiers,
    // and a drag needs both. The event's own button is NoButton, as Qt defines it for moves; the
    // held ones go in `buttons`.
    void move(QPoint scene, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint d = device(scene);
        QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                          buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // Hovers over the point first, as a real mouse does, so the tool has seen the pointer there
    // before the press.
    void click(QPoint scene, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        move(scene, Qt::NoButton, modifiers);
        QTest::mouseClick(view->viewport(), button, modifiers, device(scene));
    }
    // Sends press, a move to halfway, a move to the end, and release, with the same modifiers
    // throughout. The halfway step gives the tool an intermediate position, so a drag is not
    // tested as a single jump.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        move(from, Qt::NoButton, modifiers);
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, device(from));
        move((from + to) / 2, Qt::LeftButton, modifiers);
        move(to, Qt::LeftButton, modifiers);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, device(to));
    }

    // Gives back the node that already lies exactly at `at`, else a new one. Two wires made with a
    // common end point thus share one node: (-40000, 0)-(0, 0) and (0, 0)-(0, 40000) form a bend
    // at (0, 0). The layer is not looked at.
    node_data *node(QPoint at) {
        for (node_data *n : doc->nodes) {
            if (n->point == at)
                return n;
        }
        node_data *n = doc->new_node();
        n->point = at;
        return n;
    }
    // Both node pointers must be set before attach, which is given nothing but the wire. The
    // geometry comes last, as it is worked out from the finished object.
    myObject *wire(QPoint a, QPoint b) {
        myObject *w = doc->new_object(obj_wire);
        w->layer = w->layerto = doc->board() ? 7 : 2;
        w->penwidth = doc->board() ? 1200 : 1000;
        w->node1 = node(a);
        w->node2 = node(b);
        myDocument::attach(w);
        doc->add_object(w);
        update_geometry(w, doc);
        return w;
    }
    // `points` are the vertices in order, and tests address them by index. Nothing here checks
    // their number, so the caller must pass enough for the kind.
    myObject *outline(int kind, const QVector<QPoint> &points) {
        myObject *o = doc->new_object(quint8(kind));
        o->layer = o->layerto = doc->board() ? 5 : 0;
        o->penwidth = 1000;
        o->points = points;
        doc->add_object(o);
        update_geometry(o, doc);
        return o;
    }
    myObject *text(QPoint at, const QString &s) {
        myObject *t = doc->new_object(obj_text);
        t->layer = t->layerto = 0;
        t->point1 = at;
        t->text = s;
        t->text_height = 12;
        t->textposition = 'R';
        doc->add_object(t);
        update_geometry(t, doc);
        return t;
    }
    // A scene point where `object` is drawn (searched on a 250-unit raster of its rectangle).
    QPoint on(myObject *object) {
        const QRect r = object->bounding_rect;
        // 250 units are half a pixel on a sheet and one pixel on a board, so the raster does not
        // step over a pixel. The scan runs row by row from the top left, and the first hit is
        // returned.
        for (int y = r.top(); y <= r.bottom(); y += 250) {
            for (int x = r.left(); x <= r.right(); x += 250) {
                if (object_under(*tools, QPoint(x, y),
                                 [object](const myObject &o) { return &o == object; }))
                    return QPoint(x, y);
            }
        }
        // Without a hit the centre is returned rather than a failure, so a test notices it only by
        // its own later checks.
        return r.center();
    }
    // A footprint centred on `at`: a silk frame 40000 x 20000 and two through pads.
    myComponent *footprint(QPoint at) {
        // The order of creation matters to callers: the silk frame is objects.at(0), the left pad
        // at(1) and the right pad at(2).
        myComponent *c = doc->new_component();
        c->alias = QStringLiteral("U");
        c->name = QStringLiteral("U1");
        c->anchorpoint = at;
        doc->components.append(c);
        myObject *silk = doc->new_object(obj_rectangle);
        silk->layer = silk->layerto = 5;
        silk->point1 = at - QPoint(20000, 10000);
        silk->width = 40000;
        silk->height = 20000;
        silk->penwidth = 1000;
        doc->add_object(silk, c);
        for (int dx : {-10000, 10000}) {
            myObject *pad = doc->new_object(obj_pad);
            pad->layer = 7;
            pad->layerto = 8;
            pad->shape = 0;
            pad->width = pad->height = 6000;
            pad->drill = 3000;
            // Goes through node(), so a pad placed on an existing wire end would share that node.
            pad->node1 = node(at + QPoint(dx, 0));
            doc->add_object(pad, c);
            myDocument::attach(pad);
        }
        // One pass over the whole document, after all parts are in place, instead of an update for
        // each object as in wire() and outline().
        update_document_geometry(doc);
        return c;
    }
    // A filled plane on CopperTop over `r`, its fill in strokes as wide as its pitch.
    myObject *plane(const QRect &r) {
        myObject *o = doc->new_object(obj_groundplane);
        o->layer = o->layerto = 7;
        o->points = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
        o->width = 2000;
        o->penwidth = 1000;
        // `lines` holds two points per stroke. Strokes lie 2000 apart, the first 1000 below the
        // top edge: from -60000 to 60000 they run at y = -59000, -57000 and so on to 59000, which
        // makes 60 strokes and 120 points.
        for (int y = r.top() + 1000; y < r.bottom(); y += 2000)
            o->lines << QPoint(r.left() + 1000, y) << QPoint(r.right() - 1000, y);
        doc->add_object(o);
        update_geometry(o, doc);
        return o;
    }
    int count(int kind) const {
        int n = 0;
        for (const myObject *o : doc->objects())
            n += o->type == kind;
        return n;
    }
};

// Undo back to `before`, redo to `after`, twice.
void check_undo_redo(fixture &f, const QByteArray &before, const QByteArray &after) {
    // Guards against an edit that did nothing, for which the comparisons below would pass without
    // proving anything. A failed check here leaves only this helper; the calling test function
    // runs on to its next line.
    QVERIFY(after != before);
    // The second round shows that the commands still work after they have been undone and redone
    // once.
    for (int round = 0; round < 2; ++round) {
        // Undo, and redo below, start from an empty selection, so a command has to find its
        // objects without help from what happens to be selected.
        clear_selection(f.doc);
        // Empties the whole stack, not just one command. `before` must therefore have been taken
        // while the stack was empty, and objects added without a command must already be in it.
        while (f.stack()->canUndo())
            f.stack()->undo();
        QCOMPARE(f.bytes(), before);
        clear_selection(f.doc);
        while (f.stack()->canRedo())
            f.stack()->redo();
        QCOMPARE(f.bytes(), after);
    }
}

// Three flags per object in a fixed order, so two lists are equal only if no object changed any of
// them. This is compared beside the file bytes, to catch a change of state that the bytes might
// not show.
QList<bool> highlights(const myDocument *d) {
    QList<bool> out;
    for (const myObject *o : d->objects())
        out << o->highlighted << o->selected << o->moving;
    return out;
}

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name with _data
// supplies rows. Each test builds its own fixture or document, so no model state passes between
// them; only the loaded font is shared.
class test_selection_tools : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // QtTest runs this slot before the others and skips them all if it fails, so no test goes
        // on without glyphs.
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 0);
    }

    void alt_click_steps_through_stacked_objects_without_side_effects() {
        fixture f(false);
        myObject *w = f.wire(QPoint(-30000, 0), QPoint(60000, 0));
        myObject *t = f.text(QPoint(-10000, 0), QStringLiteral("HHHHHHHH"));
        QPoint both;
        bool found = false;
        const QRect r = t->bounding_rect;
        // Looks for a point near the wire's axis where exactly two objects are picked, instead of
        // assuming where the letters' strokes fall. Both loops test `found`, so they stop with
        // `both` still at the point that matched.
        for (int y = -1500; y <= 1500 && !found; y += 250) {
            for (int x = r.left(); x <= r.right() && !found; x += 250) {
                both = QPoint(x, y);
                found = pick(*f.tools, both).objects.size() == 2;
            }
        }
        QVERIFY(found);
        const QByteArray before = f.bytes();
        const QList<bool> flags = highlights(f.doc);
        // The order of this list is what the Alt-clicks below follow. The comparisons after it
        // show that asking for a pick changes neither the document nor any object's flags.
        QCOMPARE(pick(*f.tools, both).objects, (QList<myObject *>{w, t}));
        QCOMPARE(f.bytes(), before);
        QCOMPARE(highlights(f.doc), flags);

        // With the counter at 0 the first Alt-click takes the first object of the pick list. The
        // clicks then give wire, text and, wrapping round after two, the wire again.
        f.host.cycle_counter = 0;
        const QList<myObject *> expected{w, t, w};
        for (myObject *o : expected) {
            f.click(both, Qt::AltModifier);
            // Each Alt-click replaces the selection, so exactly one object is listed.
            QCOMPARE(f.doc->selected_objects, QList<myObject *>{o});
        }
        QVERIFY(!f.tools->operation_in_progress());
        QCOMPARE(f.stack()->count(), 0);
        QCOMPARE(f.bytes(), before);
    }

    void click_shift_click_band_and_tab() {
        fixture f(false);
        myObject *a = f.wire(QPoint(-60000, -40000), QPoint(-20000, -40000));
        myObject *b = f.wire(QPoint(20000, 40000), QPoint(60000, 40000));
        // Lies below y = 60000, outside every band drawn in this test, so the bands must not
        // select it. It serves as the third object in the Tab order.
        myObject *c = f.outline(obj_polyline, {QPoint(-60000, 60000), QPoint(-40000, 80000)});

        // A click selects one object; Shift-click adds another.
        f.click(f.on(a));
        QCOMPARE(f.doc->selected_objects, QList<myObject *>{a});
        QVERIFY(!f.tools->operation_in_progress());
        f.click(f.on(b), Qt::ShiftModifier);
        QCOMPARE(f.doc->selected_objects, (QList<myObject *>{a, b}));
        // Shift-click on a selected object inside the frame deselects it and drags nothing.
        f.click(f.on(a), Qt::ShiftModifier);
        QCOMPARE(f.doc->selected_objects, QList<myObject *>{b});
        QCOMPARE(f.stack()->count(), 0);

        // A band that cuts through a wire leaves it; one around it selects it.
        f.drag(QPoint(-90000, -50000), QPoint(-40000, -30000));
        QVERIFY(f.doc->selected_objects.isEmpty());
        QVERIFY(!f.tools->operation_in_progress());
        f.drag(QPoint(-90000, -50000), QPoint(-10000, -30000));
        QCOMPARE(f.doc->selected_objects, QList<myObject *>{a});
        // With Shift the band toggles.
        f.drag(QPoint(-90000, -50000), QPoint(70000, 50000), Qt::ShiftModifier);
        QCOMPARE(f.doc->selected_objects, QList<myObject *>{b});

        // Tab steps through the visible objects in scene order and wraps round.
        QAction tab(f.view.get());
        tab.setShortcut(QKeySequence(Qt::Key_Tab));
        f.view->addAction(&tab);
        QObject::connect(&tab, &QAction::triggered, [&f]() { select_next(f.doc, f.view.get()); });
        // A shortcut is delivered only to an active window, so the view is activated and focused
        // before the Tab keys are sent.
        f.view->activateWindow();
        f.view->setFocus();
        QList<myObject *> order;
        for (myObject *o : f.doc->objects())
            order << o;
        QCOMPARE(order.size(), 3);
        clear_selection(f.doc);
        // Four steps over three objects expect the indexes 0, 1, 2 and 0; the last one proves the
        // wrap. The selection is cleared beforehand so that the first Tab lands on the first
        // object.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(f.view.get(), Qt::Key_Tab);
            QCOMPARE(f.doc->selected_objects, QList<myObject *>{order.at(i % 3)});
        }
        Q_UNUSED(c);

        // A press on the selection drags it by whole grid steps; undo and redo restore bytes.
        clear_selection(f.doc);
        const QByteArray before = f.bytes();
        // Nothing is selected before this press, so it has to pick the wire up itself. The offset
        // is two grid steps right and one down, which takes node1 from (-60000, -40000) to
        // (-40000, -30000).
        f.drag(f.on(a), f.on(a) + QPoint(20000, 10000));
        QCOMPARE(a->node1->point, QPoint(-40000, -30000));
        QCOMPARE(f.stack()->count(), 1);
        check_undo_redo(f, before, f.bytes());
    }

    void selection_frame_keeps_a_minimum_size() {
        fixture f(false);
        // 1000 units are only 2 pixels on a sheet, far less than the 15 pixels the frame must
        // keep.
        myObject *a = f.wire(QPoint(0, 0), QPoint(1000, 0));
        QVERIFY(selection_frame(f.doc, f.view->viewportTransform()).isNull());
        select_object(f.doc, a, true);
        const QRect frame = selection_frame(f.doc, f.view->viewportTransform());
        QCOMPARE(frame.width(), 15);
        QCOMPARE(frame.height(), 15);
        QVERIFY(frame.contains(f.device(QPoint(500, 0))));
        // Eight handles with a black outline, none in the frame's centre.
        f.view->repaint_document();
        const QImage shown = f.view->viewport()->grab().toImage();
        const QPoint c = frame.center();
        // Samples the pixel 2 to the left of four handle positions, two corners and two edge
        // middles, where the outline must show. The same offset at the centre is checked
        // afterwards as the counter-example.
        for (const QPoint &corner : {frame.topLeft(), frame.bottomRight(),
                                     QPoint(c.x(), frame.top()), QPoint(frame.left(), c.y())})
            QCOMPARE(QColor(shown.pixel(corner - QPoint(2, 0))), QColor(Qt::black));
        QVERIFY(QColor(shown.pixel(c - QPoint(2, 0))) != QColor(Qt::black));
    }

    // On a filled board a click takes what lies on the plane (a track, a footprint's silk or
    // its inside) before the plane; the plane's own outline, or its fill where nothing lies on
    // it, takes the plane. Alt-clicks still reach the plane under a footprint.
    void click_prefers_what_lies_on_a_plane_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expected");
        // The points fit the objects placed by the test: the track runs from x = -70000 to -40000
        // at y = 30000, and the silk frame reaches from (-20000, -10000) to (20000, 10000). (0,
        // 5000) lies inside that frame but clear of both pads, which cover only 3000 around
        // (-10000, 0) and (10000, 0).
        QTest::newRow("track") << QPoint(-60000, 30000) << "track";
        QTest::newRow("footprint silk") << QPoint(20000, -10000) << "footprint";
        QTest::newRow("inside the footprint") << QPoint(0, 5000) << "footprint";
        QTest::newRow("pad") << QPoint(10000, 0) << "footprint";
        QTest::newRow("bare fill") << QPoint(-50000, -40000) << "plane";
        QTest::newRow("plane outline") << QPoint(-80000, 0) << "plane";
    }
    void click_prefers_what_lies_on_a_plane() {
        QFETCH(QPoint, at);
        QFETCH(QString, expected);
        fixture f(true);
        myObject *plane = f.plane(QRect(QPoint(-80000, -60000), QPoint(80000, 60000)));
        myObject *track = f.wire(QPoint(-70000, 30000), QPoint(-40000, 30000));
        myComponent *part = f.footprint(QPoint(0, 0));
        f.click(at);
        if (expected == QLatin1String("plane")) {
            QCOMPARE(f.doc->selected_objects, QList<myObject *>{plane});
            QVERIFY(f.doc->selected_components.isEmpty());
        } else if (expected == QLatin1String("track")) {
            QCOMPARE(f.doc->selected_objects, QList<myObject *>{track});
        } else {
            // A click on any part of a footprint selects the component as a whole, which is kept
            // in a list of its own; the part that was hit does not appear among the selected
            // objects.
            QVERIFY(f.doc->selected_objects.isEmpty());
            QCOMPARE(f.doc->selected_components, QList<myComponent *>{part});
        }
        // Ends whatever the click may have left open, so the Alt-clicks below start afresh.
        f.tools->finish_operation();
        // Only the silk and the inside rows go on to the Alt-clicks.
        if (expected != QLatin1String("footprint") || at == QPoint(10000, 0))
            return;
        // Alt-clicks step from the footprint to the plane under it.
        f.host.cycle_counter = 0;
        f.click(at, Qt::AltModifier);
        QCOMPARE(f.doc->selected_components, QList<myComponent *>{part});
        f.click(at, Qt::AltModifier);
        QCOMPARE(f.doc->selected_objects, QList<myObject *>{plane});
        QVERIFY(f.doc->selected_components.isEmpty());
    }

    // A footprint dragged on a board keeps a frame around its silk and its pads at their new
    // places, also after undo and redo (its pads move through their nodes).
    void footprint_frame_follows_a_move() {
        fixture f(true);
        myComponent *part = f.footprint(QPoint(0, 0));
        // Works the rectangle out anew from the parts, to compare with the one stored in the
        // component. Uniting with the initial null rectangle yields the first part's own.
        auto fresh_rect = [part]() {
            QRect r;
            for (const myObject *o : part->objects)
                r |= o->bounding_rect;
            return r;
        };
        const QPoint silk(20000, -10000);
        f.click(silk);
        QCOMPARE(f.doc->selected_components, QList<myComponent *>{part});
        const QPoint corner = part->objects.at(0)->point1;
        f.drag(silk, silk + QPoint(60000, 40000));
        const QPoint moved = part->objects.at(0)->point1 - corner;
        // The tool rounds a drag to its grid, so only a lower bound is demanded here and the real
        // distance is used from then on.
        QVERIFY(moved.x() > 40000 && moved.y() > 20000);
        QCOMPARE(part->objects.at(1)->node1->point, QPoint(-10000, 0) + moved);
        // Round 0 checks the state after the drag, round 1 after undo and round 2 after redo.
        for (int round = 0; round < 3; ++round) {
            QCOMPARE(part->bounding_rect, fresh_rect());
            const QRect frame = selection_frame(f.doc, f.view->viewportTransform());
            // The silk is 40000 wide, so a correct frame stays below 45000 units, or 180 pixels.
            // The part moved by more than 40000, so a frame that still took in the old place would
            // be over 80000 wide and fail.
            QVERIFY(frame.width() < f.device(QPoint(45000, 0)).x() - f.device(QPoint(0, 0)).x());
            for (const myObject *o : part->objects) {
                if (o->type == obj_pad)
                    QVERIFY(frame.contains(f.device(o->node1->point)));
            }
            if (round == 0)
                f.stack()->undo();
            else if (round == 1)
                f.stack()->redo();
            // Selects the part again after undo or redo, since selection_frame measures only what
            // is selected.
            select_component(f.doc, part, true);
        }
    }

    void node_edit_undoes_to_exact_bytes_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("drag polygon vertex") << "drag vertex";
        QTest::newRow("insert polygon vertex") << "insert vertex";
        QTest::newRow("delete polygon vertex") << "delete vertex";
        QTest::newRow("insert wire node") << "insert node";
        QTest::newRow("insert on an occupied grid point") << "insert jitter";
        QTest::newRow("delete bend keeps the joining wire") << "delete bend";
        QTest::newRow("delete wire end") << "delete end";
        QTest::newRow("drag wire end joins a free node") << "drag join";
        QTest::newRow("drag bend moves both wires") << "drag bend";
    }
    void node_edit_undoes_to_exact_bytes() {
        QFETCH(QString, operation);
        // Rows whose operation ends in "vertex" edit a polygon on a board; the others edit two
        // joined wires on a sheet.
        const bool outline = operation.endsWith(QLatin1String("vertex"));
        fixture f(outline);
        f.tools->set_tool(tool_mode::node_edit);
        QString menu_command;
        // Takes the place of the user's choice in the menu. It captures by reference, so each
        // branch sets `menu_command` before its right click; while that is empty, a popup changes
        // nothing.
        f.on_popup = [&]() {
            if (menu_command == QLatin1String("insert"))
                f.tools->node_edit().insert_node(QStringLiteral("Insert Node"));
            else if (menu_command == QLatin1String("delete"))
                f.tools->node_edit().delete_node(QStringLiteral("Delete Node"));
        };
        myObject *polygon = nullptr, *w1 = nullptr, *w2 = nullptr;
        if (outline) {
            polygon = f.outline(obj_polygon, {QPoint(0, 0), QPoint(40000, 0), QPoint(40000, 40000),
                                              QPoint(0, 40000)});
        } else {
            w1 = f.wire(QPoint(-40000, 0), QPoint(0, 0));
            w2 = f.wire(QPoint(0, 0), QPoint(0, 40000));
        }
        const QByteArray before = f.bytes();
        if (operation == QLatin1String("drag vertex")) {
            // Asks the tool itself how it rounds the offset, so the expected vertex does not
            // depend on the grid in use.
            const QPoint d = f.tools->round_offset(QPoint(20000, 10000));
            f.drag(QPoint(40000, 40000), QPoint(40000, 40000) + d);
            QCOMPARE(polygon->points.at(2), QPoint(40000, 40000) + d);
        } else if (operation == QLatin1String("insert vertex")) {
            menu_command = QStringLiteral("insert");
            f.move(QPoint(20000, 40000));
            // Halfway along an edge the outline is picked but no vertex, the state in which
            // inserting makes sense.
            QVERIFY(f.tools->node_edit().picked_outline() == polygon);
            QVERIFY(!f.tools->node_edit().vertex_picked());
            f.click(QPoint(20000, 40000), Qt::NoModifier, Qt::RightButton);
            QCOMPARE(polygon->points.size(), 5);
            // The point lies on the edge from index 2, (40000, 40000), to index 3, (0, 40000). The
            // new vertex takes index 3 and the old one moves up to 4.
            QCOMPARE(polygon->points.at(3), QPoint(20000, 40000));
        } else if (operation == QLatin1String("delete vertex")) {
            menu_command = QStringLiteral("delete");
            f.click(QPoint(40000, 0), Qt::NoModifier, Qt::RightButton);
            QCOMPARE(polygon->points,
                     (QVector<QPoint>{QPoint(0, 0), QPoint(40000, 40000), QPoint(0, 40000)}));
            // Three vertices left: deleting one more is not offered.
            f.move(QPoint(0, 0));
            QVERIFY(f.tools->node_edit().vertex_picked());
            QVERIFY(!f.tools->node_edit().can_delete());
        } else if (operation == QLatin1String("insert node")) {
            menu_command = QStringLiteral("insert");
            const int nodes = f.doc->nodes.size();
            // x = -21000 is off the grid and the node lands on the nearest grid point, -20000. The
            // wire is split there: two wires become three, with one more node that joins the two
            // halves.
            f.click(QPoint(-21000, 0), Qt::NoModifier, Qt::RightButton);
            QCOMPARE(f.count(obj_wire), 3);
            QCOMPARE(f.doc->nodes.size(), nodes + 1);
            QVERIFY(f.tools->node_at(QPoint(-20000, 0)));
            QCOMPARE(f.tools->node_at(QPoint(-20000, 0))->wires.size(), 2);
        } else if (operation == QLatin1String("insert jitter")) {
            // This end lies on the path of `w1` but is not joined to it, because `w1` has no node
            // there.
            f.wire(QPoint(-20000, 0), QPoint(-20000, -40000));
            const QByteArray start = f.bytes();
            menu_command = QStringLiteral("insert");
            // The wire end at (-20000, 0) lies on the grid point nearest to the menu point.
            f.click(QPoint(-23000, 0), Qt::NoModifier, Qt::RightButton);
            QCOMPARE(f.count(obj_wire), 4);
            // The existing end keeps only its own wire. The new node must avoid this point, or two
            // separate nodes would lie on the same spot.
            QCOMPARE(f.tools->node_at(QPoint(-20000, 0))->wires.size(), 1);
            node_data *inserted = f.doc->nodes.last();
            QVERIFY(inserted->point != QPoint(-20000, 0));
            QCOMPARE(inserted->wires.size(), 2);
            // Compares with `start` and not `before`: the third wire was added without a command,
            // so undo cannot take it away.
            check_undo_redo(f, start, f.bytes());
            return;
        } else if (operation == QLatin1String("delete bend")) {
            menu_command = QStringLiteral("delete");
            f.click(QPoint(0, 0), Qt::NoModifier, Qt::RightButton);
            // The two wires at the bend become one between their far ends, (-40000, 0) and (0,
            // 40000).
            QCOMPARE(f.count(obj_wire), 1);
            const myObject *joining = f.doc->objects().first();
            QCOMPARE(joining->node1->point, QPoint(-40000, 0));
            QCOMPARE(joining->node2->point, QPoint(0, 40000));
            QVERIFY(!f.tools->node_at(QPoint(0, 0)));
        } else if (operation == QLatin1String("delete end")) {
            menu_command = QStringLiteral("delete");
            f.click(QPoint(-40000, 0), Qt::NoModifier, Qt::RightButton);
            // A free end takes its wire with it, while the shared node at (0, 0) stays for `w2`.
            QCOMPARE(f.count(obj_wire), 1);
            QVERIFY(!f.tools->node_at(QPoint(-40000, 0)));
            QCOMPARE(f.tools->node_at(QPoint(0, 0))->wires, QList<myObject *>{w2});
        } else if (operation == QLatin1String("drag join")) {
            myObject *free_wire = f.wire(QPoint(40000, 20000), QPoint(80000, 20000));
            const QByteArray start = f.bytes();
            f.drag(QPoint(0, 40000), QPoint(40000, 20000));
            node_data *joined = f.tools->node_at(QPoint(40000, 20000));
            QVERIFY(joined);
            QCOMPARE(joined->wires.size(), 2);
            QVERIFY(joined->wires.contains(w2) && joined->wires.contains(free_wire));
            // Moving the end and joining it to the other node must be a single command, so one
            // undo takes back both.
            QCOMPARE(f.stack()->count(), 1);
            QCOMPARE(f.stack()->text(0), QStringLiteral("Drag Node"));
            check_undo_redo(f, start, f.bytes());
            return;
        } else if (operation == QLatin1String("drag bend")) {
            f.drag(QPoint(0, 0), QPoint(10000, 10000));
            QCOMPARE(w1->node2->point, QPoint(10000, 10000));
            // Compares node pointers, not points: the wires must still share one node after the
            // drag, not merely end at the same place.
            QCOMPARE(w2->node1, w1->node2);
        }
        // Reached by all rows but the two that return early with their own starting bytes.
        QCOMPARE(f.stack()->count(), 1);
        check_undo_redo(f, before, f.bytes());
    }

    void delete_node_is_offered_by_vertex_count_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("vertices");
        QTest::addColumn<bool>("offered");
        // A closed outline needs three vertices and a polyline two; at that minimum, deletion is
        // refused.
        QTest::newRow("polygon of 3") << int(obj_polygon) << 3 << false;
        QTest::newRow("polygon of 4") << int(obj_polygon) << 4 << true;
        QTest::newRow("ground plane of 3") << int(obj_groundplane) << 3 << false;
        QTest::newRow("polyline of 2") << int(obj_polyline) << 2 << false;
        QTest::newRow("polyline of 3") << int(obj_polyline) << 3 << true;
    }
    void delete_node_is_offered_by_vertex_count() {
        QFETCH(int, kind);
        QFETCH(int, vertices);
        QFETCH(bool, offered);
        fixture f(true);
        f.tools->set_tool(tool_mode::node_edit);
        QVector<QPoint> points{QPoint(0, 0), QPoint(40000, 0), QPoint(40000, 40000),
                               QPoint(0, 40000)};
        // Cuts from the end of the list, so the vertex clicked below, at index 1, exists in every
        // row.
        points.resize(vertices);
        f.outline(kind, points);
        f.click(QPoint(40000, 0), Qt::NoModifier, Qt::RightButton);
        QVERIFY(f.tools->node_edit().vertex_picked());
        QCOMPARE(f.tools->node_edit().can_delete(), offered);
        // on_popup is not set here, so the popup is just counted. Where the vertex cannot be
        // deleted, no menu comes up at all.
        QCOMPARE(f.popups, offered ? 1 : 0);
    }

    void dragged_end_does_not_join_two_pins() {
        fixture f(false);
        f.tools->set_tool(tool_mode::node_edit);
        myObject *w = f.wire(QPoint(0, 0), QPoint(40000, 0));
        auto pin_at = [&f](QPoint at) {
            myObject *pin = f.doc->new_object(obj_pin);
            pin->layer = pin->layerto = 2;
            // node() finds the wire's end at (40000, 0), so the first pin shares it and is
            // connected. The second pin gets a node of its own.
            pin->node1 = f.node(at);
            myDocument::attach(pin);
            f.doc->add_object(pin);
            update_geometry(pin, f.doc);
            return pin;
        };
        pin_at(QPoint(40000, 0));
        pin_at(QPoint(40000, 40000));
        const QByteArray before = f.bytes();
        f.drag(QPoint(40000, 0), QPoint(40000, 40000));
        // The wire end left its pin (split off) and lies beside the other pin, unjoined.
        QCOMPARE(w->node2->point, QPoint(40000, 40000));
        // The dragged end now has a node that belongs to no pin, although it lies on the same
        // point as the second one.
        QVERIFY(!w->node2->object);
        // The first pin's old node stays in place, with no wire left on it.
        QCOMPARE(f.tools->node_at(QPoint(40000, 0))->wires.size(), 0);
        check_undo_redo(f, before, f.bytes());
    }

    void component_edit_moves_and_turns_the_ident() {
        fixture f(false);
        myComponent *c = f.doc->new_component();
        c->alias = QStringLiteral("R");
        c->name = QStringLiteral("R1");
        c->anchorpoint = QPoint(0, 0);
        myObject *r = f.doc->new_object(obj_rectangle);
        r->point1 = QPoint(0, 0);
        r->width = 20000;
        r->height = 10000;
        myObject *ident = f.doc->new_object(obj_ident);
        ident->point1 = QPoint(0, -20000);
        ident->textposition = 'R';
        ident->text_height = 12;
        f.doc->components.append(c);
        f.doc->add_object(r, c);
        f.doc->add_object(ident, c);
        update_document_geometry(f.doc);
        f.tools->set_tool(tool_mode::component_edit);
        const QPoint at = f.on(ident);
        const QByteArray before = f.bytes();
        f.move(at);
        QCOMPARE(f.tools->component_edit().picked_ident(), ident);
        f.drag(at, at + QPoint(10000, 0));
        QCOMPARE(f.stack()->count(), 1);
        QCOMPARE(f.stack()->text(0), QStringLiteral("Drag Ident"));
        // Only the direction in x is checked, as the distance depends on rounding; y must stay
        // exactly where it was.
        QVERIFY(ident->point1.x() > 0);
        QCOMPARE(ident->point1.y(), -20000);
        // The ident has moved, so the pointer goes to its new place before rotate_text is called.
        f.move(f.on(ident));
        f.tools->component_edit().rotate_text(true, QStringLiteral("Rotate Right"));
        QCOMPARE(ident->textposition, 'B');
        QCOMPARE(f.stack()->count(), 2);
        check_undo_redo(f, before, f.bytes());
    }

    void lone_node_in_the_selection_does_not_break_copy_or_move() {
        fixture f(false);
        myObject *t = f.text(QPoint(0, 0), QStringLiteral("HH"));
        // Inserting a node lists it among the selected nodes before it has a wire.
        node_data *lone = f.doc->new_detached_node();
        lone->point = QPoint(50000, 50000);
        // QUndoStack::push carries the command out at once, so the node is in the document and
        // selected by the next line.
        f.stack()->push(new add_node(f.doc, lone));
        QVERIFY(f.doc->selected_nodes.contains(lone));
        select_object(f.doc, t, true);
        edit_clipboard buffer;
        copy_selection(f.doc, buffer);
        QCOMPARE(buffer.objects.size(), 1);
        QVERIFY(buffer.nodes.isEmpty());
        // Lists the node by hand right before the drag, so the drag is sure to meet a selected
        // node without wires.
        f.doc->selected_nodes.append(lone);
        f.drag(f.on(t), f.on(t) + QPoint(20000, 0));
        QCOMPARE(lone->point, QPoint(50000, 50000));
        QCOMPARE(t->point1, QPoint(20000, 0));
    }

    void layer_spans_compare_in_order_data() {
        QTest::addColumn<int>("pad_from");
        QTest::addColumn<int>("pad_to");
        QTest::addColumn<int>("wire_layer");
        QTest::addColumn<bool>("joinable");
        QTest::newRow("through pad written forwards") << 7 << 8 << 8 << true;
        // Here `layer` is larger than `layerto`. Compared as written, wire layer 8 would fail the
        // test against the end 7, so the two ends have to be put in order first.
        QTest::newRow("through pad written backwards") << 8 << 7 << 8 << true;
        QTest::newRow("backwards, other side") << 8 << 7 << 7 << true;
        QTest::newRow("top pad, bottom wire") << 7 << 7 << 8 << false;
    }
    void layer_spans_compare_in_order() {
        QFETCH(int, pad_from);
        QFETCH(int, pad_to);
        QFETCH(int, wire_layer);
        QFETCH(bool, joinable);
        // Needs only the model, so there is no view and no project.
        myDocument board(doc_pcb);
        node_data *a = board.new_node(), *b = board.new_node(), *c = board.new_node();
        myObject *pad = board.new_object(obj_pad);
        pad->layer = quint8(pad_from);
        pad->layerto = quint8(pad_to);
        pad->node1 = a;
        myDocument::attach(pad);
        myObject *w = board.new_object(obj_wire);
        w->layer = w->layerto = quint8(wire_layer);
        w->node1 = b;
        w->node2 = c;
        myDocument::attach(w);
        QCOMPARE(nodes_joinable(a, b), joinable);
        // The pad's own test must agree with nodes_joinable; a wire lies on one layer, so its span
        // begins and ends with the same number.
        QCOMPARE(pad->spans_layers(wire_layer, wire_layer), joinable);
    }
};

KORVEL_GUI_TEST_MAIN(test_selection_tools)
#include "test_selection_tools.moc"
