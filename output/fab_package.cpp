/*
 * Runs the output writers over one board, collects their files in memory and describes each in a
 * summary line. The collected list then takes one of two ways: as loose files with a manifest and
 * the full list of names they may replace, or as entries of a single zip archive that also
 * contains the manifest. Several summary counts come from separate walks over the board, so it has
 * to stay unchanged while the package is built.
 */
#include "output/fab_package.h"

#include "model/layers.h"
#include "model/myProject.h"
#include "output/bill_of_materials.h"
#include "output/drill_report.h"
#include "output/drill_writer.h"
#include "output/footprint_references.h"
#include "output/gerber_job.h"
#include "output/gerber_writer.h"
#include "output/ipc356_writer.h"
#include "output/placement_file.h"
#include "output/zip_archive.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Looks texts up under a fixed context, since free functions have no class to supply one. A count
// passed as n replaces %n and selects the plural form.
QString tr(const char *text, const char *disambiguation = nullptr, int n = -1) {
    return QCoreApplication::translate("fab_package", text, disambiguation, n);
}

} // namespace

QString fab_zip_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_fabrication.zip");
}

QString fab_manifest_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_fabrication.sha256");
}

fab_package build_fab_package(myProject &project, const fab_options &options) {
    fab_package package;
    myDocument &board = *project.board();
    const QString &folder = options.folder;
    const QString &root = options.root;
    QVector<output_file> files;
    QStringList lines;
    // Appending the file and its line together keeps the two lists in step, so the summary follows
    // the order of the files.
    auto add = [&](const output_file &f, const QString &what) {
        files.append(f);
        lines << QStringLiteral("%1: %2, %3 bytes")
                     .arg(QFileInfo(f.path).fileName(), what)
                     .arg(f.data.size());
    };

    gerber_options gerber;
    gerber.x2 = options.x2;
    gerber.stamp = options.stamp;
    gerber.root = root;
    const QList<int> layers = gerber_layers_with_objects(board);
    const QVector<output_file> gerbers = gerber_files(board, folder, root, layers, false, gerber);
    // Labels file i with layer i, which relies on gerber_files() returning one file per listed
    // layer in the same order.
    for (int i = 0; i < gerbers.size(); ++i)
        add(gerbers.at(i), tr("Gerber of %1").arg(layer_display_name(layers.at(i))));
    // The job file has to come after the Gerber files because it is built from their finished
    // list.
    if (options.x2)
        add(gerber_job_file(board, folder, root, gerbers, layers, options.stamp),
            tr("Gerber job file naming %n file(s)", nullptr, gerbers.size()));

    const drill_writer drills(board);
    // drill_files() builds a writer of its own for the same board, also without the selection
    // limit, so spans.at(i) is the span of drill.at(i).
    const QList<int> spans = drills.spans();
    const QVector<output_file> drill = drill_files(board, folder, root);
    for (int i = 0; i < drill.size(); ++i) {
        int holes = 0;
        // tools() splits the holes of a span by size; tools with 4 and 6 holes add up to the 10
        // shown in the summary.
        for (const drill_tool &t : drills.tools(spans.at(i)))
            holes += t.count;
        add(drill.at(i),
            tr("Excellon drill file, %n hole(s) from %1 to %2", nullptr, holes)
                .arg(layer_display_name(spans.at(i) / 256), layer_display_name(spans.at(i) % 256)));
    }
    // Added even when there are no drill files, unlike in drill_set(); the report then says that
    // the board has no drilled holes.
    add(drill_report_file(board, folder, root),
        tr("drill report of %n drill file(s)", nullptr, drill.size()));

    footprint_references references(options.library_folder);
    // A rotation that cannot be derived does not stop the package: it is passed on in problems and
    // counted in the summary line.
    const placement_list placement = placement_rows(board, references);
    package.problems = placement.problems;
    add({placement_file_name(folder, root), placement_csv(placement, placement_side::both), {}},
        placement.problems.isEmpty()
            ? tr("placement of %n footprint(s)", nullptr, placement.rows.size())
            : tr("placement of %n footprint(s), %1 without a derived rotation", nullptr,
                 placement.rows.size())
                  .arg(placement.problems.size()));

    const QVector<bom_group> groups = bom_groups(project, &board);
    add({bom_csv_file_name(folder, root), bom_csv(groups), {}},
        tr("bill of materials, %n line(s)", nullptr, groups.size()));

    const QHash<qint32, QString> names = board_net_names(project);
    int features = 0;
    // Unlike drilled(), this has no layer test, so pads on a single layer count too.
    for (const myObject *o : board.objects())
        features += (o->type == obj_pad || o->type == obj_via) && o->node1 ? 1 : 0;
    add({ipc356_file_name(folder, root), ipc356_netlist(board, names, root), {}},
        tr("IPC-D-356A netlist of %n pad(s) and via(s)", nullptr, features));

    // Every name this package can have, so that a new package replaces an older one whole.
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer)
        package.set.own_names << gerber_layer_file_name(folder, root, layer);
    // Both directions of every pair are needed, as drill_file_name() keeps the order of the ends.
    for (int first = 3; first <= 12; ++first) {
        for (int last = 3; last <= 12; ++last) {
            if (first != last)
                package.set.own_names << drill_file_name(folder, root, first, last);
        }
    }
    package.set.own_names << gerber_job_file_name(folder, root)
                          << drill_report_file_name(folder, root)
                          << placement_file_name(folder, root) << bom_csv_file_name(folder, root)
                          << ipc356_file_name(folder, root);

    if (!options.zip) {
        package.set.files = files;
        package.set.manifest = fab_manifest_name(folder, root);
        package.summary = lines;
        package.summary << tr("%1: SHA-256 manifest of the %n file(s) above", nullptr, files.size())
                               .arg(QFileInfo(package.set.manifest).fileName());
        return package;
    }
    // One archive: its entries are the files, and it replaces the loose files of an earlier
    // package of the same root in the folder.
    QVector<zip_entry> entries;
    // An archive lacking one of its files would be incomplete, so the first error ends the build:
    // the set then holds just the archive's path with that error and no data, and the summary
    // stays empty.
    for (const output_file &f : files) {
        if (!f.error.isEmpty()) {
            package.set.files = {{fab_zip_name(folder, root), QByteArray(), f.error}};
            return package;
        }
        // Entries carry bare file names, so the archive unpacks without the path of the output
        // folder.
        entries.append({QFileInfo(f.path).fileName(), f.data});
    }
    // The manifest is made from files, which does not contain it, so it does not list itself. It
    // does count as an entry: 12 files give an archive of 13.
    entries.append(
        {QFileInfo(fab_manifest_name(folder, root)).fileName(), output_manifest(files, folder)});
    output_file archive;
    archive.path = fab_zip_name(folder, root);
    // A failure is stored in the archive's own error field and so reaches the caller with the set.
    archive.data = zip_archive(entries, options.stamp, &archive.error);
    package.set.files = {archive};
    // Loose files beside it may be another export of the user's: the archive replaces only
    // itself.
    package.set.own_names.clear();
    package.summary << tr("%1: zip archive of %n file(s), %2 bytes", nullptr, entries.size())
                           .arg(QFileInfo(archive.path).fileName())
                           .arg(archive.data.size());
    // The archive's line comes first and the lines of its contents are indented beneath it.
    for (const QString &line : lines)
        package.summary << QStringLiteral("  ") + line;
    return package;
}
