#pragma once
// The object painter handed to the pixel hit test (model/hit_test.h): it draws one object with
// scene_painter, in the colour the hit test set on the painter, so that what is picked is
// exactly what is drawn.

#include "model/hit_test.h"
#include "output/paint_options.h"

class myDocument;
struct typed_default_settings;

// `options` are the view's (drag offset, tool, edit vertex, board display mode); the settings
// must outlive the returned painter.
object_painter make_object_painter(myDocument &document, const typed_default_settings &settings,
                                   const paint_options &options);
