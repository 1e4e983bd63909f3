// The library browser on a small fixture library (rows, device rows, filter, previews, refused
// footprint paths, footprint preselection), the part dialog in both forms, and "Library Info".
#include "tests/support/test_main.h"
#include "tests/support/modal_answer.h"

#include "io/design_writer.h"
#include "library/win_add_component.h"
#include "library/win_library_info.h"
#include "library/win_part_select.h"
#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myProject.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using korvel_test::when_modal;

// Makes the parent folder first, so callers may name a file in a subfolder that does not exist
// yet, such as DIP/DIP8.pff. A failed QVERIFY2 returns from this helper, not from the test that
// called it.
void write(myProject &p, const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, p, &error), qPrintable(error.text));
}

// A symbol with one pin and the device list; a footprint with one pad.
void write_symbol(const QString &path, const QString &devices) {
    myProject p;
    p.file_type = file_symbol;
    myDocument *doc = p.add_document(doc_sch, QStringLiteral("U***"));
    doc->own_component = doc->new_component();
    doc->own_component->alias = QStringLiteral("U");
    // One flat text of fields split by semicolons, in pairs of device name and footprint path. An
    // empty text means a symbol without devices.
    doc->own_component->devices = devices;
    myObject *pin = doc->new_object(obj_pin);
    pin->node1 = doc->new_node();
    pin->number = 1;
    pin->text = QStringLiteral("1");
    pin->textposition = 'R';
    pin->shape = 1;
    myDocument::attach(pin);
    doc->add_object(pin);
    write(p, path);
}

// The counterpart of write_symbol on a board document. It takes no content from the caller, so the
// footprints of the fixture differ in path alone.
void write_footprint(const QString &path) {
    myProject p;
    p.file_type = file_footprint;
    myDocument *doc = p.add_document(doc_pcb, QStringLiteral("U***"));
    doc->own_component = doc->new_component();
    doc->own_component->alias = QStringLiteral("U");
    myObject *pad = doc->new_object(obj_pad);
    // The pad reaches from the top to the bottom copper layer and has a drill, so it is a
    // through-hole pad.
    pad->layer = layer_copper_top;
    pad->layerto = layer_copper_bottom;
    pad->node1 = doc->new_node();
    pad->number = 1;
    pad->shape = pad_rectangle;
    pad->width = pad->height = 6000;
    pad->drill = 3000;
    myDocument::attach(pad);
    doc->add_object(pad);
    write(p, path);
}

// Writes a small library to disk in its constructor and keeps the two root folders for the
// dialogs. The footprint paths in the symbols' device lists are relative to pcb, so a footprint
// renamed here must be renamed in the lists too. Tests count the seven symbols and compare names,
// so adding a file changes their expected values.
struct fixture_library {
    QString sdt, pcb;
    fixture_library() {
        const QString base = korvel_test::make_temp_dir(QStringLiteral("library"));
        sdt = base + QStringLiteral("/SDT");
        pcb = base + QStringLiteral("/PCB");
        // Exactly one pair: the browser puts this device on the symbol's own row and makes no
        // child row.
        write_symbol(sdt + QStringLiteral("/Passive/Resistor.ssf"),
                     QStringLiteral("0805;R_0805.pff"));
        // Resistor, RES_0805 and res share their first letters apart from case, so "res*" has to
        // find three symbols and "res" just one.
        write_symbol(sdt + QStringLiteral("/Passive/RES_0805.ssf"), QString());
        write_symbol(sdt + QStringLiteral("/res.ssf"), QString());
        write_symbol(sdt + QStringLiteral("/IC/OpAmp.ssf"),
                     QStringLiteral("DIP8;DIP/DIP8.pff;SO8;SMD/SO8.pff;TSSOP8;SMD/TSSOP8.pff"));
        // Three fields make one whole pair, X with R_0805.pff, and a leftover Y that has no
        // footprint path.
        write_symbol(sdt + QStringLiteral("/Odd.ssf"), QStringLiteral("X;R_0805.pff;Y"));
        // One path climbs out of the PCB folder and the other is absolute; the browser has to
        // refuse both forms.
        write_symbol(sdt + QStringLiteral("/Evil.ssf"),
                     QStringLiteral("Up;../../outside.pff;Abs;/etc/passwd"));
        // Written by hand instead of through the design writer: the name puts it in the list like
        // any symbol, but the content cannot be loaded for a preview.
        QFile plain(sdt + QStringLiteral("/Broken.ssf"));
        plain.open(QIODevice::WriteOnly);
        plain.write("<korvelschsymbol/>");
        plain.close();
        for (const char *f : {"R_0805.pff", "DIP/DIP8.pff", "SMD/SO8.pff", "SMD/TSSOP8.pff"})
            write_footprint(pcb + QLatin1Char('/') + QLatin1String(f));
    }
};

