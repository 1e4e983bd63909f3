#pragma once
// Large synthetic boards for benchmarks and load tests: a grid of footprints with pads, silk
// and labels, routed two-layer connections with one via each, and ground planes. The same
// scale and seed always give the same project.

#include "model/myProject.h"

#include <memory>

// A project with one board. At scale 1: 2,000 footprints, 6,000 pads, 3,000 vias, 17,000 track
// segments on both copper layers (every pad, via and track carries a net) and 5 ground planes,
// plus silk outlines, ident and value labels and a few free texts. Larger scales add rows of
// footprints, so every count grows with the scale.
std::unique_ptr<myProject> make_synthetic_project(int scale = 1, quint32 seed = 1);
