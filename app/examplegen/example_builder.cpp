/*
 * Assembles a complete example project in memory through the program's own model, symbol reader
 * and netlist update. Symbols, wires, power symbols and ports connect by landing on the same
 * coordinates, because node_at hands out one node per document, position and layer from the nodes
 * map. add_board has to run before update_netlist, which brings the footprints over and registers
 * their nodes so that tracks and vias can meet the pads. Problems go into error, where the first
 * one stays and makes update_netlist, route and finish return false at once, while the drawing
 * methods carry on.
 */
#include "app/examplegen/example_builder.h"

#include "check/netlist_update.h"
#include "check/pin_net_table.h"
#include "check/report_nc.h"
#include "io/device_list.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/vector_font.h"

#include <QSet>

// vector_font() is shared, so a second builder finds the font loaded and does not read it again.
example_builder::example_builder(const QString &data_folder)
    : project(std::make_unique<myProject>()),
      symbol_folder(data_folder + QStringLiteral("/Library/SDT")),
      footprint_folder(data_folder + QStringLiteral("/Library/PCB")) {
    project->file_type = file_project;
    // Texts take their shape from the stroke font: the fill keeps clear of copper text, and
    // the checks measure silk by its strokes.
    if (vector_font().size() == 0)
        load_vector_font(data_folder + QStringLiteral("/Internal_Vector_Font"), vector_font());
}

// Keeps the first message because later ones are often mere consequences: after a failed place,
// pin fails too on the null component, but error still holds the reader's message.
void example_builder::fail(const QString &message) {
    if (error.isEmpty())
        error = message;
}

// Gives the layer part of the key under which a node is found. Pads, vias and wires on copper
// yield each layer from layer to layerto, ends included, whichever of the two is larger; anything
// else, null included, yields {0}, the layer node_at assumes on sheets.
QVector<int> example_builder::layers_of(const myObject *o) {
    if (!o || (o->type != obj_pad && o->type != obj_via && o->type != obj_wire))
        return {0};
    if (o->layer < layer_copper_top || o->layer > layer_copper_bottom)
        return {0};
    QVector<int> list;
    for (int l = qMin(o->layer, o->layerto); l <= qMax(o->layer, o->layerto); ++l)
        list.append(l);
    return list;
}

// A node already held under the same position and layer is replaced.
void example_builder::remember(myDocument *doc, node_data *n) {
    for (int l : layers_of(n->object))
        nodes[doc].insert({{n->point.x(), n->point.y()}, l}, n);
}

// Has to run while n->point still holds the position the node was entered under, as the key is
// built from it; turn_and_move therefore calls it before moving anything.
void example_builder::forget(myDocument *doc, node_data *n) {
    for (int l : layers_of(n->object))
        nodes[doc].remove({{n->point.x(), n->point.y()}, l});
}

// Matches exact coordinates, with no tolerance. operator[] inserts a null entry for a new key and
// n refers into the map, so assigning n also stores the new node for the next caller.
node_data *example_builder::node_at(myDocument *doc, QPoint p, int layer) {
    node_data *&n = nodes[doc][{{p.x(), p.y()}, layer}];
    if (!n) {
        n = doc->new_node();
        n->point = p;
    }
    return n;
}

myDocument *example_builder::add_sheet(const QString &name, const QStringList &labelling) {
    myDocument *sheet = project->add_document(doc_sch, name);
    // 297 mm is 11.69 inches, so a sheet unit is about 1/100000 inch and the default stub length
    // of 20000 is 0.2 inch.
    sheet->pagewidth = 1169289; // A4 landscape
    sheet->pageheight = 826770;
    // Surplus entries are ignored, and a short list leaves the remaining fields as add_document
    // made them.
    for (int f = 0; f < labelling_count && f < labelling.size(); ++f)
        sheet->labelling[size_t(f)].text = labelling.at(f);
    return sheet;
}

myDocument *example_builder::add_board(int width, int height, int outline_pen) {
    board = project->add_document(doc_pcb, QStringLiteral("Board 1"));
    // The origin at the lower left corner, so that coordinates read as a fabricator's.
    board->origin = QPoint(0, height);
    // route_net looks for a rectangle on layer_board to size its grid and to keep away from the
    // edge, so the outline has to stay this kind of object.
    myObject *outline = board->new_object(obj_rectangle);
    outline->layer = outline->layerto = layer_board;
    outline->point1 = QPoint(0, 0);
    outline->width = width;
    outline->height = height;
    outline->penwidth = outline_pen;
    board->add_object(outline);
    return board;
}

