// The pointer tools driven through a real view with mouse and key events: every object kind
// placed with its tool, schematic wires that end on a wire and split it, board tracks that meet
// another net (accepted or stepped back), tracks that end on a via, and undo back to the exact
// bytes of the file as it was.
#include "tests/check/board_builder.h"
#include "tests/support/test_main.h"

#include "check/drc_settings.h"
#include "check/board_index.h"
#include "edit/commands_add.h"
#include "edit/commands_move.h"
#include "io/design_writer.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "tools/tool_controller.h"
#include "tools/tool_wire.h"
#include "view/myGraphicsView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QUndoStack>
#include <memory>

namespace {

// Picks the document a fixture opens. The two symbol values differ in the part count, 1 or 2, and
// that decides whether the pin tool makes a pin with a node or a part pin without one.
enum class where { sheet, board, symbol, footprint, symbol_parts };

// The mode's integer value is the index, so the names must stay in the order of tool_mode. The
// tests compare undo texts with these strings, so a name out of place shows up as a wrong undo
// text.
QString mode_text(tool_mode m) {
    static const char *const names[tool_mode_count] = {"Select",
                                                       "Node Edit",
                                                       "Zoom",
                                                       "Hand",
                                                       "Insert Wire",
                                                       "Insert Polyline",
                                                       "Insert Polygon",
                                                       "Insert Circle",
                                                       "Insert Rectangle",
                                                       "Insert Text",
                                                       "Insert Pin",
                                                       "Insert Pad/Via",
                                                       "Insert Module Port",
                                                       "Insert Component",
                                                       "Set Origin",
                                                       "Ruler",
                                                       "Insert Power",
                                                       "Component Edit",
                                                       "Ground Plane"};
    return QString::fromLatin1(names[int(m)]);
}

// One document in a real view with its tools, a host that answers at once, and the file's
// bytes as they were before the test drew anything.
struct fixture {
    // Declared before the view, so it is destroyed after it: the view is built on this project's
    // document and settings.
    std::unique_ptr<myProject> project = std::make_unique<myProject>();
    myDocument *doc = nullptr;
    myDocument *sheet = nullptr; // a project's sheet (holds the schematic side of footprints)
    std::unique_ptr<myGraphicsView> view;
    tool_controller *tools = nullptr;
    // The callbacks set in the constructor read the fields below at the moment they are called, so
    // a test can change an answer between two clicks.
    tool_host host;
    drc_settings drc;
    QStringList warnings;
    // Counts how often the tools asked whether to accept a clearance conflict, so a test can tell
    // a silent segment from a questioned one.
    int drc_questions = 0;
    bool drc_accept = true;
    bool dialog_ok = true;
    pad_or_via pad_answer = pad_or_via::pad;
    // Runs inside the popup callback and plays the part of the menu choice. When it is empty the
    // popup closes without a choice.
    std::function<void()> on_popup;
    // Counts the reports of a document change that has no command on the undo stack.
    int changed_outside = 0;

    // Builds the project, answers the host's questions from the fields above, then shows the view
    // at a known scale so that scene points map to predictable pixels.
    explicit fixture(where w) {
        const bool symbol = w == where::symbol || w == where::symbol_parts;
        project->file_type = symbol                  ? file_symbol
                             : w == where::footprint ? file_footprint
                                                     : file_project;
        // A board test gets a sheet as well, because net_pad() needs one for the schematic half of
        // its parts. For symbols and footprints the sheet pointer stays null, so net_pad() must
        // not be called there.
        if (w == where::sheet || w == where::board) {
            sheet = project->add_document(doc_sch, QStringLiteral("Sheet1"));
            myDocument *board = project->add_document(doc_pcb, QStringLiteral("Board"));
            doc = w == where::sheet ? sheet : board;
        } else {
            doc = project->add_document(symbol ? doc_sch : doc_pcb, QStringLiteral("Part"));
        }
        const bool symbol_file = symbol || w == where::footprint;
        host.drc = &drc;
        // The text is filled in before the answer is given, so a cancelled dialog also leaves an
        // object that has been edited. The caller must drop it because of the false result, not
        // because its text is empty.
        host.edit_new_object = [this](QWidget *, myObject *o, const QString &) {
            if (o->type == obj_text || o->type == obj_port || o->type == obj_power)
                o->text = QStringLiteral("N1");
            return dialog_ok;
        };
        host.ask_pad_or_via = [this](QWidget *) { return pad_answer; };
        host.ask_drc = [this](QWidget *, bool) {
            ++drc_questions;
            return drc_accept;
        };
        // Keeps the message text and drops the first string, so tests compare the list with the
        // exact messages in order.
        host.warn = [this](QWidget *, const QString &, const QString &text) { warnings << text; };
        host.popup = [this](tool_menu, const QPoint &) {
            if (on_popup)
                on_popup();
        };
        host.action_text = mode_text;
        host.changed_outside_undo = [this](myDocument *) { ++changed_outside; };
        view = std::make_unique<myGraphicsView>(doc, &project->settings, nullptr, symbol_file);
        // Two parts turn the pin tool's result into obj_partpin. This is set before the tools are
        // created and before a test takes its reference bytes.
        if (symbol_file)
            doc->own_component->partcount = w == where::symbol_parts ? 2 : 1;
        tools = new tool_controller(view.get(), &project->settings, &host);
        view->resize(800, 600);
        view->show();
        // 20 pixels per grid step: 10000 units on a sheet, 5000 (50 thou) on a board.
        const double scale = doc->schematic() ? 0.002 : 0.004;
        // One pixel is 500 units on a sheet and 250 on a board. For example, 10000 * 0.002 and
        // 5000 * 0.004 both give 20 pixels.
        view->setTransform(QTransform::fromScale(scale, scale));
        view->centerOn(0, 0);
        // Lets the pending show and resize events through before a test maps its first scene point
        // to a pixel.
        QCoreApplication::processEvents();
    }

