#pragma once
// The "Edit Position" dialog of a board: moves the selection by a typed offset, or to a typed
// position when one component or one pad or via is selected, and makes a moved copy of it. It
// stays open after each command so that a part can be stepped along; the work itself is done by
// the functions it is given (the main window's drag and duplicate of the selection), so the
// dialog only reads and converts the entries.

#include <QDialog>
#include <QPoint>
#include <functional>

class QCheckBox;
class QPushButton;
class layout_length;

class win_move_to : public QDialog {
    Q_OBJECT
public:
    struct commands {
        // The start position of an absolute entry; false when only relative entry is possible.
        std::function<bool(QPoint *position)> start;
        // Moves the selection by the offset ("Drag"); called only with a non-zero offset.
        std::function<void(QPoint offset)> drag;
        // Duplicates the selection displaced by the offset ("Duplicate"), also by (0, 0).
        std::function<void(QPoint offset)> duplicate;
    };

    // `unit` is the display unit of the entries; with `y_axis_is_up` y is shown and typed
    // negated.
    win_move_to(QWidget *parent, const QString &title, int unit, bool y_axis_is_up,
                const commands &work);

    QCheckBox *relative_box() const {
        return relative;
    } // null when only relative entry is possible
    layout_length *x_entry() const { return x_length; }
    layout_length *y_entry() const { return y_length; }
    QPushButton *drag_button() const { return drag; }
    QPushButton *duplicate_button() const { return duplicate; }
    bool relative_entry() const;

public slots:
    void drag_pressed();
    void duplicate_pressed();
    void relative_toggled(bool on);

private:
    commands work;
    bool y_up;
    bool absolute_possible = false;
    QPoint start_position;
    QCheckBox *relative = nullptr;
    layout_length *x_length = nullptr;
    layout_length *y_length = nullptr;
    QPushButton *drag = nullptr;
    QPushButton *duplicate = nullptr;

    void show_entries();
    // The offset the entries ask for; false (after a warning) when an entry is not a length.
    bool offset(QPoint *d) const;
};
