// Manufacturing outputs: bill of materials, Gerber and drill files.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "output_bom",
    "output_gerber",
    "output_drill",
    "output_board_and_drills",
});

void win_main::output_bom() {}

void win_main::output_gerber() {}

void win_main::output_drill() {}

void win_main::output_board_and_drills() {}
