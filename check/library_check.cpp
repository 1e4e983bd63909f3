/*
 * Reads every symbol and footprint of a library folder and collects findings in plain text about
 * what would hinder their use. Each tree is walked in path order, and each file is loaded into a
 * scratch document of its own and examined there. Symbols are also followed to the footprints
 * their devices name, whose reads are cached for the run because many devices can share one. A
 * file that cannot be read yields a finding and the walk goes on; only a folder with neither tree
 * is reported as an error.
 */
#include "check/library_check.h"

#include "check/netlist_update.h"
#include "io/device_list.h"
#include "io/library_index.h"
#include "io/xml_sax_handler.h"
#include "model/default_settings.h"
#include "model/myDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <memory>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("library_check", text);
}

QString point_text(QPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// Negative coordinates work too, because the remainder of a negative multiple is also 0.
bool on_grid(QPoint p) {
    return p.x() % library_check::symbol_grid == 0 && p.y() % library_check::symbol_grid == 0;
}

// A footprint read once per run however many devices name it: the answer of the read, and the
// component when it read.
struct footprint_read {
    // Kept together with the component, which was read into this document and is still used when
    // later devices name the same footprint.
    std::unique_ptr<myDocument> scratch;
    // Null after a failed read; `error` then holds the reason.
    const myComponent *component = nullptr;
    QString error;
};

// Serves a single run: the findings and the footprint cache build up in its members and are never
// reset.
class checker {
public:
    explicit checker(const QString &folder)
        : root(folder), symbols(folder + QStringLiteral("/SDT")),
          footprints(folder + QStringLiteral("/PCB")) {}

    // A missing tree is skipped without a finding, so a library of symbols alone or footprints
    // alone can be checked.
    QVector<library_finding> run() {
        if (QFileInfo(symbols).isDir())
            walk(QStringLiteral("SDT"), symbols, true);
        if (QFileInfo(footprints).isDir())
            walk(QStringLiteral("PCB"), footprints, false);
        return findings;
    }

private:
    QString root, symbols, footprints;
    default_settings settings;
    QVector<library_finding> findings;
    // Keyed by absolute file path. The values are shared pointers because the hash needs copyable
    // values and footprint_read, which holds a unique_ptr, is not copyable.
    QHash<QString, std::shared_ptr<footprint_read>> read_footprints;

    void add(const QString &file, const QString &text) { findings.append({file, text}); }

    // Files are taken in path order (the walk follows the file system's order), so that the
    // findings and the file named first of two with the same name do not depend on it.
    void walk(const QString &tree, const QString &folder, bool symbol_tree) {
        library_index index(folder, symbol_tree);
        QVector<library_entry> files;
        for (const library_entry &e : index.refresh())
            if (!e.folder)
                files.append(e);
        std::sort(files.begin(), files.end(), [](const library_entry &a, const library_entry &b) {
            return a.relative_path < b.relative_path;
        });
        QHash<QString, QString> first_of_name; // lower-case name -> the first file's path
        for (const library_entry &e : qAsConst(files)) {
            const QString file = tree + QLatin1Char('/') + e.relative_path;
            // Names that differ only in case count as the same, across all subfolders of one tree
            // but not between the two trees. A third file of that name is reported against the
            // first as well, and duplicates still get the full check below.
            const QString key = e.name.toLower();
            const auto seen = first_of_name.constFind(key);
            if (seen != first_of_name.constEnd())
                add(file, tr("has the same name as %1").arg(seen.value()));
            else
                first_of_name.insert(key, file);
            const QString path = folder + QLatin1Char('/') + e.relative_path;
            if (symbol_tree)
                check_symbol(file, path);
            else
                check_footprint(file, path);
        }
    }

    void check_symbol(const QString &file, const QString &path) {
        myDocument scratch(doc_sch, QStringLiteral("symbol"));
        io_message error;
        const myComponent *c = xml_sax_handler::import_file(path, &scratch, settings, &error);
        if (!c) {
            add(file, tr("cannot be read: %1").arg(error.text));
            return;
        }
        int pins = 0;
        for (const myObject *o : c->objects) {
            QPoint end;
            // The two pin kinds keep their end in different places, the node or the object's first
            // point. A pin without a node is neither tested nor counted.
            if (o->type == obj_pin && o->node1)
                end = o->node1->point;
            else if (o->type == obj_partpin)
                end = o->point1;
            else
                continue;
            ++pins;
            // Measured from the anchor, so where the symbol lies in its document does not matter:
            // an end at (350, 200) with the anchor at (300, 200) is tested as (50, 0).
            if (!on_grid(end - c->anchorpoint))
                add(file, tr("pin %1 ends at %2, off the 0.1 in grid")
                              .arg(o->number)
                              .arg(point_text(end - c->anchorpoint)));
        }
        const device_list devices = split_device_list(c->devices);
        if (devices.unpaired())
            add(file, tr("the device \"%1\" names no footprint").arg(devices.items.last()));
        // Ungated items count here beside the drawn pins, two list entries as one. The division
        // rounds down, so a symbol without pins and with a single entry gets no finding.
        if (devices.devices.isEmpty() && pins + c->ungated_items().size() / 2 > 0)
            add(file, tr("has pins but offers no device to place it with a footprint"));
        for (const device_entry &d : devices.devices)
            check_device(file, *c, d);
    }

    // Goes from the device's footprint path to the file, its content and its pads, and stops at
    // the first step that fails, so a device adds at most one finding.
    void check_device(const QString &file, const myComponent &symbol, const device_entry &d) {
        QString refusal;
        const QString path = library_file_path(footprints, d.footprint_path, &refusal);
        if (path.isEmpty()) {
            add(file, tr("device \"%1\": %2").arg(d.name, refusal));
            return;
        }
        if (!QFileInfo(path).isFile()) {
            add(file,
                tr("device \"%1\": footprint %2 does not exist").arg(d.name, d.footprint_path));
            return;
        }
        // A reference into the hash: the first lookup inserts a null pointer, and filling it below
        // fills the cache. Nothing may be inserted into the hash while the reference is in use, as
        // that could move the entry.
        std::shared_ptr<footprint_read> &read = read_footprints[QFileInfo(path).absoluteFilePath()];
        // Null means not tried yet. A failed read is cached too, so each device naming that
        // footprint gets the same error without another read.
        if (!read) {
            read = std::make_shared<footprint_read>();
            read->scratch = std::make_unique<myDocument>(doc_pcb, QStringLiteral("footprint"));
            io_message error;
            read->component =
                xml_sax_handler::import_file(path, read->scratch.get(), settings, &error);
            read->error = error.text;
        }
        if (!read->component) {
            add(file, tr("device \"%1\": footprint %2 cannot be read: %3")
                          .arg(d.name, d.footprint_path, read->error));
            return;
        }
        if (!pads_fit(symbol, *read->component))
            add(file, tr("device \"%1\": the pad numbers of %2 do not fit the pins")
                          .arg(d.name, d.footprint_path));
    }

    void check_footprint(const QString &file, const QString &path) {
        myDocument scratch(doc_pcb, QStringLiteral("footprint"));
        io_message error;
        const myComponent *c = xml_sax_handler::import_file(path, &scratch, settings, &error);
        if (!c) {
            add(file, tr("cannot be read: %1").arg(error.text));
            return;
        }
        bool ident = false, value = false;
        QRect pads;
        for (const myObject *o : c->objects) {
            ident = ident || o->type == obj_ident;
            value = value || o->type == obj_value;
            if (o->type != obj_pad || !o->node1)
                continue;
            const QPoint at = o->node1->point;
            // A pad without a real size is left out of the drill test and of the bounds, which it
            // would distort.
            if (o->width <= 0 || o->height <= 0) {
                add(file,
                    tr("pad %1 has the size %2 x %3").arg(o->number).arg(o->width).arg(o->height));
                continue;
            }
            // A drill of 0 passes as no hole. On a pad of 60 x 40 a drill of 39 passes and 40 is
            // reported.
            if (o->drill < 0 || (o->drill > 0 && o->drill >= qMin(o->width, o->height)))
                add(file, tr("pad %1: the drill %2 is not smaller than the pad (%3 x %4)")
                              .arg(o->number)
                              .arg(o->drill)
                              .arg(o->width)
                              .arg(o->height));
            // The pad is centred on its node: 60 x 40 at (100, 100) covers x 70 to 129 and y 80 to
            // 119, as QRect counts its last column and row as inside.
            const QRect r(at.x() - o->width / 2, at.y() - o->height / 2, o->width, o->height);
            pads = pads.isNull() ? r : pads.united(r);
        }
        if (!ident)
            add(file, tr("has no ident text"));
        if (!value)
            add(file, tr("has no value text"));
        // The test uses the rectangle around all pads together, so an origin in the gap between
        // two pads is accepted. Without a usable pad there is nothing to test.
        if (!pads.isNull() && !pads.contains(c->anchorpoint))
            add(file, tr("the origin lies outside the bounds of the pads %1 to %2")
                          .arg(point_text(pads.topLeft() - c->anchorpoint),
                               point_text(pads.bottomRight() - c->anchorpoint)));
    }
};

} // namespace

// An empty result means either no findings or no library; only the error text tells them apart. It
// is left untouched on success, so the caller should pass an empty string.
QVector<library_finding> library_check::check_folder(const QString &folder, QString *error) {
    if (!QFileInfo(folder + QStringLiteral("/SDT")).isDir() &&
        !QFileInfo(folder + QStringLiteral("/PCB")).isDir()) {
        if (error)
            *error = tr("%1 holds neither a symbol folder \"SDT\" nor a footprint folder \"PCB\".")
                         .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return checker(folder).run();
}