void example_builder::add_info_page(const QString &html) {
    myDocument *info = project->add_document(doc_txt, QStringLiteral("Info 1"));
    info->html = html;
}

// Reads the symbol into the sheet, then picks the footprint path from its device list by exact
// name. A symbol that cannot be read gives null, which pin and stub accept; an unknown device sets
// error, but the component is still placed, with an empty link.
myComponent *example_builder::place(myDocument *sheet, const QString &symbol, const QString &ident,
                                    const QString &value, const QString &device, QPoint at,
                                    int quarter_turns) {
    io_message message;
    myComponent *c = xml_sax_handler::import_file(symbol_folder + QLatin1Char('/') + symbol, sheet,
                                                  project->settings, &message);
    if (!c) {
        fail(message.text);
        return nullptr;
    }
    QString link;
    for (const device_entry &d : split_device_list(c->devices).devices)
        if (d.name == device)
            link = d.footprint_path;
    if (link.isEmpty())
        fail(QStringLiteral("%1 has no device %2").arg(symbol, device));
    c->name = ident;
    c->value = value;
    c->footprintlink = link;
    // One counter serves all sheets, so no two placed symbols share a stamp.
    c->idstamp = next_idstamp++;
    turn_and_move(sheet, c, at, quarter_turns);
    return c;
}

node_data *example_builder::pin(const myComponent *component, int number) {
    if (component)
        for (myObject *o : component->objects)
            if (o->type == obj_pin && o->number == number)
                return o->node1;
    fail(QStringLiteral("no pin %1 on %2")
             .arg(number)
             .arg(component ? component->name : QStringLiteral("?")));
    return nullptr;
}

// Both nodes must exist. The wire's own points are copied from them, so whoever changes an end
// later has to change node and point together, as route_net does when it splits a track.
myObject *example_builder::new_wire(myDocument *doc, node_data *a, node_data *b, int layer,
                                    int width) {
    myObject *w = doc->new_object(obj_wire);
    w->layer = w->layerto = quint8(layer);
    w->node1 = a;
    w->node2 = b;
    w->point1 = a->point;
    w->point2 = b->point;
    w->penwidth = width;
    myDocument::attach(w);
    doc->add_object(w);
    update_geometry(w, doc);
    return w;
}

// Neighbouring wires are joined by the node that node_at returns for their common point. A point
// in the middle of an existing wire gets a node of its own and does not split that wire. Fewer
// than two points draw nothing.
void example_builder::wire(myDocument *sheet, const QVector<QPoint> &points) {
    for (int i = 1; i < points.size(); ++i)
        if (points.at(i) != points.at(i - 1)) // a point given twice draws no wire
            new_wire(sheet, node_at(sheet, points.at(i - 1)), node_at(sheet, points.at(i)),
                     layer_wire, project->settings.typed.sch_pen_width_wire);
}

void example_builder::power(myDocument *sheet, QPoint at, const QString &net, bool ground,
                            char position) {
    myObject *o = sheet->new_object(obj_power);
    o->layer = o->layerto = layer_wire;
    o->node1 = node_at(sheet, at);
    o->text = net;
    // Supplies point up with their name above, grounds down without a name.
    o->textposition = position ? position : ground ? 'L' : 'R';
    o->shape = ground ? 0 : 4;
    o->fillpolygon = !ground;
    o->text_height = 8;
    myDocument::attach(o);
    sheet->add_object(o);
    update_geometry(o, sheet);
}

void example_builder::port(myDocument *sheet, QPoint at, const QString &net, char position,
                           quint8 shape) {
    myObject *o = sheet->new_object(obj_port);
    o->layer = o->layerto = layer_wire;
    o->node1 = node_at(sheet, at);
    o->text = net;
    o->textposition = position;
    o->shape = shape;
    o->text_height = 8;
    myDocument::attach(o);
    sheet->add_object(o);
    update_geometry(o, sheet);
}

