// Loading and writing a large synthetic board, next to the floor: the time to merely inflate
// the file and scan its XML with QXmlStreamReader. Prints the times and the ratios.
//
//   bench_file_io [scale] [repeats]

#include "bench/bench_common.h"
#include "bench/synthetic_board.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>

namespace {

// Totals run over all documents of the project, not just the board. Only list sizes and object
// types are read, so cached geometry need not be computed first.
void count(const myProject &p) {
    int pads = 0, vias = 0, tracks = 0, planes = 0, objects = 0, nodes = 0, comps = 0;
    for (const auto &d : p.documents) {
        nodes += d->nodes.size();
        comps += d->components.size();
        for (const myObject *o : d->objects()) {
            ++objects;
            // Each comparison adds 1 or 0; an object of another type, such as text, counts in
            // objects alone.
            pads += o->type == obj_pad;
            vias += o->type == obj_via;
            tracks += o->type == obj_wire;
            planes += o->type == obj_groundplane;
        }
    }
    std::printf("board: %d footprints, %d pads, %d vias, %d track segments, %d ground planes, "
                "%d objects, %d nodes\n",
                comps, pads, vias, tracks, planes, objects, nodes);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max lifts zero and negatives to 1, so "abc" and
    // "-2" both run at scale 1.
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 5;

    std::unique_ptr<myProject> project = make_synthetic_project(scale);
    count(*project);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/synthetic.kvl");

    io_message error;
    // Every run writes the same path again, and the last file written is the input of the steps
    // below. A failed write ends the program with status 2, so its time is never reported.
    const double write = best_of(repeats, [&] {
        if (!design_writer::write_design_file(path, *project, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error.text));
            std::exit(2);
        }
    });
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Read once, outside the timing, so that the floor and the load both start from the same bytes
    // in memory.
    const QByteArray bytes = f.readAll();

    QByteArray xml;
    qint64 tokens = 0;
    const double floor = best_of(repeats, [&] {
        design_codec::decode(bytes, &xml);
        QXmlStreamReader reader(xml);
        // Reset in each run so that the figure covers one pass, whatever the repeats. It sums
        // attributes: an element with three adds 3, one with none adds nothing.
        tokens = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                tokens += reader.attributes().size();
        }
    });
    std::unique_ptr<myProject> loaded;
    const double load = best_of(repeats, [&] {
        // From the second run on, the assignment also destroys the previous project within the
        // timed job. The last one loaded stays for the two measurements below.
        loaded = xml_sax_handler::load_bytes(bytes, path, &error);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", qPrintable(error.text));
            std::exit(2);
        }
    });
    const double build = best_of(repeats, [&] { design_writer::design_xml(*loaded); });
    // The reader computes every object's cached geometry; this is that share on its own.
    const double geometry = best_of(repeats, [&] {
        for (const auto &d : loaded->documents)
            update_document_geometry(d.get());
    });

    std::printf("file: %lld bytes on disk, %lld bytes of XML, %lld attributes\n",
                static_cast<long long>(bytes.size()), static_cast<long long>(xml.size()),
                static_cast<long long>(tokens));
    std::printf("floor (inflate + scan XML): %8.3f ms\n", floor * 1e3);
    std::printf(
        "load:                       %8.3f ms   ratio to floor %.2f (goal <= 3, < 500 ms)\n",
        load * 1e3, load / floor);
    std::printf("  of which object geometry: %8.3f ms\n", geometry * 1e3);
    std::printf("write (build + compress + save): %8.3f ms   ratio to floor %.2f\n", write * 1e3,
                write / floor);
    std::printf("build XML text only:        %8.3f ms\n", build * 1e3);
    // The goal is only printed, not enforced: a slow load still ends with status 0.
    return 0;
}
