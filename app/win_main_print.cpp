// Printing and PDF output of the current document.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "file_print",
    "file_print_to_pdf",
});

void win_main::file_print() {}

void win_main::file_print_to_pdf() {}
