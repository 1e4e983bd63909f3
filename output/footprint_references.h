#pragma once
// The library footprints that placed footprints are compared with. A footprint on a board keeps
// its anchor point and its drawn objects, not the turn it was given: the turn and the side are
// found by comparing its pads (and, where they leave a choice, its drawing) with the library
// footprint its link names. Each library file is read once.

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class myComponent;
class myDocument;

class footprint_references {
public:
    // Footprints are read from `library_folder` (links are relative to it, as stored in
    // components).
    explicit footprint_references(const QString &library_folder);
    ~footprint_references();
    footprint_references(const footprint_references &) = delete;
    footprint_references &operator=(const footprint_references &) = delete;

    // The library footprint of a link, or null with the reason in *why (no link, a link that
    // leaves the library, a missing or unreadable file).
    const myComponent *find(const QString &link, QString *why);

private:
    struct entry {
        std::unique_ptr<myDocument> document;
        const myComponent *footprint = nullptr;
        QString problem;
    };
    QString folder;
    QHash<QString, std::shared_ptr<entry>> entries;
};

// A quarter-turn placement of a footprint relative to its library drawing, as seen from the top
// with y upwards: the library drawing is first flipped about its own y axis when `bottom`, then
// turned `rotation` degrees counter-clockwise (0, 90, 180 or 270) about its anchor.
struct footprint_orientation {
    int rotation = 0;
    bool bottom = false;
};

// How `placed` lies compared with `reference`: true with *orientation set when one of the
// eight quarter-turn placements maps every pad of the reference (by number, position, size and
// shape) onto the placed pads exactly, and where several do (a symmetric footprint), the drawing
// decides between them. False with *why otherwise.
bool derive_orientation(const myComponent &placed, const myComponent &reference,
                        footprint_orientation *orientation, QString *why);