// Searches the first column at any depth and compares the whole name, so "DIP" does not find DIP8.
// Returns null when nothing matches and the first hit when several do. Most callers use the result
// unchecked, so the name they ask for must be in the tree.
QTreeWidgetItem *find(win_add_component &d, const QString &name) {
    const QList<QTreeWidgetItem *> found =
        d.tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The symbols shown (device rows left out).
QStringList visible_files(win_add_component &d) {
    QStringList out;
    for (QTreeWidgetItem *item : d.file_items()) {
        bool shown = !item->isHidden();
        // isHidden tells about a row's own flag, not about its folder's, so the walk goes up to
        // the top and one hidden ancestor is enough to leave the row out.
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            shown = shown && !p->isHidden();
        // A device row is known by its parent having a path in column 2. SO8 lies under OpAmp,
        // which holds IC/OpAmp.ssf, and is left out; Resistor lies under the folder Passive, whose
        // column 2 is empty, and stays.
        const bool device_row = item->parent() && !item->parent()->text(2).isEmpty();
        if (shown && !device_row)
            out.append(item->text(0));
    }
    // Plain character order puts capitals before small letters: RES_0805, Resistor, res. Expected
    // lists must be written in this order.
    out.sort();
    return out;
}

} // namespace

// Each test builds its own library folder and dialogs and drives them through their accessors and
// simulated clicks. The settings object is shared by the tests and handed to the dialogs by
// address, so it is a member and outlives them.
class test_library_dialogs : public QObject {
    Q_OBJECT
    default_settings settings;

private slots:
    void rows_of_symbols_and_footprints() {
        fixture_library lib;
        win_add_component symbols(win_add_component::placement, true, lib.sdt, lib.pcb, &settings);
        QCOMPARE(symbols.windowTitle(), QStringLiteral("Insert Component"));
        QVERIFY(symbols.symbol_mode());
        QVERIFY(!symbols.tree()->isColumnHidden(1));
        // The hidden columns carry data for the code: column 2 the file's path within its library
        // folder, column 3 the footprint path.
        QVERIFY(symbols.tree()->isColumnHidden(2) && symbols.tree()->isColumnHidden(3));
        // One device: on the symbol's own row, no children.
        QTreeWidgetItem *r = find(symbols, QStringLiteral("Resistor"));
        // Checked before use, so that a missing row fails the test here and the lines below do not
        // follow a null pointer.
        QVERIFY(r);
        QCOMPARE(r->childCount(), 0);
        QCOMPARE(r->text(1), QStringLiteral("R_0805"));
        QCOMPARE(r->text(2), QStringLiteral("Passive/Resistor.ssf"));
        QCOMPARE(r->text(3), QStringLiteral("R_0805.pff"));
        QCOMPARE(r->parent()->text(0), QStringLiteral("Passive"));
        // Three devices: three child rows in list order, with the symbol's path.
        QTreeWidgetItem *op = find(symbols, QStringLiteral("OpAmp"));
        QCOMPARE(op->childCount(), 3);
        QStringList rows;
        // Joining the columns lets one comparison check name, footprint, path and order. The
        // footprint column shows the bare name: SMD/SO8.pff becomes SO8.
        for (int i = 0; i < 3; ++i)
            rows << op->child(i)->text(0) + QLatin1Char('|') + op->child(i)->text(1) +
                        QLatin1Char('|') + op->child(i)->text(2);
        QCOMPARE(rows, QStringList({"DIP8|DIP8|IC/OpAmp.ssf", "SO8|SO8|IC/OpAmp.ssf",
                                    "TSSOP8|TSSOP8|IC/OpAmp.ssf"}));
        // An odd device list: the whole pairs, and a warning icon on the symbol's row.
        QTreeWidgetItem *odd = find(symbols, QStringLiteral("Odd"));
        // Just one whole pair, yet X gets a child row, unlike the single device of Resistor: the
        // symbol's own row is needed for the warning.
        QCOMPARE(odd->childCount(), 1);
        QVERIFY(!odd->icon(0).isNull());
        QVERIFY(odd->toolTip(0).contains(QStringLiteral("Y")));
        // An empty device list is not an odd one, so this row has no warning.
        QVERIFY(find(symbols, QStringLiteral("res"))->icon(0).isNull());
        QVERIFY(!find(symbols, QStringLiteral("DIP")));

        win_add_component footprints(win_add_component::placement, false, lib.sdt, lib.pcb,
                                     &settings);
        QVERIFY(!footprints.symbol_mode());
        QVERIFY(footprints.tree()->isColumnHidden(1));
        QStringList names;
        for (QTreeWidgetItem *item : footprints.file_items())
            names << item->text(2);
        // Sorted by path, because this check is about which files are listed and not about the
        // order of the rows.
        names.sort();
        QCOMPARE(names,
                 QStringList({"DIP/DIP8.pff", "R_0805.pff", "SMD/SO8.pff", "SMD/TSSOP8.pff"}));
        // The flag asks for symbols, but choose_footprint wins over it and the dialog lists
        // footprints.
        win_add_component choose(win_add_component::choose_footprint, true, lib.sdt, lib.pcb,
                                 &settings);
        QCOMPARE(choose.windowTitle(), QStringLiteral("Choose a footprint"));
        QVERIFY(!choose.symbol_mode());
        QCOMPARE(choose.accept_button()->text(), QStringLiteral("Ok"));
    }

