#pragma once
// The pad and via editor of the properties and settings dialogs. A pad has a shape, width,
// height, a type (through, top or bottom copper) and a drill used only by through pads; a via
// has a diameter and a drill. collect() turns the fields into the values below.

#include <QGridLayout>
#include <QtGlobal>

class QComboBox;
class layout_length;

class layout_pad_via : public QGridLayout {
    Q_OBJECT
public:
    layout_pad_via(bool pad, int shape, qint32 width, qint32 height, int layer, int layerto,
                   qint32 drill, int unit);

    bool pad;
    int shape;
    qint32 width, height;
    int layer, layerto;
    qint32 drill;

    // Shows other values (the settings dialog's factory values).
    void set(int new_shape, qint32 new_width, qint32 new_height, int new_layer, int new_layerto,
             qint32 new_drill);
    // Fields -> values, before the caller checks the entries.
    void collect();

    layout_length *width_entry() const { return width_length; }
    layout_length *height_entry() const { return height_length; }
    layout_length *drill_entry() const { return drill_length; }
    QComboBox *shape_combo() const { return shape_box; }
    QComboBox *type_combo() const { return type_box; }

public slots:
    void change_type(int new_index);

private:
    layout_length *width_length = nullptr;
    layout_length *height_length = nullptr;
    layout_length *drill_length = nullptr;
    QComboBox *shape_box = nullptr;
    QComboBox *type_box = nullptr;
    qint32 passed_drill;
};
