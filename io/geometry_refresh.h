#pragma once
// The one place where the file reader and writer ask for cached geometry (bounding rectangles,
// display texts, text anchors) to be recomputed after they set an object's fields.

struct myObject;
class myComponent;
class myDocument;

void refresh_object_geometry(myObject *object, const myDocument *document);
// A component's rectangle, once all its objects are read.
void refresh_component_geometry(myComponent *component);
