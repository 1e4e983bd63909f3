#pragma once
// The page-size chooser of the page format dialog and of the PDF page setup: the page formats
// by name, the width and height in the unit the format is defined in (editable for the two
// custom formats only) and, when asked for, the orientation with its picture.

#include <QGridLayout>
#include <QtGlobal>

class QComboBox;
class QLabel;
class QRadioButton;
class layout_length;

class layout_size : public QGridLayout {
    Q_OBJECT
public:
    // `format` is an index of the page format table, -1 when the size matches none.
    layout_size(int format, qint32 width, qint32 height, bool with_orientation);

    int current_format = -1;
    bool landscape = false;

    qint32 page_width() const;
    qint32 page_height() const;
    // Both entries hold valid lengths; otherwise warns over `parent` and gives false.
    bool check(QWidget *parent) const;

    QComboBox *format_combo() const { return combo; }
    layout_length *width_entry() const { return width; }
    layout_length *height_entry() const { return height; }
    QRadioButton *portrait_button() const { return portrait; }
    QRadioButton *landscape_button() const { return landscape_radio; }

public slots:
    void change_page_size(int index);
    void change_page_orientation(bool checked);

private:
    QComboBox *combo;
    layout_length *width;
    layout_length *height;
    QRadioButton *portrait = nullptr;
    QRadioButton *landscape_radio = nullptr;
    QLabel *picture = nullptr;

    void show_picture();
};
