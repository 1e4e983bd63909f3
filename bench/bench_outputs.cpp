// Manufacturing outputs of a large synthetic board: the Gerber file of every board layer and the
// drill files, built in memory and then saved, next to two floors measured in the same run:
// walking the object list once per file (the selection work alone) and saving the same number
// of bytes through QSaveFile. Prints the times and the ratios.
//
//   bench_outputs [scale] [repeats]

#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "io/glyph_file.h"
#include "model/myProject.h"
#include "output/drill_writer.h"
#include "output/gerber_writer.h"
#include "korvel_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QVector<output_file> all_outputs(const myDocument &board, const QString &folder) {
    QList<int> layers;
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer)
        layers << layer;
    QVector<output_file> files = gerber_files(board, folder, QStringLiteral("bench"), layers);
    files.append(board_and_drills_file(board, folder, QStringLiteral("bench_board_and_drills")));
    files += drill_files(board, folder, QStringLiteral("bench"));
    return files;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    const int glyphs = load_vector_font(
        QStringLiteral(KORVEL_SOURCE_DIR "/data/Internal_Vector_Font"), vector_font());

    std::unique_ptr<myProject> project = make_synthetic_project(scale);
    const myDocument &board = *project->board();
    QTemporaryDir dir;
    const QString folder = dir.path();

    QVector<output_file> files = all_outputs(board, folder);
    qint64 bytes = 0;
    for (const output_file &f : files)
        bytes += f.data.size();
    std::printf("board: %d objects; %d glyphs; %d files, %lld bytes\n", board.object_count(),
                glyphs, int(files.size()), static_cast<long long>(bytes));

    // Floor 1: one walk over the object list per file written, touching what selection reads.
    const int walks = int(files.size());
    volatile qint64 sink = 0;
    const double walk = best_of(repeats, [&] {
        qint64 sum = 0;
        for (int i = 0; i < walks; ++i) {
            for (const myObject *o : board.objects())
                sum += o->type + o->layer + o->layerto + o->point1.x();
        }
        sink = sink + sum;
    });
    // Floor 2: saving the same bytes.
    const double save_only = best_of(repeats, [&] {
        if (!save_output_files(files).isEmpty())
            std::printf("save failed\n");
    });
    const double build = best_of(repeats, [&] { files = all_outputs(board, folder); });
    const double build_and_save = best_of(repeats, [&] {
        if (!save_output_files(all_outputs(board, folder)).isEmpty())
            std::printf("save failed\n");
    });

    std::printf("walk objects once per file:   %8.4f s\n", walk);
    std::printf("save the same bytes:          %8.4f s\n", save_only);
    std::printf("build every file in memory:   %8.4f s  (%.1f x walk)\n", build, build / walk);
    std::printf("build and save every file:    %8.4f s  (%.2f x save alone; goal < 0.5 s)\n",
                build_and_save, build_and_save / save_only);
    return 0;
}
