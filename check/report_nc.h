#pragma once
// Report NC: the pins of a schematic sheet that connect to no other pin. A pin counts as
// connected when another pin (of this or another component, or an ungated pin) shares its net;
// ports and power symbols alone connect nothing.

#include <QString>
#include <QStringList>

class myDocument;
class myProject;

struct nc_report {
    // One line per component with unconnected pins: its name, a blank and the pin numbers
    // in parentheses, e.g. "U1 (2,5,7)"; sorted case-sensitively.
    QStringList unconnected;
    // Pins of the sheet whose footprint on the board has no pad of their number.
    int pins_without_pad = 0;
    // The text the editor shows: the sheet's name, a blank line, then "All pins connected." or
    // "Not connected pins:" and the lines.
    QString message;
};

// Rebuilds the sheets' nets and the pin-net table and reports the unconnected pins of `sheet`.
// Counterpart links must be current for the pad count.
nc_report report_nc(myProject &project, const myDocument &sheet);
