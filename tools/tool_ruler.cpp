/*
 * Measures from the press point to the pointer without changing the document. press() fixes the
 * start, move() rewrites and places the label while the operation runs, paint_feedback() draws the
 * line, and finish() hides the label.
 */
#include "tools/tool_ruler.h"

#include "model/units.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

void tool_ruler::press() {
    start = tools.state.press;
    tools.start_operation();
    // Shows the label at once. The operation must have started by now, because move() returns
    // without one.
    move();
}

void tool_ruler::move() {
    if (!tools.operation_in_progress())
        return;
    myGraphicsView *view = tools.view();
    const qint64 dx = qint64(tools.state.current.x()) - start.x();
    qint64 dy = qint64(tools.state.current.y()) - start.y();
    if (view->y_axis_is_up)
        dy = -dy;
    // The squares are formed as doubles, where large distances cannot overflow an integer; 300 and
    // 400 give 500.
    const qint64 length = qint64(std::llround(std::sqrt(double(dx) * dx + double(dy) * dy)));
    const int unit = tools.host().measure_unit ? tools.host().measure_unit() : 0;
    QLabel *label = view->info_label();
    label->setText(
        QObject::tr("Length = %1\n\nX = %2 \nY = %3")
            .arg(length_to_text(length, unit), length_to_text(dx, unit), length_to_text(dy, unit)));
    // The label must fit its new text first, as the placing below uses its width and height.
    label->adjustSize();
    QPoint at = tools.state.device + QPoint(10, 10);
    const QSize room = view->viewport()->size();
    // Near the right edge the label flips to the pointer's left. With a viewport 800 wide and the
    // pointer at 745, it would start at 755 with 45 pixels left, under 59, so its left edge goes
    // to 735 minus its width.
    if (room.width() - at.x() < 59)
        at.setX(tools.state.device.x() - label->width() - 10);
    if (room.height() - at.y() < 50)
        at.setY(tools.state.device.y() + 10 - label->height() + 1 - 21);
    label->move(view->viewport()->mapTo(view, at));
    label->show();
}

void tool_ruler::context(QPoint, QPoint) {
    if (tools.operation_in_progress())
        tools.finish_operation();
}

void tool_ruler::finish() {
    tools.view()->info_label()->hide();
}

void tool_ruler::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (!tools.operation_in_progress())
        return;
    painter.save();
    painter.setWorldMatrixEnabled(false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(tools.view()->selection_colour, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(matrix.map(start), matrix.map(tools.state.current));
    painter.restore();
}
