#include "bench/synthetic_board.h"

#include "check/insulation_check.h"
#include "model/geometry.h"
#include "model/layers.h"

#include <QSet>
#include <QVector>
#include <algorithm>

namespace {

// A small generator of our own, so that the same seed gives the same board everywhere (the
// standard distributions are not specified bit for bit).
class lcg {
public:
    explicit lcg(quint32 seed) : state(seed * 2654435761u + 12345u) {}
    quint32 next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return quint32(state >> 33);
    }
    int below(int n) { return n > 0 ? int(next() % quint32(n)) : 0; }

private:
    quint64 state;
};

constexpr int columns = 50;
constexpr int rows_per_scale = 40;
constexpr int pitch = 20000; // 200 thou between footprint centres
constexpr int connections_per_scale = 3000;
constexpr int segments_per_scale = 17000;

struct connection {
    myObject *from = nullptr; // pads
    myObject *to = nullptr;
    bool vertical = false;
};

myObject *add_pad(myDocument *doc, myComponent *comp, QPoint at, int number, quint8 shape,
                  int width, int height) {
    node_data *node = doc->new_node();
    node->point = at;
    myObject *pad = doc->new_object(obj_pad);
    pad->layer = layer_copper_top;
    pad->layerto = layer_copper_bottom;
    pad->node1 = node;
    pad->number = number;
    pad->shape = shape;
    pad->width = width;
    pad->height = height;
    pad->drill = 3000;
    myDocument::attach(pad);
    doc->add_object(pad, comp);
    return pad;
}

void add_track(myDocument *doc, node_data *a, node_data *b, quint8 layer) {
    myObject *w = doc->new_object(obj_wire);
    w->layer = w->layerto = layer;
    w->node1 = a;
    w->node2 = b;
    w->point1 = a->point;
    w->point2 = b->point;
    w->penwidth = 1200;
    myDocument::attach(w);
    doc->add_object(w);
}

// Splits the longest piece of the path until it has `pieces` pieces; the via stays a corner.
void subdivide(QVector<QPoint> &path, int pieces) {
    while (path.size() - 1 < pieces) {
        int longest = 0;
        qint64 best = -1;
        for (int i = 0; i + 1 < path.size(); ++i) {
            const QPoint d = path.at(i + 1) - path.at(i);
            const qint64 len = qint64(qAbs(d.x())) + qAbs(d.y());
            if (len > best) {
                best = len;
                longest = i;
            }
        }
        const QPoint mid = (path.at(longest) + path.at(longest + 1)) / 2;
        path.insert(longest + 1, mid);
    }
}

myObject *add_via(myDocument *doc, node_data *node) {
    myObject *via = doc->new_object(obj_via);
    via->layer = layer_copper_top;
    via->layerto = layer_copper_bottom;
    via->node1 = node;
    via->width = via->height = 4000;
    via->drill = 2000;
    myDocument::attach(via);
    doc->add_object(via);
    return via;
}

// True when a pad or via of radius r at p, or a track from a to b, keeps 2500 from all copper.
bool clear_spot(const copper_scene &scene, QPoint a, QPoint b) {
    node_data na, nb;
    na.point = a;
    nb.point = b;
    myObject pad(obj_pad), via(obj_via), track(obj_wire);
    pad.node1 = &na;
    pad.width = pad.height = 4000;
    via.node1 = &nb;
    via.width = via.height = 4000;
    track.node1 = &na;
    track.node2 = &nb;
    track.penwidth = 1200;
    const clearance_set c{2500, 2500, 2500};
    for (myObject *o : {&pad, &via, &track}) {
        o->layer = layer_copper_top;
        o->layerto = layer_copper_bottom;
        o->net = -7; // no net of the board
        update_geometry(o, nullptr);
        if (!insulation_ok(*o, scene, c))
            return false;
    }
    return true;
}

// Ground: in every other cell, where there is room, a one-pad footprint "TPn" on the GND net
// with a via beside it joined by a short track, so that the planes have copper of their own net.
QVector<myObject *> add_ground_points(myDocument *doc, int rows, qint32 net) {
    update_document_geometry(doc);
    const copper_scene scene(*doc);
    const QPoint tries[] = {QPoint(0, 8500), QPoint(-7000, 8500), QPoint(7000, 8500),
                            QPoint(0, -9000)};
    QVector<myObject *> pads;
    int k = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = row % 2; col < columns; col += 2) {
            const QPoint centre(col * pitch + pitch / 2, row * pitch + pitch / 2);
            for (const QPoint &t : tries) {
                const QPoint p = centre + t, v = p + QPoint(4000, 0);
                if (!clear_spot(scene, p, v))
                    continue;
                myComponent *comp = doc->new_component();
                doc->components.append(comp);
                comp->idstamp = 100000 + (++k);
                comp->alias = QStringLiteral("TP");
                comp->name = QStringLiteral("TP%1").arg(k);
                comp->value = QStringLiteral("GND");
                comp->footprintlink = QStringLiteral("TP_THT");
                comp->anchorpoint = p;
                myObject *pad = add_pad(doc, comp, p, 1, pad_ellipse, 4000, 4000);
                pad->node1->net = net;
                node_data *vn = doc->new_node();
                vn->point = v;
                vn->net = net;
                add_via(doc, vn);
                add_track(doc, pad->node1, vn, layer_copper_top);
                pads << pad;
                break;
            }
        }
    }
    return pads;
}

