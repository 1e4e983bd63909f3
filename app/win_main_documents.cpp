// Documents manager, page format, layers, properties and the component library.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "project_documents_manager",
    "documents_page",
    "documents_layers",
    "documents_component_properties",
    "edit_properties",
    "part_available",
    "tools_library_info",
});

void win_main::project_documents_manager() {}

void win_main::documents_page() {}

void win_main::documents_layers() {}

void win_main::documents_component_properties() {}

void win_main::edit_properties() {}

void win_main::part_available() {}

void win_main::tools_library_info() {}
