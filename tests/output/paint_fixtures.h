/*
 * Builds complete documents in memory, so that painting can be tested without reading design
 * files. Each make function creates a document, wraps it in a builder and places objects through
 * it, then returns the document to the caller as a unique_ptr. Every builder helper fills in an
 * object's fields first and hands it to add(), which puts it into the document and computes its
 * geometry. Connections come from sharing node pointers, and the builder's current component
 * decides which part an object belongs to.
 */
#pragma once
// Small hand-made documents for the painting tests: a sheet with its title block, a symbol, a
// footprint and a board, each showing every kind its document can hold.

#include "model/geometry.h"
#include "model/myDocument.h"

#include <memory>

namespace paint_fixtures {

// A thin helper around a document it does not own, so it must not outlive doc. Nodes, objects and
// components are all obtained from doc.
struct builder {
    myDocument &doc;
    // Owner handed to add_object for each object added; null means the object belongs to the
    // document itself. Code that builds a part sets it and must set it back to null, or later
    // wires would join that part.
    myComponent *comp = nullptr;

    // Last step for every object. All fields have to be set before the call, since the geometry is
    // computed here and no helper computes it again.
    myObject *add(myObject *o) {
        // Helpers that set only layer get a valid range this way: a wire on layer 7 ends up as 7
        // to 7, while a pad given as 7 to 8 keeps its 8.
        if (o->layerto < o->layer)
            o->layerto = o->layer;
        doc.add_object(o, comp);
        myDocument::attach(o);
        update_geometry(o, &doc);
        return o;
    }
    // Makes a new node on each call, even for a position already used. To connect two objects,
    // pass them the same pointer; equal coordinates are not enough.
    node_data *node(int x, int y) {
        node_data *n = doc.new_node();
        n->point = QPoint(x, y);
        return n;
    }
    myObject *wire(node_data *a, node_data *b, int layer, double pen) {
        myObject *o = doc.new_object(obj_wire);
        o->layer = quint8(layer);
        o->node1 = a;
        o->node2 = b;
        o->penwidth = pen;
        return add(o);
    }
    // The rectangle is stored as its top left corner plus a size, and an ellipse uses the same
    // fields for the box around it.
    myObject *shape(int kind, int layer, QRect r, double pen, bool fill = false) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = quint8(layer);
        o->point1 = r.topLeft();
        o->width = r.width();
        o->height = r.height();
        o->penwidth = pen;
        o->fillpolygon = fill;
        return add(o);
    }
    // For outlines given by their corner points; the first point is not repeated at the end to
    // close a polygon.
    myObject *vertices(int kind, int layer, QVector<QPoint> points, double pen, bool fill = false) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = quint8(layer);
        o->points = points;
        o->penwidth = pen;
        o->fillpolygon = fill;
        return add(o);
    }
    myObject *text(int kind, int layer, QPoint at, const QString &s, int height = 10,
                   char position = 'R', bool bold = false) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = quint8(layer);
        o->point1 = at;
        o->text = s;
        o->text_height = qint8(height);
        o->textposition = position;
        o->bold = bold;
        return add(o);
    }
    // The position is given twice, through the node and through at; callers here pass the same
    // coordinates for both.
    myObject *pin(int kind, node_data *n, QPoint at, int number, const QString &name, char position,
                  int shape) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = 0;
        o->node1 = n;
        o->point1 = at;
        o->number = number;
        o->text = name;
        o->textposition = position;
        o->shape = quint8(shape);
        o->text_height = 8;
        o->drill = 1; // part pins: part 1
        return add(o);
    }
    // Takes no position of its own: the symbol is tied to its node.
    myObject *symbol(int kind, node_data *n, const QString &name, char position, int shape,
                     bool show_name = true) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = kind == obj_power ? 2 : 2;
        o->node1 = n;
        o->text = name;
        o->textposition = position;
        o->shape = quint8(shape);
        o->text_height = 8;
        // For a power symbol this flag carries whether the name is shown; for a port show_name has
        // no effect.
        o->fillpolygon = kind == obj_power ? show_name : false;
        return add(o);
    }
    // Serves pads and vias. A from equal to to with drill 0 makes a surface pad, and 7 to 8 with a
    // drill makes one that goes through the board.
    myObject *pad(int kind, node_data *n, int shape, int w, int h, int drill, int from, int to) {
        myObject *o = doc.new_object(quint8(kind));
        o->layer = quint8(from);
        o->layerto = quint8(to);
        o->node1 = n;
        o->shape = quint8(shape);
        o->width = w;
        // A via has a single diameter, so h is ignored for it.
        o->height = kind == obj_via ? w : h;
        o->drill = drill;
        o->number = 1;
        return add(o);
    }
};