// The sheets of the board: one symbol per footprint with a pin per pad, on the sheet of its
// block of rows; a wire for every link within a sheet, a pair of ports of one name for a link
// between sheets, and a GND power symbol at every ground point's pin.
void add_sheets(myProject *project, const QVector<QVector<myObject *>> &pads_of,
                const QVector<connection> &links, const QVector<myObject *> &ground, int rows) {
    const int sheet_count = 4;
    QVector<myDocument *> sheets;
    for (int i = 0; i < sheet_count; ++i)
        sheets << project->add_document(doc_sch, QStringLiteral("Schematic %1").arg(i + 1));
    QHash<const myObject *, node_data *> pin_of;
    QHash<const myObject *, int> sheet_of;
    auto symbol_for = [&](const myComponent *f, int sheet, QPoint at) {
        myDocument *doc = sheets.at(sheet);
        myComponent *c = doc->new_component();
        doc->components.append(c);
        c->idstamp = f->idstamp;
        c->alias = f->alias;
        c->name = f->name;
        c->value = f->value;
        c->footprintlink = f->footprintlink;
        c->anchorpoint = at;
        int k = 0;
        for (const myObject *pad : f->objects) {
            if (pad->type != obj_pad)
                continue;
            node_data *n = doc->new_node();
            n->point = at + QPoint(10000 * k++, 0);
            myObject *pin = doc->new_object(obj_pin);
            pin->layer = pin->layerto = layer_wire;
            pin->number = pad->number;
            pin->node1 = n;
            pin->textposition = 'L';
            myDocument::attach(pin);
            doc->add_object(pin, c);
            pin_of.insert(pad, n);
            sheet_of.insert(pad, sheet);
        }
    };
    auto sheet_of_row = [&](int row) { return qMin(sheet_count - 1, row * sheet_count / rows); };
    for (int i = 0; i < pads_of.size(); ++i) {
        const int row = i / columns;
        symbol_for(pads_of.at(i).first()->comp, sheet_of_row(row),
                   QPoint((i % columns) * 60000, row * 40000));
    }
    for (int i = 0; i < ground.size(); ++i) {
        const int row = ground.at(i)->node1->point.y() / pitch;
        symbol_for(ground.at(i)->comp, sheet_of_row(row), QPoint(i * 30000, -50000));
    }
    auto wire = [](myDocument *doc, node_data *a, node_data *b) {
        myObject *w = doc->new_object(obj_wire);
        w->layer = w->layerto = layer_wire;
        w->node1 = a;
        w->node2 = b;
        w->penwidth = 1000;
        myDocument::attach(w);
        doc->add_object(w);
    };
    auto named = [&](myDocument *doc, int kind, const QString &text, node_data *to) {
        node_data *n = doc->new_node();
        n->point = to->point + QPoint(0, 5000);
        myObject *o = doc->new_object(quint8(kind));
        o->layer = o->layerto = layer_wire;
        o->text = text;
        o->textposition = 'R';
        o->node1 = n;
        myDocument::attach(o);
        doc->add_object(o);
        wire(doc, to, n);
    };
    for (int k = 0; k < links.size(); ++k) {
        const connection &c = links.at(k);
        const int sa = sheet_of.value(c.from), sb = sheet_of.value(c.to);
        if (sa == sb) {
            wire(sheets.at(sa), pin_of.value(c.from), pin_of.value(c.to));
        } else {
            const QString name = QStringLiteral("L%1").arg(k);
            named(sheets.at(sa), obj_port, name, pin_of.value(c.from));
            named(sheets.at(sb), obj_port, name, pin_of.value(c.to));
        }
    }
    for (const myObject *pad : ground)
        named(sheets.at(sheet_of.value(pad)), obj_power, QStringLiteral("GND"), pin_of.value(pad));
}

} // namespace

