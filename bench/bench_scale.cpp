// How the program grows with the size of the board: the synthetic board at several scales
// (scale 1 is 2,000 footprints, scale 10 is 20,000), each step measured at every scale, its
// growth against scale 1 printed beside what n log n growth would allow, and the figure at the
// largest scale beside its goal.
//
//   bench_scale [scales, e.g. 1,2,4,10] [repeats]
//   KORVEL_BENCH_ONLY=editor: no korvel-cli rows; KORVEL_BENCH_KEEP=FOLDER: keep the boards
//
// In this program, in CPU time of its thread (best of the repeats): save, load (with the
// floor of inflating and scanning the XML, measured in the same run), Select All, Delete of up
// to 100,000 tracks with its undo and redo, and a pick under the pointer at fit zoom.
// Through korvel-cli, as a user runs it, in CPU time of the child (user + system, one run
// each): the insulation check, Update Netlist of the unchanged board, the refill of every
// plane, Gerber + drill, and the PDF of the board. A command's figure is its time less the
// time of `korvel-cli info` on the same file (the load every command starts with); the whole
// command's time is printed beside it. Peak memory is the largest resident size of any of those
// commands.
//
// Repaint, drag and route figures come from bench_paint and bench_route, which take the scale
// as their first argument.

#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "edit/commands_add.h"
#include "edit/document_command.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/default_settings.h"
#include "model/hit_test.h"
#include "output/object_painter.h"
#include "korvel_paths.h"

#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct child_run {
    bool ok = false;
    double cpu = 0;      // user + system seconds
    double peak_mib = 0; // largest resident size
};

