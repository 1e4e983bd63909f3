/*
 * Builds a small LED board in memory as a schematic, a board and an info page, and offers the same
 * four parts as stand-alone symbol and footprint files. One table gives the placements; the
 * drawing functions return pins or pads by number, and wires are then joined to the nodes those
 * carry. Objects that share a node_data pointer are what forms a connection here, so parts must be
 * drawn before they are wired. Coordinates are 100,000 to the inch, and the wire corners are
 * written out by hand to line up with the placement table.
 */
#include "bench/example_design.h"

#include "model/layers.h"
#include "model/units.h"

#include <QHash>

namespace {

// Draws a part's objects into a document at an offset: as objects of a placed component in a
// project, or as the free drawing of a symbol or footprint file (comp null).
struct part_builder {
    myDocument *doc;
    // Null for a library file; add() passes it on, so the object then belongs to no component.
    myComponent *comp;
    // Added to the coordinates given to the helpers below, so drawings are written around their
    // own origin. A point stored on an object directly must have it added by hand.
    QPoint at;

    // Call this last, once geometry and nodes are filled in. Objects drawn through the builder
    // pass through attach before they enter the document, whether they carry a node or not.
    myObject *add(myObject *o) {
        myDocument::attach(o);
        doc->add_object(o, comp);
        return o;
    }
    // Creates the object without adding it, so that the caller can finish it first. Both ends of
    // the layer range start out the same; pad() widens the range for drilled pads.
    myObject *object(quint8 kind, int layer) {
        myObject *o = doc->new_object(kind);
        o->layer = o->layerto = quint8(layer);
        return o;
    }
    // Asks the document for a new node on each call, even for a point used before. To join a wire
    // to a pin or pad, pass on that object's node1 instead of making a second node at the same
    // place.
    node_data *node(QPoint p) {
        node_data *n = doc->new_node();
        n->point = at + p;
        return n;
    }
    // The points are taken by value because they are shifted in place; the caller's list keeps its
    // local coordinates.
    void line(QVector<QPoint> pts, int layer, int pen) {
        myObject *o = object(obj_polyline, layer);
        for (QPoint &p : pts)
            p += at;
        o->points = pts;
        o->penwidth = pen;
        add(o);
    }
    // The box grows from the corner towards larger x and y. A corner of (-10000, -3000) with size
    // 20000 by 6000 is therefore centred on the part's origin.
    void box(quint8 kind, QPoint corner, int w, int h, int layer, int pen, bool fill = false) {
        myObject *o = object(kind, layer);
        o->point1 = at + corner;
        o->width = w;
        o->height = h;
        o->penwidth = pen;
        o->fillpolygon = fill;
        add(o);
    }
    // No text is stored on the label itself; the kind says whether it stands for the ident or the
    // value. The smaller height of 6 applies just to idents on the board, so board values keep 8.
    void label(quint8 kind, QPoint p, int layer, bool board) {
        myObject *o = object(kind, layer);
        o->point1 = at + p;
        o->textposition = 'R';
        o->text_height = board && kind == obj_ident ? 6 : 8;
        add(o);
    }
    // Returns the object so that the caller can reach node1, which is where sheet wires are
    // joined.
    myObject *pin(QPoint p, int number, const QString &name, char position) {
        myObject *o = object(obj_pin, layer_normal);
        o->node1 = node(p);
        o->number = number;
        o->text = name;
        o->textposition = position;
        o->text_height = 8;
        return add(o);
    }
    // A surface pad stays on the top copper, while a drilled one reaches from top to bottom. The
    // smd flag decides this, not the drill, so the two have to be passed consistently: drill 0
    // goes with smd true.
    myObject *pad(QPoint p, int number, quint8 shape, int w, int h, int drill, bool smd) {
        myObject *o = object(obj_pad, layer_copper_top);
        o->layerto = smd ? layer_copper_top : layer_copper_bottom;
        o->node1 = node(p);
        o->number = number;
        o->shape = shape;
        o->width = w;
        o->height = h;
        o->drill = drill;
        return add(o);
    }
};

// The pointers refer to string literals, so a copy of this struct can be kept without owning
// anything.
struct part_info {
    const char *alias;
    const char *value;
    const char *footprint;
};

// A name that matches none of the tests gets the header's data. The two drawing functions fall
// back to the header in the same way, so a new part needs its own branch in all three.
part_info info_of(const QString &part) {
    if (part == QLatin1String("resistor"))
        return {"R", "330", "Chip/R_0805"};
    if (part == QLatin1String("capacitor"))
        return {"C", "100n", "Chip/C_0805"};
    if (part == QLatin1String("led"))
        return {"D", "red", "THT/LED_5mm"};
    return {"J", "PWR", "Header/Header_1x02"};
}

constexpr int sch_normal = sch_pen_width_normal;

// The symbol drawing of a part, pins included; returns the pins by number. A pin's position is
// the side of its end point the pin runs to, into the body, so its number sits on the lead.
QHash<int, myObject *> draw_symbol(part_builder &b, const QString &part) {
    QHash<int, myObject *> pins;
    if (part == QLatin1String("resistor")) {
        // The body spans x -10000 to 10000 and the leads carry on to 20000 on either side, where
        // the pins sit. build_sheet relies on these end points for straight wires.
        b.box(obj_rectangle, QPoint(-10000, -3000), 20000, 6000, layer_normal, sch_normal);
        b.line({QPoint(-20000, 0), QPoint(-10000, 0)}, layer_normal, sch_normal);
        b.line({QPoint(10000, 0), QPoint(20000, 0)}, layer_normal, sch_normal);
        // Pin 1 ends at x -20000 with the body to its right, hence 'R'; pin 2 is the mirror case
        // and gets 'L'.
        pins[1] = b.pin(QPoint(-20000, 0), 1, QStringLiteral("1"), 'R');
        pins[2] = b.pin(QPoint(20000, 0), 2, QStringLiteral("2"), 'L');
        b.label(obj_ident, QPoint(-10000, -9000), layer_normal, false);
        b.label(obj_value, QPoint(-10000, 10000), layer_normal, false);
    } else if (part == QLatin1String("capacitor")) {
        // The plates lie 4000 apart, at y -2000 and 2000, and each lead stops at its plate. The
        // pins are above and below, so this part is wired vertically.
        b.line({QPoint(-8000, -2000), QPoint(8000, -2000)}, layer_normal, sch_pen_width_semibold);
        b.line({QPoint(-8000, 2000), QPoint(8000, 2000)}, layer_normal, sch_pen_width_semibold);
        b.line({QPoint(0, -20000), QPoint(0, -2000)}, layer_normal, sch_normal);
        b.line({QPoint(0, 2000), QPoint(0, 20000)}, layer_normal, sch_normal);
        pins[1] = b.pin(QPoint(0, -20000), 1, QStringLiteral("1"), 'B');
        pins[2] = b.pin(QPoint(0, 20000), 2, QStringLiteral("2"), 'T');
        b.label(obj_ident, QPoint(10000, -6000), layer_normal, false);
        b.label(obj_value, QPoint(10000, 4000), layer_normal, false);
    } else if (part == QLatin1String("led")) {
        // Neither box() nor line() makes a filled polygon, so the triangle is built by hand and
        // has to add b.at to its points itself.
        myObject *body = b.object(obj_polygon, layer_normal);
        body->points = {b.at + QPoint(-6000, -6000), b.at + QPoint(-6000, 6000),
                        b.at + QPoint(6000, 0)};
        body->penwidth = sch_normal;
        body->fillpolygon = true;
        b.add(body);
        b.line({QPoint(6000, -6000), QPoint(6000, 6000)}, layer_normal, sch_pen_width_bold);
        b.line({QPoint(-20000, 0), QPoint(-6000, 0)}, layer_normal, sch_normal);
        b.line({QPoint(6000, 0), QPoint(20000, 0)}, layer_normal, sch_normal);
        // One polyline draws the whole arrow: out to the tip at (4000, -12000), along one barb,
        // back to the tip, then down the other barb. The repeated point is what lets a single
        // stroke do it.
        b.line({QPoint(0, -8000), QPoint(4000, -12000), QPoint(2000, -12000), QPoint(4000, -12000),
                QPoint(4000, -10000)},
               layer_normal, sch_normal);
        // The pins are named A and K but looked up by number: 1 is the anode and 2 the cathode,
        // matching the pad numbers in draw_footprint.
        pins[1] = b.pin(QPoint(-20000, 0), 1, QStringLiteral("A"), 'R');
        pins[2] = b.pin(QPoint(20000, 0), 2, QStringLiteral("K"), 'L');
        b.label(obj_ident, QPoint(-6000, -16000), layer_normal, false);
        b.label(obj_value, QPoint(-6000, 13000), layer_normal, false);
    } else {
        // The box covers y -5000 to 15000, which leaves 5000 above pin 1 at y 0 and 5000 below pin
        // 2 at y 10000. Both pins leave on the right.
        b.box(obj_rectangle, QPoint(-10000, -5000), 20000, 20000, layer_normal, sch_normal);
        b.line({QPoint(10000, 0), QPoint(20000, 0)}, layer_normal, sch_normal);
        b.line({QPoint(10000, 10000), QPoint(20000, 10000)}, layer_normal, sch_normal);
        pins[1] = b.pin(QPoint(20000, 0), 1, QStringLiteral("1"), 'L');
        pins[2] = b.pin(QPoint(20000, 10000), 2, QStringLiteral("2"), 'L');
        b.label(obj_ident, QPoint(-10000, -11000), layer_normal, false);
        b.label(obj_value, QPoint(-10000, 22000), layer_normal, false);
    }
    return pins;
}

// The footprint drawing of a part, pads included; returns the pads by number.
QHash<int, myObject *> draw_footprint(part_builder &b, const QString &part) {
    QHash<int, myObject *> pads;
    if (part == QLatin1String("resistor") || part == QLatin1String("capacitor")) {
        // Resistor and capacitor share this drawing. The pad centres are 7800 apart, with no drill
        // and top copper alone.
        pads[1] = b.pad(QPoint(-3900, 0), 1, pad_rectangle, 4300, 5500, 0, true);
        pads[2] = b.pad(QPoint(3900, 0), 2, pad_rectangle, 4300, 5500, 0, true);
        // The first corner is repeated at the end to close the outline, since a polyline is drawn
        // from point to point.
        b.line({QPoint(-7000, -4500), QPoint(7000, -4500), QPoint(7000, 4500), QPoint(-7000, 4500),
                QPoint(-7000, -4500)},
               layer_silk_top, 500);
        b.label(obj_ident, QPoint(-7000, -9000), layer_silk_top, true);
        // The value goes on the help layer and the ident on the silk, here and in the other
        // footprints.
        b.label(obj_value, QPoint(-7000, 7000), layer_help, true);
    } else if (part == QLatin1String("led")) {
        // The pads are 10000 apart, a tenth of an inch. Pad 1, the anode, is rectangular and pad 2
        // elliptical, so the two can be told apart.
        pads[1] = b.pad(QPoint(-5000, 0), 1, pad_rectangle, 6000, 6000, 3200, false);
        pads[2] = b.pad(QPoint(5000, 0), 2, pad_ellipse, 6000, 6000, 3200, false);
        b.box(obj_ellipse, QPoint(-10000, -10000), 20000, 20000, layer_silk_top, 600);
        b.label(obj_ident, QPoint(-10000, -14000), layer_silk_top, true);
        b.label(obj_value, QPoint(-10000, 12000), layer_help, true);
    } else {
        // Pad 1 lies on the part's origin, so the header's board position is that of pad 1. Placed
        // at (15000, 40000), its pad 2 comes out at (15000, 50000).
        pads[1] = b.pad(QPoint(0, 0), 1, pad_rectangle, 6500, 6500, 4000, false);
        pads[2] = b.pad(QPoint(0, 10000), 2, pad_ellipse, 6500, 6500, 4000, false);
        b.box(obj_rectangle, QPoint(-5000, -5000), 10000, 20000, layer_silk_top, 500);
        b.label(obj_ident, QPoint(-5000, -9000), layer_silk_top, true);
        b.label(obj_value, QPoint(-5000, 17000), layer_help, true);
    }
    return pads;
}

// Joins two existing nodes. The end points are copied from them, so the nodes must have their
// final positions before this call. The wire belongs to no component.
myObject *make_wire(myDocument *doc, node_data *a, node_data *b, int layer, int pen) {
    myObject *w = doc->new_object(obj_wire);
    w->layer = w->layerto = quint8(layer);
    w->node1 = a;
    w->node2 = b;
    w->point1 = a->point;
    w->point2 = b->point;
    w->penwidth = pen;
    myDocument::attach(w);
    doc->add_object(w);
    return w;
}

// Makes a free node for a corner, junction or symbol. Its point is absolute, unlike that of
// part_builder::node, and the net is left for the caller to set.
node_data *make_node(myDocument *doc, QPoint p) {
    node_data *n = doc->new_node();
    n->point = p;
    return n;
}

// The height is narrowed to qint8, so it must not exceed 127. The object is returned so that the
// caller can change it further, as build_board does to mirror a text.
myObject *make_text(myDocument *doc, QPoint p, const QString &text, int layer, int height) {
    myObject *t = doc->new_object(obj_text);
    t->layer = t->layerto = quint8(layer);
    t->point1 = p;
    t->text = text;
    t->text_height = qint8(height);
    t->textposition = 'R';
    doc->add_object(t);
    return t;
}

struct placed {
    const char *part;
    // Given to the part's component on the sheet and on the board alike, so it must differ between
    // parts.
    int idstamp;
    int number;
    QPoint sheet_at;
    QPoint board_at;
};

// The part name is also the key under which pins and pads are looked up, so a name may occur once:
// a second "resistor" row would replace the first one's pins. Moving a part also means moving the
// wire corners in build_sheet or build_board.
const placed parts[] = {
    {"header2", 1, 1, QPoint(-180000, -20000), QPoint(15000, 40000)},
    {"resistor", 2, 1, QPoint(20000, -70000), QPoint(60000, 30000)},
    {"led", 3, 1, QPoint(120000, -70000), QPoint(100000, 30000)},
    {"capacitor", 4, 1, QPoint(-30000, -10000), QPoint(60000, 70000)},
};

// Creates the component record without its drawing. The anchor must equal the offset handed to
// part_builder, and both callers take the two from the same table row.
myComponent *new_placed_component(myDocument *doc, const placed &p, bool board) {
    const part_info info = info_of(QLatin1String(p.part));
    myComponent *c = doc->new_component();
    doc->components.append(c);
    c->idstamp = p.idstamp;
    c->alias = QLatin1String(info.alias);
    // Prefix and number make the ident: "R" and 1 give "R1". The info page refers to parts by
    // these idents.
    c->name = c->alias + QString::number(p.number);
    c->value = QLatin1String(info.value);
    // The link is the footprint file's path below the footprint library, suffix included: the
    // starter library's part of the same package.
    c->footprintlink = QLatin1String(info.footprint) + QStringLiteral(".pff");
    c->anchorpoint = board ? p.board_at : p.sheet_at;
    c->partcount = 1;
    c->part = 1;
    // A symbol's pin names only repeat its numbers or the drawn polarity.
    if (!board)
        c->pinnamevisible = false;
    return c;
}

void build_sheet(myDocument *sheet) {
    // A4 is 297 mm or about 11.69 inches wide, which at 100,000 units to the inch gives 1169289.
    sheet->pagewidth = 1169289; // A4
    sheet->pageheight = 826770;
    // The texts are matched to the labelling fields by position, so their order has to follow the
    // order of those fields.
    const char *labels[labelling_count] = {"Korvel examples", "LED indicator", "EX-001", "A",
                                           "1 December 2026"};
    for (int f = 0; f < labelling_count; ++f)
        sheet->labelling[size_t(f)].text = QString::fromUtf8(labels[f]);

    // First key the part name, second key the pin number; filled while drawing and read by the pin
    // lambda.
    QHash<QString, QHash<int, myObject *>> pins;
    for (const placed &p : parts) {
        myComponent *c = new_placed_component(sheet, p, false);
        part_builder b{sheet, c, p.sheet_at};
        pins[QLatin1String(p.part)] = draw_symbol(b, QLatin1String(p.part));
    }
    // The name and number must exist: QHash's operator[] would insert a null pointer for a missing
    // pin, and node1 is read through it at once.
    auto pin = [&](const char *part, int number) {
        return pins[QLatin1String(part)][number]->node1;
    };

    // Returns the node, not the symbol, because the wires need just the node. The show argument is
    // stored in fillpolygon.
    auto power = [&](QPoint at, const QString &name, quint8 shape, char position, bool show) {
        node_data *n = make_node(sheet, at);
        myObject *o = sheet->new_object(obj_power);
        o->layer = o->layerto = layer_wire;
        o->node1 = n;
        o->text = name;
        o->textposition = position;
        o->shape = shape;
        o->fillpolygon = show;
        o->text_height = 8;
        myDocument::attach(o);
        sheet->add_object(o);
        return n;
    };
    const int w = sch_pen_width_normal;
    node_data *vcc = power(QPoint(-80000, -70000), QStringLiteral("VCC"), 4, 'R', true);
    node_data *gnd = power(QPoint(-80000, 50000), QStringLiteral("GND"), 0, 'L', false);

    // Placed at the same y as j2, so the wire between them is a straight horizontal.
    node_data *port_node = make_node(sheet, QPoint(-150000, -70000));
    myObject *port = sheet->new_object(obj_port);
    port->layer = port->layerto = layer_wire;
    port->node1 = port_node;
    port->text = QStringLiteral("VIN");
    port->textposition = 'L';
    port->shape = 1; // input
    port->text_height = 8;
    myDocument::attach(port);
    sheet->add_object(port);

    // VCC: connector pin 1, the port, the power symbol, the resistor and the capacitor.
    node_data *j1 = make_node(sheet, QPoint(-120000, -20000));
    node_data *j2 = make_node(sheet, QPoint(-120000, -70000));
    // Junction for three wires. Its x of -30000 is the capacitor's, so the branch down to
    // capacitor pin 1 is vertical.
    node_data *j3 = make_node(sheet, QPoint(-30000, -70000));
    make_wire(sheet, pin("header2", 1), j1, layer_wire, w);
    make_wire(sheet, j1, j2, layer_wire, w);
    make_wire(sheet, port_node, j2, layer_wire, w);
    make_wire(sheet, j2, vcc, layer_wire, w);
    make_wire(sheet, vcc, j3, layer_wire, w);
    make_wire(sheet, j3, pin("resistor", 1), layer_wire, w);
    make_wire(sheet, pin("capacitor", 1), j3, layer_wire, w);
    // The LED's anode.
    make_wire(sheet, pin("resistor", 2), pin("led", 1), layer_wire, w);
    // GND: the LED's cathode, the capacitor and connector pin 2.
    node_data *g1 = make_node(sheet, QPoint(160000, -70000));
    node_data *g2 = make_node(sheet, QPoint(160000, 50000));
    node_data *g3 = make_node(sheet, QPoint(-30000, 50000));
    // Connector pin 2 lies at (-160000, -10000). Turning down at x -140000 keeps this wire clear
    // of the VCC riser at x -120000.
    node_data *g4 = make_node(sheet, QPoint(-140000, -10000));
    node_data *g5 = make_node(sheet, QPoint(-140000, 50000));
    make_wire(sheet, pin("led", 2), g1, layer_wire, w);
    make_wire(sheet, g1, g2, layer_wire, w);
    make_wire(sheet, g2, g3, layer_wire, w);
    make_wire(sheet, g3, gnd, layer_wire, w);
    make_wire(sheet, pin("capacitor", 2), g3, layer_wire, w);
    make_wire(sheet, pin("header2", 2), g4, layer_wire, w);
    make_wire(sheet, g4, g5, layer_wire, w);
    make_wire(sheet, g5, gnd, layer_wire, w);

    make_text(sheet, QPoint(-180000, -170000), QStringLiteral("LED indicator, 5 V input"),
              layer_normal, 10);
}

void build_board(myDocument *board) {
    // The corner of the outline with x 0 and the largest y.
    board->origin = QPoint(0, 100000);
    board->ground_planes_sketch = true;

    // 150000 by 100000 is 1.5 by 1 inch, the size quoted on the info page. The plane's corners
    // below are derived from it too.
    myObject *outline = board->new_object(obj_rectangle);
    outline->layer = outline->layerto = layer_board;
    outline->point1 = QPoint(0, 0);
    outline->width = 150000;
    outline->height = 100000;
    outline->penwidth = 500;
    board->add_object(outline);

    QHash<QString, QHash<int, myObject *>> pads;
    for (const placed &p : parts) {
        myComponent *c = new_placed_component(board, p, true);
        part_builder b{board, c, p.board_at};
        pads[QLatin1String(p.part)] = draw_footprint(b, QLatin1String(p.part));
    }
    auto pad = [&](const char *part, int number) {
        return pads[QLatin1String(part)][number]->node1;
    };
    // Nets are assigned by hand and are not worked out from the sheet, so a wiring change in
    // build_sheet has to be repeated here and in the traces.
    enum { net_vcc = 1, net_led = 2, net_gnd = 3 };
    pad("header2", 1)->net = net_vcc;
    pad("resistor", 1)->net = net_vcc;
    pad("capacitor", 1)->net = net_vcc;
    pad("resistor", 2)->net = net_led;
    pad("led", 1)->net = net_led;
    pad("header2", 2)->net = net_gnd;
    pad("led", 2)->net = net_gnd;
    pad("capacitor", 2)->net = net_gnd;

    // The via's node is where top and bottom GND traces meet: the top one comes from capacitor pad
    // 2 at (63900, 70000), the bottom ones from b1 and b3.
    node_data *v = make_node(board, QPoint(80000, 70000));
    v->net = net_gnd;
    myObject *via = board->new_object(obj_via);
    via->layer = layer_copper_top;
    via->layerto = layer_copper_bottom;
    via->node1 = v;
    via->width = via->height = 4000;
    via->drill = 2000;
    myDocument::attach(via);
    board->add_object(via);

    const int top = layer_copper_top, bottom = layer_copper_bottom, w = 1500;
    // t1 is where VCC splits: straight on from connector pad 1 at y 40000, then to t2 at the
    // resistor's y of 30000 and to t3 at the capacitor's y of 70000.
    node_data *t1 = make_node(board, QPoint(40000, 40000));
    node_data *t2 = make_node(board, QPoint(40000, 30000));
    node_data *t3 = make_node(board, QPoint(40000, 70000));
    make_wire(board, pad("header2", 1), t1, top, w);
    make_wire(board, t1, t2, top, w);
    make_wire(board, t2, pad("resistor", 1), top, w);
    make_wire(board, t1, t3, top, w);
    make_wire(board, t3, pad("capacitor", 1), top, w);
    make_wire(board, pad("resistor", 2), pad("led", 1), top, 1200);
    make_wire(board, pad("capacitor", 2), v, top, w);
    // b1 has the x of LED pad 2 (100000 + 5000), and b2 that of the connector, so the bottom
    // traces run straight along x or y. With them the GND pads are joined by traces alone, without
    // counting on the plane.
    node_data *b1 = make_node(board, QPoint(105000, 70000));
    node_data *b2 = make_node(board, QPoint(15000, 85000));
    node_data *b3 = make_node(board, QPoint(80000, 85000));
    make_wire(board, v, b1, bottom, w);
    make_wire(board, b1, pad("led", 2), bottom, w);
    make_wire(board, pad("header2", 2), b2, bottom, w);
    make_wire(board, b2, b3, bottom, w);
    make_wire(board, b3, v, bottom, w);

    // The corners keep 2000 inside the board outline on all four sides. This sets up the plane's
    // outline and settings; no fill is computed here.
    myObject *plane = board->new_object(obj_groundplane);
    plane->layer = plane->layerto = layer_copper_bottom;
    plane->points = {QPoint(2000, 2000), QPoint(148000, 2000), QPoint(148000, 98000),
                     QPoint(2000, 98000)};
    plane->text = QStringLiteral("GND");
    plane->penwidth = 1500;
    plane->width = 1000;
    plane->shape = 0;
    board->add_object(plane);

    make_text(board, QPoint(86000, 86000), QStringLiteral("KORVEL LED"), layer_silk_top, 8);
    myObject *back =
        make_text(board, QPoint(140000, 96000), QStringLiteral("rev A"), layer_silk_bottom, 8);
    // Text on the bottom silk is mirrored so that it reads correctly when the board is turned
    // over.
    back->textmirror = true;
}

// The figures repeat what the builders set and must be changed with them: 330 is the resistor's
// value in info_of. With roughly 2 V across a red LED, (5 - 2) / 330 gives about 9 mA. The ohm
// sign is an entity, which keeps the literal plain ASCII.
const char info_html[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'Arial'; font-size:12pt; font-weight:400; "
    "font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px;\"><span style=\" font-weight:600;\">LED "
    "indicator</span></p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px;\">A 5 V supply on J1 lights D1 through "
    "R1 (330 &#937;, about 9 mA). C1 decouples the supply.</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px;\">The board is 1.5 &quot; x 1 &quot; with a "
    "ground plane on the bottom side.</p></body></html>";

} // namespace

// Sheet and board are built independently from the same placement table, which is what keeps their
// idents, values and idstamps equal. The caller owns the result.
std::unique_ptr<myProject> make_example_project() {
    auto project = std::make_unique<myProject>();
    project->file_type = file_project;
    build_sheet(project->add_document(doc_sch, QStringLiteral("Schematic 1")));
    build_board(project->add_document(doc_pcb, QStringLiteral("Board 1")));
    myDocument *info = project->add_document(doc_txt, QStringLiteral("Info 1"));
    info->html = QString::fromUtf8(info_html);
    return project;
}

// These strings are the keys the other functions here compare against, so the spelling must match
// exactly, "header2" included.
QStringList example_part_names() {
    return {QStringLiteral("resistor"), QStringLiteral("capacitor"), QStringLiteral("led"),
            QStringLiteral("header2")};
}

// Two names are special cases; the rest just get a capital first letter, so "resistor" becomes
// "Resistor". Unlike info_of, an unknown name is not turned into the header here.
QString example_symbol_file_name(const QString &part) {
    if (part == QLatin1String("header2"))
        return QStringLiteral("Header_2pin");
    if (part == QLatin1String("led"))
        return QStringLiteral("LED");
    return part.left(1).toUpper() + part.mid(1);
}

// The result includes the folder but no suffix, such as "Chip/R_0805". new_placed_component adds
// ".pff" to the same string for its link, so a footprint has to be saved under this name for the
// link to match.
QString example_footprint_file_name(const QString &part) {
    return QLatin1String(info_of(part).footprint);
}

// A library file holds its drawing as free objects; the component records ident prefix and
// settings only. The ident reads as the prefix followed by "***" until the part is placed.
static std::unique_ptr<myProject> library_file(const QString &part, bool footprint) {
    const part_info info = info_of(part);
    auto project = std::make_unique<myProject>();
    project->file_type = footprint ? file_footprint : file_symbol;
    // A resistor's file is thus named "R***", for the document as well as the component.
    const QString name = QLatin1String(info.alias) + QStringLiteral("***");
    myDocument *doc = project->add_document(footprint ? doc_pcb : doc_sch, name);
    myComponent *own = doc->new_component();
    // Recorded as the document's own component and not appended to its component list, as a placed
    // part would be.
    doc->own_component = own;
    own->alias = QLatin1String(info.alias);
    own->name = name;
    // A symbol starts with the placeholder "Value" and hidden pin names; a footprint leaves both
    // settings as new_component made them.
    if (!footprint) {
        own->value = QStringLiteral("Value");
        own->pinnamevisible = false;
    }
    // With a null component and a zero offset, the drawing functions that serve the project
    // produce free objects around the origin. The pins or pads they return are not needed, as
    // nothing is wired.
    part_builder b{doc, nullptr, QPoint(0, 0)};
    if (footprint)
        draw_footprint(b, part);
    else
        draw_symbol(b, part);
    return project;
}

std::unique_ptr<myProject> make_example_symbol(const QString &part) {
    return library_file(part, false);
}

std::unique_ptr<myProject> make_example_footprint(const QString &part) {
    return library_file(part, true);
}