// A resistor symbol placed on a sheet at (x, y), with its two pins on nodes.
inline myComponent *resistor(builder &b, int x, int y, const QString &ident, const QString &value,
                             node_data **left, node_data **right) {
    // The part is 60000 wide between its pins, and both pin nodes are handed back through left and
    // right so that the caller can wire them.
    myComponent *c = b.doc.new_component();
    b.doc.components.append(c);
    c->name = ident;
    c->value = value;
    c->alias = QStringLiteral("R");
    c->pinnumbervisible = false;
    c->pinnamevisible = false;
    // From here until the reset below, everything added belongs to this component.
    b.comp = c;
    // The body takes the middle third, from x + 20000 to x + 40000, leaving 20000 for the pin on
    // each side.
    b.shape(obj_rectangle, 0, QRect(x + 20000, y - 4000, 20000, 8000), 1000);
    *left = b.node(x, y);
    *right = b.node(x + 60000, y);
    b.pin(obj_pin, *left, QPoint(x, y), 1, QString(), 'R', 1);
    b.pin(obj_pin, *right, QPoint(x + 60000, y), 2, QString(), 'L', 1);
    // The ident and value objects carry no text of their own; the strings are set on the component
    // as name and value.
    b.text(obj_ident, 0, QPoint(x + 20000, y - 7000), QString(), 10);
    b.text(obj_value, 0, QPoint(x + 20000, y + 16000), QString(), 10);
    b.comp = nullptr;
    return c;
}

inline std::unique_ptr<myDocument> make_sheet() {
    auto doc = std::make_unique<myDocument>(doc_sch, QStringLiteral("Sheet 1"));
    // With 100000 units to the inch this is 210 mm, and the height below is 148 mm.
    doc->pagewidth = 826770; // A5 landscape keeps the picture small
    doc->pageheight = 582676;
    doc->labelling[lab_organization].text = QStringLiteral("Korvel Test Lab");
    doc->labelling[lab_title].text = QStringLiteral("Painting fixture");
    doc->labelling[lab_docnum].text = QStringLiteral("KV-0005");
    doc->labelling[lab_rev].text = QStringLiteral("A");
    doc->labelling[lab_date].text = QStringLiteral("15 December 2026");
    builder b{*doc};
    // Filled in by resistor(), so the two calls have to come before any wire that uses them.
    node_data *r1a, *r1b, *r2a, *r2b;
    resistor(b, -250000, -100000, QStringLiteral("R1"), QStringLiteral("4k7"), &r1a, &r1b);
    resistor(b, -100000, -100000, QStringLiteral("R2"), QStringLiteral("10k"), &r2a, &r2b);
    // Wires: R1 to R2, a junction below, an open end, a port and power symbols.
    node_data *j = b.node(-170000, -100000);
    // R1 ends at x = -190000 and R2 begins at -100000, so j lies on the straight line between
    // them.
    b.wire(r1b, j, 2, 1000);
    b.wire(j, r2a, 2, 1000);
    node_data *down = b.node(-170000, -20000);
    // The third wire on j makes it a junction; down becomes one too, with the wires to j, gnd and
    // open.
    b.wire(j, down, 2, 1000);
    node_data *gnd = b.node(-170000, 20000);
    b.wire(down, gnd, 2, 1000);
    // This node gets a single wire and no symbol, which leaves the end open.
    node_data *open = b.node(-90000, -20000);
    b.wire(down, open, 2, 1000);
    b.symbol(obj_power, gnd, QStringLiteral("GND"), 'L', 0, false);
    node_data *vcc = b.node(-300000, -140000);
    b.wire(vcc, r1a, 2, 1000);
    b.symbol(obj_power, vcc, QStringLiteral("VCC"), 'R', 4, true);
    node_data *out = b.node(20000, -100000);
    b.wire(r2b, out, 2, 1000);
    b.symbol(obj_port, out, QStringLiteral("OUT"), 'R', 2);
    // No wire is attached to this node, so the sheet also holds an unconnected port.
    node_data *in = b.node(20000, -40000);
    b.symbol(obj_port, in, QStringLiteral("IN"), 'R', 1);
    // Free drawing.
    b.text(obj_text, 0, QPoint(-300000, 80000), QStringLiteral("Divider, 1% parts"), 12);
    // The three shapes use pen widths 1600, 1000 and 2200, which are the schematic widths named
    // SemiBold, Normal and Bold.
    b.shape(obj_ellipse, 0, QRect(100000, 0, 60000, 40000), 1600);
    b.vertices(obj_polygon, 0, {{200000, 0}, {260000, 0}, {230000, 50000}}, 1000, true);
    b.vertices(obj_polyline, 0, {{100000, 80000}, {160000, 80000}, {190000, 110000}}, 2200);
    return doc;
}

