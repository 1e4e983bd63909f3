// The settings and options dialogs: default settings round trip through the store, "Load
// Factory Settings" then "Cancel" changes nothing, the grid unit switch, the artistic grid
// values, refused grid sizes, the open file's settings changed only on "Ok", and the options.

#include "dialogs/layout_font.h"
#include "dialogs/layout_length.h"
#include "dialogs/win_options.h"
#include "dialogs/win_settings.h"
#include "model/layers.h"
#include "model/units.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Operates the settings and options dialogs against an ini file made for each test, so no test
// sees another's values. Two places can receive a change: the store, which holds the defaults for
// new documents, and in_use, the settings of the open file. The kind passed to win_settings
// decides which of them ok writes, and the tests check that the other one stays as it was. A
// message box blocks the click that opens it, so box_answer::next has to be called before that
// click.
std::unique_ptr<QSettings> fresh_store(const QString &name) {
    const QString path = korvel_test::make_temp_dir(name) + QStringLiteral("/store.ini");
    // Naming a file and the ini format keeps the tests away from the settings the user has stored
    // on this machine.
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Takes a snapshot of the store as a sorted map, so that two snapshots compare equal whatever
// order the keys come in.
QMap<QString, QVariant> contents(QSettings &store) {
    // Writes pending changes out and reads in what others changed, so the snapshot matches the
    // file.
    store.sync();
    QMap<QString, QVariant> all;
    for (const QString &key : store.allKeys())
        all.insert(key, store.value(key));
    return all;
}

// Finds the button by object name, not by its label. When it is missing, QVERIFY marks the test as
// failed but returns only from this helper; the caller runs on.
void click(QWidget *dialog, const char *name) {
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses an entry as a user would. setCurrentIndex alone does not emit activated, so a dialog
// listening to that signal would miss the change.
void choose(QComboBox *combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks the button of that text in the next message box and gives its text.
struct box_answer {
    // Stays empty when no box came, so comparing it with the expected message also proves that a
    // box opened.
    QString text;
    QStringList buttons;
    // Declared last and so destroyed first: a timer still waiting is dropped before the text and
    // buttons it would write to are gone.
    QObject guard;
    // Queues the answer for the box that the following click will open. The text must equal the
    // label exactly, mnemonic sign included ("&Ok" is not "OK"); with no match the box stays open
    // and the click never returns.
    void next(const QString &button_text) {
        QTimer::singleShot(0, &guard, [this, button_text]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            for (QAbstractButton *b : box->buttons()) {
                // Every label is recorded, those after the clicked one too, so a test can compare
                // the whole set.
                buttons << b->text();
                if (b->text() == button_text)
                    b->click();
            }
        });
    }
};

} // namespace

// Has no members: every test builds its own store and settings, so the tests do not depend on
// their order.
class test_settings : public QObject {
    Q_OBJECT
private slots:
    void defaults_round_trip_through_the_store();
    void factory_then_cancel_changes_nothing();
    void grid_unit_switch_data();
    void grid_unit_switch();
    void artistic_grid_values_data();
    void artistic_grid_values();
    void bad_grid_size_is_refused_data();
    void bad_grid_size_is_refused();
    void file_settings_change_on_ok_only();
    void options_round_trip();
};

// Changes one setting of each sort in the defaults dialog, then reads the store back through a
// fresh default_settings and through a second dialog. Reading it both ways shows that the values
// were really stored and not just held by the first dialog.
void test_settings::defaults_round_trip_through_the_store() {
    auto store = fresh_store(QStringLiteral("round"));
    default_settings in_use;
    const default_settings before = in_use;
    win_settings dialog(nullptr, settings_defaults, in_use, *store, unit_thou);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("New Document Default Settings"));
    // Takes the place of the colour picker and always answers with the same colour, so no picker
    // opens during the test.
    dialog.choose_colour = [](const QColor &, QWidget *) { return QColor(10, 20, 30); };

    choose(dialog.artistic_grid_combo(), 1);
    QComboBox *wire = dialog.sch_wire_entry()->pen_combo();
    choose(wire, 2);
    QLineEdit *copper = dialog.pcb_pen_entry(0)->line_edit();
    copper->selectAll();
    // Entered in thou and stored in hundredths of one: 20 becomes the 2000 checked below.
    QTest::keyClicks(copper, QStringLiteral("20"));
    QTest::mouseClick(dialog.sch_font_row()->bold_button(), Qt::LeftButton);
    // The unit goes before the size, because switching the unit also replaces the size and would
    // discard an earlier choice.
    choose(dialog.grid_unit_combo(), 1);
    choose(dialog.grid_size_combo(), 2);
    QTableWidget *layers = dialog.colour_table(3); // PCB layers, from "Board"
    // Emits the table's signal directly instead of moving the mouse. Rows count from layer_board,
    // so a layer's row is its number less that one.
    layers->itemClicked(layers->item(layer_copper_top - layer_board, 1));
    click(&dialog, "ok");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    default_settings read;
    // Loaded from the store alone, so nothing the dialog still holds can make these checks pass.
    read.load_stored(*store);
    // Entry 1 of the artistic grid is 1/2, and half of 10000 is 5000.
    QCOMPARE(read.real(ds_SCH_artistic_grid), 5000.0);
    QCOMPARE(read.integer(ds_SCH_pen_width_wire), 2200);
    QCOMPARE(read.integer(ds_PCB_pen_width_copper), 2000);
    QCOMPARE(read.boolean(ds_SCH_font_bold), true);
    QCOMPARE(read.boolean(ds_PCB_grid_thou), false);
    QCOMPARE(read.real(ds_PCB_grid_size), 2.0);
    QCOMPARE(read.colour(ds_PCB_colour_copper1), QColor(10, 20, 30));
    // Everything else is stored as it was shown.
    QCOMPARE(read.integer(ds_PCB_pad_width), 5511);
    QCOMPARE(read.integer(ds_PCB_grid_snap), int(snap_nodes_and_grid));
    // The open file keeps its values.
    for (int i = 0; i < default_setting_count; ++i)
        QCOMPARE(in_use.value(i), before.value(i));

    // A second opening shows what was stored.
    win_settings again(nullptr, settings_defaults, in_use, *store, unit_thou);
    // The entry has to be found again from the stored number: 5000 must lead back to index 1.
    QCOMPARE(again.artistic_grid_combo()->currentIndex(), 1);
    QCOMPARE(again.grid_unit_combo()->currentText(), QStringLiteral("mm"));
    QCOMPARE(again.grid_size_combo()->currentText(), QStringLiteral("2"));
}

