#pragma once
// Timing shared by the benchmarks: the best of several runs, which is the figure least disturbed
// by whatever else the machine is doing.

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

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
