#pragma once
// The "Properties" dialog of a component. In library form (the symbol or footprint being
// edited in its own file) it edits the alias, the pin display flags, the ungated pins and the
// device list; in project form (a placed symbol or footprint) the ident, value, pin flags,
// footprint link and the nets of the ungated pins. It never changes the component: the caller
// asks properties_changed() and pushes change_component_prop with result().

#include "edit/commands_change.h"
#include "library/footprint_link.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class myComponent;
class myDocument;
class myProject;
class win_pair_table;

class win_component_prop : public QDialog {
    Q_OBJECT
public:
    // `document` holds the component; `project` is the open file (its documents are searched
    // for duplicate idents); `library` is where footprints are chosen and checked (without it
    // the footprint browser is off and a typed link is only checked for its place).
    win_component_prop(QWidget *parent, myComponent *component, bool library_form,
                       const myDocument *document, const myProject *project,
                       const footprint_library &library = footprint_library());

    const component_properties &result() const { return values; }
    // A footprint link names a file below the footprint folder: relative, never stepping out.
    static bool footprint_link_allowed(const QString &link);
    // The footprint choice of `target`: the choose-footprint browser, preselecting the target's
    // text; the chosen file replaces the text only when it reads and its pads fit `symbol`,
    // otherwise a warning says why and the text stays.
    static void choose_footprint(QWidget *parent, QLineEdit *target,
                                 const footprint_library &library, const myComponent &symbol);
    // Checks a link typed by hand as the browser's choice is checked; false (after the warning)
    // when it is refused.
    static bool footprint_link_usable(const footprint_library &library, const QString &link,
                                      const myComponent &symbol);
    bool properties_changed() const;

    QComboBox *alias_combo() const { return alias_box; }
    QLineEdit *ident_edit() const { return ident_line; }
    QLineEdit *value_edit() const { return value_line; }
    QLineEdit *footprint_edit() const { return footprint_line; }
    QCheckBox *pin_numbers_box() const { return pin_numbers; }
    QCheckBox *pin_names_box() const { return pin_names; }
    win_pair_table *devices_table() const { return devices; }
    win_pair_table *ungated_table() const { return ungated; }
    QTabWidget *tabs() const { return tab_widget; }
    QToolButton *footprint_browse_button() const { return footprint_browse; }

public slots:
    void accept() override;
    void alias_index_changed(int index);
    void browse();
    void unicode_input_ident_pressed();
    void unicode_input_value_pressed();
    void devices_add();
    void devices_edit();
    void devices_remove();
    void ungated_pins_add();
    void ungated_pins_edit();
    void ungated_pins_remove();

private:
    myComponent *component;
    bool library_form;
    const myDocument *document;
    const myProject *project;
    component_properties values;
    footprint_library footprints;

    QTabWidget *tab_widget = nullptr;
    QComboBox *alias_box = nullptr;
    QLineEdit *ident_line = nullptr;
    QLineEdit *value_line = nullptr;
    QLineEdit *footprint_line = nullptr;
    QToolButton *footprint_browse = nullptr;
    QCheckBox *pin_numbers = nullptr;
    QCheckBox *pin_names = nullptr;
    win_pair_table *devices = nullptr;
    win_pair_table *ungated = nullptr;

    bool ident_taken(const QString &ident) const;
    // Refuses (with the message) to add or remove ungated pins while devices name footprints.
    bool ungated_pins_locked() const;
    QSet<int> real_pin_numbers() const;
    // The symbol as the dialog now stands, for the footprint test of the device editor: every
    // object of the symbol file and the ungated pins of the table. A copy, so that Cancel leaves
    // the component as it was.
    myComponent symbol_as_edited() const;
    void edit_device(int row);
    static QVBoxLayout *table_buttons(QObject *receiver, void (win_component_prop::*add)(),
                                      void (win_component_prop::*remove)(),
                                      void (win_component_prop::*edit)(), QPushButton **buttons);
    static void refuse(const QString &message);
    void unicode_input(QLineEdit *target);
};
