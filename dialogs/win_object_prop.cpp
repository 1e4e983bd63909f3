/*
 * Shows the properties of one object in a dialog whose groups depend on the object's type, and
 * checks and collects the entries on Ok. The constructor builds just the widgets that type needs;
 * accept() and changed() switch over the same types and must be kept in step with it. The dialog's
 * own handlers do not write to the object: accept() puts the outcome in `values`, and the two
 * static functions apply it, edit_object() through an undo command and edit_new_object() directly.
 * The object is read again on Ok and in changed(), so it must stay alive and unaltered while the
 * dialog is open.
 */
#include "dialogs/win_object_prop.h"

#include "dialogs/layout_font.h"
#include "dialogs/layout_length.h"
#include "dialogs/layout_pad_via.h"
#include "dialogs/win_unicode_input.h"
#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/myProject.h"
#include "model/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegExpValidator>
#include <QToolButton>
#include <QUndoStack>

namespace {

// The constructor clamps a stored width to the same bound, written there as 1e6, so the two must
// change together.
constexpr qint32 largest_pen = 1000000;
// Given to pins and power ports as well as module ports when Ok is pressed.
constexpr qint8 port_text_height = 8;
// The order is shared: positions[i], compass[i] and cells[i] in the constructor all mean the same
// side, so none of them can be reordered alone.
const char positions[4] = {'T', 'L', 'R', 'B'};
// The ground-plane fill grids the combo offers, in its order.
const qint32 plane_grids[3] = {1000, 2500, 5000};

QLabel *caption(const QString &text) {
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *number_entry(qint32 number) {
    auto *edit = new QLineEdit(QString::number(number));
    // The edit is the validator's parent and deletes it with itself.
    edit->setValidator(new QRegExpValidator(QRegExp(pin_number_pattern()), edit));
    return edit;
}

bool is_pin(int kind) {
    return kind == obj_pin || kind == obj_partpin;
}

// A comparison with a value that is not a number counts as a difference.
bool differs(double a, double b) {
    return !(a == b);
}

} // namespace

// `values` starts as the object's present properties, so result and object agree until accept()
// replaces it.
win_object_prop::win_object_prop(QWidget *parent, Qt::WindowFlags flags, myObject *edited,
                                 const myDocument *doc, int open_file_type, int unit)
    : QDialog(parent, flags), object(edited), document(doc), file_type(open_file_type),
      values(object_properties::of(edited)) {
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    // The dialog always takes the size its contents ask for and cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    int row = 0;
    // A group box with a grid of its own; rows are added by the kind below.
    auto group = [&](const QString &title) {
        // Each call takes the next row of the outer grid, so groups appear in the order they are
        // requested and `row` ends at the place for the buttons.
        auto *box = new QGroupBox(title);
        auto *inner = new QGridLayout(box);
        grid->addWidget(box, row++, 0);
        return inner;
    };
    const bool schematic = document && document->schematic();
    const int kind = object->type;

    auto add_pen_width = [&](QGridLayout *inner, bool pen_name) {
        // The stored width is a floating-point number, while the entry takes whole ones: it is
        // clamped to 0 to 1000000 and its fraction is cut off.
        length = new layout_length(QString(), qint32(qBound(0.0, object->penwidth, 1e6)), 0,
                                   largest_pen, pen_name, unit);
        inner->addWidget(caption(tr("Pen Width:")), 0, 0);
        inner->addLayout(length, 0, 1);
    };
    auto add_orientation = [&](bool pin) {
        auto *inner = group(tr("Orientation"));
        picture = new QLabel;
        picture->setAlignment(Qt::AlignCenter);
        picture->setProperty("pin", pin);
        // Places the buttons as a cross around the picture in cell (1, 1): T above, L to the left,
        // R to the right and B below.
        const int cells[4][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
        for (int i = 0; i < 4; ++i) {
            compass[i] = new QRadioButton;
            // Set before the connection below, so restoring the stored side does not call
            // change_orientation().
            compass[i]->setChecked(object->textposition == positions[i]);
            inner->addWidget(compass[i], cells[i][0], cells[i][1], Qt::AlignCenter);
            connect(compass[i], &QRadioButton::toggled, this, &win_object_prop::change_orientation);
        }
        inner->addWidget(picture, 1, 1);
        // Loads the first picture by hand, because no signal has reached the slot yet.
        change_orientation(true);
    };
    auto add_name = [&](QGridLayout *inner, int at) {
        text_line = new QLineEdit(object->text);
        inner->addWidget(caption(tr("Name:")), at, 0);
        inner->addWidget(text_line, at, 1);
    };
    auto add_shapes = [&](QGridLayout *inner, int at, const QStringList &names) {
        shape_box = new QComboBox;
        shape_box->addItems(names);
        // The stored shape is the list index itself, and accept() writes the index back. The order
        // of the names is therefore part of the data: shape 2 is "Clock" for a pin but "Output"
        // for a module port.
        shape_box->setCurrentIndex(object->shape);
        inner->addWidget(caption(tr("Shape:")), at, 0);
        inner->addWidget(shape_box, at, 1);
    };

    switch (kind) {
    case obj_wire:
        setWindowTitle(tr("Wire Properties"));
        add_pen_width(group(tr("Track")), false);
        break;
    case obj_polyline:
        setWindowTitle(tr("Polyline Properties"));
        add_pen_width(group(tr("Polyline")), schematic);
        break;
    case obj_ellipse:
    case obj_rectangle:
    case obj_polygon: {
        setWindowTitle(kind == obj_ellipse     ? tr("Circle Properties")
                       : kind == obj_rectangle ? tr("Rectangle Properties")
                                               : tr("Polygon Properties"));
        QGridLayout *inner = group(kind == obj_ellipse     ? tr("Circle")
                                   : kind == obj_rectangle ? tr("Rect")
                                                           : tr("Polygon"));
        add_pen_width(inner, schematic);
        // `check` serves several types with different meanings: fill here, mirror for a text, and
        // the visible name for a power port. It is not created for the remaining types.
        check = new QCheckBox(tr("Fill Polygon?"));
        check->setChecked(object->fillpolygon);
        inner->addWidget(check, 1, 0, 1, 2);
        connect(check, &QCheckBox::stateChanged, this, &win_object_prop::change_fill_polygon);
        // The box was set before it was connected, so the pen entry has to be brought in line with
        // it here.
        change_fill_polygon(check->checkState());
        break;
    }
    case obj_text: {
        setWindowTitle(tr("Text Properties"));
        QGridLayout *style = group(tr("Font Properties"));
        font = new layout_font(object->text_height, object->bold, object->italic);
        style->addLayout(font, 0, 0);
        QGridLayout *inner = group(tr("Text"));
        text_line = new QLineEdit(object->text);
        inner->addWidget(text_line, 0, 0);
        keyboard = new QToolButton;
        keyboard->setIcon(QIcon(QStringLiteral(":/Resources/keyboard.png")));
        keyboard->setAutoRaise(true);
        inner->addWidget(keyboard, 0, 1);
        connect(keyboard, &QToolButton::clicked, this, &win_object_prop::unicode_input_pressed);
        // Mirroring is offered on a board only; elsewhere `check` stays unset and accept() leaves
        // the object's mirror flag as it is.
        if (document && document->board()) {
            check = new QCheckBox(tr("Mirror?"));
            check->setChecked(object->textmirror);
            inner->addWidget(check, 1, 0, 1, 2);
        }
        text_line->setFocus();
        break;
    }
    case obj_pin:
    case obj_partpin: {
        setWindowTitle(tr("Pin Properties"));
        QGridLayout *inner = group(tr("General"));
        number_line = number_entry(object->number);
        inner->addWidget(caption(tr("Number:")), 0, 0);
        inner->addWidget(number_line, 0, 1);
        add_name(inner, 1);
        add_shapes(inner, 2, {tr("None"), tr("Line"), tr("Clock"), tr("Dot"), tr("Dot Clock")});
        add_orientation(true);
        break;
    }
    case obj_pad: {
        setWindowTitle(tr("Pad Properties"));
        QGridLayout *inner = group(tr("General"));
        number_line = number_entry(object->number);
        // Inside a project the number of a component's pad is shown but cannot be typed over.
        number_line->setEnabled(!(file_type == file_project && object->comp));
        inner->addWidget(caption(tr("Number:")), 0, 0);
        inner->addWidget(number_line, 0, 1);
        pad_via = new layout_pad_via(true, object->shape, object->width, object->height,
                                     object->layer, object->layerto, object->drill, unit);
        group(tr("Shape and drill options"))->addLayout(pad_via, 0, 0);
        break;
    }
    case obj_via:
        setWindowTitle(tr("Via Properties"));
        pad_via = new layout_pad_via(false, 0, object->width, object->height, object->layer,
                                     object->layerto, object->drill, unit);
        group(tr("Shape and drill options"))->addLayout(pad_via, 0, 0);
        break;
    case obj_port: {
        setWindowTitle(tr("Module Port Properties"));
        QGridLayout *inner = group(tr("General"));
        add_name(inner, 0);
        add_shapes(inner, 1, {tr("Generic"), tr("Input"), tr("Output"), tr("Bidirectional")});
        add_orientation(false);
        break;
    }
    case obj_power: {
        setWindowTitle(tr("Power Port Properties"));
        QGridLayout *inner = group(tr("General"));
        add_name(inner, 0);
        add_shapes(inner, 1,
                   {tr("Power Ground"), tr("Signal Ground"), tr("Earth Ground"), tr("Circle Power"),
                    tr("Bar Power")});
        check = new QCheckBox(tr("Show Name?"));
        // For a power port fillpolygon does not mean a fill: it holds whether the name is shown.
        check->setChecked(object->fillpolygon);
        inner->addWidget(check, 2, 0, 1, 2);
        break;
    }
    case obj_groundplane: {
        setWindowTitle(tr("Ground Properties"));
        QGridLayout *inner = group(tr("Ground Plane"));
        text_line = new QLineEdit(object->text);
        inner->addWidget(caption(tr("Net:")), 0, 0);
        inner->addWidget(text_line, 0, 1);
        // A ground plane keeps its spacing in penwidth and its grid in width, so these two entries
        // edit fields that have other meanings for other types.
        length = new layout_length(QString(), qint32(qBound(0.0, object->penwidth, 1e6)), 0,
                                   largest_pen, false, unit);
        inner->addWidget(caption(tr("Spacing:")), 1, 0);
        inner->addLayout(length, 1, 1);
        grid_box = new QComboBox;
        grid_box->addItem(tr("10 thou"), plane_grids[0]);
        grid_box->addItem(tr("25 thou"), plane_grids[1]);
        grid_box->addItem(tr("50 thou"), plane_grids[2]);
        // A width of 2500 is found at index 1 and selects "25 thou". A width of 3000 gives -1, is
        // added as a fourth entry and selected at index 3; Ok then reads 3000 back from the
        // entry's data.
        const int known = grid_box->findData(object->width);
        if (known < 0) {
            // A grid from a file that the combo does not offer is shown as it is, so that Ok
            // without an edit keeps it.
            grid_box->addItem(length_to_text(object->width, unit) + QLatin1Char(' ') +
                                  unit_name(unit),
                              object->width);
            grid_box->setCurrentIndex(grid_box->count() - 1);
        } else {
            grid_box->setCurrentIndex(known);
        }
        inner->addWidget(caption(tr("Grid:")), 2, 0);
        inner->addWidget(grid_box, 2, 1);
        shape_box = new QComboBox;
        shape_box->addItems({tr("Full"), tr("Medium"), tr("Thin")});
        shape_box->setCurrentIndex(object->shape);
        inner->addWidget(caption(tr("Style:")), 3, 0);
        inner->addWidget(shape_box, 3, 1);
        break;
    }
    default:
        // Ident and value labels are edited through their component.
        return;
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    auto *ok = new QPushButton(tr("Ok"));
    // Return presses Ok. Cancel has autoDefault off below, so gaining the focus does not make it
    // the default button.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, row, 0);
    connect(ok, &QPushButton::clicked, this, &win_object_prop::accept);
    connect(cancel, &QPushButton::clicked, this, &win_object_prop::reject);
}

// Returns true only when a command was pushed. Cancel, and Ok without a relevant difference, both
// return false and leave the undo history alone.
bool win_object_prop::edit_object(QWidget *parent, myObject *object, myDocument *document,
                                  int file_type, int unit, QUndoStack *stack,
                                  const QString &macro_text) {
    win_object_prop dialog(parent,
                           Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
                           object, document, file_type, unit);
    // changed() compares with the live object, so it has to be asked before the push below alters
    // that object.
    if (dialog.exec() != QDialog::Accepted || !dialog.changed())
        return false;
    command_macro macro(stack, macro_text);
    // The stack takes ownership of the command and runs it at once, which is what changes the
    // object. `macro` is declared first so that it exists during the push.
    stack->push(new change_obj_prop(document, object, dialog.result()));
    return true;
}

// Writes straight into the object without an undo step, for an object that is still being made.
// Unlike edit_object() it returns true on Ok even when nothing was altered, so false means that
// the user cancelled.
bool win_object_prop::edit_new_object(QWidget *parent, const QString &title, myObject *object,
                                      const myDocument *document, int file_type, int unit) {
    win_object_prop dialog(parent,
                           Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint,
                           object, document, file_type, unit);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Every value the dialog does not show is the object's own, so all of them can be taken.
    const object_properties &r = dialog.result();
    // The list must cover each field that accept() can set for some type; one left out would be
    // lost here without notice.
    object->penwidth = r.penwidth;
    object->fillpolygon = r.fillpolygon;
    object->text = r.text;
    object->textposition = r.textposition;
    object->text_height = r.text_height;
    object->bold = r.bold;
    object->italic = r.italic;
    object->number = r.number;
    object->shape = r.shape;
    object->width = r.width;
    object->height = r.height;
    object->drill = r.drill;
    object->layer = r.layer;
    object->layerto = r.layerto;
    object->textmirror = r.textmirror;
    return true;
}

// Gives null for a letter other than T, L, R or B.
QRadioButton *win_object_prop::orientation_button(char position) const {
    for (int i = 0; i < 4; ++i) {
        if (positions[i] == position)
            return compass[i];
    }
    return nullptr;
}

char win_object_prop::checked_position() const {
    for (int i = 0; i < 4; ++i) {
        if (compass[i] && compass[i]->isChecked())
            return positions[i];
    }
    // With no side checked the stored one is kept, which may be 0 for no side.
    return object->textposition;
}

void win_object_prop::change_orientation(bool checked) {
    // Changing sides makes two buttons emit toggled, the one released and the one pressed; only
    // the pressed one loads a picture.
    if (!checked || !picture)
        return;
    const char position = checked_position();
    if (!position)
        return;
    const QString name =
        picture->property("pin").toBool() ? QStringLiteral("pin") : QStringLiteral("port");
    // The side is put in lower case for the resource name: a pin at 'L' shows pin_l.png, a port at
    // 'T' port_t.png.
    picture->setPixmap(QPixmap(QStringLiteral(":/Resources/%1_%2.png")
                                   .arg(name, QString(QChar(QLatin1Char(position)).toLower()))));
}

void win_object_prop::change_fill_polygon(int state) {
    // A filled shape has its pen width disabled, but accept() still checks and stores the value in
    // that entry.
    if (length)
        length->set_enabled(state != Qt::Checked);
}

void win_object_prop::unicode_input_pressed() {
    if (!text_line)
        return;
    // Opens the input at the lower left corner of the text line, in screen coordinates, and runs
    // it modally on that line.
    win_unicode_input input(this,
                            Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint,
                            text_line->mapToGlobal(text_line->rect().bottomLeft()));
    input.set_lineedit(text_line);
    input.exec();
}

// With pins 1, 2 and 3 in one component, retyping pin 2 as 3 is refused, while leaving it at 2
// passes before the search starts.
bool win_object_prop::number_taken(qint32 number) const {
    // A pin keeps its own number even where a file already holds a duplicate of it; a new
    // number must be free among every other pin (or pad) of the same component. Pins of other
    // components may use it.
    if (number == object->number)
        return false;
    for (const myObject *o : document->objects()) {
        if (o == object || o->comp != object->comp || o->number != number)
            continue;
        // The two pin types share one range of numbers, whereas a pad is compared only with
        // objects of its own type.
        if (is_pin(object->type) ? is_pin(o->type) : o->type == object->type)
            return true;
    }
    return false;
}

// Callers return right after this, so the dialog stays open with the entries as typed.
void win_object_prop::refuse(const QString &message) {
    QMessageBox::warning(nullptr, tr("Warning"), message, QMessageBox::Ok);
}

// Starts from the object's own properties and overwrites just what its type edits, so the rest
// passes through unchanged. Each failed check returns early, before `values` is assigned and the
// dialog closes; a refused Ok therefore leaves the earlier result untouched.
void win_object_prop::accept() {
    object_properties r = object_properties::of(object);
    switch (object->type) {
    case obj_wire:
    case obj_polyline:
    case obj_ellipse:
    case obj_rectangle:
    case obj_polygon:
        if (!length->check(tr("Pen width"), this))
            return;
        r.penwidth = length->value();
        // Wires and polylines have no check box and keep their stored fill flag.
        if (check)
            r.fillpolygon = check->isChecked();
        // These types carry no label, so text and side are reset. changed() does not look at
        // either, which means that the reset alone never causes an undo step.
        r.text.clear();
        r.textposition = 0;
        break;
    case obj_text:
        // The text is not trimmed: a single blank is accepted here, while the port and power names
        // below are trimmed first and would be refused.
        if (text_line->text().isEmpty()) {
            refuse(tr("Text can't be empty"));
            return;
        }
        r.text_height = qint8(font->text_height);
        r.bold = font->bold;
        r.italic = font->italic;
        r.text = text_line->text();
        if (check)
            r.textmirror = check->isChecked();
        break;
    case obj_pin:
    case obj_partpin: {
        if (number_line->text().isEmpty()) {
            refuse(tr("Number can't be empty"));
            return;
        }
        const qint32 number = number_line->text().toInt();
        if (number_taken(number)) {
            refuse(tr("Duplicated Number. Change it."));
            return;
        }
        r.number = number;
        // A pin's name may be empty; only its number is required.
        r.text = text_line->text();
        r.textposition = checked_position();
        r.text_height = port_text_height;
        r.bold = r.italic = false;
        r.shape = quint8(shape_box->currentIndex());
        r.textmirror = false;
        break;
    }
    case obj_pad: {
        const QString typed = number_line->text();
        // In a footprint file a pad needs a number that is free. In other files an empty entry is
        // allowed and, as the test further down shows, keeps the present number, and duplicates
        // are not looked for.
        if (file_type == file_footprint) {
            if (typed.isEmpty()) {
                refuse(tr("Number can't be empty"));
                return;
            }
            if (number_taken(typed.toInt())) {
                refuse(tr("Duplicated Number. Change it."));
                return;
            }
        }
        // Has to run before the pad's members are read below. The entries are then checked in the
        // order width, height, drill, and the first failure ends Ok.
        pad_via->collect();
        if (!pad_via->width_entry()->check(tr("Pad width"), this) ||
            !pad_via->height_entry()->check(tr("Pad height"), this) ||
            !pad_via->drill_entry()->check(tr("Drill diameter"), this))
            return;
        if (!typed.isEmpty())
            r.number = typed.toInt();
        r.shape = quint8(pad_via->shape);
        r.width = pad_via->width;
        r.height = pad_via->height;
        r.layer = quint8(pad_via->layer);
        r.layerto = quint8(pad_via->layerto);
        r.drill = pad_via->drill;
        break;
    }
    case obj_via:
        pad_via->collect();
        if (!pad_via->width_entry()->check(tr("Via Diameter"), this) ||
            !pad_via->drill_entry()->check(tr("Drill"), this))
            return;
        r.shape = 0;
        // A via is round: the single diameter goes to both sides, so 600 gives a width and height
        // of 600.
        r.width = r.height = pad_via->width;
        r.layer = quint8(pad_via->layer);
        r.layerto = quint8(pad_via->layerto);
        r.drill = pad_via->drill;
        break;
    case obj_port:
    case obj_power: {
        const QString name = text_line->text().trimmed();
        if (name.isEmpty()) {
            refuse(tr("Text can't be empty"));
            return;
        }
        r.text = name;
        r.text_height = port_text_height;
        r.bold = r.italic = false;
        r.shape = quint8(shape_box->currentIndex());
        r.textmirror = false;
        if (object->type == obj_port) {
            r.textposition = checked_position();
            r.fillpolygon = false;
        } else {
            // The symbol keeps its orientation: the dialog shows none to change.
            r.fillpolygon = check->isChecked();
        }
        break;
    }
    case obj_groundplane:
        if (!length->check(tr("Pen width"), this))
            return;
        r.penwidth = length->value();
        // Takes the number stored with the entry, not its caption, so a grid added from a file
        // works like the three built-in ones.
        r.width = grid_box->currentData().toInt();
        r.text = text_line->text();
        r.shape = quint8(shape_box->currentIndex());
        break;
    default:
        return;
    }
    // Reached only when every check of the type has passed.
    values = r;
    QDialog::accept();
}

// Compares just the fields that matter for the type. The ones accept() sets to fixed values are
// left out: a pin stored with text height 10 gets 8 in `values`, yet with no other edit this
// returns false and the object keeps its 10. When something else did change, the fixed values are
// part of the same result.
bool win_object_prop::changed() const {
    const object_properties o = object_properties::of(object);
    const object_properties &n = values;
    switch (object->type) {
    case obj_wire:
    case obj_polyline:
        return differs(n.penwidth, o.penwidth);
    case obj_ellipse:
    case obj_rectangle:
    case obj_polygon:
        return differs(n.penwidth, o.penwidth) || n.width != o.width || n.height != o.height ||
               n.fillpolygon != o.fillpolygon;
    case obj_text:
        return n.text_height != o.text_height || n.bold != o.bold || n.italic != o.italic ||
               n.text != o.text || n.textposition != o.textposition ||
               (document && document->board() && n.textmirror != o.textmirror);
    case obj_pin:
    case obj_partpin:
        return n.number != o.number || n.text != o.text || n.textposition != o.textposition ||
               n.shape != o.shape;
    case obj_pad:
        return n.number != o.number || n.shape != o.shape || n.width != o.width ||
               n.height != o.height || n.layer != o.layer || n.layerto != o.layerto ||
               n.drill != o.drill;
    case obj_via:
        return n.width != o.width || n.layer != o.layer || n.layerto != o.layerto ||
               n.drill != o.drill;
    case obj_port:
        return n.text != o.text || n.textposition != o.textposition || n.shape != o.shape;
    // The dialog offers no side for a power port and accept() keeps the stored one, so
    // textposition compares equal; the last term is the visible name.
    case obj_power:
        return n.text != o.text || n.textposition != o.textposition || n.shape != o.shape ||
               n.fillpolygon != o.fillpolygon;
    case obj_groundplane:
        // Here penwidth is the spacing, width the grid and shape the style.
        return n.text != o.text || differs(n.penwidth, o.penwidth) || n.width != o.width ||
               n.shape != o.shape;
    // Types without a form of their own never report a change, so edit_object() pushes nothing for
    // them.
    default:
        return false;
    }
}
