/*
 * Edits the size, layers and drill of a pad or a via. The constructor builds the widgets for one
 * of the two; set() moves values into them, and collect() moves them back into the public fields,
 * which do not follow the user's edits until then. passed_drill carries the drill past the entry
 * for pads on a single copper layer.
 */
#include "dialogs/layout_pad_via.h"

#include "dialogs/layout_length.h"
#include "model/layers.h"

#include <QComboBox>
#include <QLabel>

namespace {

constexpr qint32 smallest = 1;
constexpr qint32 largest = 100000;

QLabel *caption(const QString &text) {
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Gives the index in type_box: two different layers are 0, a through pad; the bottom copper layer
// alone is 2; any other single layer is 1.
int type_of(int layer, int layerto) {
    if (layer != layerto)
        return 0;
    return layer == layer_copper_bottom ? 2 : 1;
}

} // namespace

layout_pad_via::layout_pad_via(bool is_pad, int pad_shape, qint32 pad_width, qint32 pad_height,
                               int from, int to, qint32 pad_drill, int unit)
    : pad(is_pad), shape(pad_shape), width(pad_width), height(pad_height), layer(from), layerto(to),
      drill(pad_drill), passed_drill(pad_drill) {
    width_length = new layout_length(QString(), width, smallest, largest, false, unit);
    drill_length = new layout_length(QString(), drill, smallest, largest, false, unit);
    if (!pad) {
        addWidget(caption(tr("diameter:")), 0, 0);
        addLayout(width_length, 0, 1);
        addWidget(caption(tr("drill:")), 1, 0);
        addLayout(drill_length, 1, 1);
        // A via leaves height_length, shape_box and type_box null, so set() and collect() test pad
        // before they touch them.
        return;
    }
    height_length = new layout_length(QString(), height, smallest, largest, false, unit);
    shape_box = new QComboBox;
    shape_box->addItems({tr("Round"), tr("Rectangle"), tr("Rounded Rectangle")});
    type_box = new QComboBox;
    type_box->addItems({tr("Through"), tr("Top Copper"), tr("Bottom Copper")});
    addWidget(caption(tr("shape:")), 0, 0);
    addWidget(shape_box, 0, 1);
    addWidget(caption(tr("width:")), 0, 2);
    addLayout(width_length, 0, 3);
    addWidget(caption(tr("height:")), 1, 2);
    addLayout(height_length, 1, 3);
    addWidget(caption(tr("type:")), 2, 0);
    addWidget(type_box, 2, 1);
    addWidget(caption(tr("drill:")), 2, 2);
    addLayout(drill_length, 2, 3);
    connect(type_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &layout_pad_via::change_type);
    set(shape, width, height, layer, layerto, drill);
}

void layout_pad_via::set(int new_shape, qint32 new_width, qint32 new_height, int new_layer,
                         int new_layerto, qint32 new_drill) {
    shape = new_shape;
    width = new_width;
    height = new_height;
    layer = new_layer;
    layerto = new_layerto;
    // Kept unclamped beside the entry: a surface pad with drill 0 shows 1, the smallest length,
    // yet collect() gives 0 back.
    drill = passed_drill = new_drill;
    width_length->set_value(width);
    drill_length->set_value(drill);
    if (!pad)
        return;
    height_length->set_value(height);
    shape_box->setCurrentIndex(qBound(0, shape, 2));
    type_box->setCurrentIndex(type_of(layer, layerto));
    // setCurrentIndex() sends no signal when the type stays the same, so the drill entry is
    // brought in line directly.
    change_type(type_box->currentIndex());
}

void layout_pad_via::change_type(int new_index) {
    drill_length->set_enabled(new_index == 0);
}

void layout_pad_via::collect() {
    width = width_length->value();
    if (!pad) {
        // A via counts as round and as high as it is wide; its layers stay as they were last set.
        shape = 0;
        height = width;
        drill = drill_length->value();
        return;
    }
    shape = shape_box->currentIndex();
    height = height_length->value();
    switch (type_box->currentIndex()) {
    case 0:
        // A through pad comes back as top to bottom even if it was passed as bottom to top.
        layer = layer_copper_top;
        layerto = layer_copper_bottom;
        drill = drill_length->value();
        break;
    case 1:
        layer = layerto = layer_copper_top;
        drill = passed_drill; // a surface pad keeps the drill it came with
        break;
    default:
        layer = layerto = layer_copper_bottom;
        drill = passed_drill;
        break;
    }
}
