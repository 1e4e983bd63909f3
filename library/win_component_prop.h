#pragma once
// The "Properties" dialog of a component. In library form (the symbol or footprint being
// edited in its own file) it edits the alias, the pin display flags, the ungated pins and the
// device list; in project form (a placed symbol or footprint) the ident, value, pin flags,
// footprint link and the nets of the ungated pins. It never changes the component: the caller
// asks properties_changed() and pushes change_component_prop with result().

#include "edit/commands_change.h"

#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class myComponent;
class myDocument;
class myProject;
class win_pair_table;

class win_component_prop : public QDialog {
    Q_OBJECT
public:
    // `document` holds the component; `project` is the open file (its documents are searched
    // for duplicate idents).
    win_component_prop(QWidget *parent, myComponent *component, bool library_form,
                       const myDocument *document, const myProject *project);

    const component_properties &result() const { return values; }
    // A footprint link names a file below the footprint folder: relative, never stepping out.
    static bool footprint_link_allowed(const QString &link);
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

public slots:
    void accept() override;
    void alias_index_changed(int index);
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

    QTabWidget *tab_widget = nullptr;
    QComboBox *alias_box = nullptr;
    QLineEdit *ident_line = nullptr;
    QLineEdit *value_line = nullptr;
    QLineEdit *footprint_line = nullptr;
    QCheckBox *pin_numbers = nullptr;
    QCheckBox *pin_names = nullptr;
    win_pair_table *devices = nullptr;
    win_pair_table *ungated = nullptr;

    bool ident_taken(const QString &ident) const;
    // Refuses (with the message) to add or remove ungated pins while devices name footprints.
    bool ungated_pins_locked() const;
    QSet<int> real_pin_numbers() const;
    static QVBoxLayout *table_buttons(QObject *receiver, void (win_component_prop::*add)(),
                                      void (win_component_prop::*remove)(),
                                      void (win_component_prop::*edit)(), QPushButton **buttons);
    static void refuse(const QString &message);
    void unicode_input(QLineEdit *target);
};
