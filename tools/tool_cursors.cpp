#include "tools/tool_cursors.h"

#include <QPixmap>

namespace {

// A cursor from a picture of ours with its hot spot; the plain cross when the picture is
// missing (a build without the editor's resources).
QCursor picture_cursor(const char *name, int hot_x, int hot_y) {
    const QPixmap picture(QLatin1String(":/Resources/") + QLatin1String(name));
    if (picture.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(picture, hot_x, hot_y);
}

} // namespace

QCursor tool_cursor(tool_mode mode) {
    switch (mode) {
    case tool_mode::select:
        return QCursor(Qt::ArrowCursor);
    case tool_mode::zoom:
        return picture_cursor("cursor_zoom.png", 13, 13);
    case tool_mode::hand:
        return QCursor(Qt::OpenHandCursor);
    case tool_mode::wire:
        return picture_cursor("cursor_wire.png", 15, 15);
    case tool_mode::ruler:
        return picture_cursor("cursor_ruler.png", 15, 15);
    case tool_mode::node_edit:
    case tool_mode::component_edit:
        return picture_cursor("cursor_edit.png", 15, 15);
    default:
        return picture_cursor("cursor_draw.png", 15, 15);
    }
}
