/*
 * Works out how a placed footprint was turned and mirrored by comparing it with its library
 * original. find() loads the original for a link and caches the outcome; derive_orientation() then
 * carries it through up to eight placements and keeps those where its pads land on the placed
 * ones. Geometry is reduced to integer offsets from the anchor and sorted, so matches are exact
 * and the order of objects does not matter. Pad sizes and the drawing are consulted only while
 * several placements remain.
 */
#include "output/footprint_references.h"

#include "io/device_list.h"
#include "io/xml_sax_handler.h"
#include "model/default_settings.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/node_data.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <tuple>
#include <vector>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("footprint_references", text);
}

// An offset from the anchor with y upwards, so that turns read as on a drawing.
struct offset {
    qint64 x = 0, y = 0;
};

offset offset_of(QPoint p, QPoint anchor) {
    // Widening to 64 bits before the subtraction keeps distant coordinates from overflowing. A
    // point (30, 10) with its anchor at (10, 40) gives (20, 30).
    return {qint64(p.x()) - anchor.x(), -(qint64(p.y()) - anchor.y())};
}

// The mirroring must come before the turn. On the bottom at 90, (10, 0) becomes (-10, 0) and then
// (0, -10); turned first and then mirrored, it would end at (0, 10).
offset place(offset o, footprint_orientation t) {
    if (t.bottom)
        o.x = -o.x;
    switch (t.rotation) {
    case 90:
        return {-o.y, o.x};
    case 180:
        return {-o.x, -o.y};
    case 270:
        return {o.y, -o.x};
    default:
        return o;
    }
}

// Both operators compare the same fields, so pads that sort as equivalent are also equal and two
// sorted lists can be compared element by element.
struct pad_key {
    qint32 number;
    qint64 x, y;
    qint32 width, height;
    int shape, drill, type;
    bool operator<(const pad_key &o) const {
        return std::tie(number, x, y, width, height, shape, drill, type) <
               std::tie(o.number, o.x, o.y, o.width, o.height, o.shape, o.drill, o.type);
    }
    bool operator==(const pad_key &o) const {
        return std::tie(number, x, y, width, height, shape, drill, type) ==
               std::tie(o.number, o.x, o.y, o.width, o.height, o.shape, o.drill, o.type);
    }
};

// Vias count as pads here. The node is required because pads_of() reads the position from it.
bool is_pad(const myObject *o) {
    return (o->type == obj_pad || o->type == obj_via) && o->node1;
}

