#include "dialogs/win_drc.h"

#include "check/design_rules.h"
#include "dialogs/layout_length.h"
#include "model/units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
    for (int i = 0; i < 3; ++i) {
        length_entry &e = entries[i];
        e.caption = new QLabel(captions[i], insulation);
        e.caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e.length =
            new layout_length(QString(), initial[i], clearance_min, clearance_max, false, unit);
        grid->addWidget(e.caption, row, 0);
        grid->addLayout(e.length, row, 1);
        ++row;
    }
    layout->addWidget(insulation);

    if (mode == check_mode) {
        auto *rules = new QGroupBox(tr("Design Rules"), this);
        auto *rules_grid = new QGridLayout(rules);
        int rules_row = 0;
        rules_grid->addWidget(new QLabel(tr("Fabricator:"), rules), rules_row, 0);
        presets = new QComboBox(rules);
        presets->addItem(tr("Custom"));
        for (const fab_preset &p : fab_presets())
            presets->addItem(QCoreApplication::translate("design_rules", p.name));
        rules_grid->addWidget(presets, rules_row++, 1);
        connect(presets, QOverload<int>::of(&QComboBox::activated), this, &win_drc::apply_preset);
        for (int kind = first_extra_rule; kind < rule_kind_count; ++kind) {
            rule_row &r = rule_rows[size_t(kind)];
            r.box = new QCheckBox(rule_kind_name(kind), rules);
            r.box->setChecked(settings.rules.enabled[size_t(kind)]);
            rules_grid->addWidget(r.box, rules_row, 0);
            if (rule_has_limit(kind)) {
                r.length = new layout_length(QString(), settings.rules.limit[size_t(kind)],
                                             clearance_min, clearance_max, false, unit);
                rules_grid->addLayout(r.length, rules_row, 1);
                connect(r.box, &QCheckBox::toggled, this, &win_drc::update_enabled);
            }
            ++rules_row;
        }
        layout->addWidget(rules);
    }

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
    return clearance_set{entries[0].length->value(), entries[1].length->value(),
                         entries[2].length->value()};
}

QLineEdit *win_drc::entry(int i) const {
    return entries[i].length->line_edit();
}

QCheckBox *win_drc::rule_box(int kind) const {
    if (kind < 0 || kind >= rule_kind_count)
        return nullptr;
    return rule_rows[size_t(kind)].box;
}

QLineEdit *win_drc::rule_entry(int kind) const {
    if (kind < 0 || kind >= rule_kind_count || !rule_rows[size_t(kind)].length)
        return nullptr;
    return rule_rows[size_t(kind)].length->line_edit();
}

void win_drc::apply_preset(int index) {
    if (index < 1 || index > fab_presets().size())
        return;
    clearance_set clearances = values();
    rule_limits limits = edited.rules;
    ::apply_preset(fab_presets().at(index - 1), clearances, limits);
    entries[0].length->set_value(clearances.line_line);
    entries[1].length->set_value(clearances.line_via);
    entries[2].length->set_value(clearances.via_via);
    for (int kind = first_extra_rule; kind < rule_kind_count; ++kind) {
        if (rule_rows[size_t(kind)].length)
            rule_rows[size_t(kind)].length->set_value(limits.limit[size_t(kind)]);
    }
}

void win_drc::update_enabled() {
    for (const rule_row &r : rule_rows) {
        if (r.box && r.length)
            r.length->set_enabled(r.box->isChecked());
    }
    if (dialog_mode != settings_mode)
        return;
    low_insulation->setEnabled(realtime->isChecked());
    const bool both = realtime->isChecked() && low_insulation->isChecked();
    for (length_entry &e : entries) {
        e.caption->setEnabled(both);
        e.length->set_enabled(both);
    }
}

void win_drc::accept_values() {
    for (const length_entry &e : entries) {
        QString name = e.caption->text();
        name.remove(QLatin1Char(':'));
        if (!e.length->check(name, this))
            return;
    }
    for (int kind = first_extra_rule; kind < rule_kind_count; ++kind) {
        const rule_row &r = rule_rows[size_t(kind)];
        if (r.length && r.box->isChecked() && !r.length->check(rule_kind_name(kind), this))
            return;
    }
    const clearance_set v = values();
    if (dialog_mode == check_mode) {
        for (int kind = first_extra_rule; kind < rule_kind_count; ++kind) {
            const rule_row &r = rule_rows[size_t(kind)];
            edited.rules.enabled[size_t(kind)] = r.box->isChecked();
            if (r.length && r.length->is_valid())
                edited.rules.limit[size_t(kind)] = r.length->value();
        }
    }
    if (dialog_mode == settings_mode) {
        edited.realtime_drc_on = realtime->isChecked();
        edited.check_low_insulation_on = low_insulation->isChecked();
        edited.realtime = v;
    }
    edited.insulation = v;
    accept();
}
