#include "io/geometry_refresh.h"
#include <QtGlobal>

void refresh_object_geometry(myObject *object, const myDocument *document) {
    // The object geometry module (update_geometry) is not in the tree yet; it is called here
    // once it is.
    Q_UNUSED(object);
    Q_UNUSED(document);
}
