#pragma once
// A junction: the point where wires end and where one pin, pad, via, port or power symbol sits.
// Nodes are owned by their document's node list; objects only point to them.

#include <QList>
#include <QPoint>
#include <QString>
#include <QtGlobal>

struct myObject;

struct node_data {
    QString label;              // never written to files
    qint32 net = 0;             // net number; 0 = no net
    QPoint point;               // position in internal units
    myObject *object = nullptr; // the pin, pad, via, port or power whose node1 is this node
    QList<myObject *> wires;    // wires ending here, in attachment order
    bool moving = false;        // follows the drag offset while a drag is in progress
    quint8 mark = 0;            // scratch mark of routing

    // No object and no wire: the node can be purged before saving.
    bool unused() const { return object == nullptr && wires.isEmpty(); }
};
