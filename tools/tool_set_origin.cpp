#include "tools/tool_set_origin.h"

#include "model/myDocument.h"
#include "tools/tool_controller.h"

void tool_set_origin::press() {
    myDocument *doc = tools.document();
    if (doc->origin == tools.state.press)
        return;
    doc->origin = tools.state.press;
    // The origin is saved with the file but is no undo step: the file shows as modified.
    if (tools.host().changed_outside_undo)
        tools.host().changed_outside_undo(doc);
    tools.repaint();
}
