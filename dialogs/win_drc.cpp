#include "dialogs/win_drc.h"

#include "model/units.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

constexpr qint32 clearance_min = 0;
constexpr qint32 clearance_max = 1000000;

} // namespace

win_drc::win_drc(drc_mode mode, const drc_settings &settings, int display_unit, QWidget *parent)
    : QDialog(parent), dialog_mode(mode), unit(display_unit), edited(settings) {
    setModal(true);
    setWindowTitle(mode == settings_mode ? tr("Realtime DRC") : tr("Insulation Check"));
    auto *layout = new QVBoxLayout(this);

    if (mode == settings_mode) {
        auto *general = new QGroupBox(tr("General"), this);
        auto *general_layout = new QVBoxLayout(general);
        realtime = new QCheckBox(tr("Enable Realtime Design Rule Checking (DRC)"), general);
        realtime->setChecked(settings.realtime_drc_on);
        general_layout->addWidget(realtime);
        layout->addWidget(general);
    }

    auto *insulation = new QGroupBox(tr("Insulation"), this);
    auto *grid = new QGridLayout(insulation);
    int row = 0;
    if (mode == settings_mode) {
        low_insulation = new QCheckBox(tr("Check low insulation"), insulation);
        low_insulation->setChecked(settings.check_low_insulation_on);
        grid->addWidget(low_insulation, row++, 0, 1, 3);
    }
    const clearance_set &shown = mode == settings_mode ? settings.realtime : settings.insulation;
    const qint32 initial[3] = {shown.line_line, shown.line_via, shown.via_via};
    const QString captions[3] = {tr("Line to Line:"), tr("Line to Via:"), tr("Via to Via:")};
    auto *validator =
        new QRegularExpressionValidator(QRegularExpression(unsigned_length_pattern()), this);
    for (int i = 0; i < 3; ++i) {
        length_entry &e = entries[i];
        e.value = initial[i];
        e.caption = new QLabel(captions[i], insulation);
        e.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e.edit = new QLineEdit(length_to_text(e.value, unit), insulation);
        e.edit->setAlignment(Qt::AlignRight);
        e.edit->setValidator(validator);
        e.unit_label = new QLabel(unit_name(unit), insulation);
        grid->addWidget(e.caption, row, 0);
        grid->addWidget(e.edit, row, 1);
        grid->addWidget(e.unit_label, row, 2);
        ++row;
        connect(e.edit, &QLineEdit::textChanged, this, &win_drc::entry_changed);
    }
    layout->addWidget(insulation);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(mode == settings_mode ? tr("Ok") : tr("Check"),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &win_drc::accept_values);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (realtime) {
        connect(realtime, &QCheckBox::toggled, this, &win_drc::update_enabled);
        connect(low_insulation, &QCheckBox::toggled, this, &win_drc::update_enabled);
    }
    update_enabled();
}

clearance_set win_drc::values() const {
    return clearance_set{entries[0].value, entries[1].value, entries[2].value};
}

void win_drc::set_entry_enabled(length_entry &e, bool enabled) {
    e.caption->setEnabled(enabled);
    e.edit->setEnabled(enabled);
    e.unit_label->setEnabled(enabled);
}

void win_drc::update_enabled() {
    if (dialog_mode != settings_mode)
        return;
    low_insulation->setEnabled(realtime->isChecked());
    const bool both = realtime->isChecked() && low_insulation->isChecked();
    for (length_entry &e : entries)
        set_entry_enabled(e, both);
}

void win_drc::entry_changed() {
    auto *edit = qobject_cast<QLineEdit *>(sender());
    for (length_entry &e : entries) {
        if (e.edit != edit)
            continue;
        QString text = edit->text();
        int pos = 0;
        if (edit->validator()->validate(text, pos) != QValidator::Acceptable) {
            e.value = clearance_min;
            e.valid = false;
        } else {
            const qint32 v = text_to_length(text, unit);
            e.valid = v >= clearance_min && v <= clearance_max;
            e.value = qBound(clearance_min, v, clearance_max);
        }
        if (e.valid) {
            edit->setPalette(QPalette());
        } else {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Text, Qt::red);
            edit->setPalette(palette);
        }
    }
}

void win_drc::accept_values() {
    for (const length_entry &e : entries) {
        if (!e.valid) {
            QString name = e.caption->text();
            name.remove(QLatin1Char(':'));
            QMessageBox::warning(this, tr("Warning"), tr("%1 parameter is not valid.").arg(name));
            return;
        }
    }
    const clearance_set v = values();
    if (dialog_mode == settings_mode) {
        edited.realtime_drc_on = realtime->isChecked();
        edited.check_low_insulation_on = low_insulation->isChecked();
        edited.realtime = v;
    }
    edited.insulation = v;
    accept();
}