// Loading the factory values only fills the entries. After cancel, neither the store nor the open
// file's settings may differ from what they were.
void test_settings::factory_then_cancel_changes_nothing() {
    auto store = fresh_store(QStringLiteral("factory"));
    default_settings stored;
    // Must differ from the factory value 500, or the load would not be visible in the entry.
    stored.set_value(ds_PCB_pen_width_silk, 900);
    stored.set_value(ds_SCH_colour_wire, QColor(1, 2, 3));
    stored.store(*store);
    const auto before = contents(*store);
    default_settings in_use;
    // A mark set only in the open file's settings, to show whether the factory values reach them.
    in_use.set_value(ds_PCB_pen_width_help, 777);
    const QVariant in_use_help = in_use.value(ds_PCB_pen_width_help);

    win_settings dialog(nullptr, settings_defaults, in_use, *store, unit_thou);
    dialog.show();
    // Showing 900 proves that the defaults dialog starts from the store and not from in_use.
    QCOMPARE(dialog.pcb_pen_entry(1)->value(), 900);
    box_answer answer;
    answer.next(QStringLiteral("&Ok"));
    click(&dialog, "factory");
    QCOMPARE(answer.text,
             QStringLiteral("Attention: this operation will affect all tabs. Proceed?"));
    QCOMPARE(answer.buttons, QStringList({"&Ok", "&Cancel"}));
    QCOMPARE(dialog.pcb_pen_entry(1)->value(), 500); // the factory value is shown
    click(&dialog, "cancel");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QCOMPARE(contents(*store), before);
    QCOMPARE(in_use.value(ds_PCB_pen_width_help), in_use_help);
}