// For a pin at (50000, 30000) with textposition 'R' and length 20000 the wire ends at (30000,
// 30000) and along becomes 'L'. y grows downwards, so the stub that leaves at the top has a
// negative y.
void example_builder::stub(myDocument *sheet, const myComponent *component, int pin_number,
                           const QString &net, int length) {
    node_data *from = pin(component, pin_number);
    // pin has already set error when it returns null.
    if (!from || !from->object)
        return;
    // A pin's position names the side its lead runs to, into the body: the stub leaves the
    // other way.
    const char into = from->object->textposition;
    QPoint out;
    char along = 'L';
    switch (into) {
    case 'R':
        out = QPoint(-length, 0);
        along = 'L';
        break;
    case 'L':
        out = QPoint(length, 0);
        along = 'R';
        break;
    case 'B':
        out = QPoint(0, -length);
        along = 'T';
        break;
    default:
        out = QPoint(0, length);
        along = 'B';
        break;
    }
    const QPoint end = from->point + out;
    wire(sheet, {from->point, end});
    if (supplies.contains(net)) {
        const bool ground = net == QLatin1String("GND");
        // Grounds point down; supplies point up, or along a stub to the side. (A power
        // symbol's position names where it points: 'R' up, 'L' down, 'T' left, 'B' right.)
        char position = ground ? 'L' : 'R';
        if (!ground && along == 'L')
            position = 'T';
        else if (!ground && along == 'R')
            position = 'B';
        power(sheet, end, net, ground, position);
    } else {
        port(sheet, end, net, along, 0);
    }
}

void example_builder::text(myDocument *document, QPoint at, const QString &content, int layer,
                           int height, bool mirrored) {
    myObject *t = document->new_object(obj_text);
    t->layer = t->layerto = quint8(layer);
    t->point1 = at;
    t->text = content;
    // The cast leaves a signed eight-bit value, so the height may be 127 at most.
    t->text_height = qint8(height);
    t->textposition = 'R';
    t->textmirror = mirrored;
    document->add_object(t);
    update_geometry(t, document);
}

namespace {

// The lambda holds a reference to the project's settings, so the options must not outlive the
// project; both callers use them within a single call.
netlist_options options_for(myProject &project, const QString &footprint_folder) {
    netlist_options options;
    options.footprint_library = footprint_folder;
    options.grid = board_grid_pitch(project.settings.typed);
    const default_settings &working = project.settings;
    options.load_footprint = [&working](const QString &path, myDocument &buffer, QString *why) {
        io_message error;
        myComponent *c = xml_sax_handler::import_file(path, &buffer, working, &error);
        if (!c)
            *why = error.text;
        return c;
    };
    return options;
}

} // namespace

// On a fresh board additions are the expected outcome, so a report line that starts otherwise
// becomes an error. The sheets have to be complete by now, because finish accepts no further
// change.
bool example_builder::update_netlist() {
    if (!error.isEmpty())
        return false;
    direct_netlist_editor editor;
    const netlist_report report =
        ::update_netlist(*project, options_for(*project, footprint_folder), editor);
    if (!report.refused.isEmpty())
        fail(report.refused);
    for (const report_line &l : report.lines)
        if (!l.text.startsWith(QStringLiteral("Added ")))
            fail(QStringLiteral("update netlist: ") + l.text);
    // The pads' nodes are where tracks start.
    for (node_data *n : board->nodes)
        remember(board, n);
    return error.isEmpty();
}

// Here even an "Added" line is a failure: the first run has brought the parts over, so anything
// left to report means that sheets and board disagree. Sheets with unconnected pins fail too;
// other documents are skipped.
bool example_builder::finish() {
    if (!error.isEmpty())
        return false;
    direct_netlist_editor editor;
    const netlist_report report =
        ::update_netlist(*project, options_for(*project, footprint_folder), editor);
    if (!report.refused.isEmpty())
        fail(report.refused);
    for (const report_line &l : report.lines)
        fail(QStringLiteral("update netlist: ") + l.text);
    for (const auto &d : project->documents) {
        if (!d->schematic())
            continue;
        const nc_report nc = report_nc(*project, *d);
        if (!nc.unconnected.isEmpty())
            fail(nc.message);
    }
    // Nodes that only served as a wire corner before a change are dropped, as saving does.
    return error.isEmpty();
}

