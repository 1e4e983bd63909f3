// The Edit-menu operations on the example project, driven through the main window: a selection
// made with real clicks of the Select tool, then each operation through its action, undone back
// to the file's exact bytes and redone to the same bytes as the operation made.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "bench/example_design.h"
#include "dialogs/layout_length.h"
#include "dialogs/win_move_to.h"
#include "dialogs/win_object_prop.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "io/design_writer.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myObject.h"
#include "model/myProject.h"
#include "tests/support/modal_answer.h"
#include "tools/selection_rules.h"
#include "tools/tool_controller.h"
#include "tools/tool_wire.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QUndoStack>

namespace {

// The writer takes the whole project, not just the document in front, so comparing two results
// also catches a change an operation makes to another sheet or board. The comparison is byte for
// byte: an undo that puts an object back at a different place in the written order would fail it
// too.
QByteArray file_bytes(win_main &w) {
    return design_writer::design_xml(*w.docs.project);
}

// Clicks a component with the Select tool where nothing else lies under the pointer (a track
// over a pad would be picked first), until it is selected.
bool click_component(win_main &w, myComponent *c, Qt::KeyboardModifiers modifiers) {
    // Works on bounding_rect, so the document geometry has to be up to date before the call.
    // Returns false when no tried point gives a selected component, which the callers turn into a
    // test failure through QVERIFY.
    myGraphicsView *view = w.current_graphics_view();
    const tool_controller *tools = tool_controller::of(view);
    for (const myObject *o : c->objects) {
        const QRect r = o->bounding_rect;
        // Nine points are tried, at one, two and three quarters of each side, so none lies on an
        // edge of the rectangle. With left 0 and width 4000 the x values are 1000, 2000 and 3000.
        for (int i = 1; i <= 3; ++i) {
            for (int k = 1; k <= 3; ++k) {
                const QPoint scene(r.left() + r.width() * i / 4, r.top() + r.height() * k / 4);
                const QPoint at = view->mapFromScene(QPointF(scene));
                // The pixel is mapped back to the scene before picking, because mapFromScene
                // rounds to whole pixels. The check therefore sees the point the click will really
                // hit, not the one first computed.
                const pick_list under = pick(*tools, view->mapToScene(at).toPoint());
                // value(0) gives a null pointer on an empty list, so a point with no component
                // under it is skipped by the same test as a point where another component comes
                // first.
                if (!under.objects.isEmpty() || under.components.value(0) != c)
                    continue;
                QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
                // Events the click has queued are handled before the selected flag is read. If the
                // component is still not selected, the loop goes on to the next point.
                QCoreApplication::processEvents();
                if (c->selected)
                    return true;
            }
        }
    }
    return false;
}

// A pointer move over the view to a scene point (no button held).
void move_to(myGraphicsView *view, QPoint scene) {
    // The event takes the position in viewport pixels and again in global coordinates, both made
    // from the same pixel. sendEvent delivers it directly, so the view has handled the move when
    // this returns.
    const QPoint d = view->mapFromScene(QPointF(scene));
    QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

// Sends a press and a release at the nearest pixel. At a small zoom one pixel covers many scene
// units, so the point that is hit can differ from the one asked for; callers snap to the grid or
// allow a tolerance.
void click_at(myGraphicsView *view, QPoint scene) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(scene)));
}

// Keeps document order and keeps repeated names, so that a caller can compare the length of the
// list with the size of a set made from it.
QStringList component_names(const myDocument *doc) {
    QStringList names;
    for (const myComponent *c : doc->components)
        names.append(c->name);
    return names;
}

