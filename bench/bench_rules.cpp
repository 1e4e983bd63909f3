// The full design-rule deck on the large synthetic board: each rule with its indexed search and
// with its plain loop over all pairs, in the same run, in thread CPU time, with their ratio and
// whether the two found the same violations; then the whole deck as the editor runs it, against
// its goal. Twice: with the five ground planes sketched (as generated) and filled.
//
//   bench_rules [scale] [repeats]
//
// KORVEL_BENCH_WALL=1 measures wall time instead.

#include "bench/bench_common.h"
#include "check/board_nets.h"
#include "check/design_rules.h"
#include "check/netlist_update.h"
#include "model/myComponent.h"

#include <QGuiApplication>
#include <cstdio>
#include <ctime>

namespace {

constexpr double deck_goal = 1.0; // seconds of CPU for the whole deck at scale 1

bool same(const QVector<rule_violation> &a, const QVector<rule_violation> &b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i].first != b[i].first || a[i].second != b[i].second || a[i].where != b[i].where ||
            a[i].measured != b[i].measured)
            return false;
    }
    return true;
}

// Every rule, then the whole deck. Returns false when a rule's two searches differ or the deck
// misses its goal.
bool run(myDocument &board, int repeats, const char *title, int scale) {
    std::printf("%s\n", title);
    rule_deck deck; // the defaults of a new board view
    recompute_board_nets(board);
    bool all_same = true;
    for (int kind = 0; kind < rule_kind_count; ++kind) {
        QVector<rule_violation> fast, plain;
        const double t_fast = cpu_best_of(
            repeats, [&]() { fast = check_rule(board, kind, deck, pair_search::indexed); });
        const double t_plain = cpu_best_of(
            1, [&]() { plain = check_rule(board, kind, deck, pair_search::all_pairs); });
        const bool identical = same(fast, plain);
        all_same = all_same && identical;
        std::printf("  %-15s %6d found  indexed %9.4f s  plain %9.4f s  ratio %8.1f x  %s\n",
                    qPrintable(rule_kind_key(kind)), int(fast.size()), t_fast, t_plain,
                    t_plain / std::max(t_fast, 1e-9), identical ? "identical" : "DIFFER");
    }
    int found = 0;
    const double t_deck = cpu_best_of(repeats, [&]() {
        found = run_design_rules(board, deck, pair_search::indexed).violations.size();
    });
    const double goal = deck_goal * scale;
    std::printf("  whole deck (nets, ratsnest, flags): %d violations  %9.4f s   goal <= %.1f s%s\n",
                found, t_deck, goal, t_deck > goal ? "   over goal" : "");
    return all_same && t_deck <= goal;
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
    int copper = 0, planes = 0;
    for (const myObject *o : board->objects()) {
        copper += o->spans_layers(7, 8) ? 1 : 0;
        planes += o->type == obj_groundplane ? 1 : 0;
    }
    std::printf("synthetic board at scale %d: %d objects, %d on copper, %d ground planes\n", scale,
                board->object_count(), copper, planes);

    // The pads keep the nets the sheets give them, as after Update Netlist.
    prepare_board_nets(*project);
    bool ok = run(*board, repeats, "ground planes sketched:", scale);

    refill_ground_planes(*project);
    ok = run(*board, repeats, "ground planes filled:", scale) && ok;
    return ok ? 0 : 1;
}
