/*
 * Loads the y axis direction and the autosave interval from a settings store into widgets and
 * writes them back on Ok. The widgets are the only place pending choices live: the accessors read
 * them directly, and accept() saves what the accessors return. The store is held by reference, so
 * it must outlive the dialog.
 */
#include "dialogs/win_options.h"

#include "dialogs/output_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

const char *const option_y_axis_is_up = "y_axis_is_up";
const char *const option_autosave_interval = "autosave_interval";

win_options::win_options(QWidget *parent, QSettings &store)
    : QDialog(parent), settings_store(store) {
    setWindowTitle(tr("Options"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);

    auto *language_group = new QGroupBox(tr("Language"));
    auto *language_row = new QHBoxLayout(language_group);
    language_row->addWidget(new QLabel(tr("Change language:")));
    language = new QComboBox;
    language->addItem(QStringLiteral("English"));
    language_row->addWidget(language);
    language_row->addStretch();
    grid->addWidget(language_group, 0, 0);

    auto *axis_group = new QGroupBox(tr("Y axis direction"));
    auto *axis_rows = new QVBoxLayout(axis_group);
    // Both buttons end up in the same group box, which makes them exclusive, so testing `up` alone
    // tells the direction.
    up = new QRadioButton(tr("Up"));
    down = new QRadioButton(tr("Down"));
    axis_rows->addWidget(up);
    axis_rows->addWidget(down);
    const bool is_up = store.value(QLatin1String(option_y_axis_is_up), true).toBool();
    (is_up ? up : down)->setChecked(true);
    grid->addWidget(axis_group, 1, 0);

    auto *autosave_group = new QGroupBox(tr("Recovery"));
    auto *autosave_row = new QHBoxLayout(autosave_group);
    autosave_row->addWidget(new QLabel(tr("Autosave interval")));
    autosave = new QSpinBox;
    // The range must be set before the value: a spin box starts with 0 to 99 and would cut a
    // stored 600 down to 99.
    autosave->setRange(0, max_autosave_interval);
    autosave->setSuffix(tr(" s"));
    // Shown instead of "0 s" at the minimum, where 0 stands for no autosave.
    autosave->setSpecialValueText(tr("Off"));
    // A stored number outside the range is clamped, so 5000 shows as 3600.
    autosave->setValue(
        store.value(QLatin1String(option_autosave_interval), default_autosave_interval).toInt());
    autosave_row->addWidget(autosave);
    autosave_row->addStretch();
    grid->addWidget(autosave_group, 2, 0);

    QHBoxLayout *buttons = output_dialog_parts::ok_cancel_row(this);
    grid->addLayout(buttons, 3, 0);
}

bool win_options::y_axis_is_up() const {
    return up->isChecked();
}

int win_options::autosave_interval() const {
    return autosave->value();
}

void win_options::accept() {
    // The language is not stored: English is the only one there is.
    settings_store.setValue(QLatin1String(option_y_axis_is_up), y_axis_is_up());
    settings_store.setValue(QLatin1String(option_autosave_interval), autosave_interval());
    // Writes the values out now instead of leaving it to the event loop.
    settings_store.sync();
    QDialog::accept();
}
