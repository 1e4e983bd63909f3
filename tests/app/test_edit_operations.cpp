// The Edit-menu operations on the example project, driven through the main window: a selection
// made with real clicks of the Select tool, then each operation through its action, undone back
// to the file's exact bytes and redone to the same bytes as the operation made.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "bench/example_design.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "io/design_writer.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myObject.h"
#include "model/myProject.h"
#include "tools/selection_rules.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSet>
#include <QUndoStack>

namespace {

QByteArray file_bytes(win_main &w) {
    return design_writer::design_xml(*w.docs.project);
}

// Clicks a component's objects with the Select tool until it is selected. Only points where
// nothing else lies count: over a track the track is picked first.
bool click_component(win_main &w, myComponent *c, Qt::KeyboardModifiers modifiers) {
    myGraphicsView *view = w.current_graphics_view();
    const tool_controller *tools = tool_controller::of(view);
    for (const myObject *o : c->objects) {
        const pick_list under = pick(*tools, o->bounding_rect.center());
        if (!under.objects.isEmpty() || under.components != QList<myComponent *>{c})
            continue;
        const QPoint at = view->mapFromScene(QPointF(o->bounding_rect.center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, at);
        QCoreApplication::processEvents();
        if (c->selected)
            return true;
    }
    return false;
}

// A pointer move over the view to a scene point (no button held).
void move_to(myGraphicsView *view, QPoint scene) {
    const QPoint d = view->mapFromScene(QPointF(scene));
    QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
}

void click_at(myGraphicsView *view, QPoint scene) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(scene)));
}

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
    for (int i = 0; i < project->document_count(); ++i) {
        if (project->document(i)->board() == board) {
            w.change_document(i);
            break;
        }
    }
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.act_actions_zoom_to_all->trigger();
    update_document_geometry(w.current_document());
    w.act_actions_select->trigger();
}

int wire_count(const myDocument *doc) {
    int n = 0;
    for (const myObject *o : doc->objects())
        n += o->type == obj_wire;
    return n;
}

} // namespace

