/*
 * Builds a row for choosing a text height and style, and keeps the chosen values in public fields
 * that the owner can read. The user's picks arrive through the three slots, while set() writes
 * fields and widgets together.
 */
#include "dialogs/layout_font.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace {
constexpr int smallest_height = 8;
constexpr int largest_height = 100;
} // namespace

layout_font::layout_font(int height, bool is_bold, bool is_italic)
    : text_height(height), bold(is_bold), italic(is_italic) {
    addWidget(new QLabel(tr("Size")));
    combo = new QComboBox;
    for (int h = smallest_height; h <= largest_height; ++h)
        combo->addItem(QString::number(h));
    addWidget(combo);
    bold_tool = new QToolButton;
    bold_tool->setIcon(QIcon(QStringLiteral(":/Resources/textbold.png")));
    italic_tool = new QToolButton;
    italic_tool->setIcon(QIcon(QStringLiteral(":/Resources/textitalic.png")));
    for (QToolButton *b : {bold_tool, italic_tool}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        addWidget(b);
    }
    addStretch();
    set(height, is_bold, is_italic);
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &layout_font::height_changed);
    connect(bold_tool, &QToolButton::toggled, this, &layout_font::bold_changed);
    connect(italic_tool, &QToolButton::toggled, this, &layout_font::italic_changed);
}

void layout_font::set(int new_height, bool new_bold, bool new_italic) {
    // Keeps the index below in range: a height of 5 becomes 8 at index 0, and 120 becomes 100 at
    // index 92.
    text_height = std::clamp(new_height, smallest_height, largest_height);
    bold = new_bold;
    italic = new_italic;
    // A change made from code must not send toggled to listeners. The combo needs no blocker for
    // activated, which is sent for user picks only.
    const QSignalBlocker b1(bold_tool), b2(italic_tool);
    combo->setCurrentIndex(text_height - smallest_height);
    bold_tool->setChecked(bold);
    italic_tool->setChecked(italic);
}

void layout_font::height_changed(int index) {
    text_height = index + smallest_height;
}

void layout_font::bold_changed(bool checked) {
    bold = checked;
}

void layout_font::italic_changed(bool checked) {
    italic = checked;
}
