#pragma once
// A small project built in memory for the output tests: one sheet with resistors, a multi-part
// component spread over two sheets, and a board with one object of every kind the Gerber and
// drill writers handle.

#include "model/myProject.h"

#include <QPoint>
#include <memory>

namespace small_board {

inline myObject *add(myDocument *d, quint8 kind, quint8 layer, myComponent *c = nullptr) {
    myObject *o = d->new_object(kind);
    o->layer = layer;
    o->layerto = layer;
    d->add_object(o, c);
    return o;
}

inline myObject *add_pad(myDocument *d, quint8 kind, QPoint at, int shape, int w, int h, int drill,
                         quint8 from, quint8 to, myComponent *c = nullptr) {
    node_data *n = d->new_node();
    n->point = at;
    myObject *o = d->new_object(kind);
    o->layer = from;
    o->layerto = to;
    o->node1 = n;
    o->shape = quint8(shape);
    o->width = w;
    o->height = h;
    o->drill = drill;
    d->add_object(o, c);
    myDocument::attach(o);
    return o;
}

inline myObject *add_wire(myDocument *d, QPoint a, QPoint b, quint8 layer, double pen) {
    node_data *n1 = d->new_node();
    n1->point = a;
    node_data *n2 = d->new_node();
    n2->point = b;
    myObject *o = add(d, obj_wire, layer);
    o->node1 = n1;
    o->node2 = n2;
    o->point1 = a;
    o->point2 = b;
    o->penwidth = pen;
    myDocument::attach(o);
    return o;
}

inline myComponent *add_component(myDocument *d, const QString &ident, const QString &value,
                                  int partcount = 1, int part = 1, int idstamp = 0) {
    myComponent *c = d->new_component();
    c->name = ident;
    c->value = value;
    c->partcount = partcount;
    c->part = part;
    c->idstamp = idstamp;
    d->components.append(c);
    return c;
}

inline void fill_board(myDocument *b) {
    // Board outline: an open rectangle and a notch drawn as a polyline.
    myObject *outline = add(b, obj_rectangle, 3);
    outline->point1 = QPoint(0, -200000);
    outline->width = 300000;
    outline->height = 200000;
    outline->penwidth = 500;
    myObject *notch = add(b, obj_polyline, 3);
    notch->points = {QPoint(100000, 0), QPoint(100000, -20000), QPoint(140000, -20000),
                     QPoint(140000, 0)};
    notch->penwidth = 500;

    // Copper: tracks, a filled rectangle, a filled and an open polygon, a filled ellipse.
    add_wire(b, QPoint(20000, -50000), QPoint(120000, -50000), 7, 1500);
    add_wire(b, QPoint(120000, -50000), QPoint(150000, -80000), 7, 1500);
    add_wire(b, QPoint(20000, -150000), QPoint(200000, -150000), 8, 2500);
    myObject *block = add(b, obj_rectangle, 7);
    block->point1 = QPoint(200000, -120000);
    block->width = 40000;
    block->height = 20000;
    block->penwidth = 1000;
    block->fillpolygon = true;
    myObject *pour = add(b, obj_polygon, 8);
    pour->points = {QPoint(220000, -40000), QPoint(280000, -40000), QPoint(250000, -10000)};
    pour->penwidth = 800;
    pour->fillpolygon = true;
    myObject *loop = add(b, obj_polygon, 12);
    loop->points = {QPoint(10000, -10000), QPoint(30000, -10000), QPoint(30000, -30000)};
    loop->penwidth = 300;
    myObject *disc = add(b, obj_ellipse, 8);
    disc->point1 = QPoint(250000, -180000);
    disc->width = 30000;
    disc->height = 15000;
    disc->penwidth = 600;
    disc->fillpolygon = true;

    // Silk: a ring, a polyline, an object at the origin.
    myObject *ring = add(b, obj_ellipse, 5);
    ring->point1 = QPoint(40000, -110000);
    ring->width = 25000;
    ring->height = 25000;
    ring->penwidth = 700;
    myObject *mark = add(b, obj_polyline, 10);
    mark->points = {QPoint(0, 0), QPoint(5, -5), QPoint(60000, -5)};
    mark->penwidth = 1000;

    // Texts: upright on the top silk, mirrored on the bottom silk.
    myObject *title = add(b, obj_text, 5);
    title->point1 = QPoint(150000, -20000);
    title->text = QStringLiteral("Korvel 1.0");
    title->text_height = 10;
    title->textposition = 'R';
    myObject *back = add(b, obj_text, 10);
    back->point1 = QPoint(150000, -180000);
    back->text = QStringLiteral("B?");
    back->text_height = 12;
    back->bold = true;
    back->textposition = 'R';
    back->textmirror = true;

    // A ground plane with two fill lines on the bottom copper.
    myObject *plane = add(b, obj_groundplane, 8);
    plane->points = {QPoint(20000, -190000), QPoint(80000, -190000), QPoint(80000, -170000)};
    plane->width = 1000; // grid
    plane->shape = 1;    // "Medium"
    plane->penwidth = 1200;
    plane->lines = {QPoint(21000, -189000), QPoint(79000, -189000), QPoint(25000, -185000),
                    QPoint(79000, -185000)};

    // Footprint R1 with two through pads; U1 with pads of every shape; free vias.
    myComponent *r1 = add_component(b, QStringLiteral("R1"), QStringLiteral("10k"));
    add_pad(b, obj_pad, QPoint(60000, -80000), pad_ellipse, 6000, 6000, 3200, 7, 8, r1);
    add_pad(b, obj_pad, QPoint(100000, -80000), pad_rectangle, 6000, 6000, 3200, 7, 8, r1);
    myObject *value = add(b, obj_value, 5, r1);
    value->point1 = QPoint(60000, -90000);
    value->text_height = 10;
    value->textposition = 'R';
    myObject *ident = add(b, obj_ident, 5, r1);
    ident->point1 = QPoint(60000, -70000);
    ident->text_height = 8;
    ident->textposition = 'R';
    myComponent *u1 = add_component(b, QStringLiteral("U1"), QStringLiteral("LM358"));
    add_pad(b, obj_pad, QPoint(150000, -100000), pad_ellipse, 8000, 5000, 3210, 7, 8, u1);
    add_pad(b, obj_pad, QPoint(170000, -100000), pad_rounded_rectangle, 6000, 2000, 0, 7, 7, u1);
    add_pad(b, obj_pad, QPoint(190000, -100000), pad_rounded_rectangle, 2000, 6000, 0, 8, 8, u1);
    add_pad(b, obj_pad, QPoint(210000, -100000), pad_rectangle, 5000, 3000, 0, 7, 7, u1);
    add_pad(b, obj_via, QPoint(120000, -50000), pad_ellipse, 5000, 5000, 2800, 7, 8);
    add_pad(b, obj_via, QPoint(150000, -80000), pad_ellipse, 5000, 5000, 3200, 7, 8);
    // A via between the top mask and the top copper: a span of its own.
    add_pad(b, obj_via, QPoint(-25, 25), pad_ellipse, 4000, 4000, 2000, 6, 7);
}

inline void fill_sheets(myProject &p) {
    myDocument *s1 = p.add_document(doc_sch, QStringLiteral("Sheet1"));
    add_component(s1, QStringLiteral("R1"), QStringLiteral("10k"));
    add_component(s1, QStringLiteral("R2"), QStringLiteral("10k"));
    add_component(s1, QStringLiteral("C1"), QStringLiteral("100n"));
    add_component(s1, QStringLiteral("U1"), QStringLiteral("LM358"), 2, 1, 7);
    add_component(s1, QStringLiteral("R3"), QStringLiteral("10K"));
    p.add_document(doc_txt, QStringLiteral("Notes"));
    myDocument *s2 = p.add_document(doc_sch, QStringLiteral("Sheet2"));
    add_component(s2, QStringLiteral("U1"), QStringLiteral("LM358"), 2, 2, 7);
    add_component(s2, QStringLiteral("R4"), QStringLiteral("10k"));
}

inline std::unique_ptr<myProject> make() {
    auto p = std::make_unique<myProject>();
    p->file_type = file_project;
    fill_sheets(*p);
    fill_board(p->add_document(doc_pcb, QStringLiteral("Board")));
    return p;
}

} // namespace small_board