// The pads as placed (t null) or the reference's pads carried by t. `full` adds size and shape;
// without it only the numbers and positions count.
std::vector<pad_key> pads_of(const myComponent &c, const footprint_orientation *t, bool full) {
    std::vector<pad_key> keys;
    for (const myObject *o : c.objects) {
        if (!is_pad(o))
            continue;
        offset p = offset_of(o->node1->point, c.anchorpoint);
        qint32 w = o->width, h = o->height;
        if (t) {
            p = place(p, *t);
            // A quarter turn exchanges the sides: a pad of 60 by 20 becomes 20 by 60 at 90 or 270
            // and keeps its sides at 180.
            if (t->rotation % 180 != 0)
                std::swap(w, h);
        }
        // Without full, the size, shape and drill stay 0 on both sides of the comparison and so
        // cannot differ; the type is compared either way.
        pad_key k{o->number, p.x, p.y, 0, 0, 0, 0, o->type};
        if (full) {
            k.width = w;
            k.height = h;
            k.shape = o->shape;
            k.drill = o->drill;
        }
        keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The drawing (lines, shapes, polygons; texts left out, since labels are moved on their own)
// as point sets per object.
using figure = std::pair<int, std::vector<std::pair<qint64, qint64>>>;

std::vector<figure> drawing_of(const myComponent &c, const footprint_orientation *t) {
    std::vector<figure> figures;
    auto carried = [&](QPoint p) {
        offset o = offset_of(p, c.anchorpoint);
        if (t)
            o = place(o, *t);
        return std::make_pair(o.x, o.y);
    };
    for (const myObject *o : c.objects) {
        figure f;
        f.first = o->type;
        switch (o->type) {
        case obj_polyline:
        case obj_polygon:
            for (const QPoint &p : o->points)
                f.second.push_back(carried(p));
            break;
        case obj_wire:
            // A wire lacking a node adds no points but still enters the list as an empty figure.
            if (o->node1 && o->node2) {
                f.second.push_back(carried(o->node1->point));
                f.second.push_back(carried(o->node2->point));
            }
            break;
        case obj_rectangle:
        case obj_ellipse:
            f.second.push_back(carried(o->point1));
            f.second.push_back(carried(o->point1 + QPoint(o->width, o->height)));
            // A box is known by its corners whichever way round they come.
            {
                // Turning can swap which corner is the lower one: (0, 0) and (40, 20) at 180
                // become (0, 0) and (-40, -20), stored as (-40, -20) and (0, 0).
                const auto a = f.second.at(0), b = f.second.at(1);
                f.second = {{std::min(a.first, b.first), std::min(a.second, b.second)},
                            {std::max(a.first, b.first), std::max(a.second, b.second)}};
            }
            break;
        default:
            continue;
        }
        // Sorting drops the drawing direction, so a line drawn from its other end still matches.
        std::sort(f.second.begin(), f.second.end());
        figures.push_back(f);
    }
    std::sort(figures.begin(), figures.end());
    return figures;
}

// The side the footprint's single-layer objects are on: 1 top, -1 bottom, 0 not told.
int side_of(const myComponent &c) {
    // The first object that tells a side decides. Objects spanning several layers, the ident and
    // value texts, and layers outside 4 to 11 are passed over.
    for (const myObject *o : c.objects) {
        if (o->layer != o->layerto || o->type == obj_ident || o->type == obj_value)
            continue;
        if (o->layer >= 4 && o->layer <= 7)
            return 1;
        if (o->layer >= 8 && o->layer <= 11)
            return -1;
    }
    return 0;
}

} // namespace

footprint_references::footprint_references(const QString &library_folder)
    : folder(library_folder) {}

footprint_references::~footprint_references() = default;

// Failures are cached like successes, so a missing or unreadable file is tried once per link, and
// its reason is given again on later calls. The result is null on failure; why may be null.
const myComponent *footprint_references::find(const QString &link, QString *why) {
    auto found = entries.constFind(link);
    if (found == entries.constEnd()) {
        auto e = std::make_shared<entry>();
        QString refusal;
        const QString path = library_file_path(folder, link, &refusal);
        if (link.isEmpty()) {
            e->problem = tr("it has no footprint link");
        } else if (path.isEmpty()) {
            e->problem = refusal;
        } else if (!QFileInfo(path).isFile()) {
            e->problem = tr("its library footprint %1 is not found").arg(link);
        } else {
            e->document = std::make_unique<myDocument>(doc_pcb, QStringLiteral("reference"));
            io_message error;
            e->footprint =
                xml_sax_handler::import_file(path, e->document.get(), default_settings(), &error);
            if (!e->footprint)
                e->problem =
                    tr("its library footprint %1 cannot be read: %2").arg(link, error.text);
        }
        // Stored whatever the outcome, which is what makes a failed link answer from the cache
        // next time.
        found = entries.insert(link, e);
    }
    if (!found.value()->footprint && why)
        *why = found.value()->problem;
    return found.value()->footprint;
}

// On false, *why holds the reason and *orientation is untouched. Unlike in find(), why must not be
// null, since it is written without a test.
bool derive_orientation(const myComponent &placed, const myComponent &reference,
                        footprint_orientation *orientation, QString *why) {
    const int side = side_of(placed);
    const std::vector<pad_key> placed_pads = pads_of(placed, nullptr, false);
    const std::vector<pad_key> placed_full = pads_of(placed, nullptr, true);
    const std::vector<figure> placed_drawing = drawing_of(placed, nullptr);
    // Filled with top before bottom and rotations rising, so front() settles a remaining tie by
    // that order.
    std::vector<footprint_orientation> fits;
    for (bool bottom : {false, true}) {
        // A known side halves the eight candidates to four; with side 0 both sides are tried.
        if ((side == 1 && bottom) || (side == -1 && !bottom))
            continue;
        for (int rotation : {0, 90, 180, 270}) {
            const footprint_orientation t{rotation, bottom};
            // Pad 1 at (-50, 0) and pad 2 at (50, 0) fit unturned on top, but also on the bottom
            // at 180, where mirroring and turning cancel out. If neither footprint has pads, every
            // candidate fits and the drawing has to decide.
            if (pads_of(reference, &t, false) == placed_pads)
                fits.push_back(t);
        }
    }
    if (placed_pads.empty() && placed_drawing.empty()) {
        *why = tr("it has neither pads nor a drawing to compare");
        return false;
    }
    if (fits.empty()) {
        *why = tr("its pads do not match its library footprint in any quarter turn");
        return false;
    }
    // Where the pads leave a choice, pad sizes and then the drawing decide; what stays is a
    // symmetry of the footprint, and every remaining placement gives the same board.
    auto narrow = [&fits](const std::function<bool(const footprint_orientation &)> &same) {
        std::vector<footprint_orientation> kept;
        for (const footprint_orientation &t : fits) {
            if (same(t))
                kept.push_back(t);
        }
        // A test that no candidate passes is ignored, for instance when pads were resized after
        // placing. So fits never becomes empty here, and front() stays valid.
        if (!kept.empty())
            fits = kept;
    };
    if (fits.size() > 1)
        narrow([&](const footprint_orientation &t) {
            return pads_of(reference, &t, true) == placed_full;
        });
    // Runs after the pad sizes, so the drawing chooses only among placements that test has left.
    if (fits.size() > 1)
        narrow([&](const footprint_orientation &t) {
            return drawing_of(reference, &t) == placed_drawing;
        });
    *orientation = fits.front();
    return true;
}
