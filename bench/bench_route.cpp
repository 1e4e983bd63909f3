// Routing a track on the large synthetic board through a real (offscreen) view with the wire
// tool and the realtime clearance check on, as a user does it: the click on a pad that starts
// the route, and the click that adds the first segment (which asks the clearance question).
// Each run is undone before the next.
//
// The board's copper index and nets are kept between routes and brought up to date between
// events after each change of the board, so a route normally starts on a ready index ("route
// start"). A click that comes before that (the index is then rebuilt on the click) is measured
// too, and so is the refresh itself. Baseline measured in the same run: the pass over the whole
// board that a route start made before the index was kept (gathering the copper, the board's
// nets, the connection groups of the whole board).
//
//   bench_route [scale] [repeats]
//
// The figures cover the tool's work for the click, not the repaint that follows it.

#include "bench/bench_common.h"
#include "check/board_index.h"
#include "check/board_nets.h"
#include "check/connection_groups.h"
#include "check/copper_scene.h"
#include "check/drc_settings.h"
#include "check/insulation_check.h"
#include "model/myProject.h"
#include "output/scene_painter.h"
#include "tools/tool_controller.h"
#include "tools/tool_host.h"
#include "tools/tool_wire.h"
#include "view/myGraphicsView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sends the move and the click of a left button at a scene point, as the pointer would.
void click(myGraphicsView &view, QPoint scene) {
    const QPoint d = view.mapFromScene(QPointF(scene));
    const QPoint global = view.viewport()->mapToGlobal(d);
    QMouseEvent move(QEvent::MouseMove, d, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, d, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, d, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int scale = bench_argument(argc, argv, 1, 1);
    const int repeats = bench_argument(argc, argv, 2, 10);

    std::unique_ptr<myProject> project = synthetic_project_ready(scale);
    // The nets of a board are recomputed from its footprints' schematic sides, as after opening.
    project->link_counterparts();
    myDocument *board = project->board();

    drc_settings drc;
    drc.realtime_drc_on = true;
    drc.check_low_insulation_on = true;
    tool_host host;
    host.action_text = [](tool_mode) { return QStringLiteral("Insert Wire"); };
    host.drc = &drc;
    int questions = 0;
    host.ask_drc = [&questions](QWidget *, bool) {
        ++questions;
        return true;
    };
    const QRect extent = objects_extent(*board);
    myGraphicsView view(board, &project->settings, nullptr, false);
    auto *tools = new tool_controller(&view, &project->settings, &host);
    view.resize(1920, 1080);
    view.show();
    const double zoom =
        0.95 * qMin(1920.0 / qMax(1, extent.width()), 1080.0 / qMax(1, extent.height()));
    view.setTransform(QTransform::fromScale(zoom, zoom));
    view.centerOn(QPointF(extent.center()));
    QCoreApplication::processEvents();
    tools->set_tool(tool_mode::wire);

    // The route starts on a pad with a net near the middle of the board.
    myObject *pad = nullptr;
    qint64 best = -1;
    for (myObject *o : board->objects()) {
        if (o->type != obj_pad || !o->node1 || o->node1->net == 0)
            continue;
        const QPoint d = o->node1->point - extent.center();
        const qint64 far = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (best < 0 || far < best) {
            best = far;
            pad = o;
        }
    }
    if (!pad) {
        std::fprintf(stderr, "no pad with a net on the board\n");
        return 1;
    }
    const QPoint start = pad->node1->point;
    const QPoint end = start + QPoint(0, 10000);

    std::printf("board: %d objects, %d nodes; view 1920 x 1080 at fit zoom; best of %d\n",
                board->object_count(), int(board->nodes.size()), repeats);

    // Baselines: the copper index of the board, and one query of it with the first segment
    // that tests every neighbour (the check itself stops at the first violation).
    std::unique_ptr<copper_scene> copper;
    const double index =
        best_of(repeats, [&]() { copper = std::make_unique<copper_scene>(*board); });
    myObject probe(obj_wire);
    probe.layer = probe.layerto = quint8(board->active_layer);
    probe.penwidth = tools->current_pen_width();
    probe.net = pad->node1->net;
    probe.point1 = start;
    probe.point2 = end;
    const int half = int(probe.penwidth / 2);
    probe.bounding_rect = QRect(start, end).normalized().adjusted(-half, -half, half, half);
    volatile int failing = 0;
    std::vector<int> near;
    const double query = best_of(repeats * 100, [&]() {
        const copper_item item(&probe);
        copper->candidates(item, drc.realtime.largest(), near);
        int n = 0;
        for (int i : near)
            n += clearance_ok(item, copper->item(i), drc.realtime) ? 0 : 1;
        failing = n;
    });
    std::printf("baseline clearance query:     %8.4f ms\n", query * 1e3);
    std::printf("baseline copper index build:  %8.3f ms\n", index * 1e3);
    // What a route start does with the index, for reading the figures below.
    const double nets = best_of(repeats, [&]() { recompute_board_nets(*board, *copper); });
    const double groups = best_of(repeats, [&]() { compute_connection_groups(*board, *copper); });
    std::printf("board nets on the index:      %8.3f ms\n", nets * 1e3);
    std::printf("connection groups on index:   %8.3f ms\n", groups * 1e3);

    const double whole_board = best_of(repeats, [&]() {
        const copper_scene scene(*board);
        recompute_board_nets(*board, scene);
        compute_connection_groups(*board, scene);
    });
    std::printf("baseline whole-board pass:    %8.3f ms  (copper, nets, all groups)\n",
                whole_board * 1e3);
    board_index kept;
    const double refresh = best_of(repeats, [&]() {
        kept.invalidate();
        kept.refresh(*board);
    });

    // ready: the events after the undo ran, as between a user's clicks; cold: the click comes
    // first and rebuilds the index itself.
    double route_start = 1e30, route_segment = 1e30, cold_start = 1e30;
    QUndoStack *stack = view.undo_stack();
    const int rebuilds_before = tools->wire().board_copper().rebuilds();
    for (int r = 0; r < 2 * repeats; ++r) {
        const bool cold = r % 2 == 1;
        if (!cold)
            QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        click(view, start);
        const double took = double(t.nsecsElapsed()) / 1e6;
        (cold ? cold_start : route_start) = qMin(cold ? cold_start : route_start, took);
        t.restart();
        click(view, end);
        if (!cold)
            route_segment = qMin(route_segment, double(t.nsecsElapsed()) / 1e6);
        tools->finish_operation();
        while (stack->canUndo())
            stack->undo();
    }
    const int rebuilds = tools->wire().board_copper().rebuilds() - rebuilds_before;
    const bool added = stack->count() > 0;
    const double base = qMax(whole_board * 1e3, 1e-6);
    std::printf("route start:                  %8.2f ms  (%6.3f x baseline, %s 5 ms)\n",
                route_start, route_start / base, route_start <= 5 ? "within" : "over");
    std::printf("route segment:                %8.2f ms  (%6.3f x baseline, %s 5 ms)\n",
                route_segment, route_segment / base, route_segment <= 5 ? "within" : "over");
    std::printf("route start, index rebuilt:   %8.2f ms  (%6.3f x baseline; only when the click "
                "comes before the events after an edit)\n",
                cold_start, cold_start / base);
    std::printf("index refresh after an edit:  %8.2f ms  (%6.3f x baseline; between events)\n",
                refresh * 1e3, refresh * 1e3 / base);
    std::printf("(route on net %d from %d,%d to %d,%d: %d neighbours, %d too near; segment "
                "added: %s; clearance questions: %d; index rebuilds: %d in %d routes)\n",
                pad->node1->net, start.x(), start.y(), end.x(), end.y(), int(near.size()), failing,
                added ? "yes" : "no", questions, rebuilds, 2 * repeats);
    return added ? 0 : 1;
}
