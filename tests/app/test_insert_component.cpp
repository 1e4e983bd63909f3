// "Insert Component" of the main window on a real view: the library browser opens on the sheet's
// symbols, "Add" lets the part float with the pointer (outside the document) and every click
// drops a copy in one macro; a multi-part symbol steps through its parts, a missing part of a
// used component is offered first, a pin dropped on a wire end connects, Escape ends the
// placement, and undo goes back to the file's exact bytes.
#include "tests/support/test_main.h"
#include "tests/support/modal_answer.h"

#include "app/win_main.h"
#include "io/design_writer.h"
#include "library/win_add_component.h"
#include "library/win_part_select.h"
#include "model/myProject.h"
#include "tools/tool_component.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

using korvel_test::when_modal;

QTreeWidgetItem *find(win_add_component &d, const QString &name) {
    const QList<QTreeWidgetItem *> found =
        d.tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Answers the next browser with the row `name` (a device row when `device` is given).
void choose_in_browser(const QString &name, const QString &device = QString()) {
    when_modal([name, device](QWidget *dialog) {
        auto *browser = qobject_cast<win_add_component *>(dialog);
        QVERIFY(browser);
        QTreeWidgetItem *item = find(*browser, name);
        QVERIFY(item);
        for (int i = 0; i < item->childCount() && !device.isEmpty(); ++i) {
            if (item->child(i)->text(0) == device)
                item = item->child(i);
        }
        browser->tree()->setCurrentItem(item);
        QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
    });
}

QByteArray file_bytes(win_main &w) {
    return design_writer::design_xml(*w.docs.project);
}

struct window {
    win_main w;
    myGraphicsView *view = nullptr;
    myDocument *sheet = nullptr;

    window() {
        w.resize(1200, 900);
        w.file_new_prj();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        view = w.current_graphics_view();
        sheet = w.current_document();
        // 20 pixels per 0.1 inch, the scene's origin in the middle.
        view->setTransform(QTransform::fromScale(0.002, 0.002));
        view->centerOn(0, 0);
        QCoreApplication::processEvents();
    }
    tool_controller *tools() const { return w.current_tools(); }
    void move(QPoint scene) {
        const QPoint d = view->mapFromScene(QPointF(scene));
        QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void click(QPoint scene) {
        move(scene);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(QPointF(scene)));
        QCoreApplication::processEvents();
    }
    void escape() {
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    bool floating() const {
        return tools()->mode() == tool_mode::component && tools()->component().placing_now();
    }
    // Pixels other than the paper's around a scene point, as the viewport shows them now.
    int ink_at(QPoint scene) {
        const QImage shot = view->viewport()->grab().toImage();
        const QPoint d = view->mapFromScene(QPointF(scene));
        const QColor paper = shot.pixelColor(5, 5);
        int n = 0;
        for (int dy = -40; dy <= 40; ++dy) {
            for (int dx = -40; dx <= 40; ++dx) {
                const QPoint p = d + QPoint(dx, dy);
                n += shot.rect().contains(p) && shot.pixelColor(p) != paper;
            }
        }
        return n;
    }
};

QString placed_text(const myComponent *c) {
    return c->name + QChar(64 + c->part);
}

} // namespace

class test_insert_component : public QObject {
    Q_OBJECT
private slots:
    // A device row floats with the pointer, each click drops a renumbered copy where the pointer
    // is (on the grid), Escape leaves the placement and undo restores the exact bytes.
    void float_and_drop_with_clicks() {
        window f;
        const QByteArray original = file_bytes(f.w);
        QVERIFY(f.w.act_actions_add->isEnabled());
        choose_in_browser(QStringLiteral("Resistor"), QStringLiteral("0805"));
        f.w.act_actions_add->trigger();
        QVERIFY(f.floating());
        QVERIFY(f.w.act_actions_add->isChecked());
        QVERIFY(f.sheet->components.isEmpty());
        QCOMPARE(file_bytes(f.w), original);

        f.move(QPoint(-52000, 31000));
        const int bare = f.ink_at(QPoint(-60000, 40000));
        f.move(QPoint(-58000, 42000));
        QVERIFY(f.ink_at(QPoint(-60000, 40000)) > bare + 50);
        f.click(QPoint(-58000, 42000));
        QCOMPARE(f.sheet->components.size(), 1);
        const myComponent *r = f.sheet->components.first();
        QCOMPARE(r->anchorpoint, QPoint(-60000, 40000));
        QCOMPARE(r->name, QStringLiteral("R1"));
        // The part's own word, not the package.
        QCOMPARE(r->value, QStringLiteral("Resistor"));
        QCOMPARE(r->footprintlink, QStringLiteral("Chip/R_0805.pff"));
        QVERIFY(!r->selected);
        // Still placing: the next copy follows the pointer.
        QVERIFY(f.floating());
        f.click(QPoint(21000, -9000));
        QCOMPARE(f.sheet->components.size(), 2);
        QCOMPARE(f.sheet->components.last()->anchorpoint, QPoint(20000, -10000));
        QCOMPARE(f.sheet->components.last()->name, QStringLiteral("R2"));
        QCOMPARE(f.view->undo_stack()->count(), 2);
        QCOMPARE(f.view->undo_stack()->text(0), QStringLiteral("Insert Component"));

        f.move(QPoint(100000, 0));
        f.escape();
        QVERIFY(!f.floating());
        QCOMPARE(f.tools()->mode(), tool_mode::select);
        QVERIFY(f.w.act_actions_select->isChecked());
        f.click(QPoint(100000, 0));
        QCOMPARE(f.sheet->components.size(), 2);
        QCOMPARE(f.view->undo_stack()->count(), 2);
        const QByteArray placed = file_bytes(f.w);
        f.w.act_edit_undo->trigger();
        f.w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(f.w), original);
        f.w.act_edit_redo->trigger();
        f.w.act_edit_redo->trigger();
        QCOMPARE(file_bytes(f.w), placed);

        // Cancel in the browser places nothing and gives the tool back.
        when_modal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
        f.w.act_actions_add->trigger();
        QVERIFY(!f.floating());
        QCOMPARE(f.tools()->mode(), tool_mode::select);
        QCOMPARE(f.view->undo_stack()->count(), 2);
    }

    // A four-part symbol dropped five times gives U1 A to D and then U2 A; with U2 B to D
    // missing, the part dialog offers them and the chosen part keeps dropping as itself.
    void multi_part_stepping_and_missing_parts() {
        window f;
        const QByteArray original = file_bytes(f.w);
        choose_in_browser(QStringLiteral("Quad_NAND"), QStringLiteral("SOIC-14"));
        f.w.act_actions_add->trigger();
        for (int i = 0; i < 5; ++i)
            f.click(QPoint(-150000 + i * 60000, -50000));
        f.escape();
        QStringList placed;
        for (const myComponent *c : f.sheet->components)
            placed << placed_text(c);
        QCOMPARE(placed, QStringList({"U1A", "U1B", "U1C", "U1D", "U2A"}));
        QCOMPARE(f.view->undo_stack()->count(), 5);

        QStringList offered;
        when_modal([&](QWidget *dialog) {
            auto *ask = qobject_cast<win_part_select *>(dialog);
            QVERIFY(ask);
            for (int i = 0; i < ask->combo()->count(); ++i)
                offered << ask->combo()->itemText(i);
            ask->combo()->setCurrentIndex(2);
            QTest::mouseClick(ask->findChild<QPushButton *>(), Qt::LeftButton);
        });
        f.w.act_actions_add->trigger();
        QCOMPARE(offered, QStringList({"U2B", "U2C", "U2D"}));
        QVERIFY(f.floating());
        f.click(QPoint(0, 60000));
        f.click(QPoint(60000, 60000));
        f.escape();
        QCOMPARE(placed_text(f.sheet->components.at(5)), QStringLiteral("U2D"));
        QCOMPARE(placed_text(f.sheet->components.at(6)), QStringLiteral("U2D"));
        QCOMPARE(f.sheet->components.at(6)->idstamp, f.sheet->components.at(4)->idstamp);
        while (f.view->undo_stack()->canUndo())
            f.w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(f.w), original);
    }

    // On a board the browser offers footprints; each click drops a board-only footprint named
    // past the sheets' components and the board's own.
    void footprints_float_on_the_board() {
        window f;
        myProject *project = f.w.docs.project.get();
        int board_index = -1;
        for (int i = 0; i < project->document_count(); ++i) {
            if (project->document(i)->board())
                board_index = i;
        }
        QVERIFY(board_index >= 0);
        f.w.change_document(board_index);
        f.view = f.w.current_graphics_view();
        myDocument *board = f.w.current_document();
        QVERIFY(board->board());
        f.view->setTransform(QTransform::fromScale(0.004, 0.004));
        f.view->centerOn(0, 0);
        const QByteArray original = file_bytes(f.w);
        when_modal([](QWidget *dialog) {
            auto *browser = qobject_cast<win_add_component *>(dialog);
            QVERIFY(browser && !browser->symbol_mode());
            browser->tree()->setCurrentItem(find(*browser, QStringLiteral("R_0805")));
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        f.w.act_actions_add->trigger();
        QVERIFY(f.floating());
        f.click(QPoint(20000, 20000));
        f.click(QPoint(60000, 20000));
        f.escape();
        QCOMPARE(board->components.size(), 2);
        QCOMPARE(board->components.at(0)->name, QStringLiteral("R1"));
        QCOMPARE(board->components.at(1)->name, QStringLiteral("R2"));
        for (const myComponent *c : board->components)
            QVERIFY(c->idstamp < 0);
        QCOMPARE(board->components.at(1)->anchorpoint,
                 f.tools()->snap_to_grid(QPoint(60000, 20000)));
        QCOMPARE(f.view->undo_stack()->count(), 2);
        f.w.act_edit_undo->trigger();
        f.w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(f.w), original);
    }

    // A pin end dropped onto the end of a wire connects to it; undo takes the join back too.
    void dropped_pin_joins_a_wire_end() {
        window f;
        // Where the first pin of a resistor sits relative to the point it is dropped at.
        choose_in_browser(QStringLiteral("Resistor"), QStringLiteral("0805"));
        f.w.act_actions_add->trigger();
        f.click(QPoint(-100000, -100000));
        f.escape();
        const myComponent *first = f.sheet->components.first();
        QPoint pin_offset;
        for (const myObject *o : first->objects) {
            if (o->type == obj_pin && o->number == 1)
                pin_offset = o->node1->point - first->anchorpoint;
        }
        QVERIFY(!pin_offset.isNull());

        const QPoint drop(40000, 20000);
        const QPoint wire_end = drop + pin_offset;
        const QPoint wire_start = wire_end + QPoint(0, -60000);
        f.w.act_actions_connection->trigger();
        f.click(wire_start);
        f.click(wire_end);
        f.escape();
        f.w.act_actions_select->trigger();
        myObject *wire = nullptr;
        for (myObject *o : f.sheet->objects()) {
            if (o->type == obj_wire)
                wire = o;
        }
        QVERIFY(wire && wire->node2 && wire->node2->point == wire_end);
        const QByteArray before = file_bytes(f.w);
        const int steps = f.view->undo_stack()->count();

        choose_in_browser(QStringLiteral("Resistor"), QStringLiteral("0805"));
        f.w.act_actions_add->trigger();
        f.click(drop + QPoint(3000, -2000));
        f.escape();
        const myComponent *r = f.sheet->components.last();
        QCOMPARE(r->anchorpoint, drop);
        const myObject *pin = nullptr;
        for (const myObject *o : r->objects) {
            if (o->type == obj_pin && o->number == 1)
                pin = o;
        }
        QVERIFY(pin && pin->node1);
        QVERIFY(pin->node1->wires.contains(wire));
        QVERIFY(wire->node1 == pin->node1 || wire->node2 == pin->node1);
        QCOMPARE(f.view->undo_stack()->count(), steps + 1);
        for (const node_data *n : f.sheet->nodes)
            QVERIFY(n == pin->node1 || n->point != wire_end);
        f.w.act_edit_undo->trigger();
        QCOMPARE(file_bytes(f.w), before);
    }
};

KORVEL_GUI_TEST_MAIN(test_insert_component)
#include "test_insert_component.moc"
