/*
 * Builds a modal editor for one component and gathers what was entered in `values`. The
 * constructor creates only the controls that suit the form and the kind of document and leaves the
 * other pointers null, so later methods either repeat its conditions or test the pointer. Table
 * buttons open small editors whose results go into the tables, and accept() reads the tables back
 * as text. accept() fills `values` only after its checks pass, so properties_changed() and
 * result() are meant for the time after the dialog closes and before the component is altered.
 */
#include "library/win_component_prop.h"

#include "dialogs/win_unicode_input.h"
#include "io/device_list.h"
#include "library/win_add_component.h"
#include "library/win_devices_edit.h"
#include "library/win_pair_table.h"
#include "library/win_ungated_pins_edit.h"
#include "model/myObject.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The folder "." merely gives library_file_path() something to resolve against, since an empty
// answer is the only thing looked at here. An empty link passes because it means that no footprint
// is set.
bool win_component_prop::footprint_link_allowed(const QString &link) {
    // The library's own rule: relative, and never climbing out with "..".
    return link.isEmpty() || !library_file_path(QStringLiteral("."), link, nullptr).isEmpty();
}

// Shows its own warning before returning false, so callers simply stop and must not report the
// refusal again.
bool win_component_prop::footprint_link_usable(const footprint_library &library,
                                               const QString &link, const myComponent &symbol) {
    if (link.isEmpty())
        return true;
    // Without a known library there is nothing to compare pads with, so the place of the link is
    // the only thing tested.
    if (!library.known()) {
        if (footprint_link_allowed(link))
            return true;
        refuse(footprint_outside_text());
        return false;
    }
    const footprint_check check = check_footprint_link(library, link, symbol);
    if (check.fit == footprint_fit::fits)
        return true;
    refuse(check.message);
    return false;
}

// Static and free of dialog state, so any line edit and any symbol can be served; on cancel or
// refusal the target keeps its text.
void win_component_prop::choose_footprint(QWidget *parent, QLineEdit *target,
                                          const footprint_library &library,
                                          const myComponent &symbol) {
    if (!library.known())
        return;
    win_add_component browser(win_add_component::choose_footprint, false, library.symbol_folder,
                              library.footprint_folder, library.settings, parent,
                              {QString(), library.user_footprint_folder});
    // Must come before exec(), which blocks until the browser is closed.
    browser.preselect_footprint(target->text());
    if (browser.exec() != QDialog::Accepted)
        return;
    // The relative path is taken, not the absolute one from chosen_file(), because links are
    // stored relative to the footprint folder and an absolute one would be refused.
    const QString chosen = browser.chosen_relative_path();
    if (!chosen.isEmpty() && footprint_link_usable(library, chosen, symbol))
        target->setText(chosen);
}

// Fills `buttons` in the order add, remove, edit, so the caller's array needs room for three and
// index 1 is the remove button. `receiver` must really be a win_component_prop, as the cast below
// is unchecked. The returned column has no parent until the caller adds it to a layout.
QVBoxLayout *win_component_prop::table_buttons(QObject *receiver, void (win_component_prop::*add)(),
                                               void (win_component_prop::*remove)(),
                                               void (win_component_prop::*edit)(),
                                               QPushButton **buttons) {
    auto *column = new QVBoxLayout;
    const char *icons[3] = {"add.png", "delete.png", "textfield_rename.png"};
    const QString texts[3] = {tr("Add"), tr("Remove"), tr("Edit")};
    void (win_component_prop::*handlers[3])() = {add, remove, edit};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(QIcon(QStringLiteral(":/Resources/") + icons[i]), texts[i]);
        connect(buttons[i], &QPushButton::clicked, static_cast<win_component_prop *>(receiver),
                handlers[i]);
        column->addWidget(buttons[i]);
    }
    column->addStretch();
    return column;
}

