/*
 * Edits a device and footprint pair in two text lines and lets Ok close the dialog only when
 * accept() finds both fit for use. device() and footprint() return the live text of the lines, so
 * the strings tested are the ones a caller reads afterwards. The footprint can also come from the
 * browse button, which needs both the library and the symbol. These two are held as plain
 * pointers, so they must outlive the dialog.
 */
#include "library/win_devices_edit.h"

#include "dialogs/output_dialog_parts.h"
#include "library/footprint_link.h"
#include "library/win_component_prop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExpValidator>
#include <QToolButton>
#include <QVBoxLayout>

win_devices_edit::win_devices_edit(QWidget *parent, int row, const QString &device,
                                   const QString &footprint, const footprint_library *folders,
                                   const myComponent *edited_symbol)
    : QDialog(parent), edited_row(row), library(folders), symbol(edited_symbol),
      initial_footprint(footprint) {
    auto *layout = new QVBoxLayout(this);
    // Stops a ";" from being typed. Blanks still match, and text set by code is not held back by a
    // validator, so accept() tests both lines again.
    const QRegExp item(QStringLiteral("[^;]+"));
    device_line = new QLineEdit(device);
    device_line->setValidator(new QRegExpValidator(item, this));
    footprint_line = new QLineEdit(footprint);
    footprint_line->setValidator(new QRegExpValidator(item, this));
    // Room for a footprint path with its folder.
    device_line->setMinimumWidth(320);
    footprint_line->setMinimumWidth(320);
    layout->addWidget(new QLabel(tr("Device")));
    layout->addWidget(device_line);
    layout->addWidget(new QLabel(tr("Footprint")));
    browse_button = new QToolButton;
    browse_button->setIcon(QIcon(QStringLiteral(":/Resources/folder.png")));
    browse_button->setAutoRaise(true);
    browse_button->setToolTip(tr("Choose a footprint"));
    // known() is called only after the null test, because the library is optional.
    browse_button->setEnabled(library && library->known() && symbol);
    connect(browse_button, &QToolButton::clicked, this, &win_devices_edit::change_footprint);
    auto *footprint_row = new QHBoxLayout;
    footprint_row->addWidget(footprint_line);
    footprint_row->addWidget(browse_button);
    layout->addLayout(footprint_row);
    layout->addLayout(output_dialog_parts::ok_cancel_row(this));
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
    // A footprint typed by hand is checked as a chosen one is; the row's own footprint, left
    // as it was, is taken as it stands.
    if (!win_component_prop::footprint_link_allowed(footprint())) {
        QMessageBox::warning(nullptr, tr("Warning"), footprint_outside_text());
        return;
    }
    // A text that differs from the initial one must also suit the symbol; when it does not, the
    // dialog stays open with the text as typed.
    if (footprint() != initial_footprint && library && symbol &&
        !win_component_prop::footprint_link_usable(*library, footprint(), *symbol))
        return;
    QDialog::accept();
}

// Works on footprint_line itself, so accept() later tests a chosen footprint in the same way as a
// typed one.
void win_devices_edit::change_footprint() {
    if (library && symbol)
        win_component_prop::choose_footprint(this, footprint_line, *library, *symbol);
}
