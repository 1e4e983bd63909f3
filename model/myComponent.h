#pragma once
// A placed symbol (on a sheet) or footprint (on a board), or the one symbol or footprint being
// edited in a symbol or footprint file. It lists the objects that make it up; the objects
// themselves are owned by the document (see myDocument).

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

struct myObject;

class myComponent {
public:
    QList<myObject *> objects; // pins or pads, outline, ident and value labels
    QString ungatedpins;       // ";"-separated: pin number, pin name, pin number, …
    QString devices;           // device list of a symbol in a symbol file
    bool selected = false;
    QRect bounding_rect; // cached union of the objects' rectangles
    QString alias;       // ident prefix, e.g. "R"
    QString name;        // the ident, e.g. "R12"
    QString value;       // e.g. "4k7"
    QString footprintlink;
    bool pinnumbervisible = true;
    bool pinnamevisible = true;
    qint32 idstamp = 0;
    myComponent *counterpart = nullptr; // same idstamp in the other kind of document
    QPoint anchorpoint;
    qint32 partcount = 1;
    qint32 part = 1;

    // Appends the object and points its comp here.
    void add_object(myObject *object);
    // Removes the object from the list (it stays owned by its document).
    void remove_object(myObject *object);

    // Pins: kind-8 pins when partcount < 2, otherwise part pins, plus the ungated pins.
    int pin_count() const;
    // Largest pin number among pins, part pins and ungated pins; 0 when there is none.
    int highest_pin_number() const;
    // The non-empty items of ungatedpins, in order.
    QStringList ungated_items() const;
};