class test_edit_operations : public QObject {
    Q_OBJECT
private slots:
    void operation_undo_redo_data() {
        QTest::addColumn<bool>("board");
        QTest::addColumn<QString>("action");
        for (bool board : {false, true}) {
            const char *where = board ? "board " : "sheet ";
            for (const char *action : {"edit_delete", "edit_cut", "actions_rotate_r",
                                       "actions_rotate_l", "actions_mirror_h", "actions_mirror_v",
                                       "edit_duplicate", "edit_paste", "edit_change_side"}) {
                if (board && QByteArray(action).startsWith("actions_mirror"))
                    continue; // mirroring is a sheet command
                if (!board && QByteArray(action) == "edit_change_side")
                    continue;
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
            for (const myObject *o : c->objects)
                wired = wired || (o->node1 && !o->node1->wires.isEmpty());
        }
        QVERIFY(wired);
        if (action == QLatin1String("edit_paste")) {
            QVERIFY(!w.act_edit_paste->isEnabled());
            w.act_edit_copy->trigger();
            QVERIFY(w.act_edit_paste->isEnabled());
            QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 0);
        }
        QAction *a = w.action(action);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        const bool floats =
            action == QLatin1String("edit_paste") || action == QLatin1String("edit_duplicate");
        QPoint dropped_at;
        if (floats) {
            // The copies float with the pointer, outside the document, until a click.
            QCOMPARE(view->undo_stack()->count(), 0);
            QCOMPARE(doc->components.size(), components);
            QCOMPARE(file_bytes(w), original);
            QVERIFY(doc->selected_components.isEmpty());
            const QRect r = doc->components.at(0)->bounding_rect;
            dropped_at = r.center() + QPoint(r.width() + 30000, 20000);
            move_to(view, dropped_at + QPoint(-40000, 10000));
            move_to(view, dropped_at);
            QCOMPARE(view->undo_stack()->count(), 0);
            click_at(view, dropped_at);
            QCOMPARE(w.current_tools()->mode(), tool_mode::component);
            QCoreApplication::processEvents();
            // A drop leaves the placement: back to the Select tool.
            QCOMPARE(w.current_tools()->mode(), tool_mode::select);
            QVERIFY(w.act_actions_select->isChecked());
        }
        QCOMPARE(view->undo_stack()->count(), 1);
        const QByteArray changed = file_bytes(w);
        QVERIFY(changed != original);

        if (action == QLatin1String("edit_delete") || action == QLatin1String("edit_cut")) {
            QCOMPARE(doc->components.size(), components - 2);
            QVERIFY(!w.act_edit_delete->isEnabled());
            // On a sheet the wires of the deleted pins stay, ending on nodes of the document.
            if (!board) {
                QCOMPARE(wire_count(doc), wires);
                for (const myObject *o : doc->objects()) {
                    if (o->type == obj_wire)
                        QVERIFY(doc->nodes.contains(o->node1) && doc->nodes.contains(o->node2));
                }
            }
        }
        if (action == QLatin1String("edit_cut"))
            QVERIFY(w.act_edit_paste->isEnabled());
        if (action == QLatin1String("edit_paste") || action == QLatin1String("edit_duplicate")) {
            QCOMPARE(doc->components.size(), components + 2);
            // No ident is used twice; the drop leaves nothing selected.
            QVERIFY(doc->selected_components.isEmpty());
            const QStringList names = component_names(doc);
            QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
            // A copy is pasted once.
            QVERIFY(!w.act_edit_paste->isEnabled());
            // The copies are centred on the grid point where the click was.
            QRect placed;
            for (int i = components; i < doc->components.size(); ++i)
                placed |= doc->components.at(i)->bounding_rect;
            const int grid = board ? 5000 : 10000;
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
        QCOMPARE(view->undo_stack()->count(), 0);
        QCOMPARE(doc->components.size(), components);
        QCOMPARE(file_bytes(w), original);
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
        view->setTransform(QTransform::fromScale(0.004, 0.004));
        view->centerOn(0, 0);
        w.tools_host.ask_pad_or_via = [](QWidget *) { return pad_or_via::pad; };
        // New pads take the default properties without their dialog.
        w.tools_host.edit_new_object = [](QWidget *, myObject *, const QString &) { return true; };
        w.act_actions_padvia->trigger();
        tool_controller *tools = w.current_tools();
        const QPoint first = tools->snap_to_grid(QPoint(0, 0));
        const QPoint second = tools->snap_to_grid(QPoint(20000, 0));
        for (const QPoint &p : {first, second}) {
            move_to(view, p);
            click_at(view, p);
        }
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
        w.update_edit_actions();
        w.act_edit_copy->trigger();
        const QByteArray before = file_bytes(w);
        const int steps = view->undo_stack()->count();
        w.act_edit_paste->trigger();
        const QPoint drop = tools->snap_to_grid(QPoint(10000, 40000));
        move_to(view, drop);
        click_at(view, drop);
        QCoreApplication::processEvents();
        QCOMPARE(view->undo_stack()->count(), steps + 1);
        QStringList numbers;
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
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::NoModifier,
            view->mapFromScene(QPointF(track->node1->point + track->node2->point) / 2));
        QCoreApplication::processEvents();
        QCOMPARE(doc->selected_objects, QList<myObject *>{track});
        QVERIFY(w.act_edit_select_t->isEnabled() && w.act_edit_select_n->isEnabled());
        int previous = 1;
        for (QAction *a : {w.act_edit_select_t, w.act_edit_select_c, w.act_edit_select_n}) {
            clear_selection(doc);
            select_object(doc, track, true);
            a->trigger();
            const QList<myObject *> selected = doc->selected_objects;
            QVERIFY2(selected.size() >= previous, qPrintable(a->objectName()));
            previous = selected.size();
            for (const myObject *o : selected)
                QVERIFY(o->type == obj_wire && o->net == track->net);
        }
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
        w.act_edit_select_all->trigger();
        QVERIFY(selection_count(doc) > 0);
        const QByteArray before = file_bytes(w);
        w.action(action)->trigger();
        QCOMPARE(warnings, QStringList{QStringLiteral("Error/") + message});
        QCOMPARE(file_bytes(w), before);
        QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 0);
        QVERIFY(!w.act_edit_paste->isEnabled());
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
        for (const myObject *o : doc->objects()) {
            if (!o->comp && hidden_layer < 0)
                hidden_layer = o->layer;
            if (!o->comp && o->layer == hidden_layer && o->layerto == hidden_layer)
                ++on_hidden;
        }
        QVERIFY(hidden_layer >= 0 && on_hidden > 0);
        doc->layer_visible[hidden_layer] = false;
        w.act_edit_select_all->trigger();
        QVERIFY(!doc->selected_objects.isEmpty());
        for (const myObject *o : doc->selected_objects)
            QVERIFY(o->layer != hidden_layer || o->layerto != hidden_layer);
        const QByteArray original = file_bytes(w);
        w.act_edit_delete->trigger();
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
        QVERIFY(w.act_edit_cut->isEnabled() && w.act_edit_paste->isEnabled());
    }
};

KORVEL_GUI_TEST_MAIN(test_edit_operations)
#include "test_edit_operations.moc"
