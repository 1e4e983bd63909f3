// Object geometry: a table of objects of every kind with their rectangles, display texts and
// text anchors computed by hand, the transforms, the ellipse polygon and the layer tests.
//
// The font is a stand-in where every character is one stroke from (0, 0) to (8, -12) with
// advance 10; at text height 8 (s = 480) one character spans x 0..3840 and y -5760..0, advances
// 4800, and the half stroke is trunc(480 × 0.9) = 432.
#include "model/geometry.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/vector_font.h"
#include "tests/support/test_main.h"

#include <functional>
#include <limits>

namespace {

// Replaces the contents of the shared font with one identical glyph per listed character, so the
// size of a text depends on its length and height alone. The scale is 60 times the text height: at
// height 8 two characters reach x 4800 + 3840 = 8640 before the half stroke is added.
void install_test_font() {
    vector_font().clear();
    for (const char c : QByteArrayLiteral("?0123456789ABUkV")) {
        char_data g;
        g.code = c;
        g.width = 10;
        g.lines = {{0, 0, 8, -12}};
        vector_font().insert(g);
    }
}

constexpr int max_int = std::numeric_limits<int>::max();
constexpr int min_int = std::numeric_limits<int>::min();
constexpr int lowest = -max_int; // computed coordinates stop here, so that -y exists

// Both corners belong to the rectangle, as QRect counts them: r(100, 200, 1099, 699) is 1000 wide
// and 500 high.
QRect r(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// One case: builds an object in a fresh document and says what update_geometry must give.
struct geometry_case {
    const char *name;
    int doc_kind;
    bool symbol_file; // the document has its own component (a symbol or footprint file)
    // Runs in the test's own document after own_component has been set for symbol files, so a
    // builder may use d.own_component when symbol_file is true.
    std::function<myObject *(myDocument &)> build;
    QRect rect;
    // Left null where the case says nothing about it. QPoint(0, 0) counts as null too, so an
    // expected origin of (0, 0) is compared for obj_text and passed over for other kinds.
    QPoint text_origin;
    QPoint number_origin;
    QString display;
};

myObject *on_node(myDocument &d, int kind, QPoint at) {
    myObject *o = d.new_object(quint8(kind));
    o->node1 = d.new_node();
    o->node1->point = at;
    return o;
}

myObject *text_of(myDocument &d, int kind, const QString &text, char position, QPoint at) {
    myObject *o = d.new_object(quint8(kind));
    o->text = text;
    o->textposition = position;
    o->point1 = at;
    o->text_height = 8;
    return o;
}

// The node sits at (0, 0), so the expected rectangles read as offsets from the connection point.
// In the pin, port and power cases the node itself adds a square from -1000 to 999, which sets the
// edge opposite the body.
myObject *pin_like(myDocument &d, int kind, char position, int shape, const QString &name) {
    myObject *o = on_node(d, kind, QPoint(0, 0));
    o->textposition = position;
    // The same number means something else for another kind: 3 is a dot on a pin, a bidirectional
    // port and a circle on a power symbol.
    o->shape = quint8(shape);
    o->text = name;
    o->text_height = 8;
    return o;
}

const QVector<geometry_case> &cases() {
    // Built on the first call and kept until the program ends, so a reference to a case stays
    // valid. The builders capture nothing and run later, in whatever document they are given.
    static const QVector<geometry_case> table = {
        {"wire",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_wire);
             o->node1 = d.new_node();
             o->node2 = d.new_node();
             o->node2->point = QPoint(1000, 0);
             // A pen of width w covers w units about a point, from -(w / 2) to -(w / 2) + w - 1.
             // Width 1000 gives -500 to 499, so the end at x 1000 reaches 1499.
             o->penwidth = 1000;
             return o;
         },
         r(-500, -500, 1499, 499),
         {},
         {},
         {}},
        {"wire of odd width, zero length",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_wire);
             o->node1 = d.new_node();
             o->node2 = o->node1;
             // The half of 1001 truncates to 500, and -500 + 1000 = 500 makes the square
             // symmetrical. Both ends are the same node, so a wire without length still has the
             // extent of its pen.
             o->penwidth = 1001;
             return o;
         },
         r(-500, -500, 500, 500),
         {},
         {},
         {}},
        {"polyline",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_polyline);
             o->points = {{0, 0}, {1000, 2000}, {-500, 300}};
             // The vertices span x -500 to 1000 and y 0 to 2000. Half the pen, 500, is added on
             // both sides without the minus one a wire has, hence 1500 and 2500.
             o->penwidth = 1000;
             return o;
         },
         r(-1000, -500, 1500, 2500),
         {},
         {},
         {}},
        {"polyline without vertices",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_polyline);
             // Without a vertex there is nothing to measure, so the result is a null rectangle and
             // not a pen-sized square at the origin.
             o->penwidth = 1000;
             return o;
         },
         QRect(),
         {},
         {},
         {}},
        {"rectangle",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_rectangle);
             o->point1 = QPoint(100, 200);
             o->width = 1000;
             o->height = 500;
             // The body ends at 100 + 1000 - 1 = 1099 and 200 + 500 - 1 = 699; half the pen then
             // adds 500, giving 1599 and 1199.
             o->penwidth = 1000;
             return o;
         },
         r(-400, -300, 1599, 1199),
         {},
         {},
         {}},
        {"ellipse, no pen",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_ellipse);
             o->point1 = QPoint(100, 200);
             o->width = 1000;
             o->height = 500;
             return o;
         },
         r(100, 200, 1099, 699),
         {},
         {},
         {}},
        {"polygon",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_polygon);
             o->points = {{0, 0}, {100, 0}, {0, 100}};
             o->penwidth = 200;
             return o;
         },
         r(-100, -100, 200, 200),
         {},
         {},
         {}},
        {"filled polygon is not grown",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_polygon);
             o->points = {{0, 0}, {100, 0}, {0, 100}};
             o->penwidth = 200;
             // Same vertices and pen as the outline above, which grew to -100 and 200. With
             // fillpolygon set the pen no longer counts and the bare vertices decide.
             o->fillpolygon = true;
             return o;
         },
         r(0, 0, 100, 100),
         {},
         {},
         {}},
        {"ground plane grown by half its spacing",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_groundplane);
             o->points = {{0, 0}, {100, 0}, {0, 100}};
             // 401 / 2 truncates to 200, so the edges land on -200 and 300.
             o->penwidth = 401;
             return o;
         },
         r(-200, -200, 300, 300),
         {},
         {},
         {}},
        {"board text R",
         doc_pcb,
         false,
         [](myDocument &d) { return text_of(d, obj_text, "A", 'R', QPoint(1000, 2000)); },
         r(568, -4192, 5272, 2432),
         QPoint(1000, 2000),
         {},
         "A"},
        {"board text B (reads downwards)",
         doc_pcb,
         false,
         [](myDocument &d) { return text_of(d, obj_text, "A", 'B', QPoint(0, 0)); },
         r(-432, -432, 6192, 4272),
         QPoint(0, 0),
         {},
         "A"},
        // Schematic "B" reads upwards and ends at the anchor: origin moves down by the height.
        {"schematic text B",
         doc_sch,
         false,
         [](myDocument &d) { return text_of(d, obj_text, "AB", 'B', QPoint(1000, 2000)); },
         r(-5192, 1569, 1432, 11073),
         QPoint(1000, 10641),
         {},
         "AB"},
        // Schematic "L" reads left to right and ends at the anchor.
        {"schematic text L",
         doc_sch,
         false,
         [](myDocument &d) { return text_of(d, obj_text, "A", 'L', QPoint(1000, 2000)); },
         r(-3273, -4192, 1431, 2432),
         QPoint(-2841, 2000),
         {},
         "A"},
        {"bold text grows by the bold half stroke",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = text_of(d, obj_text, "A", 'R', QPoint(0, 0));
             // The strokes still span x 0 to 3840 and y -5760 to 0; the margin alone rises from
             // 432 to 624, which gives 4464 and -6384.
             o->bold = true; // trunc(480 × 1.3) = 624
             return o;
         },
         r(-624, -6384, 4464, 624),
         QPoint(0, 0),
         {},
         "A"},
        {"empty text keeps its origin",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = text_of(d, obj_text, "", 'R', QPoint(1000, 2000));
             // Old values are planted first: an empty text must lose its rectangle, while
             // text_origin stays as it was because there is nothing to place.
             o->text_origin = QPoint(7, 7);
             o->bounding_rect = r(1, 1, 5, 5);
             return o;
         },
         QRect(),
         QPoint(7, 7),
         {},
         ""},
        {"ident of part 2",
         doc_sch,
         false,
         [](myDocument &d) {
             myComponent *c = d.new_component();
             c->name = "U1";
             // With more than one part, the part number is shown as a letter after the name, so
             // part 2 gives U1B. Three characters reach 2 × 4800 + 3840 + 432 = 13872.
             c->partcount = 2;
             c->part = 2;
             myObject *o = text_of(d, obj_ident, "", 'R', QPoint(0, 0));
             c->add_object(o);
             return o;
         },
         r(-432, -6192, 13872, 432),
         QPoint(0, 0),
         {},
         "U1B"},
        {"value of a placed component",
         doc_pcb,
         false,
         [](myDocument &d) {
             myComponent *c = d.new_component();
             c->value = "4k7";
             // The object's own text stays empty; the string shown comes from the component it is
             // added to.
             myObject *o = text_of(d, obj_value, "", 'R', QPoint(0, 0));
             c->add_object(o);
             return o;
         },
         r(-432, -6192, 13872, 432),
         QPoint(0, 0),
         {},
         "4k7"},
        {"value in a symbol file: the symbol's own",
         doc_sch,
         true,
         [](myDocument &d) {
             // The text object is added to no component here, so the value is taken from the
             // document's own one.
             d.own_component->value = "10k";
             return text_of(d, obj_value, "", 'R', QPoint(0, 0));
         },
         r(-432, -6192, 13872, 432),
         QPoint(0, 0),
         {},
         "10k"},
        {"ident without any component",
         doc_sch,
         false,
         [](myDocument &d) { return text_of(d, obj_ident, "", 'R', QPoint(0, 0)); },
         QRect(),
         {},
         {},
         ""},
        {"pin R line with number and name", doc_sch, false,
         [](myDocument &d) {
             myComponent *c = d.new_component();
             myObject *o = pin_like(d, obj_pin, 'R', 1, "A");
             // Moves the node off the origin to show that body and labels follow it: the name
             // starts at the node plus (25000, 2500), the number at the node plus (0, -2000).
             o->node1->point = QPoint(10000, 20000);
             // The edges come from different parts. The node square gives the left, 10000 - 1000;
             // the name gives the right, 35000 + 3840 + 432 = 39272, and the bottom, 22500 + 432;
             // the number gives the top, 18000 - 5760 - 432 = 11808.
             o->number = 12;
             c->add_object(o);
             return o;
         },
         r(9000, 11808, 39272, 22932), QPoint(35000, 22500), QPoint(10000, 18000), "A"},
        {"pin L dot, labels hidden",
         doc_sch,
         false,
         [](myDocument &d) {
             myComponent *c = d.new_component();
             // Hidden labels add no extent, so body and node square alone make the rectangle;
             // display_text is filled in even so.
             c->pinnumbervisible = false;
             c->pinnamevisible = false;
             myObject *o = pin_like(d, obj_pin, 'L', 3, "A");
             c->add_object(o);
             return o;
         },
         r(-19999, -2499, 999, 2500),
         {},
         {},
         "A"},
        {"pin T clock, number only",
         doc_sch,
         false,
         [](myDocument &d) {
             myComponent *c = d.new_component();
             c->pinnamevisible = false;
             myObject *o = pin_like(d, obj_pin, 'T', 2, "A");
             // The number reads upwards from (-2000, 0), so its letters lie to the left, and -2000
             // - 5760 - 432 = -8192 is the left edge. The clock body sets the top and right, the
             // node square the bottom.
             o->number = 3;
             c->add_object(o);
             return o;
         },
         // clock for "R" is (0,-4000)-(23999,3999); turned to -y with n = +x.
         r(-8192, -23999, 3999, 999),
         {},
         QPoint(-2000, 0),
         "A"},
        {"part pin outside a symbol file",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = pin_like(d, obj_partpin, 'R', 1, "A");
             // A part pin has no extent in a document that is not a symbol file, so the planted
             // rectangle must be cleared; display_text is still set.
             o->bounding_rect = r(1, 1, 5, 5);
             return o;
         },
         QRect(),
         {},
         {},
         "A"},
        {"part pin in a symbol file, anchored at point1",
         doc_sch,
         true,
         [](myDocument &d) {
             d.own_component->pinnamevisible = false;
             myObject *o = pin_like(d, obj_partpin, 'T', 0, "A");
             // Without a node the pin is measured from point1, here the default (0, 0). Shape 0
             // adds nothing beyond the number, whose top edge is -(3840 + 432) = -4272.
             o->node1 = nullptr;
             o->number = 3;
             d.own_component->add_object(o);
             return o;
         },
         r(-8192, -4272, 999, 999),
         {},
         QPoint(-2000, 0),
         "A"},
        {"port R generic",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_port, 'R', 0, "A"); },
         r(-1000, -5000, 17300, 5000),
         QPoint(7500, 2500),
         {},
         "A"},
        {"port T input",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_port, 'T', 1, "A"); },
         r(-5000, -17300, 5000, 999),
         QPoint(2500, -7500),
         {},
         "A"},
        {"port L output",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_port, 'L', 2, "AB"); },
         r(-22100, -5000, 999, 5000),
         QPoint(-17100, 2500),
         {},
         "AB"},
        {"port B bidirectional",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_port, 'B', 3, ""); },
         r(-5000, -1000, 5000, 12500),
         QPoint(2500, 7500),
         {},
         ""},
        {"port with an unknown position",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_port, 'X', 0, "A"); },
         r(-1000, -1000, 999, 999),
         QPoint(0, 0),
         {},
         "A"},
        {"power R earth ground",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_power, 'R', 2, "A"); },
         r(-8000, -6500, 6000, 999),
         {},
         {},
         "A"},
        {"power B power ground with name",
         doc_sch,
         false,
         [](myDocument &d) {
             // The position letter and the direction a power symbol extends in differ by a quarter
             // turn: B goes to the right, R upwards, L down and T to the left, as the edges of
             // these cases show.
             myObject *o = pin_like(d, obj_power, 'B', 0, "A");
             // On a power symbol fillpolygon switches the name on. The name is centred by half its
             // advance, 4800 / 2 = 2400, and reads upwards, so its letters fill x 9240 to 15000
             // and the margin ends at 15432.
             o->fillpolygon = true;
             return o;
         },
         r(-1000, -6000, 15432, 6000),
         QPoint(15000, 2400),
         {},
         "A"},
        {"power R bar with name",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = pin_like(d, obj_power, 'R', 4, "A");
             // Here the name stands upright above the bar. Its baseline at -9240 leaves the same
             // gap as in the case before, and the top edge is -9240 - 5760 - 432 = -15432.
             o->fillpolygon = true;
             return o;
         },
         r(-5000, -15432, 5000, 999),
         QPoint(-2400, -9240),
         {},
         "A"},
        {"power L circle",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_power, 'L', 3, "A"); },
         r(-2000, -1000, 2000, 7000),
         {},
         {},
         "A"},
        {"power T signal ground",
         doc_sch,
         false,
         [](myDocument &d) { return pin_like(d, obj_power, 'T', 1, "A"); },
         r(-7000, -4500, 999, 4500),
         {},
         {},
         "A"},
        {"pad on one layer ignores its drill",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = on_node(d, obj_pad, QPoint(1000, 1000));
             o->width = 600;
             o->height = 400;
             o->drill = 3000;
             // On a single layer the drill is left out, so the 600 × 400 body decides: x 700 to
             // 1299, y 800 to 1199.
             o->layer = o->layerto = 7;
             return o;
         },
         r(700, 800, 1299, 1199),
         {},
         {},
         {}},
        {"through pad with its drill square",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = on_node(d, obj_pad, QPoint(1000, 1000));
             o->width = 600;
             o->height = 400;
             // Across two layers the drill counts as a square of its own size. Its 1000 exceeds
             // both 600 and 400, so the result is 500 to 1499 on both axes.
             o->drill = 1000;
             o->layer = 7;
             o->layerto = 8;
             return o;
         },
         r(500, 500, 1499, 1499),
         {},
         {},
         {}},
        {"via of odd width",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = on_node(d, obj_via, QPoint(1000, 1000));
             o->width = o->height = 601;
             o->drill = 300;
             o->layer = 7;
             o->layerto = 8;
             return o;
         },
         r(700, 700, 1300, 1300),
         {},
         {},
         {}},
        {"transient edge is left alone",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_edge);
             // update_geometry computes nothing for this kind, so the planted rectangle must come
             // back unchanged.
             o->bounding_rect = r(1, 2, 3, 4);
             return o;
         },
         r(1, 2, 3, 4),
         {},
         {},
         {}},
        // Near the ends of the 32-bit range the sums are worked out in 64 bits and the
        // rectangle stops at the range's end.
        {"rectangle at the ends of the range",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_rectangle);
             // The left edge, max_int - 100 - 200, and the bottom, min_int + 50 + 999 + 200, are
             // in range. The top and right would pass the ends by 150 and 1099 and stop at lowest
             // and max_int.
             o->point1 = QPoint(max_int - 100, min_int + 50);
             o->width = o->height = 1000;
             o->penwidth = 400;
             return o;
         },
         r(max_int - 300, lowest, max_int, min_int + 1249),
         {},
         {},
         {}},
        {"pad at the end of the range",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = on_node(d, obj_pad, QPoint(max_int - 10, 0));
             o->width = 4000;
             o->height = 2000;
             o->drill = 1000;
             o->layer = 7;
             o->layerto = 8;
             return o;
         },
         r(max_int - 2010, -1000, max_int, 999),
         {},
         {},
         {}},
        {"polyline at the start of the range",
         doc_pcb,
         false,
         [](myDocument &d) {
             myObject *o = d.new_object(obj_polyline);
             // Half the pen would take the left edge to min_int - 40, so it stops at lowest, one
             // above min_int. The right edge, min_int + 20 + 50, fits.
             o->points = {{min_int + 10, 0}, {min_int + 20, 50}};
             o->penwidth = 100;
             return o;
         },
         r(lowest, -50, min_int + 70, 100),
         {},
         {},
         {}},
        {"board text running past the end of the range",
         doc_pcb,
         false,
         [](myDocument &d) { return text_of(d, obj_text, "AB", 'R', QPoint(max_int - 1000, 0)); },
         r(max_int - 1432, -6192, max_int, 432),
         {max_int - 1000, 0},
         {},
         "AB"},
        {"text longer than the range",
         doc_pcb,
         false,
         [](myDocument &d) {
             // The anchor is at the origin, so here it is the sum of the advances that overruns:
             // 30000 × 76200 = 2286000000 is more than max_int. The half stroke is 127 × 60 × 0.9
             // = 6858.
             myObject *o = text_of(d, obj_text, QString(30000, 'A'), 'R', QPoint(0, 0));
             o->text_height = 127; // 76,200 units a character
             return o;
         },
         r(-6858, -98298, max_int, 6858),
         {0, 0},
         {},
         QString(30000, 'A')},
        {"pin with labels before the start of the range",
         doc_sch,
         false,
         [](myDocument &d) {
             myObject *o = pin_like(d, obj_pin, 'L', 0, "AB");
             // The labels would start left of the range, so both origins stop at lowest. The
             // rectangle is measured from the stopped origin: 4800 + 3840 + 432 = 9072 to its
             // right. The pin has no component, and its labels count as visible.
             o->node1->point = QPoint(min_int + 100, 0);
             return o;
         },
         r(lowest, -8192, lowest + 9072, 2932),
         {lowest, 2500},
         {lowest, -2000},
         "AB"},
    };
    return table;
}

