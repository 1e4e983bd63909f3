#pragma once
// The nets of a project's schematic sheets and the pin-net table built from them: every node of
// every sheet gets a net number, and every pin, port, power symbol and ungated pin becomes an
// entry that names its net, its component and pin number and the board pad it stands for.
// Ports, power symbols and ungated pins of the same name join their nets across sheets.

#include <QHash>
#include <QString>
#include <QVector>

class myComponent;
class myProject;
struct myObject;

struct pin_net_entry {
    QString name;                     // port, power or ungated net name; empty for a pin
    myComponent *component = nullptr; // the schematic component of a pin or ungated pin
    qint32 number = 0;                // pin number
    qint32 net = 0;
    myObject *pad = nullptr; // the matching pad of the component's counterpart footprint
};

struct pin_net_table {
    QVector<pin_net_entry> entries;

    // The net of the first entry with the name, or 0 when no entry has it.
    qint32 net_named(const QString &name) const;
    // Net numbers by name (the first entry of each name), for lookups in a loop.
    QHash<QString, qint32> nets_by_name() const;
};

// Numbers the nets of every sheet of the project (their nodes' net fields change) and builds the
// table. Counterpart links must be current: pads are found through them.
pin_net_table build_pin_net_table(myProject &project);

// The last pad of a footprint whose number equals `number`, or null.
myObject *last_pad_numbered(const myComponent *footprint, qint32 number);