// The expected sizes are not conversions: 100 thou is 2.54 mm but becomes 5, and 0.05 mm is about
// 1.97 thou but becomes 1.25. The last row starts from 7, which is not in the list, and ends at
// the same 5 as 100 does.
void test_settings::grid_unit_switch_data() {
    QTest::addColumn<bool>("from_thou");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("after");
    QTest::newRow("thou 12.5 to mm") << true << 12.5 << "1";
    QTest::newRow("thou 100 to mm") << true << 100.0 << "5";
    QTest::newRow("mm 0.05 to thou") << false << 0.05 << "1.25";
    QTest::newRow("size off the list") << true << 7.0 << "5";
}

// Starts with a given unit and size, switches to the other unit and reads the size that is then
// offered. The dialog is never shown, as no mouse or keyboard input is needed.
void test_settings::grid_unit_switch() {
    QFETCH(bool, from_thou);
    QFETCH(double, size);
    QFETCH(QString, after);
    auto store = fresh_store(QStringLiteral("grid"));
    default_settings in_use;
    in_use.set_value(ds_PCB_grid_thou, from_thou);
    in_use.set_value(ds_PCB_grid_size, size);
    win_settings dialog(nullptr, settings_pcb_grid, in_use, *store, unit_thou);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Grid"));
    // The starting size must appear as it is, even the 7 that the list does not contain.
    QCOMPARE(dialog.grid_size_combo()->currentText(), real_to_text(size));
    // Entry 0 is thou and entry 1 is mm, so this picks whichever unit is not in use.
    choose(dialog.grid_unit_combo(), from_thou ? 1 : 0);
    QCOMPARE(dialog.grid_size_combo()->currentText(), after);
}

// Each step halves the one before it: the value is 10000 divided by 2 to the power of the index,
// down to 10000 / 16 = 625.
void test_settings::artistic_grid_values_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("value");
    QTest::newRow("1/1") << 0 << 10000.0;
    QTest::newRow("1/2") << 1 << 5000.0;
    QTest::newRow("1/4") << 2 << 2500.0;
    QTest::newRow("1/8") << 3 << 1250.0;
    QTest::newRow("1/16") << 4 << 625.0;
}

// Checks both directions, from the chosen entry to the number and from the number back to the
// entry in a new dialog. Here ok writes to in_use, not to the store.
void test_settings::artistic_grid_values() {
    QFETCH(int, index);
    QFETCH(double, value);
    auto store = fresh_store(QStringLiteral("artistic"));
    default_settings in_use;
    {
        win_settings dialog(nullptr, settings_artistic_grid, in_use, *store, unit_thou);
        dialog.show();
        choose(dialog.artistic_grid_combo(), index);
        click(&dialog, "ok");
    }
    QCOMPARE(in_use.typed.sch_artistic_grid, value);
    win_settings again(nullptr, settings_artistic_grid, in_use, *store, unit_thou);
    QCOMPARE(again.artistic_grid_combo()->currentIndex(), index);
}

void test_settings::bad_grid_size_is_refused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("no number") << ".";
    QTest::newRow("zero") << "0";
    QTest::newRow("empty") << "";
}

