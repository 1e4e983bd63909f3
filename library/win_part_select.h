#pragma once
// The small part dialog in its two forms: "Add" asks whether to place a missing part of a
// multi-part component already used or a new component; "New SSF" asks how many parts a new
// symbol gets.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QRadioButton;

class win_part_select : public QDialog {
    Q_OBJECT
public:
    enum form { add_form, new_symbol_form };
    // `available`: the texts of the missing parts ("U1B", ...) in the add form.
    explicit win_part_select(form which, const QStringList &available = QStringList(),
                             QWidget *parent = nullptr);

    // After exec: combo index + 1 when accepted, 0 otherwise.
    int number_of_parts() const { return parts; }
    bool available_part_chosen() const;
    int available_index() const;

    QComboBox *combo() const { return combo_box; }
    QRadioButton *available_button() const { return used; }
    QRadioButton *new_button() const { return fresh; }

public slots:
    void change_add_type();
    void accept() override;
    void done(int result) override;

private:
    QComboBox *combo_box;
    QRadioButton *used = nullptr;
    QRadioButton *fresh = nullptr;
    int parts = 0;
};
