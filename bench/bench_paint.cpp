// Painting the large synthetic board into a 1920 x 1080 picture, as a full repaint of the view
// does, at fit zoom (everything visible) and at a close zoom (a small part visible), in Gerber
// and Draft modes. Baselines measured in the same run: clearing the picture, and a plain walk
// over every object testing its rectangle against the exposed area.
//
//   bench_paint [scale] [frames] [fit-picture.png]
//
// KORVEL_BENCH_ONLY=<text> times only the runs whose name holds the text ("fit zoom, Gerber"),
// for profiling one of them; "view", "drag" or "pan" times only the view's repaints.
//
// Then the view itself at fit zoom, in both modes: a repaint that paints the still picture again
// (the baseline), a repaint that keeps it, a pointer move of the Select tool's drag (drag mode,
// one footprint picked up) with the repaint it causes, and a pan by 3 pixels with its repaint.
//
// The fit-zoom repaints are timed again with the hand-set pixel routines switched off
// (paint_options::direct_pixels), the painter drawing everything, to show what they still earn.
//
// Every figure is the wall time of the fastest frame; beside it the processor time of the
// cheapest frame, which a machine busy with other work disturbs less.
//
// With a picture name, the fit picture in Gerber mode is written there and the other three
// (fit Draft, close Gerber, close Draft) next to it with "-fit-draft", "-close-gerber" and
// "-close-draft" before the extension, for comparing two versions pixel for pixel.

#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "edit/model_operations.h"
#include "io/glyph_file.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/vector_font.h"
#include "output/document_image.h"
#include "output/scene_painter.h"
#include "tools/tool_controller.h"
#include "tools/tool_host.h"
#include "view/myGraphicsView.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Milliseconds of processor time this thread spent.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The processor time of the cheapest frame of the last per_frame: on a machine shared with
// other builds the wall time of even the fastest frame includes time spent waiting for a core.
double last_cpu = 0;

// Milliseconds of the fastest of `frames` repaints.
double per_frame(int frames, const std::function<void()> &frame) {
    last_cpu = 1e30;
    return best_of(frames,
                   [&]() {
                       const double start = thread_cpu_ms();
                       frame();
                       last_cpu = std::min(last_cpu, thread_cpu_ms() - start);
                   }) *
           1e3;
}

