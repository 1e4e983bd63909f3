#pragma once
// The bundled example design, built in code and written through our own writer
// (data/Examples/example.kvl is its output; tests/io/test_example_files.cpp checks that it still
// matches), and the four small library parts it is drawn with, which the reader and writer
// tests use.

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
