#pragma once
// Edits one row of the ungated-pins table: the pin number (fixed for a placed symbol) and the
// net it joins. Ok refuses a number below 1, an empty net and the number of a real pin.

#include <QDialog>
#include <QSet>

class QLineEdit;

class win_ungated_pins_edit : public QDialog {
    Q_OBJECT
public:
    // `row` is -1 for a new row; `real_pins` the numbers of the component's pins.
    win_ungated_pins_edit(QWidget *parent, int row, const QString &pin, const QString &net,
                          bool pin_editable, const QSet<int> &real_pins);

    QString pin() const;
    QString net() const;
    int row() const { return edited_row; }
    QLineEdit *pin_edit() const { return pin_line; }
    QLineEdit *net_edit() const { return net_line; }

public slots:
    void accept() override;

private:
    int edited_row;
    QSet<int> real_pins;
    QLineEdit *pin_line;
    QLineEdit *net_line;
};