std::unique_ptr<myProject> make_synthetic_project(int scale, quint32 seed) {
    scale = std::max(1, scale);
    lcg rng(seed);
    auto project = std::make_unique<myProject>();
    project->file_type = file_project;
    myDocument *doc = project->add_document(doc_pcb, QStringLiteral("Board 1"));
    doc->ground_planes_sketch = true;

    const int rows = rows_per_scale * scale;
    const int width = columns * pitch;
    const int height = rows * pitch;

    // Board outline.
    myObject *outline = doc->new_object(obj_polyline);
    outline->layer = outline->layerto = layer_board;
    outline->points = {QPoint(0, 0), QPoint(width, 0), QPoint(width, height), QPoint(0, height),
                       QPoint(0, 0)};
    outline->penwidth = 500;
    doc->add_object(outline);

    // Footprints: even cells a two-pad part, odd cells a four-pad part.
    QVector<QVector<myObject *>> pads_of; // per footprint, left to right
    pads_of.reserve(rows * columns);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int index = row * columns + col;
            const QPoint centre(col * pitch + pitch / 2, row * pitch + pitch / 2);
            const bool two_pad = index % 2 == 0;
            myComponent *comp = doc->new_component();
            doc->components.append(comp);
            comp->idstamp = index + 1;
            comp->alias = two_pad ? QStringLiteral("R") : QStringLiteral("U");
            comp->name = comp->alias + QString::number(index + 1);
            comp->value =
                two_pad ? QStringLiteral("%1k").arg(1 + rng.below(100))
                        : QStringLiteral("74HC%1").arg(rng.below(200), 2, 10, QLatin1Char('0'));
            comp->footprintlink = two_pad ? QStringLiteral("R_THT") : QStringLiteral("SIP4");
            comp->anchorpoint = centre;

            QVector<myObject *> pads;
            const int y = centre.y() - 3000;
            if (two_pad) {
                pads << add_pad(doc, comp, QPoint(centre.x() - 4000, y), 1, pad_rectangle, 5500,
                                5500);
                pads << add_pad(doc, comp, QPoint(centre.x() + 4000, y), 2, pad_ellipse, 5500,
                                5500);
            } else {
                for (int k = 0; k < 4; ++k)
                    pads << add_pad(doc, comp, QPoint(centre.x() - 6000 + k * 4000, y), k + 1,
                                    k == 0 ? pad_rounded_rectangle : pad_ellipse, 3500, 5000);
            }
            pads_of.append(pads);

            myObject *silk = doc->new_object(obj_rectangle);
            silk->layer = silk->layerto = layer_silk_top;
            silk->point1 = QPoint(centre.x() - 8000, y - 4000);
            silk->width = 16000;
            silk->height = 8000;
            silk->penwidth = 500;
            doc->add_object(silk, comp);

            myObject *ident = doc->new_object(obj_ident);
            ident->layer = ident->layerto = layer_silk_top;
            ident->point1 = QPoint(centre.x() - 8000, y - 5000);
            ident->text_height = 6;
            ident->textposition = 'R';
            doc->add_object(ident, comp);

            myObject *value = doc->new_object(obj_value);
            value->layer = value->layerto = layer_help;
            value->point1 = QPoint(centre.x() - 8000, y + 5000);
            value->text_height = 8;
            value->textposition = 'R';
            doc->add_object(value, comp);
        }
    }

    // Connections: the last pad of each footprint to the first of its right neighbour, then
    // the first pad of a footprint to the last pad of the one below, until the count is met.
    QVector<connection> links;
    const int wanted_links = connections_per_scale * scale;
    for (int row = 0; row < rows && links.size() < wanted_links; ++row) {
        for (int col = 0; col + 1 < columns && links.size() < wanted_links; ++col) {
            const int i = row * columns + col;
            links.append({pads_of.at(i).last(), pads_of.at(i + 1).first(), false});
        }
    }
    for (int row = 0; row + 1 < rows && links.size() < wanted_links; ++row) {
        for (int col = 0; col < columns && links.size() < wanted_links; ++col) {
            const int i = row * columns + col;
            // The first pad of a two-pad part may already be taken by a horizontal link from the
            // left; a net per link keeps things simple, so the vertical links use other pads.
            if (pads_of.at(i).size() < 4 || pads_of.at(i + columns).size() < 4)
                continue;
            links.append({pads_of.at(i).at(1), pads_of.at(i + columns).at(2), true});
        }
    }

    // The pads still free (the edges of the grid) are paired in turn.
    QSet<const myObject *> used;
    for (const connection &c : links) {
        used.insert(c.from);
        used.insert(c.to);
    }
    myObject *waiting = nullptr;
    for (int i = 0; i < pads_of.size() && links.size() < wanted_links; ++i) {
        for (myObject *pad : pads_of.at(i)) {
            if (used.contains(pad))
                continue;
            if (!waiting) {
                waiting = pad;
                continue;
            }
            const QPoint d = pad->node1->point - waiting->node1->point;
            links.append({waiting, pad, qAbs(d.y()) > qAbs(d.x())});
            waiting = nullptr;
            if (links.size() >= wanted_links)
                break;
        }
    }

    const int wanted_segments = segments_per_scale * scale;
    int segments_left = wanted_segments;
    int net = 0;
    for (int k = 0; k < links.size(); ++k) {
        const connection &c = links.at(k);
        node_data *a = c.from->node1;
        node_data *b = c.to->node1;
        a->net = b->net = ++net;

        // A path along a channel, with the via near the far end: the first part runs on the
        // top layer for horizontal links and on the bottom layer for vertical ones.
        QVector<QPoint> first, second;
        const int jitter = 100 * rng.below(10);
        if (!c.vertical) {
            const int channel = a->point.y() + 6000 + jitter;
            const QPoint via(b->point.x() - 2000, channel);
            first = {a->point, QPoint(a->point.x(), channel), via};
            second = {via, QPoint(b->point.x(), channel - 2000), b->point};
        } else {
            const int channel = a->point.x() - 1800 - jitter / 4;
            const QPoint via(channel, b->point.y() - 6000);
            first = {a->point, QPoint(channel, a->point.y() + 2000), via};
            second = {via, QPoint(b->point.x(), via.y()), b->point};
        }
        const int links_left = links.size() - k;
        const int pieces = std::max(4, segments_left / links_left);
        subdivide(first, std::max(2, pieces - 2));
        subdivide(second, std::max(2, pieces - (first.size() - 1)));
        segments_left -= (first.size() - 1) + (second.size() - 1);

        const quint8 first_layer = c.vertical ? layer_copper_bottom : layer_copper_top;
        const quint8 second_layer = c.vertical ? layer_copper_top : layer_copper_bottom;
        node_data *previous = a;
        node_data *via_node = nullptr;
        for (int i = 1; i < first.size(); ++i) {
            node_data *n = doc->new_node();
            n->point = first.at(i);
            add_track(doc, previous, n, first_layer);
            previous = n;
        }
        via_node = previous;
        via_node->net = a->net; // a via carries its net in the file, a track corner does not
        myObject *via = doc->new_object(obj_via);
        via->layer = layer_copper_top;
        via->layerto = layer_copper_bottom;
        via->node1 = via_node;
        via->width = via->height = 4000;
        via->drill = 2000;
        myDocument::attach(via);
        doc->add_object(via);
        for (int i = 1; i < second.size(); ++i) {
            node_data *n = i + 1 == second.size() ? b : doc->new_node();
            if (n != b)
                n->point = second.at(i);
            add_track(doc, previous, n, second_layer);
            previous = n;
        }
    }
    // Pads without a link still carry a net of their own.
    for (const QVector<myObject *> &pads : pads_of) {
        for (myObject *pad : pads) {
            if (pad->node1->net == 0)
                pad->node1->net = ++net;
        }
    }

    // Ground planes: five strips across the board, alternating sides.
    for (int g = 0; g < 5; ++g) {
        myObject *plane = doc->new_object(obj_groundplane);
        plane->layer = plane->layerto = g % 2 == 0 ? layer_copper_bottom : layer_copper_top;
        const int x0 = g * width / 5 + 1000;
        const int x1 = (g + 1) * width / 5 - 1000;
        plane->points = {QPoint(x0, 1000), QPoint(x1, 1000), QPoint(x1, height - 1000),
                         QPoint(x0, height - 1000)};
        plane->text = QStringLiteral("GND");
        plane->penwidth = 1000;
        plane->width = 2000;
        plane->shape = 0;
        doc->add_object(plane);
    }

    // A few free texts on the silk layers.
    for (int t = 0; t < 20 * scale; ++t) {
        myObject *text = doc->new_object(obj_text);
        text->layer = text->layerto = t % 4 == 3 ? layer_silk_bottom : layer_silk_top;
        text->point1 = QPoint(rng.below(width), rng.below(height));
        text->text = QStringLiteral("SYNTHETIC %1 <%2>").arg(seed).arg(t);
        text->text_height = 10;
        text->textposition = 'R';
        text->textmirror = text->layer == layer_silk_bottom;
        doc->add_object(text);
    }

    const QVector<myObject *> ground = add_ground_points(doc, rows, ++net);
    add_sheets(project.get(), pads_of, links, ground, rows);
    return project;
}
