// The Insulation Check on the large synthetic board, with the spatial index and with the plain
// loop over all pairs, in the same run: prints both times, their ratio and whether the two found
// the same violations. The nets of the board (flood and copper contact) are timed the same way.
//
//   bench_drc [scale] [repeats]

#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "check/board_nets.h"
#include "check/insulation_check.h"
#include "model/geometry.h"
#include "model/myComponent.h"
#include "io/glyph_file.h"
#include "model/vector_font.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QVector<qint32> nets_of(const myDocument &board) {
    QVector<qint32> nets;
    for (const myObject *o : board.objects())
        nets << o->net;
    return nets;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int scale = bench_argument(argc, argv, 1, 1);
    const int repeats = bench_argument(argc, argv, 2, 3);

    std::unique_ptr<myProject> project = synthetic_project_ready(scale);
    myDocument *board = project->board();
    // The synthetic board has no schematic; every footprint stands for its own symbol so that
    // its pads keep their nets when the board nets are recomputed.
    for (myComponent *c : board->components)
        c->counterpart = c;
    compute_object_nets(*board);

    const clearance_set clearances; // 5000 each, the defaults of a board
    int copper = 0;
    QVector<clearance_violation> indexed_found, plain_found;
    const double indexed = best_of(repeats, [&]() {
        const copper_scene scene(*board, pair_search::indexed);
        copper = scene.size();
        indexed_found = find_clearance_violations(scene, clearances);
    });
    const double plain = best_of(1, [&]() {
        const copper_scene scene(*board, pair_search::all_pairs);
        plain_found = find_clearance_violations(scene, clearances);
    });
    bool same = indexed_found.size() == plain_found.size();
    for (int i = 0; same && i < indexed_found.size(); ++i) {
        same = indexed_found[i].first == plain_found[i].first &&
               indexed_found[i].second == plain_found[i].second &&
               indexed_found[i].where == plain_found[i].where;
    }
    std::printf("insulation check: %d copper objects, %lld pairs, %d violations\n", copper,
                qint64(copper) * (copper - 1) / 2, int(indexed_found.size()));
    std::printf("  indexed   %9.4f s\n  all pairs %9.4f s\n  ratio     %9.1f x   results %s\n",
                indexed, plain, plain / indexed, same ? "identical" : "DIFFER");

    const double nets_indexed =
        best_of(repeats, [&]() { recompute_board_nets(*board, pair_search::indexed); });
    const QVector<qint32> indexed_nets = nets_of(*board);
    const double nets_plain =
        best_of(1, [&]() { recompute_board_nets(*board, pair_search::all_pairs); });
    const bool same_nets = nets_of(*board) == indexed_nets;
    std::printf("board nets (flood and copper contact):\n  indexed   %9.4f s\n  all pairs %9.4f "
                "s\n  ratio     %9.1f x   results %s\n",
                nets_indexed, nets_plain, nets_plain / nets_indexed,
                same_nets ? "identical" : "DIFFER");
    return same && same_nets ? 0 : 1;
}
