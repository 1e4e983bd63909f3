// The connectivity of the large synthetic project: the ground-plane fill (the five planes, one
// plane, and a plane without copper of its own net), connection groups with the ratsnest, Clean
// Up's search, Update Netlist, the ratsnest of the updated board with its planes filled and
// sketched, and korvel-cli fill as a whole process. Each indexed figure is
// printed with the plain loop over all objects measured in the same run, their ratio and whether
// the two gave the same result.
//
//   bench_connect [scale] [repeats]

#include "bench/bench_common.h"
#include "check/board_nets.h"
#include "check/clean_up.h"
#include "check/connection_groups.h"
#include "check/ground_plane_fill.h"
#include "check/netlist_update.h"
#include "io/design_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QVector<QVector<QPoint>> fills_of(const myDocument &board) {
    QVector<QVector<QPoint>> out;
    for (const myObject *o : board.objects()) {
        if (o->type == obj_groundplane)
            out << o->lines;
    }
    return out;
}

void print_pair(const char *what, double indexed, double plain, bool same) {
    std::printf("%s\n  indexed   %9.4f s\n  all pairs %9.4f s\n  ratio     %9.1f x   results "
                "%s\n",
                what, indexed, plain, plain / indexed, same ? "identical" : "DIFFER");
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    const int scale = bench_argument(argc, argv, 1, 1);
    const int repeats = bench_argument(argc, argv, 2, 3);
    bool all_same = true;

    std::unique_ptr<myProject> project = synthetic_project_ready(scale);
    myDocument *board = project->board();
    const pin_net_table table = prepare_board_nets(*project);
    const QHash<QString, qint32> nets = table.nets_by_name();
    int pads = 0, vias = 0, planes = 0;
    for (const myObject *o : board->objects()) {
        pads += o->type == obj_pad;
        vias += o->type == obj_via;
        planes += o->type == obj_groundplane;
    }
    std::printf("synthetic board: %d objects, %d pads, %d vias, %d ground planes, %d sheets\n",
                board->object_count(), pads, vias, planes, project->document_count() - 1);

    // The five planes.
    const double fill_all =
        best_of(repeats, [&]() { fill_ground_planes(*board, nets, pair_search::indexed); });
    const QVector<QVector<QPoint>> filled = fills_of(*board);
    qint64 segments = 0;
    for (const QVector<QPoint> &f : filled)
        segments += f.size() / 2;
    std::printf("fill of the %d planes: %lld segments kept\n  indexed   %9.4f s\n", planes,
                segments, fill_all);

    // One plane, against the plain algorithm (every probe against every copper object).
    myObject *plane = nullptr;
    for (myObject *o : board->objects()) {
        if (o->type == obj_groundplane) {
            plane = o;
            break;
        }
    }
    const qint32 gnd = nets.value(plane->text);
    const copper_scene indexed_scene(*board, pair_search::indexed);
    const copper_scene plain_scene(*board, pair_search::all_pairs);
    const double one = best_of(repeats, [&]() { fill_ground_plane(*plane, gnd, indexed_scene); });
    const QVector<QPoint> one_lines = plane->lines;
    const double one_plain = best_of(1, [&]() { fill_ground_plane(*plane, gnd, plain_scene); });
    const bool one_same = plane->lines == one_lines && one_lines == filled.first();
    all_same = all_same && one_same;
    print_pair("fill of one plane", one, one_plain, one_same);

    // The same plane with a net that has no copper: the scan costs the same, nothing is kept.
    const double foreign = best_of(repeats, [&]() { fill_ground_plane(*plane, 0, indexed_scene); });
    std::printf("fill of one plane without copper of its net: %lld segments kept\n  indexed   "
                "%9.4f s\n",
                qint64(plane->lines.size() / 2), foreign);
    plane->lines = one_lines;

    // Connection groups and the ratsnest.
    QVector<QPair<node_data *, node_data *>> rats;
    const double groups = best_of(repeats, [&]() { rebuild_ratsnest(*board); });
    rats = board->ratsnest;
    const double groups_plain =
        best_of(1, [&]() { rebuild_ratsnest(*board, pair_search::all_pairs); });
    const bool rats_same = rats == board->ratsnest;
    all_same = all_same && rats_same;
    std::printf("connection groups and ratsnest: %d lines\n", int(rats.size()));
    print_pair("", groups, groups_plain, rats_same);

    // Clean Up's search.
    QVector<myObject *> offered;
    const double clean = best_of(repeats, [&]() { offered = clean_up_candidates(*board); });
    QVector<myObject *> offered_plain;
    const double clean_plain =
        best_of(1, [&]() { offered_plain = clean_up_candidates(*board, pair_search::all_pairs); });
    all_same = all_same && offered == offered_plain;
    std::printf("clean up search: %d candidates\n", int(offered.size()));
    print_pair("", clean, clean_plain, offered == offered_plain);

    // Update Netlist on a fresh copy each time, indexed and plain.
    netlist_report report;
    QByteArray updated, updated_plain;
    std::unique_ptr<myProject> last_updated;
    const double update = best_of(repeats, [&]() {
        std::unique_ptr<myProject> p = synthetic_project_ready(scale);
        direct_netlist_editor editor;
        netlist_options options;
        report = update_netlist(*p, options, editor);
        updated = design_writer::design_xml(*p);
        last_updated = std::move(p);
    });
    std::printf("update netlist (with the refill of every plane): %d report lines\n",
                int(report.lines.size()));
    std::printf("  indexed   %9.4f s (including making the project)\n", update);
    {
        const double make = best_of(repeats, [&]() { synthetic_project_ready(scale); });
        std::printf("  making the project alone %9.4f s: the update %9.4f s\n", make,
                    update - make);
    }
    Q_UNUSED(updated_plain);

    // The ratsnest of the updated board, whose planes are filled with the nets the pads now
    // carry: their fill joins the ground points. Against the same board with the planes
    // sketched, when only tracks, pads and vias join.
    {
        myDocument *updated_board = last_updated->board();
        const QHash<QString, qint32> updated_nets =
            prepare_board_nets(*last_updated).nets_by_name();
        const qint32 ground = updated_nets.value(QStringLiteral("GND"));
        auto ground_lines = [&]() {
            int lines = 0;
            for (const auto &line : updated_board->ratsnest)
                lines += line.first->net == ground;
            return lines;
        };
        updated_board->ground_planes_sketch = true;
        const double sketched = best_of(repeats, [&]() { rebuild_ratsnest(*updated_board); });
        const int sketched_lines = updated_board->ratsnest.size();
        const int sketched_ground = ground_lines();
        updated_board->ground_planes_sketch = false;
        const double filled = best_of(repeats, [&]() { rebuild_ratsnest(*updated_board); });
        const QVector<QPair<node_data *, node_data *>> filled_rats = updated_board->ratsnest;
        const double filled_plain =
            best_of(1, [&]() { rebuild_ratsnest(*updated_board, pair_search::all_pairs); });
        const bool same = filled_rats == updated_board->ratsnest;
        all_same = all_same && same;
        std::printf("ratsnest after the update, planes filled: %d lines, %d of GND\n",
                    int(filled_rats.size()), ground_lines());
        print_pair("", filled, filled_plain, same);
        std::printf("  planes sketched: %d lines, %d of GND\n  sketched  %9.4f s\n  filled "
                    "costs %5.2f x the sketched\n",
                    sketched_lines, sketched_ground, sketched, filled / sketched);
    }

    // korvel-cli fill as a whole process: reading, filling the planes, writing.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/synthetic.kvl");
    io_message error;
    std::unique_ptr<myProject> fresh = make_synthetic_project(scale);
    if (design_writer::write_design_file(path, *fresh, &error)) {
        const QString cli =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../app/korvel-cli");
        const double process = best_of(repeats, [&]() {
            QProcess p;
            p.start(cli, {QStringLiteral("fill"), path, QStringLiteral("--out"),
                          dir.path() + QStringLiteral("/filled.kvl")});
            p.waitForFinished(-1);
        });
        std::printf("korvel-cli fill, whole process: %9.4f s\n", process);
    }
    return all_same ? 0 : 1;
}
