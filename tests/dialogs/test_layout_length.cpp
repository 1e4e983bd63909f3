// The entry rows shared by the properties, settings, page and print dialogs. The length entry:
// typed texts become internal units in the entry's unit, values outside the limits or
// unreadable texts are refused (red, failed check with the parameter's name), and the pen-name
// choice. The pad editor's types and the text style row.

#include "dialogs/layout_font.h"
#include "dialogs/layout_length.h"
#include "dialogs/layout_pad_via.h"
#include "model/layers.h"
#include "model/units.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Checks the entry rows by placing each in a bare QWidget, driving its line edits, combos and
// buttons, and comparing what the row then reports. Lengths are integers with 100 units to the
// thou, and the typed-text table fixes the conversion for each display unit. The length entry and
// the font row can be read at once after an edit, while the pad and via editor's fields are
// current only after collect(). The two _data tables run the test of the same name once per row.
class test_layout_length : public QObject {
    Q_OBJECT

private slots:
    void typed_text_data();
    void typed_text();
    void failed_check_names_the_parameter();
    void pen_names();
    void unit_switch_and_enable();
    void pad_types_data();
    void pad_types();
    void font_row();
};

void test_layout_length::typed_text_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("valid");

    // An inch is 100000 units and 25.4 mm, so 1 mm is 100000 / 25.4 = 3937.007, held as the
    // integer 3937.
    QTest::newRow("mm") << int(unit_mm) << 0 << "1" << 3937 << true;
    QTest::newRow("comma decimal inch") << int(unit_inch) << 0 << "0,5" << 50000 << true;
    QTest::newRow("thou") << int(unit_thou) << 0 << "12.5" << 1250 << true;
    // 300 mm would be about 1181102 units, over the 1000000 limit set in typed_text. value() then
    // gives the limit itself, so a refusal shows only in is_valid().
    QTest::newRow("above the maximum") << int(unit_mm) << 0 << "300" << 1000000 << false;
    // 0.5 thou is 50 units; value() is raised to the minimum of 100 and the entry is invalid.
    QTest::newRow("below the minimum") << int(unit_thou) << 100 << "0.5" << 100 << false;
    QTest::newRow("empty text") << int(unit_mm) << 0 << "" << 0 << false;
    QTest::newRow("only a separator") << int(unit_mm) << 0 << "." << 0 << false;
    QTest::newRow("negative where allowed")
        << int(unit_inch) << -1000000 << "-1" << -100000 << true;
    // With a minimum of 0 the minus key has no effect, so only the 1 arrives: a valid inch, 100000
    // units.
    QTest::newRow("minus refused where not allowed")
        << int(unit_inch) << 0 << "-1" << 100000 << true;
}

void test_layout_length::typed_text() {
    QFETCH(int, unit);
    QFETCH(int, minimum);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(bool, valid);

    QWidget host;
    auto *entry = new layout_length(QStringLiteral("Width:"), 2500, minimum, 1000000, false, unit);
    // setLayout hands the row to the host, which deletes it at the end of the test.
    host.setLayout(entry);
    host.show();
    QLineEdit *edit = entry->line_edit();
    QVERIFY(edit);
    QCOMPARE(entry->unit_label()->text(), unit_name(unit));
    // The entry starts out showing 2500 units, so that text goes first; typing nothing afterwards
    // leaves the field empty, as the empty-text row needs.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);

    QCOMPARE(entry->value(), value);
    QCOMPARE(entry->is_valid(), valid);
    const bool red = edit->palette().color(QPalette::Active, QPalette::Text) == QColor(Qt::red);
    QCOMPARE(red, !valid);

    // A text set by a caller (a paste, a dialog filling its fields) is read the same way.
    const QString shown = edit->text();
    // QLineEdit signals a change only when the text differs, so another text is set in between;
    // putting the same text back directly would signal nothing.
    edit->setText(QStringLiteral("1"));
    edit->setText(shown);
    QCOMPARE(entry->value(), value);
    QCOMPARE(entry->is_valid(), valid);
}

void test_layout_length::failed_check_names_the_parameter() {
    QWidget host;
    auto *entry = new layout_length(QString(), 1000, 0, 100000, false, unit_thou);
    host.setLayout(entry);
    QVERIFY(entry->check(QStringLiteral("Pen width"), &host));

    entry->line_edit()->selectAll();
    QTest::keyClicks(entry->line_edit(), QStringLiteral("5000"));
    QVERIFY(!entry->is_valid());
    QString shown, title;
    QObject guard;
    // check() blocks in its modal box, so the answer is queued beforehand and runs inside the
    // box's event loop. The guard is destroyed before the strings the lambda captures, and a timer
    // still pending is dropped with it.
    QTimer::singleShot(0, &guard, [&]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            title = box->windowTitle();
            box->accept();
        }
    });
    QVERIFY(!entry->check(QStringLiteral("Pen width"), &host));
    QCOMPARE(shown, QStringLiteral("Pen width parameter is not valid."));
    QCOMPARE(title, QStringLiteral("Warning"));

    // A value set by the program makes the entry valid again.
    entry->set_value(2000);
    QVERIFY(entry->is_valid());
    QCOMPARE(entry->line_edit()->text(), QStringLiteral("20"));
}

