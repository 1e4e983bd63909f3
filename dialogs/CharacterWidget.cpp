/*
 * Draws a list of characters as a grid and maps mouse positions back to it. Painting and index_at
 * share the same rule, row times columns plus column, so the cell under the mouse is the character
 * drawn there; the tooltip and the insertion both go through index_at.
 */
#include "dialogs/CharacterWidget.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CharacterWidget::CharacterWidget(QWidget *parent) : QWidget(parent) {
    // Without tracking, move events arrive only while a button is held, and hovering would show no
    // tooltip.
    setMouseTracking(true);
}

void CharacterWidget::set_characters(const QString &characters) {
    list = characters;
    adjustSize();
    // Needed as well as adjustSize: a new list with the same number of rows leaves the size as it
    // was.
    update();
}

QSize CharacterWidget::sizeHint() const {
    // 25 characters give 3 rows, 240 by 72 pixels; 20 characters also give 3, the last one empty.
    return QSize(columns * cell, cell * (list.size() / columns + 1));
}

int CharacterWidget::index_at(const QPoint &position) const {
    // Division rounds towards zero, so x = -5 would land in column 0, and x = 250 would count as
    // the first cell of the next row.
    if (position.x() < 0 || position.y() < 0 || position.x() >= columns * cell)
        return -1;
    // Position (50, 30) is column 2 of row 1, so index 12.
    const int index = position.y() / cell * columns + position.x() / cell;
    return index < list.size() ? index : -1;
}

void CharacterWidget::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    const QFontMetrics metrics(font());
    const int rows = list.size() / columns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QRect box(column * cell, row * cell, cell, cell);
            // The clip of the previous cell would otherwise cut off this cell's frame.
            painter.setClipping(false);
            painter.setPen(Qt::gray);
            painter.drawRect(box);
            const int index = row * columns + column;
            if (index >= list.size())
                continue;
            const QString character = list.at(index);
            painter.setClipRect(box);
            painter.setPen(Qt::black);
            painter.drawText(box.x() + cell / 2 - metrics.horizontalAdvance(character) / 2,
                             box.y() + 4 + metrics.ascent(), character);
        }
    }
}

void CharacterWidget::mouseMoveEvent(QMouseEvent *event) {
    const int index = index_at(event->pos());
    if (index < 0) {
        QToolTip::hideText();
        return;
    }
    const QChar character = list.at(index);
    const QString text =
        QStringLiteral("<p>Character: <span style=\"font-size: 24pt; font-family: %1\">")
            .arg(font().family()) +
        QString(character) + QStringLiteral("</span><p>Unicode: 0x") +
        QString::number(character.unicode(), 16);
    QToolTip::showText(event->globalPos(), text, this);
}

void CharacterWidget::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const int index = index_at(event->pos());
    // QLineEdit::insert replaces selected text, if there is any.
    if (index >= 0 && target)
        target->insert(QString(list.at(index)));
}
