/*
 * Turns a tool mode into its mouse cursor: Qt's stock arrow or open hand for two modes, a freshly
 * painted picture for the rest. The mode is first mapped to a sign and only the sign is drawn, so
 * several modes can share one picture. Nothing is cached, and the pixmap needs a running
 * QGuiApplication.
 */
#include "tools/tool_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace {

enum class sign { none, wire, shape, text, node, ruler, zoom };

// 32 x 32 pixels, hot spot at (11, 11): a black cross hair with a white edge, open at the
// centre, and the tool's sign in the lower right quarter.
QCursor drawn_cursor(sign s) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const int c = 11;
    // The arms stop three pixels short of the centre, at 8 and 14 for c = 11. The white pass must
    // come first, so that the thinner black line on top keeps a light edge.
    auto cross = [&](const QPen &pen) {
        p.setPen(pen);
        p.drawLine(c, 0, c, c - 3);
        p.drawLine(c, c + 3, c, 22);
        p.drawLine(0, c, c - 3, c);
        p.drawLine(c + 3, c, 22, c);
    };
    cross(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap));
    cross(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPen edge(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen ink(QColor(20, 60, 160), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Runs the same strokes twice, wide edge below and ink on top, and leaves the ink pen set,
    // which the end dots of the wire sign use.
    auto both = [&](const std::function<void()> &draw) {
        p.setPen(edge);
        draw();
        p.setPen(ink);
        draw();
    };
    p.setBrush(Qt::NoBrush);
    switch (s) {
    case sign::wire: // a bent wire with its two ends
        both([&] { p.drawPolyline(QPolygon({QPoint(18, 29), QPoint(18, 21), QPoint(29, 21)})); });
        p.setBrush(QColor(20, 60, 160));
        p.drawEllipse(QPoint(18, 29), 2, 2);
        p.drawEllipse(QPoint(29, 21), 2, 2);
        break;
    case sign::shape: // a pencil stroke
        both([&] { p.drawLine(18, 29, 29, 18); });
        both([&] { p.drawLine(18, 29, 21, 29); });
        break;
    case sign::text:
        both([&] {
            p.drawLine(19, 19, 29, 19);
            p.drawLine(24, 19, 24, 29);
        });
        break;
    case sign::node: // a square handle
        both([&] { p.drawRect(20, 20, 7, 7); });
        break;
    case sign::ruler:
        both([&] {
            p.drawLine(17, 28, 29, 28);
            // Ticks fall at 17, 21, 25 and 29; 17 and 25 leave 1 modulo 8 and get the long mark.
            for (int x = 17; x <= 29; x += 4)
                p.drawLine(x, 28, x, x % 8 == 1 ? 22 : 25);
        });
        break;
    case sign::zoom: // a magnifier
        both([&] {
            p.drawEllipse(QPoint(22, 22), 5, 5);
            p.drawLine(26, 26, 30, 30);
        });
        break;
    case sign::none:
        break;
    }
    p.end();
    return QCursor(picture, c, c);
}

} // namespace

QCursor tool_cursor(tool_mode mode) {
    switch (mode) {
    case tool_mode::select:
        return QCursor(Qt::ArrowCursor);
    case tool_mode::hand:
        return QCursor(Qt::OpenHandCursor);
    case tool_mode::zoom:
        return drawn_cursor(sign::zoom);
    case tool_mode::wire:
        return drawn_cursor(sign::wire);
    case tool_mode::ruler:
        return drawn_cursor(sign::ruler);
    case tool_mode::text:
        return drawn_cursor(sign::text);
    case tool_mode::node_edit:
    case tool_mode::component_edit:
        return drawn_cursor(sign::node);
    case tool_mode::polyline:
    case tool_mode::polygon:
    case tool_mode::circle:
    case tool_mode::rectangle:
    case tool_mode::ground_plane:
        return drawn_cursor(sign::shape);
    // Pin, pad or via, port, component, origin and power modes get the bare cross hair.
    default:
        return drawn_cursor(sign::none);
    }
}