// A symbol file: an 8-pin body with every pin shape on its four sides.
inline std::unique_ptr<myDocument> make_symbol() {
    auto doc = std::make_unique<myDocument>(doc_sch, QStringLiteral("symbol"));
    myComponent *own = doc->new_component();
    own->alias = QStringLiteral("U");
    own->name = QStringLiteral("U***");
    own->value = QStringLiteral("Value");
    // The symbol's own component is set here and not added to components. The builder's comp stays
    // null, so the drawing belongs to the document itself.
    doc->own_component = own;
    builder b{*doc};
    b.shape(obj_rectangle, 0, QRect(-40000, -40000, 80000, 80000), 1000);
    // The pins sit 20000 outside the body, and the position code names the side on which the body
    // lies: pins on the left have 'R', those at the top, where y is negative, 'B'. Shapes 0 to 4
    // all occur, and the last pin has an empty name.
    const struct {
        int x, y;
        char position;
        int shape;
        const char *name;
    } pins[] = {{-60000, -20000, 'R', 1, "IN"}, {-60000, 0, 'R', 2, "CLK"},
                {-60000, 20000, 'R', 3, "EN"},  {60000, -20000, 'L', 1, "OUT"},
                {60000, 20000, 'L', 4, "RST"},  {0, -60000, 'B', 1, "VDD"},
                {0, 60000, 'T', 1, "GND"},      {-20000, 60000, 'T', 0, ""}};
    // Pins are numbered 1 to 8 in the order of the table.
    int number = 1;
    for (const auto &p : pins)
        b.pin(obj_pin, b.node(p.x, p.y), QPoint(p.x, p.y), number++, QString::fromLatin1(p.name),
              p.position, p.shape);
    b.text(obj_ident, 0, QPoint(-40000, -45000), QString(), 10);
    b.text(obj_value, 0, QPoint(-40000, 55000), QString(), 10);
    return doc;
}

// A footprint file: an SO-8 like set of surface pads, a through-hole row with round, square and
// oblong pads, the silk outline and the ident.
inline std::unique_ptr<myDocument> make_footprint() {
    auto doc = std::make_unique<myDocument>(doc_pcb, QStringLiteral("footprint"));
    myComponent *own = doc->new_component();
    own->name = QStringLiteral("U***");
    own->value = QStringLiteral("Value");
    doc->own_component = own;
    builder b{*doc};
    // Four columns at x = -10000, -5000, 0 and 5000, with shape 1 in the upper row and shape 2 in
    // the lower one.
    for (int i = 0; i < 4; ++i) {
        b.pad(obj_pad, b.node(-10000 + i * 5000, -14000), 1, 2400, 6000, 0, 7, 7);
        b.pad(obj_pad, b.node(-10000 + i * 5000, 14000), 2, 2400, 6000, 0, 7, 7);
    }
    // These four have a hole and span both copper layers. Unequal sides, as in 6500 × 11000 and
    // 9000 × 6500, make the last two oblong, one upright and one lying.
    b.pad(obj_pad, b.node(-10000, 40000), 1, 6500, 6500, 3500, 7, 8);
    b.pad(obj_pad, b.node(0, 40000), 0, 6500, 6500, 3500, 7, 8);
    b.pad(obj_pad, b.node(10000, 40000), 2, 6500, 11000, 3500, 7, 8);
    b.pad(obj_pad, b.node(20000, 40000), 0, 9000, 6500, 3500, 7, 8);
    b.shape(obj_rectangle, 5, QRect(-14000, -9000, 26000, 18000), 800);
    // A filled dot inside the lower left corner of the outline.
    b.shape(obj_ellipse, 5, QRect(-12500, 4000, 2500, 2500), 800, true);
    b.text(obj_ident, 5, QPoint(-14000, -22000), QString(), 8);
    return doc;
}