    // Patterns cover the whole name and ignore letter case. The expected names are in the order
    // visible_files returns.
    void filter_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("prefix") << "res*" << QStringList({"RES_0805", "Resistor", "res"});
        QTest::newRow("whole name") << "res" << QStringList({"res"});
        QTest::newRow("one character") << "?dd" << QStringList({"Odd"});
        QTest::newRow("set") << "[OE]*" << QStringList({"Evil", "Odd", "OpAmp"});
        QTest::newRow("nothing") << "zz" << QStringList();
    }
    void filter() {
        QFETCH(QString, pattern);
        QFETCH(QStringList, shown);
        fixture_library lib;
        win_add_component d(win_add_component::placement, true, lib.sdt, lib.pcb, &settings);
        d.show();
        QVERIFY(!d.filter_edit()->isEnabled());
        // The point near the corner hits the box itself; the middle of a wide check box can lie
        // beyond the part that reacts to clicks.
        QTest::mouseClick(d.filter_check(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(d.filter_edit()->isEnabled());
        // Selecting the old text makes the first typed key replace it, so the field holds the
        // pattern alone.
        d.filter_edit()->selectAll();
        QTest::keyClicks(d.filter_edit(), pattern);
        // No call to apply_filter comes before this, so typing by itself has to bring the filter
        // into force.
        QCOMPARE(visible_files(d), shown);
        if (shown.contains(QStringLiteral("Resistor")))
            QVERIFY(!find(d, QStringLiteral("Passive"))->isHidden());
        // SO8 does not match "[OE]*" itself; a device row has to stay when its symbol matches.
        if (shown.contains(QStringLiteral("OpAmp")))
            QVERIFY(!find(d, QStringLiteral("SO8"))->isHidden());
        QTest::mouseClick(d.filter_check(), Qt::LeftButton, {}, QPoint(4, 4));
        // Switching the filter off brings back the seven symbols of the fixture, even after "zz"
        // has hidden them.
        QCOMPARE(visible_files(d).size(), 7);
    }

    // The filter changes only rows that can be seen; rows under closed folders and symbols
    // follow when they are opened, whatever filters came in between.
    void closed_rows_follow_the_filter() {
        fixture_library lib;
        win_add_component d(win_add_component::placement, true, lib.sdt, lib.pcb, &settings);
        d.show();
        d.filter_check()->setChecked(true);
        // The patterns run one after another in the same dialog, so each starts from the rows the
        // last one hid. "zz" empties the tree and "*" must fill it again.
        for (const char *pattern : {"OpAmp", "DIP8", "res*", "*8", "zz", "*"}) {
            // The order matters: rows are closed before the pattern changes and opened after it is
            // applied, so they have to catch up on opening.
            d.tree()->collapseAll();
            d.filter_edit()->setText(QLatin1String(pattern));
            d.apply_filter();
            d.tree()->expandAll();
            for (QTreeWidgetItem *item : d.file_items()) {
                bool shown = true;
                for (QTreeWidgetItem *i = item; i; i = i->parent())
                    shown = shown && !i->isHidden();
                // filter_shows gives the expected answer for a row, and the hidden flags along its
                // parents must agree with it. Device rows are checked here too.
                QVERIFY2(shown == d.filter_shows(item),
                         qPrintable(QLatin1String(pattern) + QLatin1Char(' ') + item->text(0)));
            }
        }
        QCOMPARE(visible_files(d).size(), 7);
    }

    // Previews of a device row, a refused footprint path and an unreadable file: the accept
    // button follows what could be shown, and problems go to the message line.
    void previews_and_refusals() {
        fixture_library lib;
        win_add_component d(win_add_component::placement, true, lib.sdt, lib.pcb, &settings);
        d.show();
        // With no row selected there is nothing to place.
        QVERIFY(!d.accept_button()->isEnabled());
        d.tree()->setCurrentItem(find(d, QStringLiteral("SO8")));
        QVERIFY(d.accept_button()->isEnabled());
        // The label gives a null pointer until a pixmap is set, and a set pixmap may still be
        // empty, so both are checked. The symbol is in the upper preview, the footprint in the
        // lower.
        QVERIFY(d.upper_preview()->pixmap() && !d.upper_preview()->pixmap()->isNull());
        QVERIFY(d.lower_preview()->pixmap() && !d.lower_preview()->pixmap()->isNull());
        QCOMPARE(d.upper_preview()->pixmap()->size(), QSize(300, 300));
        // A device row combines two sources: value and footprint come from its pair in the device
        // list, the file from the symbol above it.
        QCOMPARE(d.chosen_value(), QStringLiteral("SO8"));
        QCOMPARE(d.chosen_footprint(), QStringLiteral("SMD/SO8.pff"));
        QVERIFY(d.chosen_file().endsWith(QStringLiteral("/IC/OpAmp.ssf")));
        // The symbol's own row shows the symbol but places nothing: it has no footprint of its
        // own, its devices have.
        d.tree()->setCurrentItem(find(d, QStringLiteral("OpAmp")));
        QVERIFY(!d.accept_button()->isEnabled());
        QVERIFY(d.upper_preview()->pixmap() && !d.upper_preview()->pixmap()->isNull());
        QVERIFY(d.message_line()->text().contains(QStringLiteral("devices of OpAmp")));

        for (const char *row : {"Up", "Abs"}) {
            d.tree()->setCurrentItem(find(d, QLatin1String(row)));
            QVERIFY(!d.accept_button()->isEnabled());
            // The lower preview held SO8's footprint earlier in this test; it must not remain
            // beside a row whose footprint was refused.
            QVERIFY(!d.lower_preview()->pixmap() || d.lower_preview()->pixmap()->isNull());
            QVERIFY(d.message_line()->text().contains(QStringLiteral("library folder")));
            // The icon is in the footprint column, while an odd device list is marked in column 0.
            QVERIFY(!d.tree()->currentItem()->icon(1).isNull());
        }

        d.tree()->setCurrentItem(find(d, QStringLiteral("Broken")));
        QVERIFY(!d.accept_button()->isEnabled());
        QVERIFY(d.message_line()->text().contains(QStringLiteral("not an Korvel file")));
        // A good row after the failures must clear the message and enable the button again. Unlike
        // OpAmp, this symbol has no devices at all, so its own row can be placed without a
        // footprint.
        d.tree()->setCurrentItem(find(d, QStringLiteral("res")));
        QVERIFY(d.accept_button()->isEnabled());
        QVERIFY(d.message_line()->text().isEmpty());
        QVERIFY(!d.chosen_has_footprint());
    }

    // A double click on a footprint takes it; on a folder it only opens the folder.
    void double_click_takes_a_row() {
        fixture_library lib;
        win_add_component d(win_add_component::choose_footprint, true, lib.sdt, lib.pcb, &settings);
        d.show();
        QTreeWidget *tree = d.tree();
        QTreeWidgetItem *folder = find(d, QStringLiteral("SMD"));
        // A real double click begins with a single one, so the click that makes the row current is
        // sent first.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(folder).center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                           tree->visualItemRect(folder).center());
        QVERIFY(d.isVisible());
        QVERIFY(folder->isExpanded());
        // The row's place is asked for after the folder has opened; a row in a closed folder has
        // no rectangle to click on.
        QTreeWidgetItem *so8 = find(d, QStringLiteral("SO8"));
        const QPoint at = tree->visualItemRect(so8).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosen_relative_path(), QStringLiteral("SMD/SO8.pff"));
    }

    // Rows are in the order people count: numbers by their value, letter case aside.
    void rows_count_in_order() {
        const QString base = korvel_test::make_temp_dir(QStringLiteral("counting"));
        // Text order would put Conn_1x10 before Conn_1x2 and soic-10 after the capitals. By value
        // 2 comes before 10, and SOIC-8 and SOIC-08W tie at 8, so the W decides.
        for (const char *name :
             {"SOIC-14", "soic-10", "SOIC-8", "SOIC-08W", "Conn_1x10", "Conn_1x2"})
            write_footprint(base + QStringLiteral("/PCB/") + QLatin1String(name) +
                            QStringLiteral(".pff"));
        win_add_component d(win_add_component::choose_footprint, false,
                            base + QStringLiteral("/SDT"), base + QStringLiteral("/PCB"),
                            &settings);
        QStringList order;
        // The files lie directly in the PCB folder, so the top level rows are the footprints and
        // their order is the one on screen.
        for (int i = 0; i < d.tree()->topLevelItemCount(); ++i)
            order << d.tree()->topLevelItem(i)->text(0);
        QCOMPARE(order, QStringList(
                            {"Conn_1x2", "Conn_1x10", "SOIC-8", "SOIC-08W", "soic-10", "SOIC-14"}));
    }

    void footprint_preselection() {
        fixture_library lib;
        win_add_component d(win_add_component::choose_footprint, true, lib.sdt, lib.pcb, &settings);
        d.preselect_footprint(QStringLiteral("SMD/SO8.pff"));
        QCOMPARE(d.tree()->currentItem()->text(2), QStringLiteral("SMD/SO8.pff"));
        QString warning;
        // Set up before the call, because the message box blocks until it is closed. The label is
        // found by the object name Qt gives to the text of a message box.
        when_modal([&](QWidget *box) {
            warning = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            box->close();
        });
        // This leads to the same file as before, but is not written as a path within the library,
        // so no row matches.
        d.preselect_footprint(QStringLiteral("../PCB/SMD/SO8.pff"));
        QCOMPARE(warning,
                 QStringLiteral("../PCB/SMD/SO8.pff\nnot found in PCB footprints directory."));
        // A failed preselection leaves the earlier row current.
        QCOMPARE(d.tree()->currentItem()->text(2), QStringLiteral("SMD/SO8.pff"));
    }

    void part_dialog_forms() {
        win_part_select parts(win_part_select::new_symbol_form);
        QCOMPARE(parts.windowTitle(), QStringLiteral("New SSF"));
        QCOMPARE(parts.combo()->count(), 16);
        QCOMPARE(parts.combo()->itemText(0), QStringLiteral("Single Body"));
        QCOMPARE(parts.combo()->itemText(15), QStringLiteral("16 part (A-P)"));
        // The handler must be in place before exec, which returns only when the dialog closes. The
        // cast holds because the modal widget is this dialog.
        when_modal([](QWidget *w) {
            auto *dialog = static_cast<win_part_select *>(w);
            dialog->combo()->setCurrentIndex(3);
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        });
        parts.exec();
        // Entry 0 is one part, so the count is the index plus one: index 3 gives 4.
        QCOMPARE(parts.number_of_parts(), 4);
        // The same dialog is closed without its button; 0 stands for no choice and must replace
        // the 4 of the first run.
        when_modal([](QWidget *w) { w->close(); });
        parts.exec();
        QCOMPARE(parts.number_of_parts(), 0);

        win_part_select add(win_part_select::add_form,
                            {QStringLiteral("U1B"), QStringLiteral("U1D")});
        add.show();
        QCOMPARE(add.windowTitle(), QStringLiteral("Add"));
        // The form starts on the available parts; the list is enabled just while that choice is
        // on.
        QVERIFY(add.available_button()->isChecked() && add.combo()->isEnabled());
        QTest::mouseClick(add.new_button(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!add.combo()->isEnabled());
        QTest::mouseClick(add.available_button(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(add.combo()->isEnabled());
        add.combo()->setCurrentIndex(1);
        QTest::mouseClick(add.findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(add.available_part_chosen());
        // Index 1 is the second name handed to the constructor, U1D.
        QCOMPARE(add.available_index(), 1);
    }

    void library_info() {
        win_library_info info(QStringLiteral("/a/SDT"), QStringLiteral("/a/PCB"),
                              QStringLiteral("/a/font"));
        QCOMPARE(info.windowTitle(), QStringLiteral("Library Info"));
        QStringList shown;
        // findChildren follows the order of the object tree, so the comparison below also fixes
        // the order of the three fields. The paths need not exist.
        for (QLineEdit *e : info.findChildren<QLineEdit *>()) {
            QVERIFY(!e->isEnabled());
            shown << e->text();
        }
        QCOMPARE(shown, QStringList({"/a/SDT", "/a/PCB", "/a/font"}));
        QCOMPARE(info.findChildren<QPushButton *>().size(), 5);
    }
};

KORVEL_GUI_TEST_MAIN(test_library_dialogs)
#include "test_library_dialogs.moc"
