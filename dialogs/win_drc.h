#pragma once
// The design-rule dialog: in settings mode ("Realtime DRC") it edits the realtime switches and
// clearances; in check mode ("Insulation Check") it asks for the three clearances of a check,
// the switches and limits of the further design rules, and offers the capability sets of common
// fabricators, which fill every limit at once. It edits a drc_settings record; running the check
// is the caller's job.

#include "check/drc_settings.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class layout_length;

class win_drc : public QDialog {
    Q_OBJECT
public:
    enum drc_mode { settings_mode = 0, check_mode = 1 };

    // `unit` is the display unit of the length entries (Part of the units table).
    win_drc(drc_mode mode, const drc_settings &settings, int unit, QWidget *parent = nullptr);

    drc_mode mode() const { return dialog_mode; }
    // The three values as entered.
    clearance_set values() const;
    // The settings after "Ok" (settings mode) or "Check" (check mode): settings mode stores the
    // switches and the values as the realtime set and the insulation-check set; check mode keeps
    // the values as the insulation-check set with the switches and limits of the further rules.
    drc_settings result() const { return edited; }

    // Test access.
    QCheckBox *realtime_box() const { return realtime; }
    QCheckBox *low_insulation_box() const { return low_insulation; }
    QLineEdit *entry(int i) const;
    // Check mode only (null otherwise): the switch and the limit entry of a further rule (null
    // for a rule without a limit) and the fabricator presets (item 0 "Custom", then
    // fab_presets() in order).
    QCheckBox *rule_box(int kind) const;
    QLineEdit *rule_entry(int kind) const;
    QComboBox *preset_combo() const { return presets; }

private slots:
    void update_enabled();
    void accept_values();
    void apply_preset(int index);

private:
    struct length_entry {
        QLabel *caption = nullptr;
        layout_length *length = nullptr;
    };

    drc_mode dialog_mode;
    int unit;
    drc_settings edited;
    QCheckBox *realtime = nullptr;
    QCheckBox *low_insulation = nullptr;
    length_entry entries[3];
    QComboBox *presets = nullptr;
    struct rule_row {
        QCheckBox *box = nullptr;
        layout_length *length = nullptr;
    };
    std::array<rule_row, rule_kind_count> rule_rows{};
};
