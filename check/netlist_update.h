#pragma once
// Update Netlist: carries the connectivity of a project's sheets to its board. Footprints whose
// schematic component is gone or has another footprint are removed, names and values follow the
// schematic, footprints of new components are loaded from the footprint library and placed in
// rows above the board, pads take the nets of their pins, nets spread over tracks and vias,
// copper that joins two nets is removed, ground planes are refilled and the ratsnest rebuilt.
//
// The changes go through a netlist_editor: the editor pushes undo commands (one macro for the
// whole update), korvel-cli changes the model directly. Problems become report lines; nothing
// stops the update.

#include "check/copper_scene.h"
#include "check/pin_net_table.h"

#include <QString>
#include <QVector>
#include <functional>

class myDocument;
class myProject;
class myComponent;
struct typed_default_settings;
struct node_data;

// The model changes of the update. Each call changes the board as the undo command of the
// same name does.
class netlist_editor {
public:
    virtual ~netlist_editor() = default;
    // Removes the wires marked highlighted and the end nodes they leave without links.
    virtual void delete_clean_up(myDocument &board) = 0;
    // Removes the selected objects and components and the selected nodes left without links.
    virtual void delete_selection(myDocument &board) = 0;
    virtual void change_ident_and_value(myDocument &board, myComponent *component,
                                        const QString &name, const QString &value) = 0;
    // Moves the one footprint of `buffer` onto the board, named and linked after the schematic
    // component; the board takes over what the buffer owns.
    virtual myComponent *add_footprint(myDocument &board, myDocument &buffer,
                                       myComponent *schematic_component) = 0;
    virtual void change_pad_net(myDocument &board, node_data *node, qint32 net) = 0;
};

// The changes made on the model at once (korvel-cli, tests, benchmarks).
class direct_netlist_editor : public netlist_editor {
public:
    void delete_clean_up(myDocument &board) override;
    void delete_selection(myDocument &board) override;
    void change_ident_and_value(myDocument &board, myComponent *component, const QString &name,
                                const QString &value) override;
    myComponent *add_footprint(myDocument &board, myDocument &buffer,
                               myComponent *schematic_component) override;
    void change_pad_net(myDocument &board, node_data *node, qint32 net) override;
};

// One line of the report: kind 'E' (error) or 'W' (warning).
struct report_line {
    QString text;
    char kind = 'W';
};

struct netlist_report {
    // Set when the update could not run (a ground plane the fill refuses): nothing was changed.
    QString refused;
    QVector<report_line> lines;
    void add(const QString &text, char kind) { lines.append(report_line{text, kind}); }
    int count(char kind) const;
};

// The totals under the report of an update (and of korvel-cli report).
struct board_totals {
    int nets = 0; // nets with more than one pad
    int vias = 0;
    int pads = 0;
    int connections = 0; // pads of those nets minus one per net
    int active = 0;      // ratsnest lines
    int wired() const { return connections - active; }
};
board_totals count_board_totals(const myDocument &board);

struct netlist_options {
    QString footprint_library; // the folder new footprints are loaded from
    // The user's own footprint folder, looked in when the program's does not hold a footprint.
    QString user_footprint_library;
    double grid = 5000; // the board grid pitch that places new footprints
    pair_search how = pair_search::indexed;
    // Reads a footprint file into `buffer` (an empty board document) as its one component and
    // returns it, or null with *error set; the buffer is left empty then.
    std::function<myComponent *(const QString &path, myDocument &buffer, QString *error)>
        load_footprint;
};

// Runs the update on the project's board. The caller opens the undo macro and shows the report.
// Afterwards the board's ground planes are filled, its ground_planes_sketch flag is clear and its
// ratsnest is current. A board with a plane that the fill refuses (fill_refusal) is not updated
// at all: the report's `refused` says why.
netlist_report update_netlist(myProject &project, const netlist_options &options,
                              netlist_editor &editor);

// The nets of the board for routing, Select Net, fills and reports, without changing pad nets:
// counterpart links, the sheets' nets and the pin-net table (returned), and the board nets.
pin_net_table prepare_board_nets(myProject &project, pair_search how = pair_search::indexed);

// Refills every ground plane of the project's board and clears its sketch flag. Returns the
// pin-net table whose names gave the planes their nets. A plane that the fill refuses is left
// without lines: callers ask fill_refusal first and refuse the job.
pin_net_table refill_ground_planes(myProject &project, pair_search how = pair_search::indexed);

// The board grid's pitch in internal units: the grid size in thou or in millimetres.
double board_grid_pitch(const typed_default_settings &settings);

// Pad compatibility: the footprint has as many pads as the component has pins, the same
// highest number, and a pad for every pin number and every ungated pad number.
bool pads_fit(const myComponent &schematic_component, const myComponent &footprint);
