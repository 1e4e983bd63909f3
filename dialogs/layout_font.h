#pragma once
// The text style row of the properties and settings dialogs: the height from 8 to 100 and the
// bold and italic switches.

#include <QHBoxLayout>

class QComboBox;
class QToolButton;

class layout_font : public QHBoxLayout {
    Q_OBJECT
public:
    layout_font(int text_height, bool bold, bool italic);

    int text_height;
    bool bold;
    bool italic;

    // Shows other values (the settings dialog's factory values).
    void set(int new_height, bool new_bold, bool new_italic);

    QComboBox *height_combo() const { return combo; }
    QToolButton *bold_button() const { return bold_tool; }
    QToolButton *italic_button() const { return italic_tool; }

public slots:
    void height_changed(int index);
    void bold_changed(bool checked);
    void italic_changed(bool checked);

private:
    QComboBox *combo;
    QToolButton *bold_tool;
    QToolButton *italic_tool;
};