// A pointer event of the left button at a device point of the view.
void send(myGraphicsView &view, QEvent::Type type, QPoint device, Qt::MouseButtons buttons) {
    QMouseEvent event(type, device, view.viewport()->mapToGlobal(device),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// The board in a 1920 x 1080 view at fit zoom with the Select tool in drag mode: one footprint
// near the middle is selected and picked up and each frame is a pointer move of a few grid steps
// and the repaint it causes; the baseline is the same view's repaint painting its picture again.
void drag_frames(myProject &project, int frames, double clear) {
    myDocument *board = project.board();
    tool_host host;
    host.move_mode = false;
    host.action_text = [](tool_mode) { return QStringLiteral("Select"); };
    myGraphicsView view(board, &project.settings, nullptr, false);
    auto *tools = new tool_controller(&view, &project.settings, &host);
    view.resize(1920, 1080);
    view.show();
    const QRect extent = objects_extent(*board);
    const double zoom = 0.95 * std::min(1920.0 / std::max(1, extent.width()),
                                        1080.0 / std::max(1, extent.height()));
    view.setTransform(QTransform::fromScale(zoom, zoom));
    view.centerOn(QPointF(extent.center()));
    QCoreApplication::processEvents();
    tools->set_tool(tool_mode::select);

    const myObject *pad = nullptr;
    qint64 best = -1;
    for (const myObject *o : board->objects()) {
        if (o->type != obj_pad || !o->comp || !o->node1)
            continue;
        const QPoint d = o->node1->point - extent.center();
        const qint64 far = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (best < 0 || far < best) {
            best = far;
            pad = o;
        }
    }
    if (!pad)
        return;
    const QPoint from = view.mapFromScene(QPointF(pad->node1->point));
    const char *refreshes[] = {"kept", "scrolled", "painted"};
    auto refresh_name = [&]() { return refreshes[int(view.last_refresh())]; };
    for (const bool filled : {true, false}) {
        project.settings.typed.pcb_pad_via_filled = filled;
        const char *mode = filled ? "Gerber" : "Draft";
        // The baseline: a repaint that paints the whole picture again, as every repaint did
        // before the view kept it.
        const double full = per_frame(frames, [&]() {
            view.repaint_document();
            view.viewport()->repaint();
        });
        const double full_cpu = last_cpu;
        const double still = per_frame(frames, [&]() { view.viewport()->repaint(); });
        std::printf("view repaint, %-6s picture painted:   %8.2f ms  (cpu %6.2f ms, %5.1f x clear, "
                    "baseline)\n",
                    mode, full, full_cpu, full / std::max(clear, 1e-6));
        std::printf("view repaint, %-6s picture %-8s   %8.2f ms  (cpu %6.2f ms, %5.3f x full view "
                    "repaint)\n",
                    mode, refresh_name(), still, last_cpu, still / std::max(full, 1e-6));
        // The footprint is selected first: a press inside the selection's frame drags it.
        select_component(board, pad->comp, true);
        view.repaint_document();
        send(view, QEvent::MouseMove, from, Qt::NoButton);
        send(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        int moving = 0;
        for (const myObject *o : board->objects())
            moving += o->moving ? 1 : 0;
        view.viewport()->repaint(); // the picture without the picked-up objects
        int step = 0;
        const double drag = per_frame(frames, [&]() {
            step = step % 8 + 1;
            send(view, QEvent::MouseMove, from + QPoint(4 * step, 3 * step), Qt::LeftButton);
            view.viewport()->repaint();
        });
        const char *drag_refresh = refresh_name();
        const double drag_cpu = last_cpu;
        const QPoint offset = view.options.drag_offset;
        tools->finish_operation(); // as escape: nothing is moved
        clear_selection(board);
        std::printf(
            "drag frame, %-6s %3d objects moving: %6.2f ms  (cpu %6.2f ms, %5.3f x full view "
            "repaint, picture %s, %s 4 ms)\n",
            mode, moving, drag, drag_cpu, drag / std::max(full, 1e-6), drag_refresh,
            drag <= 4 ? "within" : "over");
        std::printf("(last drag offset %d,%d)\n", offset.x(), offset.y());
        // Panning by a few pixels each frame, back and forth.
        QScrollBar *bar = view.horizontalScrollBar();
        const int at = bar->value();
        view.viewport()->repaint();
        int turn = 0;
        const double pan = per_frame(frames, [&]() {
            turn ^= 1;
            bar->setValue(at + (turn ? 3 : 0));
            view.viewport()->repaint();
        });
        std::printf(
            "pan frame, %-6s 3 pixels:           %6.2f ms  (cpu %6.2f ms, %5.3f x full view "
            "repaint, picture %s)\n",
            mode, pan, last_cpu, pan / std::max(full, 1e-6), refresh_name());
        bar->setValue(at);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int scale = bench_argument(argc, argv, 1, 1);
    const int frames = bench_argument(argc, argv, 2, 10);

    std::unique_ptr<myProject> project = synthetic_project_ready(scale);
    myDocument *board = project->board();
    const default_settings settings;

    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QRect extent = objects_extent(*board);
    const QTransform fit = fit_transform(extent, image.size(), 0.05);
    // Close zoom: 0.1 pixels per unit (a tenth of the board limit), centred on the board.
    const double close_scale = 0.1;
    QTransform close;
    close.translate(image.width() / 2.0 - extent.center().x() * close_scale,
                    image.height() / 2.0 - extent.center().y() * close_scale);
    close.scale(close_scale, close_scale);

    std::printf("board: %d objects, %d nodes; picture 1920 x 1080; best of %d frames\n",
                board->object_count(), int(board->nodes.size()), frames);
    const double clear = per_frame(frames, [&]() { image.fill(Qt::black); });
    volatile int touched = 0;
    const QRect close_clip = close.inverted().mapRect(image.rect());
    const double walk = per_frame(frames, [&]() {
        int n = 0;
        for (const myObject *o : board->objects())
            n += o->bounding_rect.intersects(close_clip) ? 1 : 0;
        touched = n;
    });
    std::printf("baseline clear picture:       %8.2f ms\n", clear);
    std::printf("baseline walk, rect test:     %8.2f ms\n", walk);

    struct run {
        const char *name;
        const QTransform *matrix;
        int mode;
        bool direct; // the hand-set pixel routines switched on
    } runs[] = {{"fit zoom, Gerber mode", &fit, board_gerber, true},
                {"fit zoom, Draft mode", &fit, board_draft, true},
                {"close zoom, Gerber mode", &close, board_gerber, true},
                {"close zoom, Draft mode", &close, board_draft, true},
                {"fit zoom, Gerber, painter only", &fit, board_gerber, false},
                {"fit zoom, Draft, painter only", &fit, board_draft, false}};
    const QString only = qEnvironmentVariable("KORVEL_BENCH_ONLY");
    double with_direct[2] = {0, 0};
    for (const run &r : runs) {
        if (!only.isEmpty() && !QString::fromLatin1(r.name).contains(only))
            continue;
        paint_options options;
        options.board_mode = r.mode;
        options.direct_pixels = r.direct;
        const double ms = per_frame(
            frames, [&]() { render_into(image, *board, settings.typed, options, *r.matrix); });
        if (r.direct && r.matrix == &fit)
            with_direct[r.mode == board_draft ? 1 : 0] = ms;
        std::printf("full repaint, %-30s %8.2f ms  (cpu %6.2f ms, %5.1f x clear, %s 16 ms", r.name,
                    ms, last_cpu, ms / std::max(clear, 1e-6), ms <= 16 ? "within" : "over");
        const double direct = with_direct[r.mode == board_draft ? 1 : 0];
        if (!r.direct && direct > 0)
            std::printf(", %5.1f x with the hand-set pixels", ms / direct);
        std::printf(")\n");
    }
    if (only.isEmpty() || QStringLiteral("view repaint, drag frame, pan frame").contains(only))
        drag_frames(*project, frames, clear);
    // With a file name, the pictures are written for comparing two versions.
    if (argc > 3) {
        const QString name = QString::fromLocal8Bit(argv[3]);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString suffix = dot > 0 ? name.mid(dot) : QStringLiteral(".png");
        const QString names[] = {name, stem + QStringLiteral("-fit-draft") + suffix,
                                 stem + QStringLiteral("-close-gerber") + suffix,
                                 stem + QStringLiteral("-close-draft") + suffix};
        for (int i = 0; i < 4; ++i) {
            paint_options options;
            options.board_mode = runs[i].mode;
            render_into(image, *board, settings.typed, options, *runs[i].matrix);
            image.save(names[i], "PNG");
        }
    }
    return touched < 0 ? 1 : 0;
}
