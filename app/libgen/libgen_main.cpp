// korvel-libgen: writes the starter library (symbols and footprints) into a data folder's
// Library/SDT and Library/PCB through the program's own writer.
//
//   korvel-libgen <data folder>      e.g. korvel-libgen data
#include "app/libgen/library_builder.h"
#include "io/design_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so exactly one data folder gives a size of 2.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvel-libgen <data folder>\n");
        return 2;
    }
    const QString base = args.at(1);
    int written = 0;
    // Stops at the first file that fails; those written before it stay on disk and in the count.
    auto write_all = [&](const std::vector<library_file> &files, const QString &folder) {
        for (const library_file &f : files) {
            const QString path = base + folder + f.relative_path;
            // Relative paths carry a subfolder, as in Chip/R_0402.pff, so the parent folder is
            // made before the write.
            QDir().mkpath(QFileInfo(path).path());
            // Each drawing is built just before its write and freed at the end of the pass, so the
            // makers' results don't pile up in memory.
            std::unique_ptr<myProject> p = f.make();
            io_message error;
            if (!design_writer::write_design_file(path, *p, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error.text));
                return false;
            }
            ++written;
        }
        return true;
    };
    // Footprints are only started once all the symbols are written.
    if (!write_all(starter_symbols(), QStringLiteral("/Library/SDT/")) ||
        !write_all(starter_footprints(), QStringLiteral("/Library/PCB/")))
        return 2;
    std::printf("%d library files written below %s/Library\n", written, qPrintable(base));
    return 0;
}
