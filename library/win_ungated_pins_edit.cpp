/*
 * Edits a pin number and a net as text and checks them when Ok is pressed. pin() and net() return
 * the text as it stands, including blanks around a net name. The set of real pins is copied into
 * the dialog, so later changes to the caller's set have no effect here.
 */
#include "library/win_ungated_pins_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QVBoxLayout>

win_ungated_pins_edit::win_ungated_pins_edit(QWidget *parent, int row, const QString &pin,
                                             const QString &net, bool pin_editable,
                                             const QSet<int> &pins)
    : QDialog(parent), edited_row(row), real_pins(pins) {
    auto *layout = new QVBoxLayout(this);
    pin_line = new QLineEdit(pin);
    // Lets through 1 to 9999 without leading zeros. An empty line can still be left behind, which
    // accept() catches.
    pin_line->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[1-9]\\d{0,3}")), this));
    pin_line->setEnabled(pin_editable);
    net_line = new QLineEdit(net);
    net_line->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[^;]+")), this));
    layout->addWidget(new QLabel(tr("Pin")));
    layout->addWidget(pin_line);
    layout->addWidget(new QLabel(tr("Net")));
    layout->addWidget(net_line);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("Ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &win_ungated_pins_edit::accept);
    connect(cancel, &QPushButton::clicked, this, &win_ungated_pins_edit::reject);
}

QString win_ungated_pins_edit::pin() const {
    return pin_line->text();
}

QString win_ungated_pins_edit::net() const {
    return net_line->text();
}

// The first failed test decides the message: with pin 5 a real pin and the net empty, the net is
// reported. toInt() gives 0 for an empty text, so the test for numbers below 1 covers that case
// too.
void win_ungated_pins_edit::accept() {
    const int number = pin_line->text().toInt();
    QString message;
    if (number < 1)
        message = tr("Invalid Pin. Change it.");
    else if (net_line->text().trimmed().isEmpty())
        message = tr("Invalid Net. Change it.");
    else if (real_pins.contains(number))
        message = tr("Duplicated Pin. Change it.");
    if (!message.isEmpty()) {
        QMessageBox::warning(parentWidget(), tr("Korvel"), message);
        return;
    }
    QDialog::accept();
}
