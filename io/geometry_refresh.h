#pragma once
// The one place where the file reader and writer ask for an object's cached geometry (bounding
// rectangle, text anchors) to be recomputed after they set its fields.

struct myObject;
class myDocument;

void refresh_object_geometry(myObject *object, const myDocument *document);