void test_layout_length::pen_names() {
    QWidget host;
    // The fifth argument selects the pen-name form: a combo stands in for the line edit and unit
    // label, whose accessors then return null.
    auto *entry = new layout_length(QStringLiteral("Width:"), 1200, 0, 100000, true, unit_mm);
    host.setLayout(entry);
    QVERIFY(!entry->line_edit());
    QVERIFY(!entry->unit_label());
    QComboBox *combo = entry->pen_combo();
    QCOMPARE(combo->currentText(), QStringLiteral("SemiBold"));
    QCOMPARE(entry->value(), 1200); // shown by name, kept until the user chooses
    QSignalSpy changed(entry, &layout_length::value_changed);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand. Three choices must give three value_changed in all, so the index change must not be
    // reported as well.
    for (int index : {2, 0, 1}) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    QCOMPARE(changed.count(), 3);
    QCOMPARE(entry->value(), sch_pen_width_semibold);
    entry->set_value(5000);
    QCOMPARE(combo->currentText(), QStringLiteral("Bold"));
}

void test_layout_length::unit_switch_and_enable() {
    QWidget host;
    auto *entry =
        new layout_length(QStringLiteral("Height:"), 826770, 1000, 10000000, false, unit_mm);
    host.setLayout(entry);
    QCOMPARE(entry->line_edit()->text(), length_to_text(826770, unit_mm));
    // Only the display changes: 826770 / 100000 is 8.2677 inch, and value() must stay as it was.
    entry->set_unit(unit_inch);
    QCOMPARE(entry->line_edit()->text(), QStringLiteral("8.2677"));
    QCOMPARE(entry->unit_label()->text(), QStringLiteral("inch"));
    QCOMPARE(entry->value(), 826770);

    entry->set_enabled(false);
    QVERIFY(!entry->is_enabled());
    QVERIFY(!entry->caption_label()->isEnabled());
    QVERIFY(!entry->unit_label()->isEnabled());
}

void test_layout_length::pad_types_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layer");
    QTest::addColumn<int>("layerto");
    QTest::addColumn<int>("drill");
    QTest::addColumn<bool>("drill_enabled");
    // Surface pads keep the drill they came with, whatever the disabled field shows.
    QTest::newRow("Through") << 0 << int(layer_copper_top) << int(layer_copper_bottom) << 4000
                             << true;
    QTest::newRow("Top Copper") << 1 << int(layer_copper_top) << int(layer_copper_top) << 3149
                                << false;
    QTest::newRow("Bottom Copper")
        << 2 << int(layer_copper_bottom) << int(layer_copper_bottom) << 3149 << false;
}

void test_layout_length::pad_types() {
    QFETCH(int, type);
    QFETCH(int, layer);
    QFETCH(int, layerto);
    QFETCH(int, drill);
    QFETCH(bool, drill_enabled);
    QWidget host;
    auto *pad = new layout_pad_via(true, 1, 6000, 7000, layer_copper_top, layer_copper_bottom, 3149,
                                   unit_thou);
    host.setLayout(pad);
    QCOMPARE(pad->type_combo()->currentText(), QStringLiteral("Through"));
    QLineEdit *drill_edit = pad->drill_entry()->line_edit();
    drill_edit->selectAll();
    // Typed while the field is still enabled: 40 thou is 4000 units. For Through that becomes the
    // drill; for the two copper types the field ends up disabled and collect() must give back
    // 3149.
    QTest::keyClicks(drill_edit, QStringLiteral("40"));
    pad->type_combo()->setCurrentIndex(type);
    QCOMPARE(pad->drill_entry()->is_enabled(), drill_enabled);
    pad->collect();
    QCOMPARE(pad->shape, 1);
    QCOMPARE(pad->width, 6000);
    QCOMPARE(pad->height, 7000);
    QCOMPARE(pad->layer, layer);
    QCOMPARE(pad->layerto, layerto);
    QCOMPARE(pad->drill, drill);

    auto *via = new layout_pad_via(false, 0, 5000, 5000, 7, 8, 2000, unit_thou);
    QWidget via_host;
    via_host.setLayout(via);
    QVERIFY(!via->type_combo());
    via->width_entry()->set_value(6000);
    via->collect();
    QCOMPARE(via->height, 6000); // a via is round: its height is its diameter
    QCOMPARE(via->drill, 2000);
}

void test_layout_length::font_row() {
    QWidget host;
    auto *font = new layout_font(12, true, false);
    host.setLayout(font);
    host.show();
    QCOMPARE(font->height_combo()->currentText(), QStringLiteral("12"));
    QVERIFY(font->bold_button()->isChecked());
    // Index 92 stands for height 100, the index plus 8. text_height follows the activated signal
    // at once, with no collect step.
    font->height_combo()->setCurrentIndex(92);
    emit font->height_combo()->activated(92);
    QCOMPARE(font->text_height, 100);
    QTest::mouseClick(font->bold_button(), Qt::LeftButton);
    QTest::mouseClick(font->italic_button(), Qt::LeftButton);
    QVERIFY(!font->bold);
    QVERIFY(font->italic);
}

KORVEL_GUI_TEST_MAIN(test_layout_length)
#include "test_layout_length.moc"