// Without a board the search ends as it does for an unknown name, with error set and null
// returned.
myComponent *example_builder::footprint(const QString &ident) {
    if (board)
        for (myComponent *c : board->components)
            if (c->name == ident)
                return c;
    fail(QStringLiteral("no footprint %1 on the board").arg(ident));
    return nullptr;
}

void example_builder::put(const QString &ident, QPoint at, int quarter_turns) {
    if (myComponent *c = footprint(ident))
        turn_and_move(board, c, at, quarter_turns);
}

// Objects and nodes hold their positions separately, so both get the same turns and the same
// shift; otherwise wires would meet the nodes where the pins no longer are.
void example_builder::turn_and_move(myDocument *doc, myComponent *c, QPoint at, int quarter_turns) {
    const QPoint anchor = c->anchorpoint;
    // Objects can share a node. The set has each node turned and shifted once; handled per object,
    // a shared one would move twice.
    QSet<node_data *> own_nodes;
    for (myObject *o : c->objects)
        for (node_data *n : {o->node1, o->node2})
            if (n)
                own_nodes.insert(n);
    for (node_data *n : own_nodes)
        forget(doc, n);
    // Brings any count into the range 0 to 3: -1 gives 3 and 5 gives 1.
    for (int t = 0; t < (quarter_turns % 4 + 4) % 4; ++t) {
        for (myObject *o : c->objects)
            rotate(o, anchor.x(), anchor.y(), false, doc->kind);
        for (node_data *n : own_nodes)
            n->point = rotate_point(n->point, anchor.x(), anchor.y(), false);
    }
    // Turning about the anchor leaves it in place, so the shift is still measured from its old
    // position.
    const QPoint delta = at - anchor;
    for (myObject *o : c->objects)
        translate(o, delta.x(), delta.y());
    for (node_data *n : own_nodes) {
        n->point += delta;
        remember(doc, n);
    }
    c->anchorpoint = at;
    // Derived geometry is refreshed from the final positions, and the component's rectangle after
    // its objects.
    for (myObject *o : c->objects)
        update_geometry(o, doc);
    update_component_rect(c);
}

// An unknown ident or number gives (0, 0) with error set, so a caller has to check error before
// relying on the point.
QPoint example_builder::pad(const QString &ident, int number) {
    if (myComponent *c = footprint(ident))
        if (myObject *p = last_pad_numbered(c, number))
            return p->node1->point;
    fail(QStringLiteral("no pad %1 on %2").arg(number).arg(ident));
    return QPoint();
}

// An end joins a pad at the exact position of the pad's node, as pad returns it; a point elsewhere
// on the pad gets a new node.
void example_builder::track(int layer, int width, const QVector<QPoint> &points) {
    for (int i = 1; i < points.size(); ++i)
        if (points.at(i) != points.at(i - 1))
            new_wire(board, node_at(board, points.at(i - 1), layer),
                     node_at(board, points.at(i), layer), layer, width);
}

void example_builder::via(QPoint at, int size, int drill) {
    myObject *v = board->new_object(obj_via);
    v->layer = layer_copper_top;
    v->layerto = layer_copper_bottom;
    // One node for both sides: tracks of either side that end here meet the via.
    node_data *n = node_at(board, at, layer_copper_top);
    // Entered for the bottom as well, so that bottom tracks drawn after the via get the same node
    // from node_at.
    nodes[board].insert({{at.x(), at.y()}, layer_copper_bottom}, n);
    v->node1 = n;
    v->width = v->height = size;
    v->drill = drill;
    myDocument::attach(v);
    board->add_object(v);
    update_geometry(v, board);
}

// Here penwidth carries the spacing and width the line width, unlike on a wire, where penwidth is
// the track's width.
void example_builder::ground_plane(int layer, const QString &net, const QVector<QPoint> &outline,
                                   int spacing, int line_width) {
    myObject *plane = board->new_object(obj_groundplane);
    plane->layer = plane->layerto = quint8(layer);
    plane->points = outline;
    plane->text = net;
    plane->penwidth = spacing;
    plane->width = line_width;
    plane->shape = 0;
    board->add_object(plane);
    update_geometry(plane, board);
    board->ground_planes_sketch = true;
}
