/*
 * Shows the board layers as table rows and writes clicks on their switches straight into the
 * document. fill() builds the rows for the current mode and keeps row_layers in step, which
 * translates a row into its layer; a click is checked against mode and column and then handed to
 * one of three methods that change the document, the icon and emit layers_changed. Mode and
 * document must be set before fill(), since the click methods rely on the cells it creates.
 */
#include "dialogs/My_Layers.h"

#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myDocument.h"

#include <QFile>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The column icons come from the program's resources; a build without them still shows a
// drawn stand-in, so the table never shows empty switches.
QIcon switch_icon(const QString &name) {
    const QString path = QStringLiteral(":/Resources/") + name;
    if (QFile::exists(path))
        return QIcon(path);
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    if (name == QLatin1String("pen.png")) {
        p.drawLine(4, 16, 16, 4);
        p.drawLine(3, 17, 5, 17);
    } else if (name == QLatin1String("eye.png")) {
        p.drawEllipse(QRectF(2, 6, 16, 8));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(8, 8, 4, 4));
    } else if (name == QLatin1String("printer.png")) {
        p.drawRect(3, 8, 14, 7);
        p.drawRect(6, 3, 8, 5);
    } else {
        p.drawEllipse(QRectF(5, 5, 10, 10));
        // Four lines through the centre, turned by 0, 45, 90 and 135 degrees, make the eight teeth
        // of a cog. This branch also serves any other unknown name.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(10, 10);
            p.rotate(45 * i);
            p.drawLine(-8, 0, 8, 0);
            p.restore();
        }
    }
    return QIcon(pixmap);
}

constexpr int icon_size = 20;

} // namespace

My_Layers::My_Layers(QWidget *parent) : QTableWidget(parent) {
    setShowGrid(true);
    // The table takes no focus, selection or editing: it only reacts to clicks in mousePressEvent.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(icon_size, icon_size));
}

// The square is 4 pixels smaller than the icon size, so 16 for the 20 used here. The layer number
// does not affect it.
QIcon My_Layers::layer_icon(int, const QColor &colour, int size) {
    QPixmap pixmap(size - 4, size - 4);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

void My_Layers::fill() {
    clear();
    row_layers.clear();
    for (int layer = 0; layer < layer_table_size; ++layer) {
        // Schematic layers are skipped, so a row number need not equal its layer number; go
        // through row_layers to translate.
        if (!layer_is_schematic(layer))
            row_layers.append(layer);
    }
    setRowCount(row_layers.size());
    setColumnCount(mode == 'V' ? 3 : 2);
    for (int row = 0; row < row_layers.size(); ++row) {
        const int layer = row_layers.at(row);
        const QColor colour =
            settings ? settings->layer_colours[size_t(layer)] : QColor(Qt::lightGray);
        setItem(
            row, 0,
            new QTableWidgetItem(layer_icon(layer, colour, icon_size), layer_display_name(layer)));
        // Without a document there are only names and colours; mousePressEvent ignores clicks in
        // that state.
        if (!doc)
            continue;
        // The cell gets an item even when its switch is off, because the click methods call
        // setIcon on it without a null check.
        QTableWidgetItem *one = new QTableWidgetItem;
        switch (mode) {
        case 'V': {
            if (layer == doc->active_layer)
                one->setIcon(switch_icon(QStringLiteral("pen.png")));
            setItem(row, 1, one);
            QTableWidgetItem *two = new QTableWidgetItem;
            if (doc->layer_visible[size_t(layer)])
                two->setIcon(switch_icon(QStringLiteral("eye.png")));
            setItem(row, 2, two);
            break;
        }
        case 'P':
            if (doc->layer_printable[size_t(layer)])
                one->setIcon(switch_icon(QStringLiteral("printer.png")));
            setItem(row, 1, one);
            break;
        default:
            if (doc->layer_gerber[size_t(layer)])
                one->setIcon(switch_icon(QStringLiteral("cog.png")));
            setItem(row, 1, one);
            break;
        }
    }
    resizeColumnsToContents();
    if (mode == 'V')
        setColumnWidth(1, 30);
    resizeRowsToContents();
}

// Adds the real row heights and both frame edges, so it is meaningful after fill() has sized the
// rows.
int My_Layers::content_height() const {
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    return height;
}

void My_Layers::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !doc || rowCount() == 0)
        return;
    const int last = rowCount() - 1;
    if (event->pos().y() >= rowViewportPosition(last) + rowHeight(last))
        return;
    const int column = columnAt(event->pos().x());
    QTableWidgetItem *item = itemAt(event->pos());
    // A cell without an item still belongs to a row, which rowAt then finds from the height alone.
    const int row = item ? item->row() : rowAt(event->pos().y());
    if (row < 0 || row >= row_layers.size())
        return;
    // The name column has no action, and neither has a column that does not fit the mode.
    if (mode == 'V' && column == 1)
        make_active(row);
    else if (mode == 'V' && column == 2)
        toggle_visible(row);
    else if ((mode == 'P' || mode == 'G') && column == 1)
        toggle_flag(row);
}

// Only one row may show the pen, so it is removed from all rows before the new one is set.
void My_Layers::make_active(int row) {
    const int layer = row_layers.at(row);
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem *one = item(r, 1))
            one->setIcon(QIcon());
    }
    // A hidden layer is shown when it becomes active; together with the refusal in toggle_visible
    // this keeps the active layer visible.
    doc->layer_visible[size_t(layer)] = true;
    item(row, 2)->setIcon(switch_icon(QStringLiteral("eye.png")));
    item(row, 1)->setIcon(switch_icon(QStringLiteral("pen.png")));
    doc->active_layer = quint8(layer);
    viewport()->update();
    emit layers_changed();
}

void My_Layers::toggle_visible(int row) {
    const int layer = row_layers.at(row);
    // The active layer stays visible: new objects must never go to a hidden layer.
    if (layer == doc->active_layer)
        return;
    // A reference into the document: flipping it is the whole change, with nothing to store
    // afterwards.
    bool &visible = doc->layer_visible[size_t(layer)];
    visible = !visible;
    item(row, 2)->setIcon(visible ? switch_icon(QStringLiteral("eye.png")) : QIcon());
    viewport()->update();
    emit layers_changed();
}

void My_Layers::toggle_flag(int row) {
    const int layer = row_layers.at(row);
    // The printable flag in mode 'P', the Gerber flag otherwise; mousePressEvent calls this in
    // modes 'P' and 'G' only. Unlike visibility, these flags may be switched off for the active
    // layer too.
    bool &flag =
        mode == 'P' ? doc->layer_printable[size_t(layer)] : doc->layer_gerber[size_t(layer)];
    flag = !flag;
    const QString icon = QLatin1String(mode == 'P' ? "printer.png" : "cog.png");
    item(row, 1)->setIcon(flag ? switch_icon(icon) : QIcon());
    viewport()->update();
    emit layers_changed();
}
