/*
 * Maps a tool mode to the sentence that tells the user how to work the tool, translated at the
 * time of the call. Only the wire tool reads the board flag; the other modes give the same text
 * for every kind of document.
 */
#include "tools/tool_hints.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text) {
    // The English sentence is itself the lookup key within the context tool_hints, so a reworded
    // hint shows in English until its translation is renewed. Literals split over two lines are
    // joined by the compiler, so the key is the whole sentence.
    return QCoreApplication::translate("tool_hints", text);
}

} // namespace

QString tool_hint(tool_mode mode, bool board) {
    // Every mode has its case and there is no default, which lets a compiler warn when a mode is
    // added without a hint.
    switch (mode) {
    case tool_mode::select:
        return tr("Click to select, Shift+click to add or remove, Alt+click for what lies beneath, "
                  "drag to move; Tab: next object; Space: drag or move mode");
    case tool_mode::node_edit:
        return tr("Drag a corner or wire end to move it; right-click to insert or delete a node");
    case tool_mode::zoom:
        return tr("Click to zoom in, right-click to zoom out, drag a frame to zoom to it");
    case tool_mode::hand:
        return tr("Drag to move the view; the arrow keys move it too");
    case tool_mode::wire:
        return board ? tr("Click on a pad to start a track, click at each corner, Escape to end; "
                          "Ctrl: free angle; right-click: via, width")
                     : tr("Click to start a wire, double-click or Escape to end; Ctrl: free angle");
    case tool_mode::polyline:
        return tr("Click at each corner; right-click or Escape to end the line");
    case tool_mode::polygon:
        return tr("Click at each corner; right-click or Escape to close the polygon");
    case tool_mode::ground_plane:
        return tr("Click at each corner of the plane; right-click or Escape to end; Update Netlist "
                  "fills it");
    case tool_mode::circle:
        return tr("Press and drag to draw a circle; Ctrl: ellipse");
    case tool_mode::rectangle:
        return tr("Press and drag to draw a square; Ctrl: rectangle");
    case tool_mode::text:
        return tr("Click where the text goes");
    case tool_mode::pin:
        return tr("Click where the pin goes");
    case tool_mode::padvia:
        return tr("Click to place a pad or a via");
    case tool_mode::port:
        return tr("Click on a wire end or a node to place a module port");
    case tool_mode::component:
        return tr("Click to place the part; each click places another; Escape to end");
    case tool_mode::set_origin:
        return tr("Click to make the point the origin of the coordinates");
    case tool_mode::ruler:
        return tr("Press and move to measure; right-click to stop");
    case tool_mode::power:
        return tr("Click on a wire end or a node to place a power symbol; its name names the net");
    case tool_mode::component_edit:
        return tr("Drag a component's ident or value; right-click to rotate it or for a pad's "
                  "properties");
    }
    // Reached only by a value outside the listed modes; the empty text means no hint.
    return QString();
}
