#pragma once
// Edits one row of a symbol's device list: the device name and its footprint file (relative to
// the footprint folder). Neither may be empty or hold ";", which separates the list's items.

#include <QDialog>

class QLineEdit;

class win_devices_edit : public QDialog {
    Q_OBJECT
public:
    // `row` is -1 for a new row.
    win_devices_edit(QWidget *parent, int row, const QString &device, const QString &footprint);

    QString device() const;
    QString footprint() const;
    int row() const { return edited_row; }
    QLineEdit *device_edit() const { return device_line; }
    QLineEdit *footprint_edit() const { return footprint_line; }

public slots:
    void accept() override;

private:
    int edited_row;
    QLineEdit *device_line;
    QLineEdit *footprint_line;
};
