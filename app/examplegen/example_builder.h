#pragma once
// Builds an example project the way a user does in the editor, but in code: library symbols
// are read from the starter library onto sheets and wired, Update Netlist brings their
// footprints onto the board, the footprints are moved into place, tracks, vias and ground
// planes are drawn and the planes filled. Everything goes through the program's own reader,
// netlist update and fill, so that the examples show what the program makes of them.

#include "model/myProject.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

class example_builder {
public:
    // `data_folder` holds Library/SDT and Library/PCB.
    explicit example_builder(const QString &data_folder);

    std::unique_ptr<myProject> project;
    // The first problem met (a part that cannot be read, a pin or pad that does not exist, a
    // report of the netlist update); empty while all went well.
    QString error;

    myDocument *add_sheet(const QString &name, const QStringList &labelling);
    myDocument *add_board(int width, int height, int outline_pen = 500);
    void add_info_page(const QString &html);

    // A library symbol (path below Library/SDT) placed with its anchor at `at` after
    // `quarter_turns` counter-clockwise turns, named, with a device of its device list chosen
    // by name.
    myComponent *place(myDocument *sheet, const QString &symbol, const QString &ident,
                       const QString &value, const QString &device, QPoint at,
                       int quarter_turns = 0);
    // The node of a pin of a placed symbol (by number), or null after setting `error`.
    node_data *pin(const myComponent *component, int number);

    // A chain of wires on a sheet through the points; a point that holds a node (a pin end, a
    // wire corner, a power symbol) joins it.
    void wire(myDocument *sheet, const QVector<QPoint> &points);
    // A power symbol at a wire's end or corner: a supply bar pointing up with its name, or a
    // ground pointing down; `position` turns it ('R' up, 'L' down, 'T' left, 'B' right).
    void power(myDocument *sheet, QPoint at, const QString &net, bool ground, char position = 0);
    void port(myDocument *sheet, QPoint at, const QString &net, char position, quint8 shape);
    // A short wire out of a pin, away from the symbol, ending in a power symbol (for the
    // names in `supplies`) or a port of the net's name, so that a sheet names the pin's net
    // instead of drawing a long wire.
    void stub(myDocument *sheet, const myComponent *component, int pin_number, const QString &net,
              int length = 20000);
    QStringList supplies{QStringLiteral("VCC"), QStringLiteral("GND"), QStringLiteral("VIN")};
    void text(myDocument *document, QPoint at, const QString &text, int layer, int height,
              bool mirrored = false);

    // Runs Update Netlist: the footprints of the sheets' components come onto the board.
    bool update_netlist();
    // The board footprint of a schematic ident.
    myComponent *footprint(const QString &ident);
    // Moves a footprint's anchor to `at` (board coordinates), after turning it `quarter_turns`
    // times counter-clockwise about its anchor.
    void put(const QString &ident, QPoint at, int quarter_turns = 0);
    // The centre of a pad of a footprint.
    QPoint pad(const QString &ident, int number);

    // A track through the points on a copper layer; the ends must be pads, vias or track
    // corners.
    void track(int layer, int width, const QVector<QPoint> &points);
    void via(QPoint at, int size, int drill);
    void ground_plane(int layer, const QString &net, const QVector<QPoint> &outline, int spacing,
                      int line_width);

    // What the router keeps to: the track width, the clearance to copper of other nets, the
    // gap to the board outline and between drill edges, the via it sets where it changes
    // layers, and the copper layers it may use (the first one preferred for horizontal runs).
    struct route_style {
        int width = 1000;
        int clearance = 1000;
        int edge_gap = 2000;
        int hole_gap = 1500;
        int via_size = 3000;
        int via_drill = 1500;
        QVector<int> layers;
        int pitch = 1250;
        // When not 0, the nets are taken in an order shuffled by this seed (the same order on
        // every machine), so that a caller may try orders until one routes.
        unsigned order_seed = 0;
    };
    // Routes the named nets (or every net of two or more pads not named in `skip`) on a grid:
    // each pad in turn is joined by the cheapest grid path to what of its net is routed
    // already. Track widths per net name may differ from the style's. False (with `error`)
    // when a connection finds no path.
    bool route(const route_style &style, const QStringList &nets,
               const QHash<QString, int> &widths = {}, const QStringList &skip = {});

    // Update Netlist once more (it must find nothing to change), which also fills the planes.
    bool finish();

private:
    QString symbol_folder, footprint_folder;
    myDocument *board = nullptr;
    int next_idstamp = 1;
    // Nodes by position and copper layer (0 on sheets): a track corner on one side never joins
    // one on the other side; pads through the board and vias are found on both.
    using node_key = QPair<QPair<int, int>, int>;
    QHash<const myDocument *, QHash<node_key, node_data *>> nodes;
    node_data *node_at(myDocument *doc, QPoint p, int layer = 0);
    void remember(myDocument *doc, node_data *n);
    void forget(myDocument *doc, node_data *n);
    // The copper layers an object spans (0 for objects of a sheet).
    static QVector<int> layers_of(const myObject *o);
    bool route_net(const route_style &style, qint32 net, const QString &name, int width);
    // Turns a component's objects and nodes about its anchor and moves the anchor to `at`.
    void turn_and_move(myDocument *doc, myComponent *c, QPoint at, int quarter_turns);
    myObject *new_wire(myDocument *doc, node_data *a, node_data *b, int layer, int width);
    void fail(const QString &message);
};