// Runs korvel-cli with the arguments, its output thrown away, and measures it. Exit status 1
// counts as done (a check that found problems).
child_run run_cli(const QStringList &arguments) {
    std::vector<std::string> words{KORVEL_CLI_PATH};
    for (const QString &a : arguments)
        words.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    child_run run;
    const pid_t pid = fork();
    if (pid < 0)
        return run;
    if (pid == 0) {
        if (FILE *null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        setenv("KORVEL_DATA_DIR", KORVEL_DATA_DIR_FOR_TESTS, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peak_mib = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// One step's figures, by scale.
struct row {
    std::string name;
    double goal = 0; // at the largest scale; 0 for none
    const char *unit = "s";
    std::map<int, double> value;
    std::map<int, double> whole; // the whole command, for the korvel-cli rows
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<int> scales;
    for (const QString &s : QString::fromLocal8Bit(argc > 1 ? argv[1] : "1,2,4,10")
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        scales.push_back(std::max(1, s.toInt()));
    const int repeats = bench_argument(argc, argv, 2, 3);
    // KORVEL_BENCH_ONLY=editor skips the korvel-cli rows (for profiling the others).
    const bool commands = qgetenv("KORVEL_BENCH_ONLY") != "editor";

    std::vector<row> rows = {
        {"load", 2.5, "s", {}, {}},
        {"  load against inflate + scan", 1.5, "x", {}, {}},
        {"save", 1.5, "s", {}, {}},
        {"Select All", 0.050, "s", {}, {}},
        {"Delete up to 100,000 tracks + undo + redo", 0.300, "s", {}, {}},
        {"pick at fit zoom", 0.001, "s", {}, {}},
        {"insulation check", 3.0, "s", {}, {}},
        {"Update Netlist, unchanged board", 3.0, "s", {}, {}},
        {"fill of every plane", 3.0, "s", {}, {}},
        {"Gerber + drill", 3.0, "s", {}, {}},
        {"PDF of the board", 4.0, "s", {}, {}},
        {"peak memory of a command", 500, "MiB", {}, {}},
    };
    auto at = [&](const char *name) -> row & {
        for (row &r : rows) {
            if (r.name == name)
                return r;
        }
        std::fprintf(stderr, "no row %s\n", name);
        std::exit(2);
    };
    std::map<int, int> objects_at;

    for (const int scale : scales) {
        std::unique_ptr<myProject> project = synthetic_project_ready(scale);
        project->link_counterparts();
        myDocument *board = project->board();
        objects_at[scale] = board->object_count();
        std::printf("scale %d: %d objects, %d components\n", scale, board->object_count(),
                    int(board->components.size()));
        std::fflush(stdout);
        QTemporaryDir dir;
        // KORVEL_BENCH_KEEP=FOLDER keeps each board there as scale-N.kvl, for profiling a
        // command on it.
        const QString keep = qEnvironmentVariable("KORVEL_BENCH_KEEP");
        const QString path = keep.isEmpty() ? dir.path() + QStringLiteral("/scale.kvl")
                                            : keep + QStringLiteral("/scale-%1.kvl").arg(scale);
        io_message error;

        at("save").value[scale] = cpu_best_of(repeats, [&] {
            if (!design_writer::write_design_file(path, *project, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text));
                std::exit(2);
            }
        });
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        const double floor = cpu_best_of(repeats, [&] {
            QByteArray xml;
            design_codec::decode(bytes, &xml);
            QXmlStreamReader reader(xml);
            qint64 attributes = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    attributes += reader.attributes().size();
            }
            if (attributes < 0)
                std::printf("?\n");
        });
        const double load = cpu_best_of(repeats, [&] {
            if (!xml_sax_handler::load_bytes(bytes, path, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text));
                std::exit(2);
            }
        });
        at("load").value[scale] = load;
        at("  load against inflate + scan").value[scale] = load / std::max(floor, 1e-9);

        at("Select All").value[scale] = cpu_best_of(repeats, [&] {
            clear_selection(board);
            select_all(board);
        });
        clear_selection(board);

        {
            QList<myObject *> tracks;
            for (myObject *o : board->objects()) {
                if (o->type == obj_wire && !o->comp && tracks.size() < 100000)
                    tracks.append(o);
            }
            double best = 1e30;
            for (int r = 0; r < repeats; ++r) {
                QUndoStack stack;
                clear_selection(board);
                for (myObject *t : tracks)
                    select_object(board, t, true);
                rebuild_selected_nodes(board);
                best = std::min(best, cpu_best_of(1, [&] {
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
                clear_selection(board);
                stack.undo();
            }
            clear_selection(board);
            at("Delete up to 100,000 tracks + undo + redo").value[scale] = best;
        }

        {
            QRect extent;
            for (const myObject *o : board->objects())
                extent |= o->bounding_rect;
            paint_options options;
            const object_painter paint =
                make_object_painter(*board, project->settings.typed, options);
            QRandomGenerator rng(7);
            QVector<QPoint> points;
            for (int i = 0; i < 1000; ++i)
                points.append(QPoint(extent.left() + int(rng.bounded(extent.width())),
                                     extent.top() + int(rng.bounded(extent.height()))));
            board->objects_by_place();
            const double zoom = 1900.0 / std::max(1, extent.width());
            const double all = cpu_best_of(repeats, [&] {
                for (const QPoint &p : points)
                    first_hit(board, p.x(), p.y(), zoom, paint, nullptr, pick_search::indexed);
            });
            at("pick at fit zoom").value[scale] = all / points.size();
        }
        project.reset();

        if (!commands)
            continue;
        // The commands, as a user runs them.
        const child_run info = run_cli({QStringLiteral("info"), path});
        double peak = info.peak_mib;
        auto command = [&](const char *name, const QList<QStringList> &runs) {
            double cpu = 0;
            for (const QStringList &args : runs) {
                const child_run run = run_cli(args);
                if (!run.ok)
                    std::printf("  korvel-cli %s failed\n",
                                qPrintable(args.join(QLatin1Char(' '))));
                cpu += run.cpu;
                peak = std::max(peak, run.peak_mib);
            }
            row &r = at(name);
            r.whole[scale] = cpu;
            r.value[scale] = std::max(0.0, cpu - info.cpu * runs.size());
        };
        command("insulation check", {{QStringLiteral("drc"), path}});
        command("Update Netlist, unchanged board",
                {{QStringLiteral("update-netlist"), path, QStringLiteral("--out"),
                  dir.path() + QStringLiteral("/updated.kvl")}});
        command("fill of every plane", {{QStringLiteral("fill"), path, QStringLiteral("--out"),
                                         dir.path() + QStringLiteral("/filled.kvl")}});
        const QString gerbers = dir.path() + QStringLiteral("/gerber");
        command("Gerber + drill",
                {{QStringLiteral("gerber"), path, gerbers, QStringLiteral("--allow-sketch")},
                 {QStringLiteral("drill"), path, gerbers}});
        command("PDF of the board", {{QStringLiteral("pdf"), path, QStringLiteral("--out"),
                                      dir.path() + QStringLiteral("/board.pdf"),
                                      QStringLiteral("--document"), QStringLiteral("Board 1")}});
        at("peak memory of a command").value[scale] = peak;
        std::printf("  korvel-cli info (the load every command starts with): %.2f s CPU\n",
                    info.cpu);
        std::fflush(stdout);
    }

    const int first = scales.front();
    const int last = scales.back();
    std::printf("\n%-44s", "step");
    for (const int s : scales)
        std::printf(" %9s", qPrintable(QStringLiteral("x%1").arg(s)));
    std::printf("  %-8s %-7s %8s %s\n", "growth", "nlogn", "goal", "");
    bool all_in = true;
    for (const row &r : rows) {
        const bool seconds = std::string(r.unit) == "s";
        const double shown = seconds && r.goal < 0.1 ? 1e3 : 1.0; // small figures in ms
        const char *unit = seconds && r.goal < 0.1 ? "ms" : r.unit;
        std::printf("%-44s", (r.name + " (" + unit + ")").c_str());
        for (const int s : scales) {
            const auto v = r.value.find(s);
            std::printf(" %9.3f", v == r.value.end() ? NAN : v->second * shown);
        }
        // Growth from the first scale to the last, beside what n log n growth of the object
        // count allows.
        const double n0 = objects_at[first], n1 = objects_at[last];
        const double allowed = n1 * std::log(n1) / (n0 * std::log(n0));
        const double v0 = r.value.count(first) ? r.value.at(first) : 0;
        const double v1 = r.value.count(last) ? r.value.at(last) : 0;
        const bool ratio_row = std::string(r.unit) == "x";
        const double growth = v0 > 0 ? v1 / v0 : NAN;
        const bool over_growth = !ratio_row && first != last && growth > allowed * 1.2;
        const bool over_goal = r.goal > 0 && v1 > r.goal;
        all_in = all_in && !over_growth && !over_goal;
        std::printf("  %-8.2f %-7.2f %8.3f %s%s\n", ratio_row ? NAN : growth,
                    ratio_row ? NAN : allowed, r.goal * shown, over_goal ? "over goal" : "",
                    over_growth ? (over_goal ? ", above n log n" : "above n log n") : "");
        if (!r.whole.empty()) {
            std::printf("%-44s", "    the whole command");
            for (const int s : scales) {
                const auto v = r.whole.find(s);
                std::printf(" %9.3f", v == r.whole.end() ? NAN : v->second);
            }
            std::printf("\n");
        }
    }
    std::printf("%s\n",
                all_in ? "every figure within its goal" : "some figures over goal (marked above)");
    return 0;
}
