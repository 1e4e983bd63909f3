#pragma once
// What the benchmarks share: the best-of timing, which is the figure least disturbed by whatever
// else the machine is doing, their numeric arguments, and the large synthetic board ready to use.

#include "bench/synthetic_board.h"
#include "io/glyph_file.h"
#include "model/geometry.h"
#include "model/vector_font.h"
#include "korvel_paths.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

// Seconds of the fastest of `repeats` runs of the job.
inline double best_of(int repeats, const std::function<void()> &job) {
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer t;
        t.start();
        job();
        best = std::min(best, double(t.nsecsElapsed()) / 1e9);
    }
    return best;
}

// Seconds of the cheapest of `repeats` runs in CPU time of the calling thread, which other
// programs on a busy machine disturb less than wall time (KORVEL_BENCH_WALL=1: wall time).
inline double cpu_best_of(int repeats, const std::function<void()> &job) {
    if (qEnvironmentVariableIsSet("KORVEL_BENCH_WALL"))
        return best_of(repeats, job);
    double best = 1e30;
    for (int r = 0; r < repeats; ++r) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        job();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        best = std::min(best, double(end.tv_sec - start.tv_sec) +
                                  double(end.tv_nsec - start.tv_nsec) / 1e9);
    }
    return best;
}

// The positive whole number given as argument `index`, or the fallback.
inline int bench_argument(int argc, char **argv, int index, int fallback) {
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

// The synthetic project at the scale, with the program's font loaded and the board's geometry
// computed, as the editor would have it after opening the file.
inline std::unique_ptr<myProject> synthetic_project_ready(int scale) {
    if (vector_font().size() == 0)
        load_vector_font(QStringLiteral(KORVEL_SOURCE_DIR "/data/Internal_Vector_Font"),
                         vector_font());
    std::unique_ptr<myProject> project = make_synthetic_project(scale);
    update_document_geometry(project->board());
    return project;
}
