#pragma once
// The length unit converter: one length typed in any of the nine units of the converter table,
// shown at once in all nine. It touches nothing in the design.

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

class win_converter : public QDialog {
    Q_OBJECT
public:
    // `display_unit` (an index of the display units) chooses the unit the dialog starts in.
    explicit win_converter(int display_unit, QWidget *parent = nullptr);

    // The shown result of a converter unit (its index in the converter table).
    QString result_text(int converter_unit) const;
    // The results of `value` given in `converter_unit`, in converter table order.
    static std::array<double, 9> convert(double value, int converter_unit);

    QLineEdit *value_edit() const { return value_entry; }
    QComboBox *unit_box() const { return unit_choice; }

private slots:
    void T_edited(const QString &text);
    void U_change(int index);

private:
    void recompute();

    QLineEdit *value_entry;
    QComboBox *unit_choice;
    std::array<QLabel *, 9> results{}; // by converter table index
};
