#pragma once
// Large synthetic boards for benchmarks and load tests: a grid of footprints with pads, silk
// and labels, routed two-layer connections with one via each, and ground planes. The same
// scale and seed always give the same project.

#include "model/myProject.h"

#include <memory>

// A project with one board and the sheets it was drawn from. At scale 1: 2,000 footprints,
// 6,000 pads, 3,000 vias, 17,000 track segments on both copper layers (every pad, via and track
// carries a net) and 5 ground planes named GND, plus silk outlines, ident and value labels and a
// few free texts; and, where there is room in every other cell, a one-pad GND footprint with a
// via beside it inside the planes. The board is the first document; four sheets follow with a
// symbol for every footprint, a pin for every pad, the links as wires (as pairs of ports between
// sheets) and a GND power symbol at every ground point. Larger scales add rows of footprints, so
// every count grows with the scale.
std::unique_ptr<myProject> make_synthetic_project(int scale = 1, quint32 seed = 1);
