/*
 * Lets the user pick a page size by format or by typed lengths and, if asked for, turn the page.
 * change_page_size() takes unit and size from the format table, and change_page_orientation()
 * swaps the two lengths when they do not fit the chosen direction. The two entries hold the size
 * that page_width() and page_height() return. The constructor fills everything in before it
 * connects the signals, calling change_page_size() itself where a format is given.
 */
#include "dialogs/layout_size.h"

#include "dialogs/layout_length.h"
#include "model/page_format.h"
#include "model/units.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace {

constexpr qint32 min_page_side = 1000;
constexpr qint32 max_page_side = 10000000;
// Formats from this index on let the user edit the width and height.
constexpr int first_custom_format = 22;

int unit_of_format(int index) {
    return page_format_at(index).defined_in_mm ? unit_mm : unit_inch;
}

} // namespace

layout_size::layout_size(int format, qint32 page_w, qint32 page_h, bool with_orientation) {
    auto *size_group = new QGroupBox(tr("Size"));
    auto *size_grid = new QGridLayout(size_group);
    combo = new QComboBox;
    for (int i = 0; i < page_format_count; ++i)
        combo->addItem(QString::fromLatin1(page_format_at(i).name));
    size_grid->addWidget(combo, 0, 0, 1, 2);
    // Sizes of a sheet that matches no format are shown in mm.
    const int unit = format >= 0 ? unit_of_format(format) : unit_mm;
    width = new layout_length(tr("Width:"), page_w, min_page_side, max_page_side, false, unit);
    height = new layout_length(tr("Height:"), page_h, min_page_side, max_page_side, false, unit);
    size_grid->addLayout(width, 1, 0, 1, 2);
    size_grid->addLayout(height, 2, 0, 1, 2);
    addWidget(size_group, 0, 0);

    if (with_orientation) {
        auto *orientation = new QGroupBox(tr("Orientation"));
        auto *grid = new QGridLayout(orientation);
        picture = new QLabel;
        portrait = new QRadioButton(tr("Portrait"));
        landscape_radio = new QRadioButton(tr("Landscape"));
        grid->addWidget(picture, 0, 0, 2, 1);
        grid->addWidget(portrait, 0, 1);
        grid->addWidget(landscape_radio, 1, 1);
        addWidget(orientation, 1, 0);
    }

    if (format >= 0 && format < page_format_count) {
        change_page_size(format);
    } else {
        // No format fits: the combo shows no choice and both lengths can be typed.
        current_format = -1;
        combo->setCurrentIndex(-1);
        width->set_enabled(true);
        height->set_enabled(true);
    }
    // change_page_size() may just have put in the format's own size, so the caller's size has to
    // be written after it.
    width->set_value(page_w);
    height->set_value(page_h);
    if (with_orientation) {
        // A square page counts as portrait.
        landscape = page_h < page_w;
        (landscape ? landscape_radio : portrait)->setChecked(true);
        show_picture();
        connect(portrait, &QRadioButton::toggled, this, &layout_size::change_page_orientation);
        connect(landscape_radio, &QRadioButton::toggled, this,
                &layout_size::change_page_orientation);
    }
    // activated is sent for user picks only, so the setCurrentIndex() in change_page_size() does
    // not call that slot again.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &layout_size::change_page_size);
}

qint32 layout_size::page_width() const {
    return width->value();
}

qint32 layout_size::page_height() const {
    return height->value();
}

bool layout_size::check(QWidget *parent) const {
    // Stops at the first bad entry, so the user gets one warning at a time.
    return width->check(tr("Width"), parent) && height->check(tr("Height"), parent);
}

void layout_size::show_picture() {
    if (picture) {
        picture->setPixmap(QPixmap(landscape ? QStringLiteral(":/Resources/landscape.png")
                                             : QStringLiteral(":/Resources/portrait.png")));
    }
}

void layout_size::change_page_size(int index) {
    if (index < 0 || index >= page_format_count)
        return;
    current_format = index;
    combo->setCurrentIndex(index);
    const page_format &f = page_format_at(index);
    // The unit goes first; set_value() then shows the new size in it and clears a refused text.
    width->set_unit(unit_of_format(index));
    height->set_unit(unit_of_format(index));
    // Format sizes are read as landscape: 3000 by 2000 gives a portrait page 2000 wide and 3000
    // high. Without orientation buttons the portrait reading is used.
    const bool wide = landscape_radio && landscape_radio->isChecked();
    width->set_value(wide ? f.width : f.height);
    height->set_value(wide ? f.height : f.width);
    const bool custom = index >= first_custom_format;
    width->set_enabled(custom);
    height->set_enabled(custom);
}

void layout_size::change_page_orientation(bool checked) {
    // Both buttons report; only the one that became checked acts.
    if (!checked)
        return;
    landscape = landscape_radio->isChecked();
    show_picture();
    const qint32 w = width->value(), h = height->value();
    // Swaps only a page that lies the wrong way: 2000 by 3000 turned to landscape becomes 3000 by
    // 2000, while a square one stays.
    if ((landscape && w < h) || (!landscape && w > h)) {
        width->set_value(h);
        height->set_value(w);
    }
}