// The example project shown with its first sheet or its board in a window on screen, the
// Select tool chosen.
void open_example(win_main &w, bool board) {
    w.resize(1200, 900);
    w.install_project(make_example_project());
    myProject *project = w.docs.project.get();
    // Takes the first document of the wanted kind and stops there. If none matches, the window
    // keeps the document it had, which is why operation_undo_redo checks board() again afterwards.
    for (int i = 0; i < project->document_count(); ++i) {
        if (project->document(i)->board() == board) {
            w.change_document(i);
            break;
        }
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Zooming comes after the window is exposed, when the viewport has its real size. The geometry
    // is updated next, because the click helpers aim from bounding_rect, and the Select tool comes
    // last so that the test starts with it active.
    w.act_actions_zoom_to_all->trigger();
    update_document_geometry(w.current_document());
    w.act_actions_select->trigger();
}

// Counts by adding the result of the type comparison, 1 for a wire and 0 for anything else. Wires
// are counted whether or not they belong to a component.
int wire_count(const myDocument *doc) {
    int n = 0;
    for (const myObject *o : doc->objects())
        n += o->type == obj_wire;
    return n;
}

// Answers the next "Edit Position" dialog: ticks "Relative Position" when it is offered, enters
// the offset, presses the button with the mouse and closes the dialog.
void answer_edit_position(QPoint offset, bool duplicate) {
    // Must be called before the action is triggered, since the trigger does not return until the
    // dialog is closed. The values are captured by copy because the callback runs after this
    // function has returned.
    korvel_test::on_next_modal<win_move_to>([offset, duplicate](win_move_to *dialog) {
        if (dialog->relative_box())
            dialog->relative_box()->setChecked(true);
        dialog->x_entry()->set_value(offset.x());
        dialog->y_entry()->set_value(-offset.y()); // y is typed upwards
        QTest::mouseClick(duplicate ? dialog->duplicate_button() : dialog->drag_button(),
                          Qt::LeftButton);
        // The button has already applied its step and left the dialog open. Rejecting only closes
        // it: the callers still find the step on the undo stack.
        dialog->reject();
    });
}

// The first free track of the board whose first node is a plain bend.
myObject *bend_track(myDocument *doc) {
    // A plain bend here means a node that belongs to no object and joins exactly two wires. Such a
    // track has at least one neighbour, so selecting connected tracks from it has something to
    // add. Returns null when the board has none.
    for (myObject *o : doc->objects()) {
        if (o->type == obj_wire && !o->comp && o->node1 && !o->node1->object &&
            o->node1->wires.size() == 2)
            return o;
    }
    return nullptr;
}

} // namespace

// Each test builds its own win_main and its own project, and works through the window's actions,
// so enabled states, dialogs and the undo stack are covered along with the edit itself. Slots
// ending in _data supply the rows for the slot of the same name.
class test_edit_operations : public QObject {
    Q_OBJECT
private slots:
    // Eleven actions on two kinds of document, less the skipped ones: the board drops the two
    // mirror commands and keeps nine, the sheet drops three and keeps eight, which makes 17 rows.
    void operation_undo_redo_data() {
        QTest::addColumn<bool>("board");
        QTest::addColumn<QString>("action");
        for (bool board : {false, true}) {
            const char *where = board ? "board " : "sheet ";
            for (const char *action :
                 {"edit_delete", "edit_cut", "actions_rotate_r", "actions_rotate_l",
                  "actions_mirror_h", "actions_mirror_v", "edit_duplicate", "edit_paste",
                  "edit_change_side", "edit_position drag", "edit_position duplicate"}) {
                if (board && QByteArray(action).startsWith("actions_mirror"))
                    continue; // mirroring is a sheet command
                if (!board && (QByteArray(action) == "edit_change_side" ||
                               QByteArray(action).startsWith("edit_position")))
                    continue; // board commands
                // The row name joins both parts, as in "board edit_delete". A second word in the
                // action, "drag" or "duplicate", is not part of the action's object name; it tells
                // the test which dialog button to press.
                QTest::newRow(QByteArray(where + QByteArray(action)).constData())
                    << board << QString::fromLatin1(action);
            }
        }
    }

