// korvel-examplegen: builds the example projects from the starter library of a data folder and
// writes them into its Examples folder through the program's own writer.
//
//   korvel-examplegen <data folder>      e.g. korvel-examplegen data
#include "app/examplegen/examples.h"
#include "io/design_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: korvel-examplegen <data folder>\n");
        return 2;
    }
    const QString base = args.at(1);
    QDir().mkpath(base + QStringLiteral("/Examples"));
    for (const example_project &e : bundled_examples()) {
        QString why;
        std::unique_ptr<myProject> p = e.make(base, &why);
        QString path = base + QStringLiteral("/Examples/") + e.file_name;
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(e.file_name), qPrintable(why));
            if (!p)
                return 2;
            // What was built, beside the folder, to be looked at.
            path = QDir::temp().filePath(e.file_name);
            std::fprintf(stderr, "unfinished design written to %s\n", qPrintable(path));
        }
        io_message error;
        if (!design_writer::write_design_file(path, *p, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error.text));
            return 2;
        }
        std::printf("%s\n", qPrintable(path));
        if (!why.isEmpty())
            return 2;
    }
    return 0;
}
