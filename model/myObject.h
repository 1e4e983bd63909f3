#pragma once
// The one drawing-object record: wires, lines, shapes, texts, pins, pads, vias, ports, power
// symbols and ground planes all share it and differ by `type`. Each kind uses a subset of the
// fields; the file form is in io/, the cached geometry is computed by update_geometry().

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QtGlobal>

struct node_data;
class myComponent;
class myDocument;

// Kind codes; the file element names are in object_kind_name().
enum object_kind : quint8 {
    obj_wire = 0,
    obj_polyline = 1,
    obj_ellipse = 2,
    obj_rectangle = 3,
    obj_polygon = 4,
    obj_text = 5,
    obj_ident = 6,
    obj_value = 7,
    obj_pin = 8,
    obj_pad = 9,
    obj_via = 10,
    obj_port = 11,
    obj_power = 12,
    obj_groundplane = 13,
    obj_edge = 14, // transient: one polygon edge while node-editing, never stored
    obj_partpin = 15,
};
constexpr int object_kind_count = 16;

// Pad shapes.
enum pad_shape : quint8 { pad_ellipse = 0, pad_rectangle = 1, pad_rounded_rectangle = 2 };

struct myObject {
    explicit myObject(quint8 kind = obj_wire) : type(kind) {}

    quint8 type = 0;
    bool selected = false;
    myComponent *comp = nullptr; // owning placed component, null for a free object
    qint32 number = 0;           // pin or pad number
    qint32 net = 0;              // computed net of copper objects, never in files
    qint32 group = 0;            // computed connection group, never in files
    quint8 layer = 0;            // for pads and vias the first layer of the span
    quint8 layerto = 0;          // last layer of the span; equal to layer for single-layer kinds
    node_data *node1 =
        nullptr; // start of a wire; connection node of pins, pads, vias, ports, powers
    node_data *node2 = nullptr; // end of a wire
    QPoint point1;          // reference point (corner, anchor); wires: copy of node 1's position
    QPoint point2;          // wires: copy of node 2's position; otherwise a geometry cache
    QVector<QPoint> points; // vertices of polylines, polygons and ground-plane outlines
    QVector<QPoint> lines;  // ground planes: computed fill lines as consecutive point pairs
    bool moving = false;    // follows the drag offset while a drag is in progress
    qint8 text_height = 0;
    bool bold = false;
    bool italic = false;
    double penwidth = 0; // schematic: 1000/1600/2200; board: internal units; ground plane: spacing
    quint8 shape = 0;    // pin/port/power/pad shape; ground plane: style
    qint32 width = 0;    // rectangles, ellipses, pads, vias; ground plane: grid
    qint32 height = 0;   // rectangles, ellipses, pads; vias: equal to width
    qint32 drill = 0;    // pads and vias; part pins: the part number
    bool fillpolygon = false; // filled shapes; power symbols: show the name
    QRect bounding_rect;      // cached, internal units, inclusive edges; null until computed
    QPoint text_origin;       // cached pen start of the shown text
    QPoint number_origin;     // cached pen start of a pin's number
    QString display_text;     // cached text to show (own text, pin name, component ident/value)
    QString text;
    char textposition = 0; // 'T', 'B', 'L' or 'R'
    bool highlighted = false;
    bool textmirror = false; // board texts
    // The document whose object list holds this object, null while it is not listed. Kept by
    // myDocument alone, so that asking whether an object is listed costs nothing; never in
    // files. A copy of an object (the clipboard's, a command's old values) is listed nowhere, and
    // assigning an object's values leaves its own listing as it was.
    class list_membership {
    public:
        list_membership() = default;
        list_membership(const list_membership &) {}
        list_membership &operator=(const list_membership &) { return *this; }
        list_membership &operator=(const myDocument *document) {
            listing = document;
            return *this;
        }
        operator const myDocument *() const { return listing; }

    private:
        const myDocument *listing = nullptr;
    };
    list_membership listed_in;

    // Kinds that connect to nodes.
    bool has_node() const {
        return type == obj_wire || type == obj_pin || type == obj_pad || type == obj_via ||
               type == obj_port || type == obj_power;
    }
    // The span [layer, layerto] overlaps [from, to]; pins are on every range. Both spans are
    // read with their ends in order, as a file may write a pad's span either way round.
    bool spans_layers(int from, int to) const {
        if (type == obj_pin)
            return true;
        return qMin(layer, layerto) <= qMax(from, to) && qMax(layer, layerto) >= qMin(from, to);
    }
};

// File element name of a kind ("wire", "polyline", …); empty for the transient edge.
QString object_kind_name(int kind);
// Kind for an element name, or -1 when the name is not an object element.
int object_kind_from_name(const QString &name);

// One- or two-letter file codes of shapes. The table depends on the kind: pins and part pins,
// ports, powers and pads each have their own codes.
QString shape_code_text(int kind, int shape);
// The shape code for a text, or -1 when the text is not a code of that kind.
int shape_code_from_text(int kind, const QString &text);
// Number of shape codes of a kind (0 for kinds without shapes).
int shape_code_count(int kind);