// Takes the object by value, so the starting object stays as it is for the next row; how changes
// the copy through its reference.
myObject transformed(myObject o, const std::function<void(myObject &)> &how) {
    how(o);
    return o;
}

} // namespace

// Lets QTest keep whole objects in a data column. The macro has to stand at global scope, hence
// after the unnamed namespace has closed, and myObject has to stay copyable.
Q_DECLARE_METATYPE(myObject)

// A rectangle by its corners. QTest's own text of a QRect works out its width and height, which
// overflow for rectangles that span more than the coordinate range.
static QString corners(const QRect &r) {
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

// Runs the geometry functions on objects built by hand. Text sizes depend on the one shared font,
// which initTestCase fills before the first test and cleanupTestCase empties after the last, so a
// test that changed the font would upset the ones after it.
class test_geometry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { install_test_font(); }
    void cleanupTestCase() { vector_font().clear(); }

    void geometry_by_kind_data() {
        QTest::addColumn<int>("index");
        // The column holds an index because geometry_case, with its std::function, is not declared
        // as a metatype; the test looks the case up again. The name becomes the row's tag.
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }
    void geometry_by_kind() {
        QFETCH(int, index);
        const geometry_case &c = cases().at(index);
        myDocument document(c.doc_kind);
        // This has to come before build, since the symbol-file builders dereference own_component
        // straight away.
        if (c.symbol_file)
            document.own_component = document.new_component();
        myObject *o = c.build(document);
        update_geometry(o, &document);
        QVERIFY2(o->bounding_rect == c.rect, qPrintable(corners(o->bounding_rect)));
        QCOMPARE(o->display_text, c.display);
        if (!c.text_origin.isNull() || o->type == obj_text)
            QCOMPARE(o->text_origin, c.text_origin);
        if (!c.number_origin.isNull())
            QCOMPARE(o->number_origin, c.number_origin);
        // Computing again changes nothing.
        const QRect first = o->bounding_rect;
        // Schematic text at L shows why this matters: its origin must be worked out from point1
        // again, 1000 - 3841 = -2841, and not moved another 3841 from the stored text_origin.
        update_geometry(o, &document);
        QVERIFY2(o->bounding_rect == first, qPrintable(corners(o->bounding_rect)));
    }

    void wire_copies_node_positions() {
        myDocument d(doc_sch);
        myObject *w = d.new_object(obj_wire);
        w->node1 = d.new_node();
        w->node2 = d.new_node();
        w->node1->point = QPoint(5, 6);
        w->node2->point = QPoint(-7, 8);
        // For a wire the nodes are the source. point1 and point2 are copies made here, so after a
        // node moves they are out of date until this runs again.
        update_geometry(w, &d);
        QCOMPARE(w->point1, QPoint(5, 6));
        QCOMPARE(w->point2, QPoint(-7, 8));
    }

    // (object, expected) after a transform; fields not listed keep their values.
    void transforms_data() {
        QTest::addColumn<myObject>("result");
        QTest::addColumn<myObject>("expected");
        myObject rect(obj_rectangle);
        rect.width = 10000;
        rect.height = 5000;
        auto with = [](myObject o, const std::function<void(myObject &)> &f) {
            f(o);
            return o;
        };
        // With y growing downwards, an anticlockwise quarter turn takes an offset (x, y) to (y,
        // -x). The far corner (10000, 5000) goes to (5000, -10000), so the new top left is (0,
        // -10000) and the sizes are exchanged.
        QTest::newRow("rectangle anticlockwise about its corner")
            << transformed(rect, [](myObject &o) { rotate(&o, 0, 0, false, doc_sch); })
            << with(rect, [](myObject &o) {
                   o.point1 = QPoint(0, -10000);
                   o.width = 5000;
                   o.height = 10000;
               });
        // Clockwise takes (x, y) to (-y, x), so the far corner lands on (-5000, 10000) and the
        // left edge on -5000.
        QTest::newRow("rectangle clockwise about its corner")
            << transformed(rect, [](myObject &o) { rotate(&o, 0, 0, true, doc_pcb); })
            << with(rect, [](myObject &o) {
                   o.point1 = QPoint(-5000, 0);
                   o.width = 5000;
                   o.height = 10000;
               });
        // A mirror at x 1000 maps x to 2000 - x. The far edge 10000 becomes -8000 and is now the
        // left one, so point1 takes that value.
        QTest::newRow("rectangle mirrored horizontally")
            << transformed(rect, [](myObject &o) { mirror(&o, 1000, 0, true, doc_sch); })
            << with(rect, [](myObject &o) { o.point1 = QPoint(-8000, 0); });
        QTest::newRow("rectangle mirrored vertically")
            << transformed(rect, [](myObject &o) { mirror(&o, 0, 1000, false, doc_sch); })
            << with(rect, [](myObject &o) { o.point1 = QPoint(0, -3000); });

        myObject poly(obj_polygon);
        poly.points = {{100, 300}, {0, 0}};
        // Offsets from the centre (100, 200) are turned and added back: (100, 300) has offset (0,
        // 100), which becomes (-100, 0) and gives (0, 200).
        QTest::newRow("polygon clockwise")
            << transformed(poly, [](myObject &o) { rotate(&o, 100, 200, true, doc_pcb); })
            << with(poly, [](myObject &o) {
                   o.points = {{0, 200}, {300, 100}};
               });
        QTest::newRow("polygon anticlockwise")
            << transformed(poly, [](myObject &o) { rotate(&o, 100, 200, false, doc_pcb); })
            << with(poly, [](myObject &o) {
                   o.points = {{200, 200}, {-100, 300}};
               });
        QTest::newRow("polygon mirrored")
            << transformed(poly, [](myObject &o) { mirror(&o, 50, 0, true, doc_pcb); })
            << with(poly, [](myObject &o) {
                   o.points = {{0, 300}, {100, 0}};
               });
        // translate shifts point1 and point2 along with the vertices, while rotate and mirror
        // leave them alone in the polygon rows above.
        QTest::newRow("polygon moved")
            << transformed(poly, [](myObject &o) { translate(&o, 5, -5); })
            << with(poly, [](myObject &o) {
                   o.points = {{105, 295}, {5, -5}};
                   o.point1 = QPoint(5, -5);
                   o.point2 = QPoint(5, -5);
               });

        myObject text(obj_text);
        text.text_height = 8; // 720 × 8 = 5760
        text.point1 = QPoint(1000, 500);
        auto text_at = [&](char position) {
            myObject o = text;
            o.textposition = position;
            return o;
        };
        // Schematic text stays readable when mirrored, so its anchor moves by the letter height
        // where the letters would otherwise end up on the wrong side of it: -1000 + 5760 = 4760.
        QTest::newRow("schematic text T mirrored horizontally: moves right")
            << transformed(text_at('T'), [](myObject &o) { mirror(&o, 0, 0, true, doc_sch); })
            << with(text_at('T'), [](myObject &o) { o.point1 = QPoint(4760, 500); });
        // R and L share the baseline and run to opposite sides of the anchor, so changing the
        // letter is enough and no shift is needed.
        QTest::newRow("schematic text R mirrored horizontally: becomes L")
            << transformed(text_at('R'), [](myObject &o) { mirror(&o, 0, 0, true, doc_sch); })
            << with(text_at('L'), [](myObject &o) { o.point1 = QPoint(-1000, 500); });
        // The letters cover y -5260 to 500 and, mirrored, -500 to 5260. R still puts them above
        // the anchor, so the anchor has to be the lower end, 5260.
        QTest::newRow("schematic text R mirrored vertically: moves down")
            << transformed(text_at('R'), [](myObject &o) { mirror(&o, 0, 0, false, doc_sch); })
            << with(text_at('R'), [](myObject &o) { o.point1 = QPoint(1000, 5260); });
        QTest::newRow("schematic text B mirrored vertically: becomes T")
            << transformed(text_at('B'), [](myObject &o) { mirror(&o, 0, 0, false, doc_sch); })
            << with(text_at('T'), [](myObject &o) { o.point1 = QPoint(1000, -500); });
        // On a board the text itself appears mirrored: the letter stays T, textmirror records the
        // change and the anchor is mirrored without a shift.
        QTest::newRow("board text mirrored: textmirror toggles")
            << transformed(text_at('T'), [](myObject &o) { mirror(&o, 0, 0, true, doc_pcb); })
            << with(text_at('T'), [](myObject &o) {
                   o.point1 = QPoint(-1000, 500);
                   o.textmirror = true;
               });
        // The anchor turns to (500, -1000). L puts the letters above it, so 5760 is added to y,
        // giving 4760.
        QTest::newRow("schematic text T anticlockwise: L and down")
            << transformed(text_at('T'), [](myObject &o) { rotate(&o, 0, 0, false, doc_sch); })
            << with(text_at('L'), [](myObject &o) { o.point1 = QPoint(500, 4760); });
        // The anchor turns to (-500, 1000). At B the letters of a schematic lie to the left of the
        // anchor, so it moves right to -500 + 5760 = 5260.
        QTest::newRow("schematic text R clockwise: B and right")
            << transformed(text_at('R'), [](myObject &o) { rotate(&o, 0, 0, true, doc_sch); })
            << with(text_at('B'), [](myObject &o) { o.point1 = QPoint(5260, 1000); });
        QTest::newRow("schematic text R anticlockwise: T, no shift")
            << transformed(text_at('R'), [](myObject &o) { rotate(&o, 0, 0, false, doc_sch); })
            << with(text_at('T'), [](myObject &o) { o.point1 = QPoint(500, -1000); });
        // At B board text reads downwards with its letters to the right of the anchor, which is
        // just what turning R clockwise gives.
        QTest::newRow("board text R clockwise: B, no shift")
            << transformed(text_at('R'), [](myObject &o) { rotate(&o, 0, 0, true, doc_pcb); })
            << with(text_at('B'), [](myObject &o) { o.point1 = QPoint(-500, 1000); });

        myObject pin(obj_pin);
        pin.textposition = 'R';
        pin.point1 = QPoint(100, 100);
        // A pin is placed by its node, so turning it changes the letter alone and leaves point1 as
        // it was.
        QTest::newRow("pin clockwise R to B, point1 untouched")
            << transformed(pin, [](myObject &o) { rotate(&o, 0, 0, true, doc_sch); })
            << with(pin, [](myObject &o) { o.textposition = 'B'; });
        QTest::newRow("pin mirrored horizontally R to L")
            << transformed(pin, [](myObject &o) { mirror(&o, 0, 0, true, doc_sch); })
            << with(pin, [](myObject &o) { o.textposition = 'L'; });
        QTest::newRow("pin mirrored vertically keeps R")
            << transformed(pin, [](myObject &o) { mirror(&o, 0, 0, false, doc_sch); }) << pin;
        myObject part_pin = pin;
        // The same pin as a part pin can be anchored at point1, as in the symbol-file case of the
        // table, so here x is mirrored from 100 to -100 as well.
        part_pin.type = obj_partpin;
        QTest::newRow("part pin moves its anchor")
            << transformed(part_pin, [](myObject &o) { mirror(&o, 0, 0, true, doc_sch); })
            << with(part_pin, [](myObject &o) {
                   o.textposition = 'L';
                   o.point1 = QPoint(-100, 100);
               });
        myObject power(obj_power);
        power.textposition = 'T';
        QTest::newRow("power anticlockwise T to L")
            << transformed(power, [](myObject &o) { rotate(&o, 0, 0, false, doc_sch); })
            << with(power, [](myObject &o) { o.textposition = 'L'; });

        myObject pad(obj_pad);
        pad.width = 600;
        pad.height = 400;
        QTest::newRow("pad turned: sizes exchanged")
            << transformed(pad, [](myObject &o) { rotate(&o, 0, 0, false, doc_pcb); })
            << with(pad, [](myObject &o) {
                   o.width = 400;
                   o.height = 600;
               });
        myObject via(obj_via);
        via.width = via.height = 600;
        via.point1 = QPoint(3, 4);
        // point1 is given a value of its own to show that it is not turned; a via is placed by its
        // node and has no letter to change.
        QTest::newRow("via turned: nothing")
            << transformed(via, [](myObject &o) { rotate(&o, 0, 0, true, doc_pcb); }) << via;
        QTest::newRow("via mirrored: nothing")
            << transformed(via, [](myObject &o) { mirror(&o, 9, 9, true, doc_pcb); }) << via;
    }
    void transforms() {
        QFETCH(myObject, result);
        QFETCH(myObject, expected);
        QCOMPARE(result.point1, expected.point1);
        QCOMPARE(result.point2, expected.point2);
        QCOMPARE(result.points, expected.points);
        QCOMPARE(result.width, expected.width);
        QCOMPARE(result.height, expected.height);
        QCOMPARE(result.textposition, expected.textposition);
        QCOMPARE(result.textmirror, expected.textmirror);
    }

    // Four quarter turns, or two mirrors, give the object back.
    void transforms_are_periodic() {
        for (int kind : {int(doc_sch), int(doc_pcb)}) {
            myObject t(obj_text);
            t.text_height = 10;
            t.textposition = 'L';
            t.point1 = QPoint(123, -45);
            myObject a = t;
            // Clockwise the letter runs from L through T, R and B back to L.
            for (int i = 0; i < 4; ++i)
                rotate(&a, 7, 9, true, kind);
            // Schematic quarter turns shift the anchor twice by a line height each way round.
            QCOMPARE(a.textposition, t.textposition);
            myObject m = t;
            // In a schematic the two mirrors swap L and R there and back; on a board they toggle
            // textmirror twice.
            mirror(&m, 7, 9, true, kind);
            mirror(&m, 7, 9, true, kind);
            QCOMPARE(m.textposition, t.textposition);
            QCOMPARE(m.textmirror, t.textmirror);
        }
        myObject rect(obj_ellipse);
        rect.point1 = QPoint(10, 20);
        rect.width = 300;
        rect.height = 100;
        myObject a = rect;
        // The first turn takes point1 to (80, -260) and the size to 100 × 300. Four turns exchange
        // the sizes an even number of times and must bring point1 back without rounding loss.
        for (int i = 0; i < 4; ++i)
            rotate(&a, 55, -5, false, doc_pcb);
        QCOMPARE(a.point1, rect.point1);
        QCOMPARE(a.width, rect.width);
        rotate(&a, 55, -5, true, doc_pcb);
        rotate(&a, 55, -5, false, doc_pcb);
        QCOMPARE(a.point1, rect.point1);
    }

    void port_outline_points() {
        myObject port(obj_port);
        port.text = "A"; // W = 4800 + 12500 = 17300
        port.text_height = 8;
        port.shape = 0;
        port.textposition = 'T';
        std::array<QPoint, 6> p;
        // At T the outline runs upwards from (100, 200): its far end is W = 17300 away with a half
        // width of 5000, and its near point 2500 away.
        QVERIFY(port_outline(&port, 100, 200, p));
        QCOMPARE(p[0], QPoint(100 - 5000, 200 - 17300));
        QCOMPARE(p[5], QPoint(100, 200 - 2500));
        port.shape = 3;
        port.textposition = 'R';
        QVERIFY(port_outline(&port, 0, 0, p));
        // The tips are p[5] at 2500 and p[4] at W = 17300. The shoulders lie 5000 inside them, at
        // 7500 and 17300 - 5000 = 12300.
        const std::array<QPoint, 6> bidirectional = {
            {{12300, -5000}, {7500, -5000}, {12300, 5000}, {7500, 5000}, {17300, 0}, {2500, 0}}};
        QCOMPARE(p, bidirectional);
        port.textposition = 'L';
        QVERIFY(port_outline(&port, 0, 0, p));
        // L mirrors x and keeps y; a half turn would have given (-12300, 5000).
        QCOMPARE(p[0], QPoint(-12300, -5000));
        port.textposition = 'B';
        QVERIFY(port_outline(&port, 0, 0, p));
        QCOMPARE(p[4], QPoint(0, 17300));
        port.textposition = 'Q';
        // An unknown letter returns false before the array is written, so p still holds the points
        // for B.
        QVERIFY(!port_outline(&port, 0, 0, p));
        QCOMPARE(p[4], QPoint(0, 17300)); // left as it was
    }

    void ellipse_points_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPoint>("first");
        QTest::addColumn<QPoint>("quarter");
        // Ellipse at point1 (1000, 2000): centre point1 + half sizes. Pads centre on the node
        // at (-500, 500).
        QTest::newRow("small ellipse") << int(obj_ellipse) << 20000 << 10000 << 36
                                       << QPoint(21000, 7000) << QPoint(11000, 12000);
        // A side of 40000 still gives 72 points, while 40001 in the next row gives 144. The odd
        // height halves to 10000, so the centre is (21000, 12000).
        QTest::newRow("middle ellipse") << int(obj_ellipse) << 40000 << 20001 << 72
                                        << QPoint(41000, 12000) << QPoint(21000, 22000);
        QTest::newRow("large ellipse")
            << int(obj_ellipse) << 40001 << 10 << 144 << QPoint(41000, 2005) << QPoint(21000, 2010);
        // 1001 / 2 truncates to 500, so from the node at (-500, 500) the first point has x 0 and
        // the quarter point y 1000.
        QTest::newRow("round pad")
            << int(obj_pad) << 1001 << 1001 << 36 << QPoint(0, 500) << QPoint(-500, 1000);
        QTest::newRow("via") << int(obj_via) << 600 << 600 << 36 << QPoint(-200, 500)
                             << QPoint(-500, 800);
    }
    void ellipse_points() {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, count);
        QFETCH(QPoint, first);
        QFETCH(QPoint, quarter);
        myDocument d(doc_pcb);
        myObject *o = d.new_object(quint8(kind));
        // point1 and the node are set to different places, so a kind that took its centre from the
        // wrong one would miss the expected points.
        o->point1 = QPoint(1000, 2000);
        o->node1 = d.new_node();
        o->node1->point = QPoint(-500, 500);
        o->width = width;
        o->height = height;
        // The leftover point shows that the list is replaced: if points were appended, the size
        // would be one more than count.
        QVector<QPoint> list{QPoint(9, 9)};
        ellipse_polygon(o, list);
        QCOMPARE(list.size(), count);
        QCOMPARE(list.first(), first);
        QCOMPARE(list.at(count / 4), quarter);
        // Every point lies within the half axes of the centre.
        const QPoint centre = list.first() - QPoint(width / 2, 0);
        for (const QPoint &p : list) {
            QVERIFY(qAbs(p.x() - centre.x()) <= width / 2);
            QVERIFY(qAbs(p.y() - centre.y()) <= height / 2);
        }
    }

    void layer_tests() {
        myDocument d(doc_pcb);
        myObject pad(obj_pad);
        pad.layer = 7;
        pad.layerto = 8;
        myObject silk(obj_text);
        silk.layer = silk.layerto = 5;
        myObject pin(obj_pin);
        pin.layer = pin.layerto = 0;
        QVERIFY(spans_layers(&pad, 8, 8));
        // The span 7 to 8 and the range 3 to 7 share layer 7, and one common layer is enough.
        QVERIFY(spans_layers(&pad, 3, 7));
        QVERIFY(!spans_layers(&pad, 3, 6));
        QVERIFY(!spans_layers(&pad, 9, 12));
        QVERIFY(!spans_layers(&silk, 8, 8));
        QVERIFY(spans_layers(&silk, 5, 5));
        // The pin is on layer 0 and matches even though 0 lies outside 10 to 12.
        QVERIFY(spans_layers(&pin, 10, 12));

        d.layer_visible.fill(false);
        QVERIFY(!on_visible_layer(&pad, &d));
        // Layer 7 stays hidden; one visible layer within the span is enough to show the pad.
        d.layer_visible[8] = true;
        QVERIFY(on_visible_layer(&pad, &d));
        QVERIFY(!on_visible_layer(&silk, &d));
        myObject odd(obj_pad);
        odd.layer = 8;
        odd.layerto = 7; // a span stored high to low covers the same layers
        QVERIFY(on_visible_layer(&odd, &d));
        d.layer_visible[8] = false;
        QVERIFY(!on_visible_layer(&odd, &d));
        d.layer_visible[8] = true;

        myComponent c;
        c.objects = {&silk};
        QVERIFY(!component_visible(&c, &d));
        // The text on hidden layer 5 did not make the component visible; one object that reaches
        // visible layer 8 does.
        c.objects.append(&pad);
        QVERIFY(component_visible(&c, &d));
    }

    void rect_with_drag_offset() {
        myObject o(obj_rectangle);
        o.bounding_rect = r(0, 0, 9, 9);
        QCOMPARE(rect_with_drag(&o, QPoint(5, -5)), r(0, 0, 9, 9));
        o.moving = true;
        // With moving set the offset is added to both corners, so the size stays: x 0 to 9 becomes
        // 5 to 14 and y becomes -5 to 4.
        QCOMPARE(rect_with_drag(&o, QPoint(5, -5)), r(5, -5, 14, 4));
    }

    // A whole document: objects, title-block texts and component rectangles (a union of
    // normalised rectangles; objects without extent add nothing).
    void document_geometry() {
        myDocument d(doc_sch);
        myComponent *c = d.new_component();
        d.components.append(c);
        c->value = "";
        myObject *box = d.new_object(obj_rectangle);
        box->point1 = QPoint(0, 0);
        box->width = 1000;
        box->height = 1000;
        d.add_object(box, c);
        myObject *value = d.new_object(obj_value); // empty value: no extent
        // Placed far away so that the union would stretch to -50000 if the empty text counted.
        value->point1 = QPoint(-50000, -50000);
        value->textposition = 'R';
        value->text_height = 8;
        d.add_object(value, c);
        myObject *line = d.new_object(obj_polyline);
        // The vertices run from right to left, so the corners have to be sorted before the union.
        // x 2000 to 5000 and y -3000 to 2000, joined with the box at 0 to 999, give (0, -3000) to
        // (5000, 2000).
        line->points = {{5000, -3000}, {2000, 2000}};
        d.add_object(line, c);
        // Title-block texts are kept in labelling and not added as objects, so the document update
        // has to measure them as well.
        d.labelling[lab_title].text = "A";
        d.labelling[lab_title].textposition = 'R';
        d.labelling[lab_title].text_height = 8;
        update_document_geometry(&d);
        QCOMPARE(value->bounding_rect, QRect());
        QCOMPARE(c->bounding_rect, r(0, -3000, 5000, 2000));
        QCOMPARE(d.labelling[lab_title].bounding_rect, r(-432, -6192, 4272, 432));

        myComponent empty;
        // A component without objects gets a null rectangle, not a point at the origin.
        update_component_rect(&empty);
        QCOMPARE(empty.bounding_rect, QRect());
    }
};

KORVEL_TEST_MAIN(test_geometry)
#include "test_geometry.moc"
