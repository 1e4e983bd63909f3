#pragma once
// A small design built in code for the tests: a LED indicator with four hand-drawn library
// parts (which the reader and writer tests also use as symbol and footprint files). The example
// projects users open (data/Examples) are built from the starter library by korvel-examplegen
// instead; this one stays as it is so that the tests that build on it keep their fixture.

#include "model/myProject.h"

#include <QStringList>
#include <memory>

// A LED indicator: a sheet with a two-pin connector, a resistor, a LED and a decoupling
// capacitor, wires, power symbols and a port; a board with their footprints (pads with nets),
// tracks on both sides, a via and a ground plane; an information page.
std::unique_ptr<myProject> make_example_project();

// Library parts by name: "resistor", "capacitor", "led", "header2".
QStringList example_part_names();
// The symbol file (file_type 2) or footprint file (file_type 3) of a part.
std::unique_ptr<myProject> make_example_symbol(const QString &part);
std::unique_ptr<myProject> make_example_footprint(const QString &part);
// File base names in the library folders, e.g. "R_0805" for the resistor footprint.
QString example_symbol_file_name(const QString &part);
QString example_footprint_file_name(const QString &part);