// Types a text that gives no usable size and presses ok. The warning must come, the dialog must
// stay open and the size in use must keep its 50.
void test_settings::bad_grid_size_is_refused() {
    QFETCH(QString, typed);
    auto store = fresh_store(QStringLiteral("badgrid"));
    default_settings in_use;
    win_settings dialog(nullptr, settings_pcb_grid, in_use, *store, unit_thou);
    dialog.show();
    QLineEdit *edit = dialog.grid_size_combo()->lineEdit();
    edit->selectAll();
    // Clears the field by itself, since the "empty" row types nothing afterwards and would
    // otherwise leave the old size in place.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    box_answer answer;
    answer.next(QStringLiteral("OK"));
    click(&dialog, "ok");
    QCOMPARE(answer.text, QStringLiteral("Grid size parameter is not valid."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(in_use.typed.pcb_grid_size, 50.0);
}

void test_settings::file_settings_change_on_ok_only() {
    auto store = fresh_store(QStringLiteral("file"));
    default_settings in_use;
    // The order matters because in_use lives through both rounds. The second round again expects
    // the old yellow before its click, which proves that cancel in the first one changed nothing.
    for (const char *button : {"cancel", "ok"}) {
        win_settings dialog(nullptr, settings_pcb_colours, in_use, *store, unit_thou);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Colours"));
        QVERIFY(!dialog.colour_table(0)); // the schematic tables are not shown
        dialog.choose_colour = [](const QColor &, QWidget *) { return QColor(200, 100, 0); };
        QTableWidget *table = dialog.colour_table(3);
        const int row = layer_silk_top - layer_board;
        // The item's rectangle is in viewport coordinates, so the viewport receives the click; the
        // dialog must be shown by then for the table to have its layout.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row, 0)).center());
        QCOMPARE(table->item(row, 0)->background().color(), QColor(200, 100, 0));
        // The cell already shows the new colour, but the file's settings must wait for ok.
        QCOMPARE(in_use.typed.layer_colours[layer_silk_top], QColor(255, 255, 0));
        click(&dialog, button);
    }
    // The same colour is read in two ways, from the typed array and by its key, so the two must be
    // kept in step.
    QCOMPARE(in_use.typed.layer_colours[layer_silk_top], QColor(200, 100, 0));
    QCOMPARE(in_use.colour(ds_PCB_colour_silktop), QColor(200, 100, 0));
    QVERIFY(contents(*store).isEmpty()); // the file's settings are not the defaults
}

// Makes changes and cancels, then makes them again with ok, then opens the dialog a third time.
// The first block must leave the store empty.
void test_settings::options_round_trip() {
    auto store = fresh_store(QStringLiteral("options"));
    {
        win_options dialog(nullptr, *store);
        QVERIFY(dialog.up_button()->isChecked());
        QCOMPARE(dialog.autosave_box()->value(), 60);
        QCOMPARE(dialog.autosave_box()->maximum(), 3600);
        dialog.show();
        // Clicks near the left edge, on the button's mark, because a stretched radio button does
        // not react over its whole width.
        QTest::mouseClick(dialog.down_button(), Qt::LeftButton, {},
                          QPoint(6, dialog.down_button()->height() / 2));
        dialog.autosave_box()->setValue(0);
        click(&dialog, "cancel");
    }
    QVERIFY(contents(*store).isEmpty());
    {
        win_options dialog(nullptr, *store);
        dialog.show();
        QTest::mouseClick(dialog.down_button(), Qt::LeftButton, {},
                          QPoint(6, dialog.down_button()->height() / 2));
        dialog.autosave_box()->setValue(300);
        click(&dialog, "ok");
    }
    QCOMPARE(store->value(QStringLiteral("y_axis_is_up")).toBool(), false);
    QCOMPARE(store->value(QStringLiteral("autosave_interval")).toInt(), 300);
    win_options again(nullptr, *store);
    // Up is ticked when nothing is stored, so a ticked down button shows that the stored choice
    // was read.
    QVERIFY(again.down_button()->isChecked());
    QCOMPARE(again.autosave_interval(), 300);
}

KORVEL_GUI_TEST_MAIN(test_settings)
#include "test_settings.moc"
