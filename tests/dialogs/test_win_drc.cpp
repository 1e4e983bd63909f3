// The design-rule dialog: which entries are enabled in settings mode, what "Ok" and "Check"
// store, and the refusal of an entry out of range.
#include "check/design_rules.h"
#include "dialogs/win_drc.h"
#include "model/units.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Sets up the design-rule dialog in its two modes, changes entries and boxes, and compares the
// clearances and rules it returns. button finds a push button by its label and gives null when
// there is none, which the tests also use to prove a button absent; click presses it and reports
// any warning. Settings are given in one unit and stored in hundredths of a thou, so many expected
// numbers are conversions. No settings are shared between tests: each makes its own set and its
// own dialog.
QPushButton *button(win_drc &dialog, const QString &text) {
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Clicks the button and closes any message box it opens; returns "title|text" of that box.
QString click(win_drc &dialog, const QString &text) {
    QString warning;
    // The guard drops the timer when no box opened, so it cannot fire in a later test and
    // write to this function's dead stack frame.
    QObject guard;
    QTimer::singleShot(0, &guard, [&warning]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Title and text are joined so that a single comparison covers both; an empty result
            // means that no box opened.
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    // The label must belong to an existing button, since the result is used at once. click() works
    // on a dialog that was never shown, but does nothing on a disabled button.
    button(dialog, text)->click();
    return warning;
}

} // namespace

// The tests are written in the class body and keep no members, so they can run in any order.
class test_win_drc : public QObject {
    Q_OBJECT
private slots:
    // The entries can be used only while both boxes are ticked, and the low insulation box only
    // while the realtime box is. The steps pass through the combinations to show that each box is
    // asked.
    void settings_mode_enabling() {
        drc_settings s;
        win_drc d(win_drc::settings_mode, s, unit_thou);
        QCOMPARE(d.windowTitle(), QStringLiteral("Realtime DRC"));
        QVERIFY(d.realtime_box()->isChecked() && d.low_insulation_box()->isChecked());
        QVERIFY(d.entry(0)->isEnabled());
        d.low_insulation_box()->setChecked(false);
        QVERIFY(!d.entry(0)->isEnabled() && !d.entry(2)->isEnabled());
        QVERIFY(d.low_insulation_box()->isEnabled());
        d.realtime_box()->setChecked(false);
        QVERIFY(!d.low_insulation_box()->isEnabled());
        // Code can tick a disabled box. The entries must still stay grey, because the realtime box
        // is off.
        d.low_insulation_box()->setChecked(true);
        QVERIFY(!d.entry(1)->isEnabled()); // both boxes must be ticked
        d.realtime_box()->setChecked(true);
        QVERIFY(d.entry(1)->isEnabled());
    }

    // In settings mode one group of entries is written to both clearance sets, while the two
    // switches are stored separately.
    void ok_stores_both_sets() {
        drc_settings s;
        // Values that match nothing typed below, so it shows if this set is not overwritten.
        s.insulation = clearance_set{1, 2, 3};
        win_drc d(win_drc::settings_mode, s, unit_thou);
        // The 50 comes from the realtime set; the insulation set's first value of 1 would read
        // 0.01 thou.
        QCOMPARE(d.entry(0)->text(), QStringLiteral("50"));
        d.entry(0)->setText(QStringLiteral("10.0"));
        d.entry(1)->setText(QStringLiteral("20.0"));
        d.entry(2)->setText(QStringLiteral("30.0"));
        // Switching the entries off and on again must not lose the numbers just typed.
        d.low_insulation_box()->setChecked(false);
        d.low_insulation_box()->setChecked(true);
        // Greys the entries just before ok, and yet their values have to be stored: 10.0 thou as
        // 1000.
        d.realtime_box()->setChecked(false);
        QCOMPARE(click(d, QStringLiteral("Ok")), QString());
        QCOMPARE(d.result().realtime, (clearance_set{1000, 2000, 3000}));
        QCOMPARE(d.result().insulation, (clearance_set{1000, 2000, 3000}));
        QVERIFY(!d.result().realtime_drc_on);
        QVERIFY(d.result().check_low_insulation_on);
    }

    void check_mode_shows_insulation_set() {
        drc_settings s;
        // In hundredths of a thou 1 mm is 3937, so the first entry reads "1".
        s.insulation = clearance_set{3937, 7874, 100};
        win_drc d(win_drc::check_mode, s, unit_mm);
        QCOMPARE(d.windowTitle(), QStringLiteral("Insulation Check"));
        QVERIFY(!d.realtime_box() && !d.low_insulation_box());
        QCOMPARE(d.entry(0)->text(), QStringLiteral("1"));
        QVERIFY(button(d, QStringLiteral("Check")));
        QVERIFY(!button(d, QStringLiteral("Ok")));
        d.entry(2)->setText(QStringLiteral("0.5"));
        QCOMPARE(click(d, QStringLiteral("Check")), QString());
        // 0.5 mm is 19.685 thou or 1968.5 units, and is stored as 1968. The two entries left alone
        // come back without a rounding loss.
        QCOMPARE(d.result().insulation, (clearance_set{3937, 7874, 1968}));
        QCOMPARE(d.result().realtime, drc_settings().realtime); // untouched
    }

    // Follows the rule switches and limits from the settings into the dialog, through a preset and
    // one click, and back out into the result.
    void check_mode_rules_and_presets() {
        drc_settings s;
        s.rules.enabled[rule_silk_over_pad] = false;
        win_drc d(win_drc::check_mode, s, unit_thou);
        QVERIFY(d.rule_box(rule_track_width)->isChecked());
        QVERIFY(!d.rule_box(rule_silk_over_pad)->isChecked());
        QVERIFY(!d.rule_entry(rule_silk_over_pad)->isEnabled());
        // This rule can only be switched on or off: it has a box but no limit to enter.
        QVERIFY(!d.rule_entry(rule_unconnected) && d.rule_box(rule_unconnected));
        QVERIFY(!d.rule_box(rule_clearance)); // the clearances have their own group
        QCOMPARE(d.rule_entry(rule_track_width)->text(), QStringLiteral("6"));

        // The second capability set, chosen with the keyboard, fills every limit at once.
        d.show();
        QComboBox *presets = d.preset_combo();
        // The list has one entry more than there are presets, placed first, so index 2 is the
        // second preset.
        QCOMPARE(presets->count(), fab_presets().size() + 1);
        presets->setFocus();
        QTest::keyClick(presets, Qt::Key_Down);
        QTest::keyClick(presets, Qt::Key_Down);
        QCOMPARE(presets->currentIndex(), 2);
        // The preset fills the clearance group as well as the rule limits; 5.9 thou returns as 590
        // and 11.81 as 1181 below.
        QCOMPARE(d.entry(0)->text(), QStringLiteral("5.9"));
        QCOMPARE(d.rule_entry(rule_via_drill)->text(), QStringLiteral("11.81"));

        // A rule switched off with a click: its entry goes grey and its switch is kept.
        QCheckBox *ring = d.rule_box(rule_annular_ring);
        QTest::mouseClick(ring, Qt::LeftButton, {}, QPoint(8, ring->height() / 2));
        QVERIFY(!d.rule_entry(rule_annular_ring)->isEnabled());
        QCOMPARE(click(d, QStringLiteral("Check")), QString());
        const drc_settings r = d.result();
        QCOMPARE(r.insulation, (clearance_set{590, 590, 590}));
        QCOMPARE(r.rules.limit[rule_track_width], 590);
        QCOMPARE(r.rules.limit[rule_via_drill], 1181);
        QCOMPARE(r.rules.limit[rule_copper_to_edge], 1181);
        // The silk rule was off before the preset was chosen and is still off: a preset replaces
        // limits, not switches.
        QVERIFY(!r.rules.enabled[rule_annular_ring] && !r.rules.enabled[rule_silk_over_pad]);
        QVERIFY(r.rules.enabled[rule_hole_to_hole]);
    }

    // An entry beyond the range brings a warning that names the entry, and the result keeps the
    // settings it was given.
    void out_of_range_is_refused() {
        drc_settings s;
        win_drc d(win_drc::check_mode, s, unit_inch);
        // In stored units 11 inches is 1,100,000 and the limit of 10 inches is 1,000,000.
        d.entry(1)->setText(QStringLiteral("11.0")); // above 10 inches
        QCOMPARE(click(d, QStringLiteral("Check")),
                 QStringLiteral("Warning|Line to Via parameter is not valid."));
        QCOMPARE(d.result().insulation, s.insulation);
    }
};

KORVEL_GUI_TEST_MAIN(test_win_drc)
#include "test_win_drc.moc"
