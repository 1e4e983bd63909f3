#pragma once
// The electrical-test netlist of a board in IPC-D-356A form: fixed-column records of 80
// characters, one per pad and via with its net, position, size, hole and access side, in
// inches (units of 0.0001 inch), with the same coordinates as the Gerber files (y upwards).
// Net names longer than the record's 14 columns get NNAME aliases in the header. The record has
// no field for a test point: the pads of the library's test-point footprints are listed in
// comment records ("C  TEST POINT ..."), and vias carry the mid-point mark.

#include <QByteArray>
#include <QHash>
#include <QString>

class myDocument;
class myProject;

// The names of the board's nets: the port and power names of the sheets where a net has one,
// "N" + the net number otherwise. Brings the board's nets up to date first (as routing and the
// reports do: counterpart links, sheet nets, copper nets; pad nets stay as they are).
QHash<qint32, QString> board_net_names(myProject &project);

// The netlist. `net_names` names the nets by number (board_net_names); nets it does not name
// are "N" + number, and copper without a net is "N/C".
QByteArray ipc356_netlist(const myDocument &board, const QHash<qint32, QString> &net_names,
                          const QString &job_name);

// folder/root.ipc
QString ipc356_file_name(const QString &folder, const QString &root);

// True for a footprint of the library's test points (its footprint name starts with
// "TestPoint").
bool is_test_point_link(const QString &footprint_link);
