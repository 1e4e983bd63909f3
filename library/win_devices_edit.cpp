#include "library/win_devices_edit.h"

#include "library/win_component_prop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

win_devices_edit::win_devices_edit(QWidget *parent, int row, const QString &device,
                                   const QString &footprint)
    : QDialog(parent), edited_row(row) {
    auto *layout = new QVBoxLayout(this);
    const QRegExp item(QStringLiteral("[^;]+"));
    device_line = new QLineEdit(device);
    device_line->setValidator(new QRegExpValidator(item, this));
    footprint_line = new QLineEdit(footprint);
    footprint_line->setValidator(new QRegExpValidator(item, this));
    layout->addWidget(new QLabel(tr("Device")));
    layout->addWidget(device_line);
    layout->addWidget(new QLabel(tr("Footprint")));
    layout->addWidget(footprint_line);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("Ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &win_devices_edit::accept);
    connect(cancel, &QPushButton::clicked, this, &win_devices_edit::reject);
}

QString win_devices_edit::device() const {
    return device_line->text();
}

QString win_devices_edit::footprint() const {
    return footprint_line->text();
}

void win_devices_edit::accept() {
    // An empty item would vanish when the list is read back and shift every later pair.
    if (device().trimmed().isEmpty() || footprint().trimmed().isEmpty() ||
        device().contains(QLatin1Char(';')) || footprint().contains(QLatin1Char(';'))) {
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("Device and footprint can't be empty or contain \";\"."));
        return;
    }
    if (!win_component_prop::footprint_link_allowed(footprint())) {
        QMessageBox::warning(nullptr, tr("Warning"),
                             tr("The footprint must be a file in the footprint library folder."));
        return;
    }
    QDialog::accept();
}
