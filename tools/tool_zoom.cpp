/*
 * Tells a click from a drag by comparing the raw position stored at press with the one at release:
 * equal means a step zoom, different means a fit to the rectangle between them.
 */
#include "tools/tool_zoom.h"

#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

void tool_zoom::press() {
    anchor = tools.state.raw;
    tools.view()->setDragMode(QGraphicsView::RubberBandDrag);
}

void tool_zoom::release() {
    myGraphicsView *view = tools.view();
    view->setDragMode(QGraphicsView::NoDrag);
    const QPoint end = tools.state.raw;
    if (end == anchor)
        view->zoom_in(tools.state.device);
    else
        view->zoom_fit_exact(QRect(anchor, end).normalized());
}

void tool_zoom::context(QPoint, QPoint) {
    tools.view()->zoom_out(tools.state.device);
}
