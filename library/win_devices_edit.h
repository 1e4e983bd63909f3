#pragma once
// Edits one row of a symbol's device list: the device name and its footprint file (relative to
// the footprint folder). Neither may be empty or hold ";", which separates the list's items.

#include <QDialog>

class QLineEdit;
class QToolButton;
class myComponent;
struct footprint_library;

class win_devices_edit : public QDialog {
    Q_OBJECT
public:
    // `row` is -1 for a new row. With a library and the symbol as the properties dialog now
    // holds it, the footprint can be chosen in the browser and is checked against the symbol's
    // pins; without them it is only checked for its place.
    win_devices_edit(QWidget *parent, int row, const QString &device, const QString &footprint,
                     const footprint_library *library = nullptr,
                     const myComponent *symbol = nullptr);

    QString device() const;
    QString footprint() const;
    int row() const { return edited_row; }
    QLineEdit *device_edit() const { return device_line; }
    QLineEdit *footprint_edit() const { return footprint_line; }
    QToolButton *footprint_browse_button() const { return browse_button; }

public slots:
    void accept() override;
    void change_footprint();

private:
    int edited_row;
    QLineEdit *device_line;
    QLineEdit *footprint_line;
    QToolButton *browse_button;
    const footprint_library *library;
    const myComponent *symbol;
    QString initial_footprint;
};
