// The auxiliary tools: glyph editor, XML editor, unit converter, searches, text style.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "tools_char_editor",
    "tools_xml_editor",
    "tools_length_unit_converter",
    "edit_find",
    "editor_find",
    "editor_style",
});

void win_main::tools_char_editor() {}

void win_main::tools_xml_editor() {}

void win_main::tools_length_unit_converter() {}

void win_main::edit_find() {}

void win_main::editor_find() {}

void win_main::editor_style() {}
