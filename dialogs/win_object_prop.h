#pragma once
// The properties dialog of one drawing object. Its rows depend on the object's kind; it never
// changes the object: after Ok it holds a complete set of new values (every value it does not
// show is the object's own), and the caller asks changed() before it pushes change_obj_prop.

#include "edit/commands_change.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QUndoStack;
class layout_font;
class layout_length;
class layout_pad_via;
class myDocument;
struct myObject;

class win_object_prop : public QDialog {
    Q_OBJECT
public:
    // `document` holds the object; `file_type` is the open file's kind (project, symbol or
    // footprint file); `unit` the display unit of the length entries.
    win_object_prop(QWidget *parent, Qt::WindowFlags flags, myObject *object,
                    const myDocument *document, int file_type, int unit);

    // Runs the dialog modally for `object` and, when Ok changed something, pushes one
    // change_obj_prop on `stack` in a macro named `macro_text`. True when it pushed.
    static bool edit_object(QWidget *parent, myObject *object, myDocument *document, int file_type,
                            int unit, QUndoStack *stack, const QString &macro_text);

    // Runs the dialog titled `title` for a new object that is not in the document yet and, on
    // Ok, copies the values into it. False on Cancel (the caller drops the object).
    static bool edit_new_object(QWidget *parent, const QString &title, myObject *object,
                                const myDocument *document, int file_type, int unit);

    // The new values after an accepted dialog.
    const object_properties &result() const { return values; }
    // Whether the accepted values differ from the object in what the kind's rows show.
    bool changed() const;

    // The rows' editors (null where the kind has none of that sort).
    layout_length *length_entry() const { return length; } // pen width, ground-plane spacing
    layout_font *font_row() const { return font; }
    layout_pad_via *pad_via_editor() const { return pad_via; }
    QLineEdit *text_edit() const { return text_line; } // text, name, ground-plane net
    QLineEdit *number_edit() const { return number_line; }
    QComboBox *shape_combo() const { return shape_box; } // ground planes: the style
    QComboBox *grid_combo() const { return grid_box; }
    QCheckBox *check_box() const { return check; } // fill, mirror or show name
    QToolButton *unicode_button() const { return keyboard; }
    QRadioButton *orientation_button(char position) const;

public slots:
    void accept() override;
    void change_orientation(bool checked);
    void change_fill_polygon(int state);
    void unicode_input_pressed();

private:
    myObject *object;
    const myDocument *document;
    int file_type;
    object_properties values;

    layout_length *length = nullptr;
    layout_font *font = nullptr;
    layout_pad_via *pad_via = nullptr;
    QLineEdit *text_line = nullptr;
    QLineEdit *number_line = nullptr;
    QComboBox *shape_box = nullptr;
    QComboBox *grid_box = nullptr;
    QCheckBox *check = nullptr;
    QRadioButton *compass[4] = {}; // T, L, R, B
    QLabel *picture = nullptr;
    QToolButton *keyboard = nullptr;

    char checked_position() const;
    bool number_taken(qint32 number) const;
    static void refuse(const QString &message);
};
