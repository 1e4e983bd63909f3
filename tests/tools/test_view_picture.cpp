// The picture a document view keeps of what stands still: after every kind of change (an undo
// command, its undo and redo, a layer switched off, a zoom, a pan, a new selection, a
// highlighted net, the board mode, a colour, a drag in progress) the screen shows exactly what a
// repaint without the kept picture paints, and a pointer move of a drag or a small pan does not
// paint the picture again.
#include "tests/support/test_main.h"

#include "bench/synthetic_board.h"
#include "edit/commands_move.h"
#include "edit/model_operations.h"
#include "io/glyph_file.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/vector_font.h"
#include "output/scene_painter.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <memory>

namespace {

// The synthetic board in a real view with its tools, fitted.
struct fixture {
    std::unique_ptr<myProject> project;
    myDocument *board = nullptr;
    std::unique_ptr<myGraphicsView> view;
    tool_controller *tools = nullptr;
    tool_host host;

    // The board, or with `sheet` the first sheet (then `board` names the sheet).
    explicit fixture(bool sheet = false) {
        project = make_synthetic_project(1);
        board = sheet ? project->document(1) : project->board();
        update_document_geometry(board);
        view = std::make_unique<myGraphicsView>(board, &project->settings, nullptr);
        host.move_mode = false;
        host.action_text = [](tool_mode) { return QStringLiteral("Select"); };
        tools = new tool_controller(view.get(), &project->settings, &host);
        view->resize(900, 640);
        view->show();
        view->zoom_all();
        QCoreApplication::processEvents();
    }

