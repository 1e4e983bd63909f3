#pragma once
// The pixel-exact hit test: does the pointer at a scene point touch an object? The object is
// drawn by the real painter in white into a tiny black image around the point, so what is hit
// is exactly what is seen, at every zoom and for every kind.

#include "output/paint_options.h"

#include <QTransform>

class myDocument;
struct myObject;
struct typed_default_settings;

struct hit_context {
    myDocument *document = nullptr;
    const typed_default_settings *settings = nullptr;
    paint_options options;    // the view's options (drag offset, tool, edit vertex)
    QTransform view;          // the view's transform: a uniform scale
    bool project_open = true; // false while a symbol or footprint file is open
};

// Any layer of the object's span is switched visible in its document.
bool on_visible_layer(const myDocument &document, const myObject &object);

// The image covers 4 pixels left of and above the point and 2 right of and below it.
bool hit_test(const hit_context &context, const myObject &object, int x, int y);
// The same for the segment of a polyline or polygon that ends at the vertex being edited
// (context.options.edit_vertex).
bool hit_test_edit_segment(const hit_context &context, const myObject &object, int x, int y);
