#pragma once
// Whether a footprint file suits a symbol: the link must name a file inside the footprint
// folder, the file must read, and its pad numbers must fit the symbol's pins by the same test
// that Update Netlist makes. The component properties and the device editor ask it before they
// take a footprint.

#include <QString>

class default_settings;
class myComponent;

// Where the library lives and the settings its files are read with.
struct footprint_library {
    QString symbol_folder;
    QString footprint_folder;
    const default_settings *settings = nullptr;
    QString user_footprint_folder{}; // the user's own footprints, looked in second
    bool known() const { return settings && !footprint_folder.isEmpty(); }
};

enum class footprint_fit { fits, incompatible, unreadable, refused };

struct footprint_check {
    footprint_fit fit = footprint_fit::refused;
    QString message; // for the user; empty when the footprint fits
};

// `link` is relative to the footprint folder. The symbol's pins are its objects of the pin kind
// and its ungated pins.
footprint_check check_footprint_link(const footprint_library &library, const QString &link,
                                     const myComponent &symbol);

// The message of a link that is absolute or climbs out of the footprint folder.
QString footprint_outside_text();
