// Netlist update, clearance checks, clean-up and the unconnected-pins report.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "documents_update_netlist",
    "documents_realtime_drc",
    "documents_insulation_check",
    "documents_clean_up",
    "documents_report",
});

void win_main::documents_update_netlist() {}

void win_main::documents_realtime_drc() {}

void win_main::documents_insulation_check() {}

void win_main::documents_clean_up() {}

void win_main::documents_report() {}
