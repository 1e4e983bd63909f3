// Zoom and pan of the current view.
#include "app/win_main.h"

#include "tools/tool_mode.h"
#include "view/myGraphicsView.h"

// Each command does nothing while no sheet or board is shown (no file open, or an
// information page in front).

void win_main::mainwindow_panUp() {
    if (myGraphicsView *view = current_graphics_view())
        view->pan_up();
}

void win_main::mainwindow_panDown() {
    if (myGraphicsView *view = current_graphics_view())
        view->pan_down();
}

void win_main::mainwindow_panLeft() {
    if (myGraphicsView *view = current_graphics_view())
        view->pan_left();
}

void win_main::mainwindow_panRight() {
    if (myGraphicsView *view = current_graphics_view())
        view->pan_right();
}

void win_main::mainwindow_zoom_in() {
    if (myGraphicsView *view = current_graphics_view())
        view->zoom_in();
}

void win_main::mainwindow_zoom_out() {
    if (myGraphicsView *view = current_graphics_view())
        view->zoom_out();
}

// The zoom tool's rubber band belongs to the pointer tools.
void win_main::actions_zoom() {
    set_current_tool(tool_mode::zoom);
}

void win_main::actions_zoom_to_all() {
    if (myGraphicsView *view = current_graphics_view())
        view->zoom_all();
}
