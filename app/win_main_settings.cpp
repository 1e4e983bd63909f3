// The settings dialogs: grids, style, colours, workspace, default settings, options.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "documents_grid",
    "documents_artistic_grid",
    "documents_style",
    "documents_colours",
    "documents_workspace",
    "tools_general_default_settings",
    "tools_options",
});

void win_main::documents_grid() {}

void win_main::documents_artistic_grid() {}

void win_main::documents_style() {}

void win_main::documents_colours() {}

void win_main::documents_workspace() {}

void win_main::tools_general_default_settings() {}

void win_main::tools_options() {}
