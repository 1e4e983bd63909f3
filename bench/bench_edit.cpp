// The Edit-menu operations on the large synthetic board, each against a plain reference measured
// in the same run (and checked to give the same result):
//   - Select All, against selecting object by object while searching the selection list for
//     each one (how it was done before);
//   - Delete of many selected tracks with its undo and redo, against taking the objects and
//     nodes out one at a time, searching the lists for each (how it was done before);
//   - picking under the pointer through the spatial index, against a walk over every object;
//   - Select Net (nets recomputed, then the wires of the net selected), against the same with
//     the nets' copper contacts found by the all-pairs loop.
//
//
// Each figure is the best of several runs in CPU time of the benchmark's thread, so that other
// programs on a busy machine do not inflate it (set KORVEL_BENCH_WALL=1 for wall-clock time).
//
//   bench_edit [tracks] [picks] [repeats]

#include "bench/bench_common.h"
#include "check/board_nets.h"
#include "edit/commands_add.h"
#include "edit/document_command.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/default_settings.h"
#include "model/hit_test.h"
#include "output/object_painter.h"
#include "output/scene_painter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QUndoStack>
#include <cstdio>
#include <ctime>

namespace {

void report(const char *what, double fast_ms, double reference_ms, bool same) {
    std::printf("%-34s %10.3f ms   reference %10.3f ms   ratio %8.1f x   %s\n", what, fast_ms,
                reference_ms, reference_ms / std::max(fast_ms, 1e-9),
                same ? "results identical" : "RESULTS DIFFER");
}

// Select All as it was: each selected object was first looked for in the selection list.
void select_all_by_list_scan(myDocument *doc) {
    auto visible = [doc](const myObject *o) {
        for (int l = std::min(o->layer, o->layerto); l <= std::max(o->layer, o->layerto); ++l) {
            if (l < layer_count && doc->layer_visible[size_t(l)])
                return true;
        }
        return false;
    };
    auto select = [doc](myObject *o) {
        o->selected = true;
        if (!o->comp && !doc->selected_objects.contains(o))
            doc->selected_objects.append(o);
    };
    for (myObject *o : doc->objects()) {
        if (!o->comp && !o->selected && visible(o))
            select(o);
    }
    for (myComponent *c : doc->components) {
        bool shown = false;
        for (const myObject *o : c->objects)
            shown = shown || visible(o);
        if (c->selected || !shown)
            continue;
        c->selected = true;
        if (!doc->selected_components.contains(c))
            doc->selected_components.append(c);
        for (myObject *o : c->objects)
            select(o);
    }
    rebuild_selected_nodes(doc);
}

// Deleting a selection as it was done before: every object, node and selection entry taken out
// on its own, each time searching the list it is in; undo puts them back one by one.
class delete_one_by_one : public document_command {
public:
    explicit delete_one_by_one(myDocument *document)
        : document_command(document), objects(document->selected_objects),
          nodes(document->selected_nodes) {}
    void redo() override {
        object_positions.clear();
        for (myObject *o : objects) {
            o->selected = false;
            doc->selected_objects.removeAll(o);
            object_positions.append(doc->take_object(o));
        }
        node_states.clear();
        for (node_data *n : nodes) {
            node_snapshot state = snapshot_node(n);
            rebuild_node(doc, n);
            if (n->unused())
                state.list_position = list_take(doc->nodes, n);
            node_states.append(state);
        }
    }
    void undo() override {
        for (int i = node_states.size() - 1; i >= 0; --i)
            restore_node(doc, node_states.at(i));
        for (int i = objects.size() - 1; i >= 0; --i) {
            doc->insert_object(objects.at(i), object_positions.at(i));
            objects.at(i)->selected = true;
            doc->selected_objects.append(objects.at(i));
        }
    }

private:
    QList<myObject *> objects;
    QList<node_data *> nodes;
    QVector<int> object_positions;
    QVector<node_snapshot> node_states;
};

// The object list, the node list and every node's links: what a file would show of them.
QByteArray state_of(const myDocument *doc) {
    QByteArray out;
    QHash<const void *, int> number;
    for (const myObject *o : doc->objects())
        number.insert(o, number.size());
    for (const node_data *n : doc->nodes) {
        out += QByteArray::number(n->point.x()) + ',' + QByteArray::number(n->point.y()) + ':';
        out += QByteArray::number(n->object ? number.value(n->object, -2) : -1);
        for (const myObject *w : n->wires)
            out += ' ' + QByteArray::number(number.value(w, -2));
        out += '\n';
    }
    out += QByteArray::number(doc->object_count());
    return out;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int wanted = bench_argument(argc, argv, 1, 10000);
    const int picks = bench_argument(argc, argv, 2, 2000);
    const int repeats = bench_argument(argc, argv, 3, 3);

    std::unique_ptr<myProject> project = synthetic_project_ready(1);
    project->link_counterparts();
    myDocument *board = project->board();
    std::printf("synthetic board: %d objects, %d nodes, %d components\n", board->object_count(),
                int(board->nodes.size()), int(board->components.size()));
    bool all_same = true;

    // --- Select All ---
    {
        double fast = 1e30, reference = 1e30;
        QList<myObject *> by_fast, by_reference;
        for (int r = 0; r < repeats; ++r) {
            clear_selection(board);
            fast = std::min(fast, cpu_best_of(1, [&]() { select_all(board); }));
            by_fast = board->selected_objects;
            clear_selection(board);
            reference =
                std::min(reference, cpu_best_of(1, [&]() { select_all_by_list_scan(board); }));
            by_reference = board->selected_objects;
        }
        clear_selection(board);
        const bool same = by_fast == by_reference;
        all_same = all_same && same;
        report("Select All", fast * 1e3, reference * 1e3, same);
    }

    // --- Delete of many tracks, with its undo and redo ---
    {
        QList<myObject *> tracks;
        for (myObject *o : board->objects()) {
            if (o->type == obj_wire && !o->comp && tracks.size() < wanted)
                tracks.append(o);
        }
        auto select_tracks = [&]() {
            clear_selection(board);
            for (myObject *t : tracks)
                select_object(board, t, true);
            rebuild_selected_nodes(board);
        };
        const QByteArray before = state_of(board);
        QByteArray deleted_fast, deleted_reference;
        double fast = 1e30, reference = 1e30;
        bool restored = true;
        for (int r = 0; r < repeats; ++r) {
            QUndoStack stack;
            select_tracks();
            fast = std::min(fast, cpu_best_of(1, [&]() {
                                {
                                    command_macro macro(&stack, QStringLiteral("Delete"));
                                    rip_up_at_moving_pads(board, &stack);
                                    stack.push(new delete_selection(board));
                                }
                                clear_selection(board);
                                stack.undo();
                                clear_selection(board);
                                stack.redo();
                            }));
            deleted_fast = state_of(board);
            clear_selection(board);
            stack.undo();
            restored = restored && state_of(board) == before;

            QUndoStack reference_stack;
            select_tracks();
            reference = std::min(reference, cpu_best_of(1, [&]() {
                                     reference_stack.push(new delete_one_by_one(board));
                                     clear_selection(board);
                                     reference_stack.undo();
                                     clear_selection(board);
                                     reference_stack.redo();
                                 }));
            deleted_reference = state_of(board);
            clear_selection(board);
            reference_stack.undo();
            restored = restored && state_of(board) == before;
        }
        clear_selection(board);
        const bool same = restored && deleted_fast == deleted_reference;
        all_same = all_same && same;
        char what[64];
        std::snprintf(what, sizeof what, "Delete %d tracks + undo + redo", int(tracks.size()));
        report(what, fast * 1e3, reference * 1e3, same);
    }

    // --- Picking under the pointer ---
    {
        QRect extent;
        for (const myObject *o : board->objects())
            extent |= o->bounding_rect;
        paint_options options;
        const object_painter paint = make_object_painter(*board, project->settings.typed, options);
        // Half the points anywhere on the board, half on an object's rectangle.
        QRandomGenerator rng(7);
        const QVector<myObject *> &objects = board->objects();
        QVector<QPoint> points;
        for (int i = 0; i < picks; ++i) {
            if (i % 2 == 0) {
                points.append(QPoint(extent.left() + int(rng.bounded(extent.width())),
                                     extent.top() + int(rng.bounded(extent.height()))));
            } else {
                const QRect r = objects.at(int(rng.bounded(objects.size())))->bounding_rect;
                points.append(r.center());
            }
        }
        QVector<const myObject *> by_index(points.size()), by_walk(points.size());
        board->objects_by_place(); // built once, as after the first pick
        // The whole board across a 1920-pixel-wide view, then a close view (a pixel a thou).
        for (const double scale : {1900.0 / std::max(1, extent.width()), 0.01}) {
            const double fast = cpu_best_of(repeats, [&]() {
                for (int i = 0; i < points.size(); ++i)
                    by_index[i] = first_hit(board, points[i].x(), points[i].y(), scale, paint,
                                            nullptr, pick_search::indexed);
            });
            const double reference = cpu_best_of(1, [&]() {
                for (int i = 0; i < points.size(); ++i)
                    by_walk[i] = first_hit(board, points[i].x(), points[i].y(), scale, paint,
                                           nullptr, pick_search::every_object);
            });
            int hits = 0;
            for (const myObject *o : by_index)
                hits += o != nullptr;
            const bool same = by_index == by_walk;
            all_same = all_same && same;
            char what[64];
            std::snprintf(what, sizeof what, "pick at %.4f (of %d, %d hit)", scale,
                          int(points.size()), hits);
            report(what, fast * 1e3 / points.size(), reference * 1e3 / points.size(), same);
        }
        const double build = cpu_best_of(repeats, [&]() {
            board->touch();
            board->objects_by_place();
        });
        std::printf("%-34s %10.3f ms   (once after each change, at the next pick)\n",
                    "  index build", build * 1e3);
    }

    // --- Select Net ---
    {
        myObject *start = nullptr;
        for (myObject *o : board->objects()) {
            if (o->type == obj_wire && !o->comp && o->node1 && o->node1->net > 0) {
                start = o;
                break;
            }
        }
        QList<myObject *> by_fast, by_reference;
        auto run = [&](pair_search how) {
            clear_selection(board);
            select_object(board, start, true);
            recompute_board_nets(*board, how);
            select_net(board);
        };
        const double fast = cpu_best_of(repeats, [&]() { run(pair_search::indexed); });
        by_fast = board->selected_objects;
        const double reference = cpu_best_of(1, [&]() { run(pair_search::all_pairs); });
        by_reference = board->selected_objects;
        clear_selection(board);
        const bool same = start && by_fast == by_reference && by_fast.size() > 1;
        all_same = all_same && same;
        char what[64];
        std::snprintf(what, sizeof what, "Select Net (%d wires)", int(by_fast.size()));
        report(what, fast * 1e3, reference * 1e3, same);
        std::unique_ptr<copper_scene> scene;
        const double gather =
            cpu_best_of(repeats, [&]() { scene.reset(new copper_scene(*board)); });
        const double nets = cpu_best_of(repeats, [&]() { recompute_board_nets(*board, *scene); });
        std::printf("%-34s %10.3f ms   nets from it %10.3f ms\n", "  copper gathered", gather * 1e3,
                    nets * 1e3);
    }
    return all_same ? 0 : 1;
}