    // Writes the whole project to memory. Comparing two results finds leftovers of an operation
    // that object counts would miss, such as a changed coordinate.
    QByteArray bytes() { return design_writer::design_xml(*project); }

    // The result is a whole pixel, so a scene point that is not a multiple of 500 on a sheet or
    // 250 on a board comes back slightly shifted. Points in the tests are chosen as multiples, or
    // the tool snaps them.
    QPoint device(QPoint scene) const { return view->mapFromScene(QPointF(scene)); }
    // The event is built by hand because a drag needs a move with the button held, and
    // QTest::mouseMove takes no buttons. sendEvent delivers it at once, so the tool's state can be
    // checked on the next line.
    void move(QPoint scene, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint d = device(scene);
        QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                          buttons, modifiers);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The pointer arrives before it presses, as with a real mouse. A test that needs a press
    // without a fresh move has to call QTest::mouseClick itself.
    void click(QPoint scene, Qt::MouseButton button = Qt::LeftButton) {
        move(scene);
        QTest::mouseClick(view->viewport(), button, Qt::NoModifier, device(scene));
    }
    // The second press of a double click, as the toolkit delivers it.
    void double_click(QPoint scene) {
        move(scene);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, device(scene));
        // Ends the gesture with the button up, so that the next move is not taken for a drag.
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, device(scene));
    }
    // One press, one move and one release. The modifiers go with every event, since a tool may
    // look at them during the move as well as at the release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        move(from, Qt::NoButton, modifiers);
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, device(from));
        move(to, Qt::LeftButton, modifiers);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, device(to));
    }
    void escape() { QTest::keyClick(view.get(), Qt::Key_Escape); }

    QList<myObject *> of_kind(int kind) const {
        QList<myObject *> list;
        for (myObject *o : doc->objects()) {
            if (o->type == kind)
                list << o;
        }
        return list;
    }
    // Counts the wire objects of the document under test. Splitting a wire raises this by one,
    // because its two halves are separate objects.
    int wires() const { return of_kind(obj_wire).size(); }

    // A pad of a footprint whose schematic side exists, so that recomputing the board's nets
    // keeps its net.
    myObject *net_pad(QPoint at, int net) {
        // The part and its footprint must point at each other. The parts are built directly and
        // not through commands, so undo_all() does not remove them, and a test has to take its
        // reference bytes after this call.
        myComponent *part = sheet->new_component();
        sheet->components.append(part);
        myComponent *footprint = doc->new_component();
        doc->components.append(footprint);
        footprint->counterpart = part;
        part->counterpart = footprint;
        // The count is read after the append, so the first part is J1, the second J2, and no two
        // pads made here share a name.
        footprint->name = QStringLiteral("J%1").arg(doc->components.size());
        myObject *pad = doc->new_object(obj_pad);
        pad->node1 = doc->new_node();
        pad->node1->point = at;
        pad->node1->net = net;
        pad->number = 1;
        pad->text = QStringLiteral("1");
        // The copper reaches 3000 units from the centre on each side: a pad at (0, 0) ends at x =
        // 3000, which leaves (10000, 0) clear of it.
        pad->width = pad->height = 6000;
        pad->drill = 3000;
        pad->layer = 7;
        pad->layerto = 8;
        myDocument::attach(pad);
        doc->add_object(pad, footprint);
        // Comes last, once the node, the size and the layers that describe the pad are set.
        update_geometry(pad, doc);
        return pad;
    }
};

// A component with a filled body around `at` and a pin (sheet) or pad (board) at `at` whose
// node ends a wire that runs to `far`. Returns the pin or pad.
myObject *part_with_wire(fixture &f, QPoint at, QPoint far) {
    // Works on both kinds of document; the schematic flag chooses between a pin and a pad and
    // picks the layers. Like net_pad() it bypasses the undo stack, so reference bytes are taken
    // afterwards.
    myDocument *doc = f.doc;
    const bool sheet = doc->schematic();
    myComponent *part = doc->new_component();
    doc->components.append(part);
    part->name = QStringLiteral("U1");
    myObject *body = doc->new_object(obj_rectangle);
    // The body spans 5000 units to each side of the pin while the pin itself spans 2000. A press
    // at an offset of (3000, -3000) therefore falls on the body and beside the pin.
    body->point1 = at - QPoint(5000, 5000);
    body->width = body->height = 10000;
    body->fillpolygon = true;
    body->layer = body->layerto = sheet ? 0 : 5;
    doc->add_object(body, part);
    update_geometry(body, doc);
    myObject *pin = doc->new_object(sheet ? obj_pin : obj_pad);
    pin->node1 = doc->new_node();
    pin->node1->point = at;
    pin->number = 1;
    pin->text = QStringLiteral("1");
    pin->width = pin->height = 4000;
    pin->drill = 2000;
    pin->layer = sheet ? 0 : 7;
    pin->layerto = sheet ? 0 : 8;
    myDocument::attach(pin);
    doc->add_object(pin, part);
    update_geometry(pin, doc);
    myObject *w = doc->new_object(obj_wire);
    // Sharing the pin's node, not making a second one at the same point, is what connects the two.
    // attach() then enters the wire in that node's list, which the tests read to see whether it
    // was cut loose.
    w->node1 = pin->node1;
    w->node2 = doc->new_node();
    w->node2->point = far;
    // The end points repeat the positions of the nodes and have to agree with them.
    w->point1 = at;
    w->point2 = far;
    w->penwidth = 1000;
    w->layer = w->layerto = sheet ? 2 : 7;
    myDocument::attach(w);
    doc->add_object(w);
    update_geometry(w, doc);
    return pin;
}