// A small two-sided board: outline, tracks on both copper sides crossing each other, through
// and surface pads, vias, a filled ground plane, silk texts and a ratsnest line.
inline std::unique_ptr<myDocument> make_board() {
    auto doc = std::make_unique<myDocument>(doc_pcb, QStringLiteral("Board"));
    builder b{*doc};
    // The board outline is 3 by 2 inches at 100000 units to the inch.
    b.vertices(obj_polygon, 3, {{0, 0}, {300000, 0}, {300000, 200000}, {0, 200000}}, 1000);
    // Footprint U1 with 2 x 4 through pads.
    myComponent *u1 = doc->new_component();
    u1->name = QStringLiteral("U1");
    u1->value = QStringLiteral("LM358");
    doc->components.append(u1);
    b.comp = u1;
    // Remembers the pad nodes for the tracks below. The index is i × 2 + side, so pads[1] is at
    // (40000, 70000), pads[3] at (50000, 70000) and pads[7] at (70000, 70000).
    QVector<node_data *> pads;
    for (int i = 0; i < 4; ++i) {
        for (int side = 0; side < 2; ++side) {
            node_data *n = b.node(40000 + i * 10000, 40000 + side * 30000);
            // Only the first pad gets shape 1, which sets it apart from the other seven.
            b.pad(obj_pad, n, i == 0 && side == 0 ? 1 : 0, 6000, 6000, 3200, 7, 8);
            pads.append(n);
        }
    }
    b.shape(obj_rectangle, 5, QRect(34000, 48000, 42000, 14000), 800);
    b.text(obj_ident, 5, QPoint(34000, 30000), QString(), 8);
    // Everything from here on lies on the board itself, not in U1.
    b.comp = nullptr;
    // SMD pads on top and bottom.
    node_data *smd_top = b.node(150000, 50000);
    b.pad(obj_pad, smd_top, 2, 4000, 8000, 0, 7, 7);
    node_data *smd_bottom = b.node(170000, 50000);
    b.pad(obj_pad, smd_bottom, 1, 4000, 8000, 0, 8, 8);
    // Tracks: a top track and a bottom track crossing, joined by a via.
    node_data *a = b.node(150000, 120000);
    b.wire(pads[0], smd_top, 7, 1500);
    b.wire(pads[1], a, 7, 2500);
    node_data *v = b.node(220000, 120000);
    b.wire(a, v, 7, 2500);
    // The via shares node v with a top track on layer 7 and a bottom track on layer 8, which joins
    // the two sides.
    b.pad(obj_via, v, 0, 5000, 5000, 2500, 7, 8);
    node_data *c = b.node(220000, 30000);
    b.wire(v, c, 8, 2500);
    b.wire(c, smd_bottom, 8, 1500);
    node_data *d = b.node(130000, 160000);
    b.wire(pads[7], d, 8, 1500);
    node_data *e = b.node(260000, 90000);
    // Crosses the top track from a to v at about x = 204000, y = 120000. The two share no node and
    // lie on different layers, so they stay separate.
    b.wire(d, e, 8, 1500);
    // Ground plane with its fill lines, style Full.
    myObject *plane = doc->new_object(obj_groundplane);
    plane->layer = plane->layerto = 8;
    plane->points = {{20000, 170000}, {110000, 170000}, {110000, 190000}, {20000, 190000}};
    plane->width = 2500;
    plane->penwidth = 1000;
    plane->text = QStringLiteral("GND");
    // The lines keep half the width, 1250, from every edge and are 2500 apart: y runs from 171250
    // to 188750, which gives eight lines. Each one is stored as two points in a row.
    for (int y = 171250; y < 190000; y += 2500) {
        plane->lines.append(QPoint(21250, y));
        plane->lines.append(QPoint(108750, y));
    }
    // Goes straight to add() because no helper sets fill lines, and only now that they are
    // complete.
    b.add(plane);
    b.text(obj_text, 5, QPoint(200000, 185000), QStringLiteral("KORVEL"), 14, 'R', true);
    // Built by hand because text() has no argument for mirroring.
    myObject *mirrored = doc->new_object(obj_text);
    mirrored->layer = mirrored->layerto = 10;
    mirrored->point1 = QPoint(290000, 160000);
    mirrored->text = QStringLiteral("BOTTOM");
    mirrored->text_height = 10;
    mirrored->textposition = 'R';
    mirrored->textmirror = true;
    b.add(mirrored);
    b.shape(obj_ellipse, 12, QRect(260000, 150000, 20000, 20000), 0);
    // A ratsnest line is a pair of nodes that no track joins; pads[3] has no wire at all.
    doc->ratsnest.append(qMakePair(pads[3], e));
    return doc;
}

} // namespace paint_fixtures
