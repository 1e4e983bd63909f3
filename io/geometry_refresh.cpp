/*
 * Hands each refresh call straight on to the model's geometry routines, adding nothing itself.
 */
#include "io/geometry_refresh.h"

#include "model/geometry.h"

void refresh_object_geometry(myObject *object, const myDocument *document) {
    update_geometry(object, document);
}

void refresh_component_geometry(myComponent *component) {
    update_component_rect(component);
}