// Goes down to the bottom of the stack, whatever number of steps the test made, so that the bytes
// can be compared with those taken before the first command.
void undo_all(fixture &f) {
    clear_selection(f.doc);
    while (f.view->undo_stack()->canUndo())
        f.view->undo_stack()->undo();
}

} // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the test of the same name. Each test that needs a view builds its own fixture, so nothing
// drawn in one row reaches the next.
class test_pointer_tools : public QObject {
    Q_OBJECT
private slots:
    void angle_and_grid_rules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("expected");
        // Near an axis the smaller offset is dropped and the larger one kept as it is: x stays
        // 10000 and is not stretched to the pointer's distance.
        QTest::newRow("45 horizontal")
            << "45" << QPoint(0, 0) << QPoint(10000, 3000) << QPoint(10000, 0);
        // On the diagonal the distance from the start is kept: sqrt(10000² + 8000²) is about
        // 12806, and divided by sqrt(2) that gives 9055 per axis. Projecting the pointer onto the
        // diagonal would give 9000.
        QTest::newRow("45 diagonal")
            << "45" << QPoint(0, 0) << QPoint(10000, 8000) << QPoint(9055, 9055);
        QTest::newRow("45 vertical up")
            << "45" << QPoint(0, 0) << QPoint(1000, -9000) << QPoint(0, -9000);
        // The longer side, 5000, is used for both, and each axis keeps its own direction, here
        // left and down.
        QTest::newRow("square left down")
            << "square" << QPoint(0, 0) << QPoint(-5000, 3000) << QPoint(-5000, 5000);
        // An offset of zero has no direction, so it counts as positive and the square opens to the
        // right.
        QTest::newRow("square straight up")
            << "square" << QPoint(0, 0) << QPoint(0, -4000) << QPoint(4000, -4000);
        // The start is not the origin here, which shows that the side is measured from the start:
        // offsets 1000 and -3000 give a side of 3000, so x is 10 + 3000.
        QTest::newRow("square right up")
            << "square" << QPoint(10, 10) << QPoint(1010, -2990) << QPoint(3010, -2990);
    }
    void angle_and_grid_rules() {
        QFETCH(QString, rule);
        QFETCH(QPoint, start);
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, expected);
        // The rules are static and need no view. Every rule name other than "45" is tested as the
        // square rule.
        const QPoint got = rule == QLatin1String("45")
                               ? tool_controller::rule_45(start, pointer)
                               : tool_controller::rule_square(start, pointer);
        QCOMPARE(got, expected);
    }

    void schematic_wire_bends_and_keeps_its_direction() {
        fixture f(where::sheet);
        f.tools->set_tool(tool_mode::wire);
        f.click(QPoint(0, 0));
        // The offset is larger in y, so the segment runs vertically: x stays at the start and y =
        // 9000 snaps to the 10000 grid step.
        f.move(QPoint(3000, 9000));
        QCOMPARE(f.tools->state.current, QPoint(0, 10000));
        QCOMPARE(f.tools->state.grid_point, QPoint(0, 10000));
        // Farther away the vertical direction sticks while the pointer stays below the start.
        f.move(QPoint(30000, 9000));
        QCOMPARE(f.tools->state.current, QPoint(0, 10000));
        // The pointer is now above the start, so the kept direction no longer applies and is
        // chosen anew. 30000 across against 12000 up makes the segment horizontal, at the y of the
        // start.
        f.move(QPoint(30000, -12000));
        QCOMPARE(f.tools->state.current, QPoint(30000, 0));
    }

    void node_capture_radius_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("captured");
        // The pad is 2000 by 1500, so the limit is 750. 700 lies inside it, while 900 lies outside
        // although it is still less than half of the longer side.
        QTest::newRow("inside half the smaller side") << 700 << true;
        QTest::newRow("outside it") << 900 << false;
    }
    void node_capture_radius() {
        QFETCH(int, distance);
        QFETCH(bool, captured);
        fixture f(where::board);
        myObject *pad = board_builder::pad(*f.doc, 1, QPoint(2000, 2000), 2000, 1500);
        f.tools->set_tool(tool_mode::wire);
        // Calls the snapping directly and not through the mouse, because 700 units are 2.8 pixels
        // at this scale and would be rounded on the way.
        const snapped s = f.tools->snap_point(QPoint(2000 + distance, 2000));
        QCOMPARE(s.node == pad->node1, captured);
        // A miss falls back to the grid of 5000: (2900, 2000) rounds to (5000, 0), so the pad's
        // own position cannot be the result by chance.
        QCOMPARE(s.point, captured ? QPoint(2000, 2000) : QPoint(5000, 0));
    }

    void places_every_object_kind_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("gesture"); // clicks, then "esc", "right" or nothing; "drag"
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("points"); // vertices of the new object, or its width
        const int sheet = int(where::sheet), board = int(where::board);
        // Escape ends a polyline and keeps it: the three clicks are its three vertices and the key
        // adds none.
        QTest::newRow("polyline") << sheet << 0 << int(tool_mode::polyline)
                                  << "0,0 20000,0 20000,20000 esc" << int(obj_polyline) << 3;
        // A quick second click arrives as a double click: it is one more vertex.
        QTest::newRow("polyline, quick clicks")
            << sheet << 0 << int(tool_mode::polyline) << "0,0 dbl:20000,0 20000,20000 esc"
            << int(obj_polyline) << 3;
        QTest::newRow("polygon") << sheet << 0 << int(tool_mode::polygon)
                                 << "0,0 20000,0 20000,20000 right" << int(obj_polygon) << 3;
        // The square rule takes the larger offset, 5000, for both sides, and the stored width
        // counts both end points, hence 5001.
        QTest::newRow("square rectangle") << sheet << 0 << int(tool_mode::rectangle)
                                          << "drag 0,0 -5000,3000" << int(obj_rectangle) << 5001;
        // The ellipse follows the same rule: the larger offset is 20000, so the height and the
        // width are both 20001.
        QTest::newRow("circle") << sheet << 0 << int(tool_mode::circle) << "drag 0,0 10000,20000"
                                << int(obj_ellipse) << 20001;
        QTest::newRow("text") << sheet << 0 << int(tool_mode::text) << "10000,10000"
                              << int(obj_text) << 0;
        QTest::newRow("port") << sheet << 0 << int(tool_mode::port) << "10000,10000"
                              << int(obj_port) << 0;
        QTest::newRow("power") << sheet << 0 << int(tool_mode::power) << "10000,10000"
                               << int(obj_power) << 0;
        QTest::newRow("pin") << int(where::symbol) << 0 << int(tool_mode::pin) << "10000,0"
                             << int(obj_pin) << 0;
        QTest::newRow("part pin") << int(where::symbol_parts) << 0 << int(tool_mode::pin)
                                  << "10000,0" << int(obj_partpin) << 0;
        QTest::newRow("pad") << int(where::footprint) << 7 << int(tool_mode::padvia) << "5000,5000"
                             << int(obj_pad) << 0;
        // The fixture's default answer is a pad, yet the same tool places a via on a project's
        // board. The footprint row above is the one that expects a pad.
        QTest::newRow("via") << board << 7 << int(tool_mode::padvia) << "5000,5000" << int(obj_via)
                             << 0;
        QTest::newRow("silk polyline") << board << 5 << int(tool_mode::polyline)
                                       << "0,0 20000,0 esc" << int(obj_polyline) << 2;
        QTest::newRow("ground plane") << board << 7 << int(tool_mode::ground_plane)
                                      << "0,0 20000,0 20000,20000 esc" << int(obj_groundplane) << 3;
        // The right click opens the popup, and the test's popup callback finishes the route there.
        // The last column is not used for wires.
        QTest::newRow("board track")
            << board << 7 << int(tool_mode::wire) << "0,0 20000,0 right" << int(obj_wire) << 0;
    }
    void places_every_object_kind() {
        QFETCH(int, place);
        QFETCH(int, layer);
        QFETCH(int, mode);
        QFETCH(QString, gesture);
        QFETCH(int, kind);
        QFETCH(int, points);
        // Braces are needed: with parentheses this line would declare a function that takes a
        // parameter named place.
        fixture f{where(place)};
        f.doc->active_layer = quint8(layer);
        const QByteArray before = f.bytes();
        f.tools->set_tool(tool_mode(mode));
        // The callback runs while the right click is still being handled, as a menu choice would,
        // so the route is already finished when that click returns.
        if (tool_mode(mode) == tool_mode::wire)
            f.on_popup = [&f]() { f.tools->wire().finish_here(); };
        QStringList steps = gesture.split(QLatin1Char(' '));
        auto point = [](const QString &s) {
            const QStringList xy = s.split(QLatin1Char(','));
            return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
        };
        // A drag row holds exactly two points after the word; the other rows are read step by step
        // in the loop below.
        if (steps.first() == QLatin1String("drag")) {
            f.drag(point(steps.at(1)), point(steps.at(2)));
        } else {
            for (const QString &s : steps) {
                if (s == QLatin1String("esc"))
                    f.escape();
                else if (s == QLatin1String("right"))
                    f.click(f.tools->state.current, Qt::RightButton);
                else if (s.startsWith(QLatin1String("dbl:")))
                    f.double_click(point(s.mid(4)));
                else
                    f.click(point(s));
            }
        }
        QVERIFY(!f.tools->operation_in_progress());
        // However many clicks the gesture took, the user must get it back with a single undo.
        QCOMPARE(f.view->undo_stack()->count(), 1);
        const QString text = f.view->undo_stack()->text(0);
        // The ground plane has no undo text of its own and is recorded under the polygon's.
        QCOMPARE(text, tool_mode(mode) == tool_mode::ground_plane ? mode_text(tool_mode::polygon)
                                                                  : mode_text(tool_mode(mode)));
        const QList<myObject *> made = f.of_kind(kind);
        QCOMPARE(made.size(), 1);
        const myObject *o = made.first();
        if (kind == obj_polyline || kind == obj_polygon || kind == obj_groundplane)
            QCOMPARE(o->points.size(), points);
        if (kind == obj_rectangle || kind == obj_ellipse) {
            QCOMPARE(o->width, points);
            QCOMPARE(o->height, points);
        }
        // The node of a pin, pad or similar object points back at its owner. Wires are left out,
        // since they connect nodes and do not own them.
        if (o->has_node() && kind != obj_wire)
            QCOMPARE(o->node1->object, o);
        if (kind == obj_partpin) // a pin of one part of several has no node
            QVERIFY(f.doc->nodes.isEmpty());
        // Proves that the object reaches the file. Without this the comparison after the undo
        // would also pass for an object that is not written at all.
        QVERIFY(f.bytes() != before);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    void refused_shapes_and_cancelled_dialogs_add_nothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("warned");
        QTest::newRow("rectangle without a drag") << int(tool_mode::rectangle) << true;
        QTest::newRow("flat circle") << int(tool_mode::circle) << true;
        // A polygon needs a third vertex. Ending it earlier drops it without a warning, unlike the
        // two shapes above.
        QTest::newRow("polygon of two points") << int(tool_mode::polygon) << false;
        QTest::newRow("cancelled text") << int(tool_mode::text) << false;
    }
    void refused_shapes_and_cancelled_dialogs_add_nothing() {
        QFETCH(int, mode);
        QFETCH(bool, warned);
        fixture f(where::sheet);
        // This is what refuses the text row; the shape rows are refused for their geometry.
        f.dialog_ok = false;
        f.tools->set_tool(tool_mode(mode));
        switch (tool_mode(mode)) {
        case tool_mode::rectangle:
            // The pointer moved elsewhere before the click: no stale point makes a figure.
            f.move(QPoint(40000, 40000));
            // Sent without click(), whose own move would first bring the tool's point up to date
            // and hide a stale one.
            QTest::mouseClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              f.device(QPoint(0, 0)));
            break;
        case tool_mode::circle:
            // With the square rule the height would follow the width and give a valid circle of
            // 30000. Ctrl switches the rule off, so the height stays zero and the shape is
            // refused.
            f.drag(QPoint(0, 0), QPoint(30000, 0), Qt::ControlModifier); // Ctrl: no square
            break;
        case tool_mode::polygon:
            f.click(QPoint(0, 0));
            f.click(QPoint(20000, 0));
            f.escape();
            break;
        default:
            f.click(QPoint(0, 0));
            break;
        }
        // Compares the whole list, so a second warning for the same refusal fails as well.
        QCOMPARE(f.warnings,
                 warned ? QStringList{QStringLiteral("Can't finish here")} : QStringList());
        QCOMPARE(f.doc->object_count(), 0);
        QCOMPARE(f.view->undo_stack()->count(), 0);
        QVERIFY(!f.tools->operation_in_progress());
    }

    void schematic_route_ends_on_a_wire_and_splits_it() {
        fixture f(where::sheet);
        board_builder::wire(*f.doc, QPoint(0, 0), QPoint(50000, 0), 1000, 2);
        const QByteArray before = f.bytes();
        f.tools->set_tool(tool_mode::wire);
        f.click(QPoint(20000, 30000));
        f.click(QPoint(20000, 30000)); // the same point twice adds nothing
        // Placing the start of a route must not put anything on the undo stack; a segment has to
        // exist first.
        QCOMPARE(f.view->undo_stack()->count(), 0);
        // The click lands inside the existing wire, and that ends the route by itself, with no
        // escape or popup.
        f.click(QPoint(20000, 0));
        QVERIFY(!f.tools->operation_in_progress());
        QCOMPARE(f.view->undo_stack()->count(), 1);
        QCOMPARE(f.view->undo_stack()->text(0), QStringLiteral("Insert Wire"));
        // The old wire is now two halves, from 0 to 20000 and from 20000 to 50000, and the route's
        // one segment is the third.
        QCOMPARE(f.wires(), 3);
        node_data *junction = f.tools->node_at(QPoint(20000, 0));
        QVERIFY(junction);
        QCOMPARE(junction->wires.size(), 3);
        // The junction must be entered in the document's node list once, although three wires
        // share it.
        QCOMPARE(f.doc->nodes.count(junction), 1);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    void route_starting_inside_a_wire_splits_it_and_goes_on() {
        fixture f(where::sheet);
        board_builder::wire(*f.doc, QPoint(0, 0), QPoint(50000, 0), 1000, 2);
        const QByteArray before = f.bytes();
        f.tools->set_tool(tool_mode::wire);
        f.click(QPoint(20000, 0));
        f.click(QPoint(20000, 30000));
        // The new segment ends on empty paper, so the route stays open and waits for the next
        // point. Touching a wire at the start does not finish it.
        QVERIFY(f.tools->operation_in_progress());
        f.click(QPoint(40000, 30000));
        f.escape();
        // Two halves of the split wire and two segments of the route. Escape drops the unplaced
        // rest and keeps what was clicked, and the split belongs to the same undo step.
        QCOMPARE(f.wires(), 4);
        QCOMPARE(f.view->undo_stack()->count(), 1);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    void board_track_across_another_net_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accept") << true;
        QTest::newRow("step backward") << false;
    }
    void board_track_across_another_net() {
        QFETCH(bool, accept);
        fixture f(where::board);
        f.doc->active_layer = 7;
        myObject *start = f.net_pad(QPoint(0, 0), 5);
        f.net_pad(QPoint(60000, 20000), 5);
        // A nearer pad of the net that copper already joins to the start is no target.
        f.net_pad(QPoint(0, 40000), 5);
        board_builder::wire(*f.doc, QPoint(0, 0), QPoint(0, 40000), 1500, 7);
        // A track that takes net 6 from the pad it touches.
        f.net_pad(QPoint(20000, -20000), 6);
        // The foreign track stands upright at x = 20000. The segment from 0 to 10000 stays clear
        // of it and the one from 10000 to 30000 has to cross it.
        board_builder::wire(*f.doc, QPoint(20000, -20000), QPoint(20000, 20000), 1500, 7);
        const QByteArray before = f.bytes();
        f.drc_accept = accept;
        f.tools->set_tool(tool_mode::wire);
        f.click(QPoint(0, 0));
        QCOMPARE(f.tools->wire().route_net(), 5);
        QVERIFY(start->highlighted);
        QVERIFY(f.tools->wire().has_target());
        // The pad at (0, 40000) is nearer, 40000 against about 63200, but it is skipped because
        // the track laid above already joins it to the start.
        QCOMPARE(f.tools->wire().nearest_target(), QPoint(60000, 20000));
        f.click(QPoint(10000, 0)); // clear of the foreign track
        QCOMPARE(f.drc_questions, 0);
        f.click(QPoint(30000, 0)); // crosses it
        QCOMPARE(f.drc_questions, 1);
        QVERIFY(f.tools->operation_in_progress());
        // Two tracks existed before the route. Accepting keeps both new segments, which makes
        // four; stepping back keeps the first, which makes three, and the next segment starts from
        // (10000, 0) again.
        if (accept) {
            QCOMPARE(f.wires(), 4);
            QCOMPARE(f.tools->state.press, QPoint(30000, 0));
            f.click(QPoint(30000, 10000)); // not asked again in this route
            QCOMPARE(f.drc_questions, 1);
        } else {
            QCOMPARE(f.wires(), 3);
            QCOMPARE(f.tools->state.press, QPoint(10000, 0));
        }
        f.escape();
        QVERIFY(!f.doc->highlight_switch);
        // Holds in both rows: the first segment was placed without a question, so a refusal later
        // in the route still leaves one step to undo.
        QCOMPARE(f.view->undo_stack()->count(), 1);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    // The copper index and nets kept between routes are rebuilt after every change of the board,
    // including one that moves copper without changing any count, and its undo and redo.
    void kept_copper_index_follows_every_change() {
        fixture f(where::board);
        f.doc->active_layer = 7;
        f.net_pad(QPoint(0, 0), 5);
        f.net_pad(QPoint(20000, -20000), 6);
        myObject *foreign =
            board_builder::wire(*f.doc, QPoint(20000, -20000), QPoint(20000, 20000), 1500, 7);
        f.tools->set_tool(tool_mode::wire);
        QUndoStack *stack = f.view->undo_stack();
        // A reference to the tool's own index, so the checks below follow its state through the
        // whole test.
        const board_index &kept = f.tools->wire().board_copper();
        // A route from the pad to (10000, 0): asked about only while the track lies across it
        // (a route that was not asked about is undone again).
        auto asks = [&f, stack]() {
            const int before = f.drc_questions;
            const int commands = stack->index();
            f.drc_accept = false;
            f.click(QPoint(0, 0));
            f.click(QPoint(10000, 0));
            f.escape();
            if (stack->index() > commands)
                stack->undo();
            return f.drc_questions > before;
        };
        QVERIFY(!asks());
        {
            // The inner block ends the macro object before the index is checked, so both moves
            // form one finished step.
            command_macro macro(stack, QStringLiteral("Move"));
            // Both ends shift from x = 20000 to x = 5000, which puts the track across the route
            // from 0 to 10000. No object is added or removed, so an index that watched counts
            // would miss this.
            stack->push(new connection_move_node(f.doc, foreign->node1, -15000, 0));
            stack->push(new connection_move_node(f.doc, foreign->node2, -15000, 0));
        }
        QVERIFY(!kept.fresh(*f.doc));
        QVERIFY(asks());
        // The refused route above pushed nothing, so the next one finds the board as it was and
        // may reuse the index.
        const int built = kept.rebuilds();
        QVERIFY(asks());
        QCOMPARE(kept.rebuilds(), built); // nothing changed: the index is kept
        stack->undo();
        QVERIFY(!kept.fresh(*f.doc));
        stack->redo();
        // The board looks the same as before the undo, but it has changed twice, so the index must
        // count as stale all the same.
        QVERIFY(!kept.fresh(*f.doc));
        QVERIFY(asks());
        // The undo and the redo together cost one rebuild, because the index is brought up to date
        // when a route needs it and not at each change.
        QCOMPARE(kept.rebuilds(), built + 1);
        stack->undo();
        QVERIFY(!asks());
    }

    void refused_first_segment_leaves_no_open_macro() {
        fixture f(where::board);
        f.doc->active_layer = 7;
        f.net_pad(QPoint(0, 0), 5);
        board_builder::wire(*f.doc, QPoint(10000, -20000), QPoint(10000, 20000), 1500, 7);
        f.drc_accept = false;
        f.tools->set_tool(tool_mode::wire);
        f.click(QPoint(0, 0));
        // The first segment would cross the track at x = 10000 and is refused, so the route has
        // nothing placed yet but is still running from the pad.
        f.click(QPoint(20000, 0));
        QCOMPARE(f.drc_questions, 1);
        f.drc_accept = true;
        f.click(QPoint(0, 10000)); // the route goes on from the pad
        f.escape();
        QCOMPARE(f.view->undo_stack()->count(), 1);
        QVERIFY(!f.view->undo_stack()->command(0)->text().isEmpty());
        // Qt advances the index of the stack when the outermost macro is closed. An index of 1
        // together with a count of 1 therefore shows that no macro is left open.
        QCOMPARE(f.view->undo_stack()->index(), 1);
    }

    void finish_on_via_data() {
        QTest::addColumn<bool>("onto_pad");
        QTest::newRow("free end") << false;
        QTest::newRow("end on a pad") << true;
    }
    void finish_on_via() {
        QFETCH(bool, onto_pad);
        fixture f(where::board);
        f.doc->active_layer = 7;
        f.net_pad(QPoint(0, 0), 5);
        // The end pad starts without the route's net, so a change to 5 can come from the route
        // alone, and undo has to take it back to 0.
        myObject *end_pad = onto_pad ? f.net_pad(QPoint(20000, 0), 0) : nullptr;
        const QByteArray before = f.bytes();
        f.tools->set_tool(tool_mode::wire);
        f.on_popup = [&f]() { f.tools->wire().finish_on_via(); };
        f.click(QPoint(0, 0));
        // The last segment is not clicked but only follows the pointer. Finishing on a via has to
        // place that segment and the via in the same step.
        f.move(QPoint(20000, 0));
        f.click(QPoint(20000, 0), Qt::RightButton);
        QVERIFY(!f.tools->operation_in_progress());
        QCOMPARE(f.view->undo_stack()->count(), 1);
        const QList<myObject *> vias = f.of_kind(obj_via);
        QCOMPARE(vias.size(), 1);
        const myObject *via = vias.first();
        const typed_default_settings &d = f.project->settings.typed;
        QCOMPARE(via->width, d.via_width);
        QCOMPARE(via->height, d.via_width);
        // The via gets a node of its own even on top of a pad. If it took over the pad's node, the
        // pad would lose the node that names it as owner.
        QCOMPARE(via->node1->object, via);
        QCOMPARE(via->node1->point, QPoint(20000, 0));
        if (end_pad) {
            QCOMPARE(end_pad->node1->object, end_pad); // the pad keeps its node
            QVERIFY(via->node1 != end_pad->node1);
            QCOMPARE(end_pad->node1->net, 5); // given through the route's commands
        }
        undo_all(f);
        QCOMPARE(f.bytes(), before);
        if (end_pad)
            QCOMPARE(end_pad->node1->net, 0);
    }

    void free_route_ending_on_a_pad_keeps_its_net() {
        fixture f(where::board);
        f.doc->active_layer = 7;
        myObject *pad = f.net_pad(QPoint(20000, 0), 7);
        f.tools->set_tool(tool_mode::wire);
        // The route starts on empty board and so brings no net. Ending on the pad must not
        // overwrite the pad's 7 with that.
        f.click(QPoint(-20000, 0));
        f.click(QPoint(20000, 0));
        QVERIFY(!f.tools->operation_in_progress());
        QCOMPARE(pad->node1->net, 7);
    }

    void escape_during_a_move_drag_leaves_no_macro() {
        fixture f(where::sheet);
        myObject *box =
            board_builder::box(*f.doc, obj_rectangle, QPoint(0, 0), 20000, 20000, 1000, true, 0);
        const QByteArray before = f.bytes();
        // The controller holds a pointer to the host, so switching the mode after it was created
        // takes effect at the next press.
        f.host.move_mode = true;
        f.move(QPoint(10000, 10000));
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          f.device(QPoint(10000, 10000)));
        QVERIFY(box->selected);
        f.move(QPoint(30000, 10000), Qt::LeftButton);
        // While the button is held the drag exists as an offset of the view: 30000 - 10000 across
        // and nothing down.
        QCOMPARE(f.view->options.drag_offset, QPoint(20000, 0));
        f.escape();
        // The button comes up after the drag was given up, and this late release must not complete
        // the move.
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                            f.device(QPoint(30000, 10000)));
        QCOMPARE(f.view->undo_stack()->count(), 0);
        QCOMPARE(f.view->options.drag_offset, QPoint());
        QVERIFY(!box->moving);
        QCOMPARE(f.bytes(), before);
        // A whole drag moves it as one step.
        f.drag(QPoint(10000, 10000), QPoint(10000, 30000));
        QCOMPARE(f.view->undo_stack()->count(), 1);
        QCOMPARE(f.view->undo_stack()->text(0), QStringLiteral("Move"));
        // The box starts at (0, 0) and the drag went 20000 down, so its corner moves by exactly
        // that.
        QCOMPARE(box->point1, QPoint(0, 20000));
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    // In move mode the first step of a drag cuts the part loose from its wire (a sheet's pin
    // leaves it, a board's track at the pad goes) inside the one "Move" macro; a drag that is
    // abandoned (escape, a tool change or any command) or comes back to its start leaves
    // nothing: no change, no undo step and no redo step.
    void move_mode_cuts_loose_inside_one_macro_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("ending");
        for (const where w : {where::sheet, where::board}) {
            const char *place = w == where::sheet ? "sheet" : "board";
            // Five endings on two kinds of document give ten rows, tagged for example "board,
            // back". Only "release" is expected to change anything.
            for (const char *ending : {"release", "escape", "tool change", "command", "back"})
                QTest::addRow("%s, %s", place, ending) << int(w) << QString::fromLatin1(ending);
        }
    }
    void move_mode_cuts_loose_inside_one_macro() {
        QFETCH(int, place);
        QFETCH(QString, ending);
        fixture f{where(place)};
        const QPoint at(0, 0), far(0, 40000);
        myObject *pin = part_with_wire(f, at, far);
        myObject *wire = f.of_kind(obj_wire).first();
        QUndoStack *stack = f.view->undo_stack();
        // Created before the drag, so that it records every change of the redo state the drag
        // causes.
        QSignalSpy redo_state(stack, &QUndoStack::canRedoChanged);
        const QByteArray before = f.bytes();
        f.host.move_mode = true;
        // On the body and clear of the pin, so the press takes hold of the whole part.
        const QPoint grab(3000, -3000);
        f.move(grab);
        QTest::mousePress(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, f.device(grab));
        QVERIFY(pin->comp->selected);
        f.move(grab + QPoint(20000, 0), Qt::LeftButton);
        // Cut loose at once, so that the drawing shows the wire staying behind.
        QVERIFY(pin->node1->wires.isEmpty());
        // On a sheet the wire stays in the document with an end of its own; on a board the track
        // at the pad is removed.
        QCOMPARE(f.doc->contains_object(wire), f.doc->schematic());
        QPoint release_at = grab + QPoint(20000, 0);
        if (ending == QLatin1String("escape")) {
            f.escape();
        } else if (ending == QLatin1String("tool change")) {
            f.tools->set_tool(tool_mode::ruler);
        } else if (ending == QLatin1String("command")) {
            f.tools->finish_operation(); // what every main-window command does first
        } else if (ending == QLatin1String("back")) {
            // The pointer returns to its start and is released there. The part has not moved in
            // the end, so the cut must be taken back too.
            f.move(grab, Qt::LeftButton);
            release_at = grab;
        }
        // Sent for every ending. After an abandoned drag it arrives with no operation running and
        // must change nothing.
        QTest::mouseRelease(f.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                            f.device(release_at));
        QVERIFY(!f.tools->operation_in_progress());
        QCOMPARE(f.view->options.drag_offset, QPoint());
        if (ending != QLatin1String("release")) {
            QCOMPARE(stack->count(), 0);
            QVERIFY(!stack->canRedo());
            // Taking back a started macro can make redo available for a moment. The test asks for
            // at least one signal and for the last one to say false, since an action tied to the
            // signal would otherwise stay enabled.
            QVERIFY(!redo_state.isEmpty());
            QCOMPARE(redo_state.last().first().toBool(), false); // the Redo action goes off
            QCOMPARE(f.bytes(), before);
            QCOMPARE(pin->node1->wires.size(), 1);
            return;
        }
        QCOMPARE(stack->count(), 1);
        QCOMPARE(stack->text(0), QStringLiteral("Move"));
        // The part's node moves by the full offset and no longer carries the wire along.
        QCOMPARE(pin->node1->point, at + QPoint(20000, 0));
        QVERIFY(pin->node1->wires.isEmpty());
        if (f.doc->schematic()) // the wire stays where it was, not stretched
            QCOMPARE(wire->node1->point, at);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
        QCOMPARE(pin->node1->wires.size(), 1);
    }

    // A sheet's wire dragged so that its end lands on another wire's free end joins the two
    // nodes inside the move's macro.
    void dragged_wire_end_joins_the_node_it_lands_on() {
        fixture f(where::sheet);
        myObject *a = board_builder::wire(*f.doc, QPoint(0, 0), QPoint(20000, 0), 1000, 2);
        myObject *b = board_builder::wire(*f.doc, QPoint(40000, 0), QPoint(60000, 0), 1000, 2);
        const QByteArray before = f.bytes();
        // The drag shifts the first wire by 20000, so its right end goes from 20000 to 40000,
        // exactly where the second wire begins. Move mode is off here, hence the undo text "Drag".
        f.drag(QPoint(10000, 0), QPoint(30000, 0));
        QCOMPARE(f.view->undo_stack()->count(), 1);
        QCOMPARE(f.view->undo_stack()->text(0), QStringLiteral("Drag"));
        // Two separate wires have four nodes; joining one pair leaves three.
        QCOMPARE(f.doc->nodes.size(), 3);
        QCOMPARE(a->node2, b->node1);
        QCOMPARE(a->node2->wires.size(), 2);
        undo_all(f);
        QCOMPARE(f.bytes(), before);
    }

    // The status bar shows where the pointer is, in the user's coordinates and unit, and while
    // an operation runs how far it is from the operation's last point.
    void status_bar_reads_out_the_pointer() {
        fixture f(where::board);
        f.doc->active_layer = 7;
        f.doc->origin = QPoint(10000, 10000);
        f.view->y_axis_is_up = true;
        QStringList shown;
        f.host.measure_unit = []() { return 2; }; // thou
        f.host.pointer_readout = [&shown](const QStringList &texts) { shown = texts; };
        f.tools->set_tool(tool_mode::wire);
        f.move(QPoint(20000, 5000));
        // Measured from the origin with y pointing up, at 100 units per thou: (20000 - 10000) /
        // 100 = 100 and (10000 - 5000) / 100 = 50. The inner parentheses keep the macro from
        // splitting the list at its commas.
        QCOMPARE(shown, (QStringList{"X = 100", "Y = 50", QString(), QString()}));
        f.click(QPoint(20000, 5000));
        f.move(QPoint(30000, -5000));
        // The differences count from the clicked point: x grew by 10000 units and y went from 5000
        // to -5000, which is up, so both read 100.
        QCOMPARE(shown, (QStringList{"X = 200", "Y = 150", "DX = 100", "DY = 100"}));
        f.escape();
        // The pointer has not moved since, so the readout has to be refreshed by the escape
        // itself: the position stays and the two differences go blank.
        QCOMPARE(shown, (QStringList{"X = 200", "Y = 150", QString(), QString()}));
    }

    void each_view_keeps_its_tool_and_set_origin_marks_the_file() {
        fixture f(where::board);
        f.tools->set_tool(tool_mode::set_origin);
        QVERIFY(f.view->options.origin_axes);
        f.click(QPoint(10000, 5000));
        QCOMPARE(f.doc->origin, QPoint(10000, 5000));
        // Setting the origin is not an undo command, so the host has to be told separately that
        // the document changed.
        QCOMPARE(f.changed_outside, 1);
        // The tool stays active after its click, and its axes stay on until another tool is
        // chosen.
        QCOMPARE(f.tools->mode(), tool_mode::set_origin);
        f.tools->set_tool(tool_mode::select);
        QVERIFY(!f.view->options.origin_axes);
    }
};

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
KORVEL_GUI_TEST_MAIN(test_pointer_tools)
#include "test_pointer_tools.moc"