// The component, document and project are kept as plain pointers and must outlive the dialog,
// while the footprint library is copied. `values` starts as the component's present state, so
// after a cancel properties_changed() finds no difference.
win_component_prop::win_component_prop(QWidget *parent, myComponent *edited, bool library,
                                       const myDocument *doc, const myProject *open_project,
                                       const footprint_library &folders)
    : QDialog(parent), component(edited), library_form(library), document(doc),
      project(open_project), values(component_properties::of(edited)), footprints(folders) {
    setWindowTitle(tr("Properties"));
    const bool schematic = document && document->schematic();
    auto *layout = new QVBoxLayout(this);
    tab_widget = new QTabWidget;
    tab_widget->setUsesScrollButtons(false);
    layout->addWidget(tab_widget);

    auto *general = new QWidget;
    auto *general_layout = new QVBoxLayout(general);
    auto *identity = new QGroupBox(tr("Component"));
    auto *identity_layout = new QGridLayout(identity);
    // The library form has just the alias and the project form just ident and value; the pointers
    // of the other form stay null, and accept() branches on the same flag.
    if (library_form) {
        alias_box = new QComboBox;
        alias_box->setEditable(true);
        alias_box->addItems({tr("C   (Capacitor)"), tr("D   (Diode)"), tr("F   (Fuse)"),
                             tr("H   (Header)"), tr("L   (Inductor)"), tr("Q   (Fet)"),
                             tr("R   (Resistor)"), tr("S   (Switch)"), tr("T   (Transistor)"),
                             tr("U   (IC)"), tr("V   (Battery)"), tr("X   (Crystal)"),
                             tr("K   (Relay)")});
        // Adding items to an empty combo box selects the first one, so the selection is cleared
        // before the stored alias is shown. Connecting the signal only afterwards keeps the
        // handler from running during this set-up.
        alias_box->setCurrentIndex(-1);
        alias_box->setEditText(component->alias);
        connect(alias_box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &win_component_prop::alias_index_changed);
        identity_layout->addWidget(new QLabel(tr("Alias")), 0, 0);
        identity_layout->addWidget(alias_box, 0, 1);
    } else {
        ident_line = new QLineEdit(component->name);
        value_line = new QLineEdit(component->value);
        identity_layout->addWidget(new QLabel(tr("Ident")), 0, 0);
        identity_layout->addWidget(ident_line, 0, 1);
        identity_layout->addWidget(new QLabel(tr("Value")), 1, 0);
        identity_layout->addWidget(value_line, 1, 1);
        // Row 0 is the ident and row 1 the value, matching the grid rows above, so each keyboard
        // button sits beside the line it fills.
        for (int row = 0; row < 2; ++row) {
            auto *keyboard = new QToolButton;
            keyboard->setIcon(QIcon(QStringLiteral(":/Resources/keyboard.png")));
            keyboard->setAutoRaise(true);
            identity_layout->addWidget(keyboard, row, 2);
            connect(keyboard, &QToolButton::clicked, this,
                    row == 0 ? &win_component_prop::unicode_input_ident_pressed
                             : &win_component_prop::unicode_input_value_pressed);
        }
    }
    general_layout->addWidget(identity);

    if (schematic) {
        auto *show = new QGroupBox(tr("Show"));
        auto *show_layout = new QVBoxLayout(show);
        pin_numbers = new QCheckBox(tr("Pin numbers are visible"));
        pin_numbers->setChecked(component->pinnumbervisible);
        pin_names = new QCheckBox(tr("Pin names are visible (IC style)"));
        pin_names->setChecked(component->pinnamevisible);
        show_layout->addWidget(pin_numbers);
        show_layout->addWidget(pin_names);
        general_layout->addWidget(show);
        // On a sheet exactly one of `footprint_line` and `devices` gets created: a placed symbol
        // has a single link, a library symbol a list of devices with their footprints.
        if (!library_form) {
            auto *footprint = new QGroupBox(tr("Footprint"));
            auto *footprint_layout = new QHBoxLayout(footprint);
            footprint_line = new QLineEdit(component->footprintlink);
            footprint_layout->addWidget(footprint_line);
            footprint_browse = new QToolButton;
            footprint_browse->setIcon(QIcon(QStringLiteral(":/Resources/folder.png")));
            footprint_browse->setAutoRaise(true);
            footprint_browse->setToolTip(tr("Choose a footprint"));
            footprint_browse->setEnabled(footprints.known());
            footprint_layout->addWidget(footprint_browse);
            connect(footprint_browse, &QToolButton::clicked, this, &win_component_prop::browse);
            general_layout->addWidget(footprint);
        } else {
            auto *list = new QGroupBox(tr("Devices"));
            auto *list_layout = new QHBoxLayout(list);
            devices = new win_pair_table(tr("Device"), tr("Footprint"));
            devices->set_text(component->devices);
            list_layout->addWidget(devices);
            QPushButton *device_buttons[3];
            list_layout->addLayout(table_buttons(
                this, &win_component_prop::devices_add, &win_component_prop::devices_remove,
                &win_component_prop::devices_edit, device_buttons));
            general_layout->addWidget(list);
        }
    }
    general_layout->addStretch();
    tab_widget->addTab(general, tr("General"));
    // A footprint that belongs to a schematic component takes its ident and value from there.
    if (!library_form && document && document->board() && component->idstamp > 0)
        general->setEnabled(false);

    if (schematic) {
        auto *pins = new QWidget;
        auto *pins_layout = new QHBoxLayout(pins);
        ungated = new win_pair_table(tr("Pin"), tr("Net"));
        ungated->set_text(component->ungatedpins);
        pins_layout->addWidget(ungated);
        QPushButton *pin_buttons[3];
        pins_layout->addLayout(table_buttons(this, &win_component_prop::ungated_pins_add,
                                             &win_component_prop::ungated_pins_remove,
                                             &win_component_prop::ungated_pins_edit, pin_buttons));
        // A placed symbol keeps its ungated pins; only their nets change.
        pin_buttons[0]->setEnabled(library_form);
        // Button 2, the edit button, stays enabled in both forms because the nets can be changed
        // in either.
        pin_buttons[1]->setEnabled(library_form);
        tab_widget->addTab(pins, tr("Ungated pins"));
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("Ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &win_component_prop::accept);
    connect(cancel, &QPushButton::clicked, this, &win_component_prop::reject);
}

// Cuts the text down to its first word: "C   (Capacitor)" has its first blank at index 1 and
// becomes "C". The index is ignored, so accept() can call this for typed text as well, and a
// second call changes nothing.
void win_component_prop::alias_index_changed(int) {
    QString text = alias_box->currentText().trimmed();
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text.truncate(blank);
    alias_box->setEditText(text);
}

// The comparison is exact, case included. Without a project there is nothing to search and every
// ident counts as free.
bool win_component_prop::ident_taken(const QString &ident) const {
    // Every component of every sheet and the board counts; the parts of one multi-part
    // component and its footprint share their idstamp and so may share the ident.
    if (!project)
        return false;
    for (const auto &d : project->documents) {
        // Text documents are left out of the search.
        if (d->kind == doc_txt)
            continue;
        for (const myComponent *other : d->components) {
            if (other != component && other->name == ident && other->idstamp != component->idstamp)
                return true;
        }
    }
    return false;
}

// Static, so the static footprint checks can use it too; hence the message box has no parent
// window. It blocks until the user answers.
void win_component_prop::refuse(const QString &message) {
    QMessageBox::warning(nullptr, tr("Warning"), message, QMessageBox::Ok);
}

// Works on a local copy taken from the component, so fields without a control in this form keep
// their present value. Each failed check returns early, which leaves the dialog open and `values`
// unchanged.
void win_component_prop::accept() {
    component_properties r = component_properties::of(component);
    if (library_form) {
        // Typing into the box does not change its index, so a hand-typed alias has not been
        // shortened yet. Doing it before the empty test also catches text made of blanks alone.
        alias_index_changed(alias_box->currentIndex());
        if (alias_box->currentText().isEmpty()) {
            refuse(tr("Alias can't be empty"));
            return;
        }
        r.alias = alias_box->currentText();
    } else {
        const QString ident = ident_line->text();
        if (ident.isEmpty()) {
            refuse(tr("Name can't be empty"));
            return;
        }
        if (ident_taken(ident)) {
            refuse(tr("Duplicated Ident. Change it."));
            return;
        }
        r.name = ident;
        r.value = value_line->text();
    }
    // The same condition under which the constructor made the pin boxes and the ungated table, so
    // these pointers are not null here.
    if (document && document->schematic()) {
        r.pinnumbervisible = pin_numbers->isChecked();
        r.pinnamevisible = pin_names->isChecked();
        r.ungatedpins = ungated->text();
        if (footprint_line) {
            // A link typed by hand is checked as a chosen one is; the stored link, unchanged,
            // is taken as it stands.
            const QString link = footprint_line->text();
            // This place test also covers an unchanged link; only the library check that follows
            // is skipped when the text equals the stored link.
            if (!footprint_link_allowed(link)) {
                refuse(footprint_outside_text());
                return;
            }
            if (link != component->footprintlink &&
                !footprint_link_usable(footprints, link, *component))
                return;
            r.footprintlink = link;
        }
        if (devices)
            r.devices = devices->text();
    }
    // The single point where the input is taken over; it comes before the base call, which closes
    // the dialog and ends exec().
    values = r;
    QDialog::accept();
}

// Compares `values` with the live component, so it must be asked before the result is applied;
// afterwards both are equal and it returns false. Only fields that the form can edit are compared:
// for a footprint placed on a board, that is name and value.
bool win_component_prop::properties_changed() const {
    if (library_form ? values.alias != component->alias
                     : (values.name != component->name || values.value != component->value))
        return true;
    if (!document || !document->schematic())
        return false;
    if (values.pinnumbervisible != component->pinnumbervisible ||
        values.pinnamevisible != component->pinnamevisible ||
        values.ungatedpins != component->ungatedpins)
        return true;
    return library_form ? values.devices != component->devices
                        : values.footprintlink != component->footprintlink;
}

// Opens the character picker just below the target's lower left corner, converted to screen
// coordinates because the picker is a window of its own.
void win_component_prop::unicode_input(QLineEdit *target) {
    win_unicode_input input(this,
                            Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                Qt::MSWindowsFixedSizeDialogHint,
                            target->mapToGlobal(target->rect().bottomLeft()));
    input.set_lineedit(target);
    input.exec();
}

void win_component_prop::unicode_input_ident_pressed() {
    unicode_input(ident_line);
}

void win_component_prop::unicode_input_value_pressed() {
    unicode_input(value_line);
}

// The line exists only for a symbol placed on a sheet, so the slot does nothing in the other
// cases.
void win_component_prop::browse() {
    if (footprint_line)
        choose_footprint(this, footprint_line, footprints, *component);
}

// Sets just the part count, objects and ungated pins; the other fields keep their defaults, so the
// result is no full copy of the component. Objects come from the document, and the pins from the
// table when there is one, so entries not yet accepted count.
myComponent win_component_prop::symbol_as_edited() const {
    myComponent symbol;
    symbol.partcount = component->partcount;
    if (document)
        symbol.objects = document->objects().toList();
    symbol.ungatedpins = ungated ? ungated->text() : component->ungatedpins;
    return symbol;
}

// Row -1 stands for a new entry: the editor starts with empty texts and put() receives the same
// -1. `symbol` is declared before the editor, which gets its address, so it outlives it. It is
// built anew on each call and thus follows changes in the ungated table.
void win_component_prop::edit_device(int row) {
    const myComponent symbol = symbol_as_edited();
    win_devices_edit edit(this, row, row < 0 ? QString() : devices->cell(row, 0),
                          row < 0 ? QString() : devices->cell(row, 1), &footprints, &symbol);
    if (edit.exec() == QDialog::Accepted)
        devices->put(row, edit.device(), edit.footprint());
}

void win_component_prop::devices_add() {
    edit_device(-1);
}

void win_component_prop::devices_edit() {
    const int row = devices->currentRow();
    // Without this test a missing selection, row -1, would be taken by edit_device() as a request
    // for a new entry.
    if (row >= 0)
        edit_device(row);
}

// The removal question of a table row, titled "Korvel", "&Yes" the default.
static bool ask_remove(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
    // The texts use the dialog class's tr() because a free function has no translation context of
    // its own.
    QMessageBox box(icon, win_component_prop::tr("Korvel"), text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(win_component_prop::tr("&Yes"), QMessageBox::YesRole);
    box.addButton(win_component_prop::tr("&No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    // Any outcome other than the Yes button counts as a refusal.
    return box.clickedButton() == yes;
}

void win_component_prop::devices_remove() {
    const int row = devices->currentRow();
    if (row < 0)
        return;
    // Both cells go into one arg() call, which replaces the markers in a single pass, so a device
    // name that itself contains "%2" is shown as it is.
    if (ask_remove(this, QMessageBox::Warning,
                   tr("Do you want to remove device=%1 footprint=%2 ?")
                       .arg(devices->cell(row, 0), devices->cell(row, 1))))
        devices->removeRow(row);
}

// One row with a footprint is enough to lock: with device A lacking a footprint and device B
// having one, the loop passes A and refuses at B. Devices without footprints do not lock, nor does
// the project form, which has no device table. The warning is shown here, so callers just return.
bool win_component_prop::ungated_pins_locked() const {
    if (!devices)
        return false;
    for (int row = 0; row < devices->rowCount(); ++row) {
        if (!devices->cell(row, 1).isEmpty()) {
            refuse(tr("Please remove footprint devices.\nIf you add new ungated pins then the "
                      "pad numbers will be incompatible."));
            return true;
        }
    }
    return false;
}

// Collects the numbers of the drawn pins for the ungated pin editor; as a set, it holds a repeated
// number once. In library form they are read from the document being edited, otherwise from the
// placed component's own objects.
QSet<int> win_component_prop::real_pin_numbers() const {
    QSet<int> numbers;
    const auto add = [&numbers](const myObject *o) {
        if (o->type == obj_pin)
            numbers.insert(o->number);
    };
    if (library_form && document) {
        for (const myObject *o : document->objects())
            add(o);
    } else {
        for (const myObject *o : component->objects)
            add(o);
    }
    return numbers;
}

void win_component_prop::ungated_pins_add() {
    // Tested before the editor opens, so the user does not fill in a pin that would then be
    // refused.
    if (ungated_pins_locked())
        return;
    win_ungated_pins_edit edit(this, -1, QString(), QString(), library_form, real_pin_numbers());
    if (edit.exec() == QDialog::Accepted)
        ungated->put(-1, edit.pin(), edit.net());
}

// Not subject to ungated_pins_locked(), unlike adding and removing, so a pin's row can be edited
// while devices name footprints.
void win_component_prop::ungated_pins_edit() {
    const int row = ungated->currentRow();
    if (row < 0)
        return;
    win_ungated_pins_edit edit(this, row, ungated->cell(row, 0), ungated->cell(row, 1),
                               library_form, real_pin_numbers());
    if (edit.exec() == QDialog::Accepted)
        ungated->put(row, edit.pin(), edit.net());
}

void win_component_prop::ungated_pins_remove() {
    const int row = ungated->currentRow();
    // The row is tested first, so with nothing selected the call ends silently instead of showing
    // the lock warning.
    if (row < 0 || ungated_pins_locked())
        return;
    if (ask_remove(this, QMessageBox::Question,
                   tr("Do you want to remove pin=%1 net=%2 ?")
                       .arg(ungated->cell(row, 0), ungated->cell(row, 1))))
        ungated->removeRow(row);
}