    void operation_undo_redo() {
        QFETCH(bool, board);
        QFETCH(QString, action);
        win_main w;
        open_example(w, board);
        myGraphicsView *view = w.current_graphics_view();
        myDocument *doc = w.current_document();
        QVERIFY(view && doc && doc->board() == board);
        // Taken before the first click, so the later comparisons with it also show that selecting
        // and copying write nothing into the project.
        const QByteArray original = file_bytes(w);
        QVERIFY(!w.act_edit_delete->isEnabled());

        // Two components: a click, then a Shift-click.
        QVERIFY(doc->components.size() >= 2);
        QVERIFY(click_component(w, doc->components.at(0), Qt::NoModifier));
        QVERIFY(click_component(w, doc->components.at(1), Qt::ShiftModifier));
        QCOMPARE(doc->selected_components.size(), 2);
        QVERIFY(w.act_edit_delete->isEnabled());
        QVERIFY(w.act_actions_rotate_r->isEnabled());
        QCOMPARE(w.act_actions_mirror_h->isEnabled(), !board);
        QCOMPARE(w.act_edit_change_side->isEnabled(), board);

        const int components = doc->components.size();
        const int wires = wire_count(doc);
        bool wired = false; // the fixture shows the pins' wires staying behind
        for (const myComponent *c : doc->selected_components) {
            // At least one pin of the two components must share its node with a wire. Without
            // that, the later check that a delete on a sheet leaves the wires in place would pass
            // without testing anything.
            for (const myObject *o : c->objects)
                wired = wired || (o->node1 && !o->node1->wires.isEmpty());
        }
        QVERIFY(wired);
        // Paste has nothing to offer until Copy has run, so this row fills the clipboard first.
        // Copying is not an edit: the undo stack must still be empty, or the later count of one
        // step would be wrong.
        if (action == QLatin1String("edit_paste")) {
            QVERIFY(!w.act_edit_paste->isEnabled());
            w.act_edit_copy->trigger();
            QVERIFY(w.act_edit_paste->isEnabled());
            QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 0);
        }
        // Keeps the text before the first space: "edit_position drag" gives edit_position, while a
        // name without a space comes back whole.
        QAction *a = w.action(action.section(QLatin1Char(' '), 0, 0));
        QVERIFY(a && a->isEnabled());
        QStringList warnings;
        // Collects warnings as title/text instead of opening a message box, which would block the
        // test. For these rows the list has to stay empty.
        w.dialogs.warn = [&](QWidget *, const QString &title, const QString &text) {
            warnings << title + QLatin1Char('/') + text;
        };
        const bool positioned = action.startsWith(QLatin1String("edit_position"));
        // The answer is armed before the trigger because the dialog runs inside it. Both rows of
        // this action use the same offset, 5000 to the right and 2500 down, and differ only in the
        // button.
        if (positioned)
            answer_edit_position(QPoint(5000, 2500), action.endsWith(QLatin1String("duplicate")));
        a->trigger();
        // "edit_position duplicate" is left out on purpose: its copies go straight into the
        // document at the typed offset, without a pointer or a drop.
        const bool floats =
            action == QLatin1String("edit_paste") || action == QLatin1String("edit_duplicate");
        QPoint dropped_at;
        if (floats) {
            // The copies float with the pointer, outside the document, until a click.
            QCOMPARE(view->undo_stack()->count(), 0);
            QCOMPARE(doc->components.size(), components);
            QCOMPARE(file_bytes(w), original);
            QVERIFY(doc->selected_components.isEmpty());
            // The drop point is right of the first component and below its centre, clear of its
            // rectangle. With a width of 20000 it is 50000 to the right and 20000 down.
            const QRect r = doc->components.at(0)->bounding_rect;
            dropped_at = r.center() + QPoint(r.width() + 30000, 20000);
            // Two moves are made, the first 40000 to the left of the drop point and 10000 below
            // it. The copies must follow the pointer and end where the last move left them, not
            // where they first appeared.
            move_to(view, dropped_at + QPoint(-40000, 10000));
            move_to(view, dropped_at);
            QCOMPARE(view->undo_stack()->count(), 0);
            click_at(view, dropped_at);
            // The tool is still the component tool straight after the click and changes only once
            // events are processed. The switch is queued, so code that reads the mode after a drop
            // has to let the event loop run.
            QCOMPARE(w.current_tools()->mode(), tool_mode::component);
            QCoreApplication::processEvents();
            // A drop leaves the placement: back to the Select tool.
            QCOMPARE(w.current_tools()->mode(), tool_mode::select);
            QVERIFY(w.act_actions_select->isChecked());
        }
        // One step for two components, whichever action ran: a single Undo has to take back the
        // whole operation.
        QCOMPARE(view->undo_stack()->count(), 1);
        QVERIFY(warnings.isEmpty());
        const QByteArray changed = file_bytes(w);
        // If the operation changed nothing, the undo and redo comparisons below would hold
        // trivially.
        QVERIFY(changed != original);

