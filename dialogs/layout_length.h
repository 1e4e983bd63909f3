#pragma once
// One length entry of a dialog: an optional caption, the value in the current display unit
// (or, for schematic pen widths, a choice of "Normal", "SemiBold" and "Bold"), the unit's name
// and a stretch. It keeps the value in internal units and whether the typed text is a length
// within the limits; a text outside them turns red and fails the check that callers run before
// they accept a dialog.

#include <QHBoxLayout>
#include <QPalette>
#include <QString>
#include <QtGlobal>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

class layout_length : public QHBoxLayout {
    Q_OBJECT
public:
    // `unit` is the display unit (an index of the unit table); the caption is left out when
    // empty. With `pen_name` the entry is the pen-name choice instead of a text.
    layout_length(const QString &caption, qint32 value, qint32 minimum, qint32 maximum,
                  bool pen_name, int unit);

    qint32 value() const { return current; }
    bool is_valid() const { return valid; }
    int unit() const { return display_unit; }
    qint32 minimum() const { return min_value; }
    qint32 maximum() const { return max_value; }

    // True when the entry holds a valid length; otherwise warns "%1 parameter is not valid."
    // (titled "Warning", the name filled in) over `parent` and gives false.
    bool check(const QString &parameter_name, QWidget *parent = nullptr) const;
    // Shows the value (clamped to the limits) and makes the entry valid.
    void set_value(qint32 value);
    // Shows the current value in another display unit.
    void set_unit(int unit);
    // Caption, editor and unit name together.
    void set_enabled(bool enabled);
    bool is_enabled() const;

    // The editor widgets (null where the entry has none of that kind).
    QLabel *caption_label() const { return caption_widget; }
    QLineEdit *line_edit() const { return edit; }
    QComboBox *pen_combo() const { return combo; }
    QLabel *unit_label() const { return unit_widget; }

signals:
    // The value changed through the editor.
    void value_changed(qint32 value);

public slots:
    void T_changed(const QString &text);
    void C_changed(int index);

private:
    qint32 current;
    qint32 min_value, max_value;
    bool valid = true;
    int display_unit;
    QLabel *caption_widget = nullptr;
    QLineEdit *edit = nullptr;
    QComboBox *combo = nullptr;
    QLabel *unit_widget = nullptr;
    QPalette normal_palette;

    void show_text();
    void mark(bool ok);
};
