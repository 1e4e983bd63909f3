// Zoom and pan of the current view.
#include "app/win_main.h"

#include "app/pending_slots.h"

// Commands of this file whose work is not built yet: their actions stay disabled.
static const pending_slots pending({
    "mainwindow_panUp",
    "mainwindow_panDown",
    "mainwindow_panLeft",
    "mainwindow_panRight",
    "mainwindow_zoom_in",
    "mainwindow_zoom_out",
    "actions_zoom",
    "actions_zoom_to_all",
});

void win_main::mainwindow_panUp() {}

void win_main::mainwindow_panDown() {}

void win_main::mainwindow_panLeft() {}

void win_main::mainwindow_panRight() {}

void win_main::mainwindow_zoom_in() {}

void win_main::mainwindow_zoom_out() {}

void win_main::actions_zoom() {}

void win_main::actions_zoom_to_all() {}