    QImage screen() const {
        return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    // The pad nearest the middle of the board, belonging to a footprint.
    myObject *middle_pad() const {
        const QPoint centre = objects_extent(*board).center();
        myObject *pad = nullptr;
        qint64 best = -1;
        for (myObject *o : board->objects()) {
            if (o->type != obj_pad || !o->comp || !o->node1)
                continue;
            const QPoint d = o->node1->point - centre;
            const qint64 far = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (best < 0 || far < best) {
                best = far;
                pad = o;
            }
        }
        return pad;
    }
};

// Where two pictures differ, for the failure message.
QString difference(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
    return QStringLiteral("%1 pixels differ, the first at (%2, %3)")
        .arg(count)
        .arg(first.x())
        .arg(first.y());
}

#define COMPARE_SCREEN(f)                                                                          \
    do {                                                                                           \
        const QImage shown = (f).screen();                                                         \
        const QImage fresh = (f).view->paint_uncached();                                           \
        QVERIFY2(shown == fresh, qPrintable(difference(shown, fresh)));                            \
    } while (false)

} // namespace

class test_view_picture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 90);
    }

    void screen_follows_every_change_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("draft");
        for (bool draft : {false, true}) {
            const char *mode = draft ? " draft" : " gerber";
            for (const char *change :
                 {"command", "undo", "redo", "layer hidden", "zoom", "pan", "selection",
                  "highlight", "board mode", "colour", "ground planes sketched"})
                QTest::newRow(qPrintable(QString::fromLatin1(change) + QLatin1String(mode)))
                    << QString::fromLatin1(change) << draft;
        }
    }
    void screen_follows_every_change() {
        QFETCH(QString, change);
        QFETCH(bool, draft);
        fixture f;
        f.project->settings.typed.pcb_pad_via_filled = !draft;
        COMPARE_SCREEN(f);
        myObject *pad = f.middle_pad();
        QVERIFY(pad);
        myObject *silk = nullptr;
        for (myObject *o : pad->comp->objects)
            if (o->type == obj_polyline || o->type == obj_rectangle || o->type == obj_ident)
                silk = o;
        QVERIFY(silk);
        QUndoStack *stack = f.view->undo_stack();
        auto push_move = [&]() { stack->push(new move_obj(f.board, silk, 20000, 15000)); };
        // Every change but the pan paints the picture again; none asks for it but by the
        // repaint its own code path makes (the layer table, for one, only updates the viewport).
        still_picture::refresh expected = still_picture::refresh::painted;
        if (change == QLatin1String("command")) {
            push_move();
        } else if (change == QLatin1String("undo")) {
            push_move();
            f.screen();
            stack->undo();
        } else if (change == QLatin1String("redo")) {
            push_move();
            stack->undo();
            f.screen();
            stack->redo();
        } else if (change == QLatin1String("layer hidden")) {
            f.board->layer_visible[layer_copper_top] = false;
            f.view->viewport()->update();
        } else if (change == QLatin1String("zoom")) {
            f.view->zoom_in();
        } else if (change == QLatin1String("pan")) {
            f.view->horizontalScrollBar()->setValue(f.view->horizontalScrollBar()->value() + 7);
            f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->value() - 5);
            expected = still_picture::refresh::scrolled;
        } else if (change == QLatin1String("selection")) {
            select_component(f.board, pad->comp, true);
            f.view->repaint_moving();
        } else if (change == QLatin1String("highlight")) {
            f.board->highlight_switch = true;
            for (myObject *o : f.board->objects())
                o->highlighted = o->net == pad->net;
            f.view->repaint_moving();
        } else if (change == QLatin1String("board mode")) {
            f.project->settings.typed.pcb_pad_via_filled = draft;
            f.view->repaint_moving();
        } else if (change == QLatin1String("colour")) {
            f.project->settings.typed.layer_colours[layer_silk_top] = QColor(10, 200, 30);
            f.view->repaint_moving();
        } else if (change == QLatin1String("ground planes sketched")) {
            f.board->ground_planes_sketch = !f.board->ground_planes_sketch;
            f.view->repaint_moving();
        }
        COMPARE_SCREEN(f);
        QCOMPARE(int(f.view->last_refresh()), int(expected));
    }

    // A sheet shows its page and title block: a pan, a zoom and an undone command on it.
    void sheet_screen_follows_changes() {
        fixture f(true);
        QVERIFY(f.board->schematic());
        COMPARE_SCREEN(f);
        f.view->verticalScrollBar()->setValue(f.view->verticalScrollBar()->value() + 11);
        COMPARE_SCREEN(f);
        QCOMPARE(int(f.view->last_refresh()), int(still_picture::refresh::scrolled));
        f.view->zoom_in();
        COMPARE_SCREEN(f);
        myObject *first = f.board->objects().first();
        f.view->undo_stack()->push(new move_obj(f.board, first, 10000, 0));
        COMPARE_SCREEN(f);
        f.view->undo_stack()->undo();
        COMPARE_SCREEN(f);
        QCOMPARE(int(f.view->last_refresh()), int(still_picture::refresh::painted));
    }

    // A drag of the Select tool: the press paints the picture without what is picked up, the
    // pointer moves keep it and paint the moving parts over it, and the release (a move
    // command) paints it again; the screen is right at every step.
    void drag_keeps_the_picture_data() {
        QTest::addColumn<bool>("draft");
        QTest::newRow("gerber") << false;
        QTest::newRow("draft") << true;
    }
    void drag_keeps_the_picture() {
        QFETCH(bool, draft);
        fixture f;
        f.project->settings.typed.pcb_pad_via_filled = !draft;
        f.tools->set_tool(tool_mode::select);
        myObject *pad = f.middle_pad();
        const QPoint from = f.view->mapFromScene(QPointF(pad->node1->point));
        // The footprint is selected first: a press inside the selection's frame drags it.
        select_component(f.board, pad->comp, true);
        f.view->repaint_document();
        COMPARE_SCREEN(f);
        f.send(QEvent::MouseMove, from, Qt::NoButton);
        f.send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        QList<myObject *> moving;
        for (myObject *o : f.board->objects())
            if (o->moving)
                moving.append(o);
        QVERIFY(!moving.isEmpty());
        const QRect picked = moving.first()->bounding_rect;
        COMPARE_SCREEN(f);
        for (int step = 1; step <= 3; ++step) {
            f.send(QEvent::MouseMove, from + QPoint(9 * step, 6 * step), Qt::LeftButton);
            QVERIFY(!f.view->options.drag_offset.isNull());
            COMPARE_SCREEN(f);
            QCOMPARE(int(f.view->last_refresh()), int(still_picture::refresh::kept));
        }
        f.send(QEvent::MouseButtonRelease, from + QPoint(27, 18), Qt::NoButton);
        QVERIFY(moving.first()->bounding_rect != picked);
        COMPARE_SCREEN(f);
        f.view->undo_stack()->undo();
        QCOMPARE(moving.first()->bounding_rect, picked);
        COMPARE_SCREEN(f);
    }

    // With nothing selected or moving, the view shows what the document painter paints as a
    // whole (the picture korvel-cli writes, plus the dot grid).
    void kept_picture_is_the_whole_paint() {
        fixture f;
        f.screen();
        const QImage shown = f.screen();
        QCOMPARE(int(f.view->last_refresh()), int(still_picture::refresh::kept));
        QImage whole(shown.size(), QImage::Format_RGB32);
        {
            QPainter painter(&whole);
            const QTransform matrix = f.view->viewportTransform();
            paint_background(painter, matrix, whole.rect(), *f.board, f.project->settings.typed,
                             false, false, true, false);
            paint_options options;
            options.board_mode =
                f.project->settings.typed.pcb_pad_via_filled ? board_gerber : board_draft;
            scene_painter draw(*f.board, f.project->settings.typed, options);
            draw.paint_scene(painter, matrix);
            draw.paint_ratsnest(painter, matrix);
        }
        QVERIFY2(shown == whole, qPrintable(difference(shown, whole)));
    }
};

KORVEL_GUI_TEST_MAIN(test_view_picture)
#include "test_view_picture.moc"