        if (action == QLatin1String("edit_delete") || action == QLatin1String("edit_cut")) {
            QCOMPARE(doc->components.size(), components - 2);
            QVERIFY(!w.act_edit_delete->isEnabled());
            // On a sheet the wires of the deleted pins stay, ending on nodes of the document.
            if (!board) {
                // The count alone would miss a wire whose end was removed with its pin, so both
                // end nodes of each wire are also looked up in the document's node list.
                QCOMPARE(wire_count(doc), wires);
                for (const myObject *o : doc->objects()) {
                    if (o->type == obj_wire)
                        QVERIFY(doc->nodes.contains(o->node1) && doc->nodes.contains(o->node2));
                }
            }
        }
        if (action == QLatin1String("edit_cut"))
            QVERIFY(w.act_edit_paste->isEnabled());
        if (action == QLatin1String("edit_position drag")) {
            QCOMPARE(doc->components.size(), components);
            QCOMPARE(view->undo_stack()->text(0), QStringLiteral("Drag"));
        }
        if (action == QLatin1String("edit_paste") || action == QLatin1String("edit_duplicate") ||
            action == QLatin1String("edit_position duplicate")) {
            QCOMPARE(doc->components.size(), components + 2);
            // No ident is used twice; a drop leaves nothing selected, Edit Position leaves the
            // copies selected for its next step.
            QCOMPARE(doc->selected_components.size(), floats ? 0 : 2);
            const QStringList names = component_names(doc);
            // A set drops repeats, so equal sizes mean that no two components share a name, copies
            // included.
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            // A copy is pasted once.
            QVERIFY(!w.act_edit_paste->isEnabled());
        }
        if (floats) {
            // The copies are centred on the grid point where the click was.
            QRect placed;
            // The copies are appended behind the existing components, so they start at the old
            // count. The rectangle starts out null, and uniting a null rectangle with another
            // gives that other one unchanged.
            for (int i = components; i < doc->components.size(); ++i)
                placed |= doc->components.at(i)->bounding_rect;
            const int grid = board ? 5000 : 10000;
            // The distance is the sum of the x and y offsets and may reach two grid steps, 20000
            // on a sheet and 10000 on a board. An offset of 6000 by 5000, in all 11000, passes on
            // a sheet and fails on a board. The slack covers pixel rounding and snapping.
            QVERIFY2((placed.center() - dropped_at).manhattanLength() <= 2 * grid,
                     qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                    .arg(placed.center().x())
                                    .arg(placed.center().y())
                                    .arg(dropped_at.x())
                                    .arg(dropped_at.y())));
        }

        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), original);
        if (action == QLatin1String("edit_cut"))
            QVERIFY(!w.act_edit_paste->isEnabled()); // undoing a cut forgets the copy
        w.act_edit_redo->trigger();
        QCOMPARE(file_bytes(w), changed);
        // The second undo starts from the state the redo built, which may hold other objects or
        // another order than the state the operation itself left.
        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), original);
    }

    // Escape while the copies float leaves the document as it was, pushes nothing and keeps the
    // clipboard: the next Paste floats them again and drops them.
    void escape_leaves_nothing_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("paste") << "edit_paste";
        QTest::newRow("duplicate") << "edit_duplicate";
    }

    void escape_leaves_nothing() {
        QFETCH(QString, action);
        win_main w;
        open_example(w, false);
        myGraphicsView *view = w.current_graphics_view();
        myDocument *doc = w.current_document();
        const QByteArray original = file_bytes(w);
        const int components = doc->components.size();
        QVERIFY(click_component(w, doc->components.at(0), Qt::NoModifier));
        // Copy also runs in the "duplicate" row. The last part of the test pastes in both rows and
        // needs a filled clipboard.
        w.act_edit_copy->trigger();
        w.action(action)->trigger();
        const QPoint away = doc->components.at(0)->bounding_rect.center() + QPoint(50000, 0);
        move_to(view, away);
        QCOMPARE(w.current_tools()->mode(), tool_mode::component);
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(w.current_tools()->mode(), tool_mode::select);
        QVERIFY(w.act_actions_select->isChecked());
        click_at(view, away); // the Select tool's click on empty paper: no drop
        QCoreApplication::processEvents();
        // An empty stack after Escape and a further click shows that the floating copies were
        // given up, not merely hidden until the next click.
        QCOMPARE(view->undo_stack()->count(), 0);
        QCOMPARE(doc->components.size(), components);
        QCOMPARE(file_bytes(w), original);
        // A node still marked as moving would not show in the written bytes compared above, so the
        // flag is checked on its own.
        for (const node_data *n : doc->nodes)
            QVERIFY(!n->moving);

        // The clipboard survived the escape.
        QVERIFY(w.act_edit_paste->isEnabled());
        w.act_edit_paste->trigger();
        move_to(view, away);
        click_at(view, away);
        QCoreApplication::processEvents();
        QCOMPARE(doc->components.size(), components + 1);
        QCOMPARE(view->undo_stack()->count(), 1);
        // The text is "Paste" in both rows, because the copies dropped here come from the
        // clipboard even when the action escaped from was Duplicate.
        QCOMPARE(view->undo_stack()->text(0), QStringLiteral("Paste"));
        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), original);
    }

    // Pads pasted into a footprint file take the next free numbers and show them; undo goes
    // back to the file's bytes.
    void paste_renumbers_pads_in_a_footprint() {
        win_main w;
        w.resize(1200, 900);
        w.file_new_pff();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        myGraphicsView *view = w.current_graphics_view();
        myDocument *doc = w.current_document();
        QVERIFY(view && doc && doc->board());
        // A fixed zoom makes the clicks predictable: 1000 scene units become 4 pixels, so the two
        // pads, 20000 apart, are about 80 pixels from each other and the drop point lies 160
        // pixels below the origin.
        view->setTransform(QTransform::fromScale(0.004, 0.004));
        view->centerOn(0, 0);
        // Both hooks replace questions that would otherwise open a modal dialog while a pad is
        // being placed and hold up the test.
        w.tools_host.ask_pad_or_via = [](QWidget *) { return pad_or_via::pad; };
        // New pads take the default properties without their dialog.
        w.tools_host.edit_new_object = [](QWidget *, myObject *, const QString &) { return true; };
        w.act_actions_padvia->trigger();
        tool_controller *tools = w.current_tools();
        // The points are snapped beforehand so that the pointer is already at the grid position
        // where the tool puts the pad.
        const QPoint first = tools->snap_to_grid(QPoint(0, 0));
        const QPoint second = tools->snap_to_grid(QPoint(20000, 0));
        for (const QPoint &p : {first, second}) {
            move_to(view, p);
            click_at(view, p);
        }
        // Builds the list anew at each call, since the paste adds pads. The order is that of the
        // document, and the expected numbers rely on it: the first two pads come before the pasted
        // ones.
        auto pads = [doc] {
            QList<myObject *> list;
            for (myObject *o : doc->objects()) {
                if (o->type == obj_pad)
                    list.append(o);
            }
            return list;
        };
        QCOMPARE(pads().size(), 2);
        w.act_actions_select->trigger();
        for (myObject *pad : pads())
            select_object(doc, pad, true);
        // The pads were selected directly in the model, without a click that would refresh the
        // menu. Copy has to be enabled by this call, because triggering a disabled QAction does
        // nothing.
        w.update_edit_actions();
        w.act_edit_copy->trigger();
        const QByteArray before = file_bytes(w);
        // Placing the two pads has already put steps on the stack, so the paste is measured
        // against this count and not against zero.
        const int steps = view->undo_stack()->count();
        w.act_edit_paste->trigger();
        const QPoint drop = tools->snap_to_grid(QPoint(10000, 40000));
        move_to(view, drop);
        click_at(view, drop);
        QCoreApplication::processEvents();
        QCOMPARE(view->undo_stack()->count(), steps + 1);
        QStringList numbers;
        // Joins the number with the displayed text, so "3/3" fails both when a pasted pad keeps
        // its old number and when only its label is left behind.
        for (const myObject *o : pads())
            numbers << QString::number(o->number) + QLatin1Char('/') + o->text;
        QCOMPARE(numbers, QStringList({"1/1", "2/2", "3/3", "4/4"}));
        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), before);
    }

    // A clicked track: Select Track, Select Connected Tracks and Select Net each take more of
    // the same net, never a wire of another one.
    void track_selection() {
        win_main w;
        open_example(w, true);
        myGraphicsView *view = w.current_graphics_view();
        myDocument *doc = w.current_document();
        myObject *track = nullptr;
        for (myObject *o : doc->objects()) {
            if (o->type == obj_wire && !o->comp && o->node1 && !o->node1->object &&
                o->node1->wires.size() == 2) {
                track = o;
                break;
            }
        }
        QVERIFY(track);
        // Clicks the middle of the track, away from its end nodes. The sum is turned into a
        // QPointF before it is halved, so an odd sum keeps its half: 0 and 5 give 2.5.
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(QPointF(track->node1->point + track->node2->point) / 2));
        QCoreApplication::processEvents();
        // Comparing the whole list shows that the click took this track and no other object with
        // it.
        QCOMPARE(doc->selected_objects, QList<myObject *>{track});
        QVERIFY(w.act_edit_select_t->isEnabled() && w.act_edit_select_n->isEnabled());
        // Starts at 1 for the clicked track itself. The three actions run from the narrowest to
        // the widest, and each must select at least as many wires as the one before.
        int previous = 1;
        for (QAction *a : {w.act_edit_select_t, w.act_edit_select_c, w.act_edit_select_n}) {
            // Each action starts again from the single track. Without the reset, a later action
            // would inherit the earlier selection and could pass without adding anything itself.
            clear_selection(doc);
            select_object(doc, track, true);
            a->trigger();
            const QList<myObject *> selected = doc->selected_objects;
            QVERIFY2(selected.size() >= previous, qPrintable(a->objectName()));
            previous = selected.size();
            for (const myObject *o : selected)
                QVERIFY(o->type == obj_wire && o->net == track->net);
        }
        // Equal sizes are allowed in the loop, so this asks for at least one wire beyond the
        // clicked one by the last action.
        QVERIFY(previous > 1);
        QVERIFY(track->net > 0);
    }

    // In a symbol file the ident and value belong to the part: Cut, Copy, Delete and
    // Duplicate refuse a selection that holds them, and change nothing.
    void labels_refused_in_symbol_file_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut") << "edit_cut"
                             << "Can't cut Ident or Value";
        QTest::newRow("copy") << "edit_copy"
                              << "Can't copy Ident or Value";
        QTest::newRow("delete") << "edit_delete"
                                << "Can't delete Ident or Value";
        QTest::newRow("duplicate") << "edit_duplicate"
                                   << "Can't duplicate Ident or Value";
    }

    void labels_refused_in_symbol_file() {
        QFETCH(QString, action);
        QFETCH(QString, message);
        win_main w;
        QStringList warnings;
        w.dialogs.warn = [&](QWidget *, const QString &title, const QString &text) {
            warnings << title + QLatin1Char('/') + text;
        };
        w.dialogs.ask_part_count = nullptr; // one part, without asking
        w.file_new_ssf();
        myDocument *doc = w.current_document();
        QVERIFY(doc);
        update_document_geometry(doc);
        // Select All is what brings the ident and value into the selection. The count is checked
        // next, because an empty selection would say nothing about the refusal.
        w.act_edit_select_all->trigger();
        QVERIFY(selection_count(doc) > 0);
        const QByteArray before = file_bytes(w);
        w.action(action)->trigger();
        // Exactly one warning, with the title "Error". The checks below then cover the ways a
        // refused action could still leave a trace: the project's bytes, the undo stack and a
        // filled clipboard.
        QCOMPARE(warnings, QStringList{QStringLiteral("Error/") + message});
        QCOMPARE(file_bytes(w), before);
        QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 0);
        QVERIFY(!w.act_edit_paste->isEnabled());
    }

    // Edit Position with one component: the entry starts at its anchor, an absolute position
    // moves the anchor there, the dialog stays open for the next step; a duplicate at the same
    // place is made and warned about.
    void edit_position_absolute() {
        win_main w;
        open_example(w, true);
        myDocument *doc = w.current_document();
        QStringList warnings;
        w.dialogs.warn = [&](QWidget *, const QString &title, const QString &text) {
            warnings << title + QLatin1Char('/') + text;
        };
        myComponent *c = doc->components.first();
        QVERIFY(click_component(w, c, Qt::NoModifier));
        QCOMPARE(doc->selected_components.size(), 1);
        // Copied by value, because the drag changes the component's own anchor and the later
        // expectations are all counted from the starting position.
        const QPoint anchor = c->anchorpoint;
        const int components = doc->components.size();
        // Set only after the checks inside the callback have passed. Without it, a dialog that
        // never opened, or a failed check in the callback, would not stop the test here.
        bool checked = false;
        korvel_test::on_next_modal<win_move_to>([&](win_move_to *dialog) {
            QVERIFY(dialog->relative_box() && !dialog->relative_box()->isChecked());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Position"));
            QCOMPARE(dialog->x_entry()->value(), anchor.x());
            QCOMPARE(dialog->y_entry()->value(), -anchor.y()); // shown upwards
            QVERIFY(!dialog->drag_button()->isDefault() &&
                    !dialog->duplicate_button()->isDefault());
            // Only x is entered; y keeps the value the dialog started with, so the anchor moves
            // 10000 to the right and stays at its height. With the relative box unticked the
            // entries are target positions, not offsets.
            dialog->x_entry()->set_value(anchor.x() + 10000);
            QTest::mouseClick(dialog->drag_button(), Qt::LeftButton);
            QCOMPARE(c->anchorpoint, anchor + QPoint(10000, 0));
            // Still open: the same entries now duplicate in place.
            QTest::mouseClick(dialog->duplicate_button(), Qt::LeftButton);
            checked = true;
            dialog->reject();
        });
        w.act_edit_position->trigger();
        QVERIFY(checked);
        QCOMPARE(doc->components.size(), components + 1);
        QCOMPARE(doc->components.last()->anchorpoint, anchor + QPoint(10000, 0));
        QCOMPARE(warnings, QStringList{QStringLiteral("Warning/Duplication at same position.")});
        // The two button presses are separate steps in the order they were made, although both
        // came from one dialog. The one warning belongs to the duplicate, as the drag put nothing
        // on top of its own copy.
        QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 2);
        QCOMPARE(w.current_graphics_view()->undo_stack()->text(0), QStringLiteral("Drag"));
        QCOMPARE(w.current_graphics_view()->undo_stack()->text(1), QStringLiteral("Duplicate"));
    }

    // Wire Width on a selected track run: every selected wire takes the width in one macro,
    // undone to the file's bytes and redone to the same bytes.
    void wire_width_undo_redo() {
        win_main w;
        open_example(w, true);
        myGraphicsView *view = w.current_graphics_view();
        myDocument *doc = w.current_document();
        myObject *track = bend_track(doc);
        QVERIFY(track);
        const QByteArray original = file_bytes(w);
        select_object(doc, track, true);
        w.act_edit_select_c->trigger();
        // Keeps its own list of the wires, so the widths can be checked even if the command
        // changes the selection. More than one wire is required, or the single undo step below
        // would not show that the changes are grouped.
        const QList<myObject *> wires = doc->selected_objects;
        QVERIFY(wires.size() > 1);
        w.update_edit_actions();
        QVERIFY(w.act_actions_wire_width->isEnabled());
        korvel_test::on_next_modal<win_object_prop>([](win_object_prop *dialog) {
            QVERIFY(dialog->length_entry());
            dialog->length_entry()->set_value(3300);
            dialog->accept();
        });
        w.act_actions_wire_width->trigger();
        QCOMPARE(view->undo_stack()->count(), 1);
        QCOMPARE(view->undo_stack()->text(0), QStringLiteral("Wire Width"));
        for (const myObject *o : wires)
            QCOMPARE(o->penwidth, 3300.0);
        const QByteArray changed = file_bytes(w);
        QVERIFY(changed != original);
        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), original);
        w.act_edit_redo->trigger();
        QCOMPARE(file_bytes(w), changed);
    }

    // Wire Width while a track is routed: the route's next segments take the width, and no
    // command is pushed (nothing is in the document yet).
    void wire_width_while_routing() {
        win_main w;
        open_example(w, true);
        myGraphicsView *view = w.current_graphics_view();
        QVERIFY(w.act_actions_connection->isEnabled());
        w.act_actions_connection->trigger();
        // One click in the middle of the viewport begins a route and leaves it open. The checks
        // that follow make sure of that, since with no route there would be no wire to take the
        // width.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->viewport()->rect().center());
        QCoreApplication::processEvents();
        tool_controller *tools = w.current_tools();
        QVERIFY(tools && tools->wire().routing() && tools->wire().route_wire());
        QVERIFY(w.act_actions_wire_width->isEnabled());
        korvel_test::on_next_modal<win_object_prop>([](win_object_prop *dialog) {
            dialog->length_entry()->set_value(4100);
            dialog->accept();
        });
        w.act_actions_wire_width->trigger();
        // The dialog must not end the route: the same wire tool is still routing afterwards, and
        // its current wire carries the new width.
        QVERIFY(tools->wire().routing());
        QCOMPARE(tools->wire().route_wire()->penwidth, 4100.0);
        QCOMPARE(view->undo_stack()->count(), 0);
    }

    // The Edit menu follows the selection: which commands a selection allows.
    void menu_follows_selection_data() {
        QTest::addColumn<bool>("board");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        const QStringList all_selection{"edit_delete",        "edit_position",   "edit_properties",
                                        "actions_wire_width", "edit_select_t",   "edit_select_n",
                                        "edit_change_side",   "actions_mirror_h"};
        // Gives the actions of all_selection that are not in the enabled list, in the same order.
        // Each row therefore checks all eight actions; one track, for example, enables six and
        // leaves edit_change_side and actions_mirror_h to be disabled.
        auto rest = [&all_selection](const QStringList &on) {
            QStringList off;
            for (const QString &a : all_selection) {
                if (!on.contains(a))
                    off << a;
            }
            return off;
        };
        const QStringList none;
        QTest::newRow("board, nothing") << true << "nothing" << none << rest(none);
        const QStringList one_comp{"edit_delete", "edit_position", "edit_properties",
                                   "edit_change_side"};
        QTest::newRow("board, one component") << true << "component" << one_comp << rest(one_comp);
        const QStringList one_track{"edit_delete",        "edit_position", "edit_properties",
                                    "actions_wire_width", "edit_select_t", "edit_select_n"};
        QTest::newRow("board, one track") << true << "track" << one_track << rest(one_track);
        // With both kinds selected, only the commands that suit either kind remain: the ones for a
        // single kind, such as changing side or wire width, go, and so does edit_properties.
        const QStringList mixed{"edit_delete", "edit_position"};
        QTest::newRow("board, track and component") << true << "both" << mixed << rest(mixed);
        const QStringList sheet_comp{"edit_delete", "edit_properties", "actions_mirror_h"};
        QTest::newRow("sheet, one component")
            << false << "component" << sheet_comp << rest(sheet_comp);
        const QStringList sheet_wire{"edit_delete", "edit_select_t", "actions_mirror_h"};
        QTest::newRow("sheet, one wire") << false << "track" << sheet_wire << rest(sheet_wire);
    }

    void menu_follows_selection() {
        QFETCH(bool, board);
        QFETCH(QString, selection);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        win_main w;
        open_example(w, board);
        myDocument *doc = w.current_document();
        // The first wire that belongs to no component. It is looked up for each row, although only
        // the "track" and "both" rows click it.
        myObject *wire = nullptr;
        for (myObject *o : doc->objects()) {
            if (o->type == obj_wire && !o->comp) {
                wire = o;
                break;
            }
        }
        QVERIFY(wire);
        if (selection == QLatin1String("component") || selection == QLatin1String("both"))
            QVERIFY(click_component(w, doc->components.first(), Qt::NoModifier));
        if (selection == QLatin1String("track") || selection == QLatin1String("both")) {
            myGraphicsView *view = w.current_graphics_view();
            // For "both" the component is clicked first without a modifier, then Shift adds the
            // wire to it. A plain second click would start a new selection.
            const Qt::KeyboardModifiers how =
                selection == QLatin1String("both") ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::mouseClick(
                view->viewport(), Qt::LeftButton, how,
                view->mapFromScene(QPointF(wire->node1->point + wire->node2->point) / 2));
            QCoreApplication::processEvents();
            // Makes sure the click reached the wire and not something lying over its middle;
            // otherwise the menu would be checked against the wrong selection.
            QVERIFY(wire->selected);
        }
        QCoreApplication::processEvents(); // the queued refresh after the click
        for (const QString &name : enabled)
            QVERIFY2(w.action(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!w.action(name)->isEnabled(), qPrintable(name));
    }

    // Select All takes only what the user can see, so that Delete removes nothing hidden.
    void select_all_skips_hidden_layers() {
        win_main w;
        w.install_project(make_example_project());
        myDocument *doc = w.current_document();
        QVERIFY(doc && doc->schematic());
        update_document_geometry(doc);
        QVERIFY(w.act_edit_select_all->isEnabled());
        int hidden_layer = -1;
        int on_hidden = 0;
        // One pass both chooses the layer and counts on it: the first free object sets the layer
        // and can be counted at once. Only objects whose layer and layerto are both that layer
        // count, as one that reaches another layer can still be seen there.
        for (const myObject *o : doc->objects()) {
            if (!o->comp && hidden_layer < 0)
                hidden_layer = o->layer;
            if (!o->comp && o->layer == hidden_layer && o->layerto == hidden_layer)
                ++on_hidden;
        }
        QVERIFY(hidden_layer >= 0 && on_hidden > 0);
        doc->layer_visible[hidden_layer] = false;
        w.act_edit_select_all->trigger();
        // An empty selection would satisfy the loop below without testing it, so something visible
        // has to be selected.
        QVERIFY(!doc->selected_objects.isEmpty());
        for (const myObject *o : doc->selected_objects)
            QVERIFY(o->layer != hidden_layer || o->layerto != hidden_layer);
        const QByteArray original = file_bytes(w);
        w.act_edit_delete->trigger();
        // Counts again with the same condition as before the delete. Equal numbers mean that the
        // objects on the hidden layer all survived.
        int left = 0;
        for (const myObject *o : doc->objects()) {
            if (!o->comp && o->layer == hidden_layer && o->layerto == hidden_layer)
                ++left;
        }
        QCOMPARE(left, on_hidden);
        w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(w), original);

        // An information page's text editor takes Cut, Copy and Paste.
        w.add_document(doc_txt, QStringLiteral("Notes"));
        QVERIFY(w.current_info());
        // Paste is enabled here although the test has copied nothing: on a text page the commands
        // serve the editor, not the clipboard of components and wires.
        QVERIFY(w.act_edit_cut->isEnabled() && w.act_edit_paste->isEnabled());
    }
};

KORVEL_GUI_TEST_MAIN(test_edit_operations)
#include "test_edit_operations.moc"
