// The component properties dialog: the alias choice, the ungated-pin and device lists handed
// back in table order, what counts as a change, and the ident checks of placed components
// (parts of one component may share an ident, other components may not).

#include "io/design_writer.h"
#include "library/win_add_component.h"
#include "library/win_component_prop.h"
#include "library/win_devices_edit.h"
#include "library/win_pair_table.h"
#include "library/win_ungated_pins_edit.h"
#include "model/myObject.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "tests/support/modal_answer.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

namespace {

// Finds a push button by its exact text, or gives nullptr. findChildren also descends into dialogs
// owned by this one, which may have an Ok of their own, so the window must be this dialog. The
// visibility test leaves out buttons that are hidden within it, such as those on a tab page that
// is not current; this is why table_editors switches tabs before it clicks.
QPushButton *button_of(QDialog &dialog, const QString &text) {
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == text && b->isVisibleTo(&dialog) && b->window() == &dialog)
            return b;
    }
    return nullptr;
}

// In table_editors the fetched column named button hides this function, so the code there calls
// button_of directly.
QPushButton *button(QDialog &dialog, const QString &text) {
    return button_of(dialog, text);
}

// Clicks Ok; gives "title|text" of the warning it raised, or an empty text.
QString click_ok(QDialog &dialog) {
    QString warning;
    // The guard drops the timer when no box opened, so it cannot fire in a later case.
    QObject guard;
    // The timer is set before the click because a modal warning runs its own event loop inside the
    // click: mouseClick returns only once the box is closed. The timer fires in that inner loop,
    // records the text and closes the box, which lets the click finish.
    QTimer::singleShot(0, &guard, [&warning]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    return warning;
}

// Goes through key events rather than setText, so the field reacts as it does to a user. An empty
// text just leaves the field cleared.
void type_into(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A footprint file with pads numbered 1..pads.
void write_footprint(const QString &path, int pads) {
    // The QVERIFY2 at the end returns from this helper only. A failed write is still recorded as a
    // failure of the running test, but the caller carries on.
    myProject p;
    p.file_type = file_footprint;
    myDocument *doc = p.add_document(doc_pcb, QStringLiteral("U***"));
    doc->own_component = doc->new_component();
    doc->own_component->alias = QStringLiteral("U");
    for (int i = 1; i <= pads; ++i) {
        myObject *pad = doc->new_object(obj_pad);
        pad->layer = layer_copper_top;
        pad->layerto = layer_copper_bottom;
        // The node, with its position, is set before attach, which is handed nothing but the pad.
        // Pads lie 10000 apart and are 6000 wide, so they do not overlap.
        pad->node1 = doc->new_node();
        pad->node1->point = QPoint(0, i * 10000);
        pad->number = i;
        pad->width = pad->height = 6000;
        pad->drill = 3000;
        myDocument::attach(pad);
        doc->add_object(pad);
    }
    // Opening a file for writing does not create its folder, so the parents are made first;
    // SMD/SO8.pff relies on this.
    QDir().mkpath(QFileInfo(path).path());
    io_message error;
    QVERIFY2(design_writer::write_design_file(path, p, &error), qPrintable(error.text));
}

// A footprint folder with an 8-pad and a 2-pad footprint, a file that is no design file, and
// an 8-pad footprint beside the folder (reachable only by climbing out of it).
struct footprint_fixture {
    // The library holds a pointer to these settings, so the fixture has to outlive every dialog
    // that is given its library. The tests declare it before the dialog for that reason.
    default_settings settings;
    footprint_library library;
    footprint_fixture() {
        const QString base = korvel_test::make_temp_dir(QStringLiteral("footprints"));
        library = {base + QStringLiteral("/SDT"), base + QStringLiteral("/PCB"), &settings};
        QDir().mkpath(library.symbol_folder);
        write_footprint(library.footprint_folder + QStringLiteral("/SMD/SO8.pff"), 8);
        write_footprint(library.footprint_folder + QStringLiteral("/TWO.pff"), 2);
        // Its 8 pads would fit the 8-pin symbol of footprint_choice, so a refusal there can only
        // come from the path, not from the pads.
        write_footprint(base + QStringLiteral("/outside.pff"), 8);
        // The footprint folder exists by now because write_footprint made it. The text reaches the
        // disk when the QFile is destroyed at the end of the constructor.
        QFile broken(library.footprint_folder + QStringLiteral("/BROKEN.pff"));
        broken.open(QIODevice::WriteOnly);
        broken.write("not a design file");
    }
};

// Answers every message box that opens (recording "title|text") until it goes out of scope.
struct message_catcher {
    // Holds only the latest message, since each box overwrites it. A test that expects several has
    // to check and clear it in between.
    QString shown;
    QTimer poll;
    // Polling, rather than a single shot, also catches boxes that open late or from nested
    // dialogs, as the timer keeps firing in their event loops. The lambda uses this object, and
    // the connection ends with the poll timer, which is a member of it.
    message_catcher() {
        QObject::connect(&poll, &QTimer::timeout, [this]() {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shown = box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        poll.start(5);
    }
};

} // namespace

class test_component_prop : public QObject {
    Q_OBJECT

private slots:
    void library_form_data();
    void library_form();
    void project_idents_data();
    void project_idents();
    void board_footprint_of_a_symbol_is_read_only();
    void symbol_with_negative_idstamp_is_edited();
    void table_editors_data();
    void table_editors();
    void footprint_choice_data();
    void footprint_choice();
    void device_footprint_choice_data();
    void device_footprint_choice();
};

// For each row: the stored lists, one way of setting the alias or none, and what Ok should give. A
// null typed leaves the alias field alone, whereas a text of blanks is really typed. In a row with
// a warning the columns after it are not compared, because library_form returns once it has seen
// that the dialog stayed open.
void test_component_prop::library_form_data() {
    QTest::addColumn<QString>("ungated");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<int>("alias_choice"); // -1: type `typed` instead
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("ungated_after");
    QTest::addColumn<QString>("devices_after");

    QTest::newRow("lists in table order, no edit")
        << "1;B;2;A"
        << "DIP8;dip8.pff" << -1 << QString() << QString() << false << "U"
        << "1;B;2;A"
        << "DIP8;dip8.pff";
    // The 6 is an index into the alias list, so this row depends on the order of its entries: the
    // seventh must read R.
    QTest::newRow("resistor from the list") << ""
                                            << "" << 6 << QString() << QString() << true << "R"
                                            << ""
                                            << "";
    // The leading blank is dropped and the text ends at the next one, so " IC 555 " is expected to
    // give "IC".
    QTest::newRow("typed alias with blanks") << ""
                                             << "" << -1 << " IC 555 " << QString() << true << "IC"
                                             << ""
                                             << "";
    // Sorting alone counts as a change: the pairs are the same, but the text handed back differs
    // from the stored one.
    QTest::newRow("ungated pins come back sorted")
        << "2;A;1;B"
        << "" << -1 << QString() << QString() << true << "U"
        << "1;B;2;A"
        << "";
    QTest::newRow("devices come back sorted")
        << ""
        << "SO8;so8.pff;DIP8;dip8.pff" << -1 << QString() << QString() << true << "U"
        << ""
        << "DIP8;dip8.pff;SO8;so8.pff";
    // Compared as text, "10" comes before "2" because its first character is smaller; a numeric
    // order would give 2 first and leave the list unchanged.
    QTest::newRow("pin numbers sort as text") << "2;A;10;C"
                                              << "" << -1 << QString() << QString() << true << "U"
                                              << "10;C;2;A"
                                              << "";
    QTest::newRow("empty alias") << ""
                                 << "" << -1 << "   "
                                 << "Warning|Alias can't be empty" << false << "U"
                                 << ""
                                 << "";
}

void test_component_prop::library_form() {
    QFETCH(QString, ungated);
    QFETCH(QString, devices);
    QFETCH(int, alias_choice);
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    QFETCH(bool, changed);
    QFETCH(QString, alias);
    QFETCH(QString, ungated_after);
    QFETCH(QString, devices_after);

    myProject project;
    project.file_type = file_symbol;
    myDocument *doc = project.add_document(doc_sch, QStringLiteral("U***"));
    myComponent *symbol = doc->own_component = doc->new_component();
    symbol->alias = QStringLiteral("U");
    symbol->ungatedpins = ungated;
    symbol->devices = devices;

    win_component_prop dialog(nullptr, symbol, true, doc, &project);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Properties"));
    QCOMPARE(dialog.tabs()->count(), 2);
    QCOMPARE(dialog.alias_combo()->currentText(), QStringLiteral("U"));
    // Choosing from the list must show the bare alias at once, before Ok; the result is compared
    // again further down.
    if (alias_choice >= 0) {
        dialog.alias_combo()->setCurrentIndex(alias_choice);
        QCOMPARE(dialog.alias_combo()->currentText(), alias);
    }
    // isNull, not isEmpty, tells a row that types nothing from one that would type an empty text.
    if (!typed.isNull())
        type_into(dialog.alias_combo()->lineEdit(), typed);
    QCOMPARE(click_ok(dialog), warning);
    if (!warning.isEmpty()) {
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.properties_changed(), changed);
    QCOMPARE(dialog.result().alias, alias);
    QCOMPARE(dialog.result().ungatedpins, ungated_after);
    QCOMPARE(dialog.result().devices, devices_after);
    // Both rows with devices expect DIP8 first once sorted, also the one stored with SO8 in front,
    // so the table itself is shown to be in order and not only the result.
    if (!devices.isEmpty())
        QCOMPARE(dialog.devices_table()->cell(0, 0), QStringLiteral("DIP8"));
}

// The dialog is opened on part B, named U2 with idstamp 5. U1 is allowed for it although a sheet
// and the board already use that name, since those components have the same idstamp. R1 has
// idstamp 6 and J1 has -3, so both names count as taken by others.
void test_component_prop::project_idents_data() {
    QTest::addColumn<QString>("ident");
    QTest::addColumn<QString>("footprint");
    QTest::addColumn<QString>("warning");

    QTest::newRow("the ident of its other parts") << "U1"
                                                  << "so8.pff" << QString();
    QTest::newRow("a new ident and footprint") << "U7"
                                               << "smd/so14.pff" << QString();
    QTest::newRow("another component's ident") << "R1"
                                               << "so8.pff"
                                               << "Warning|Duplicated Ident. Change it.";
    QTest::newRow("a board-only footprint's ident") << "J1"
                                                    << "so8.pff"
                                                    << "Warning|Duplicated Ident. Change it.";
    QTest::newRow("empty ident") << ""
                                 << "so8.pff"
                                 << "Warning|Name can't be empty";
    QTest::newRow("footprint outside the folder")
        << "U1"
        << "../secret.pff"
        << "Warning|The footprint must be a file in the footprint library folder.";
    QTest::newRow("absolute footprint")
        << "U1"
        << "/etc/passwd"
        << "Warning|The footprint must be a file in the footprint library folder.";
}

void test_component_prop::project_idents() {
    QFETCH(QString, ident);
    QFETCH(QString, footprint);
    QFETCH(QString, warning);

    // Parts A, B of U1 (idstamp 5; part B was renamed U2) and R1 on two sheets, and on the
    // board U1's footprint and a connector placed on the board alone.
    myProject project;
    project.file_type = file_project;
    myDocument *sheet1 = project.add_document(doc_sch, QStringLiteral("Sheet1"));
    myDocument *sheet2 = project.add_document(doc_sch, QStringLiteral("Sheet2"));
    myDocument *board = project.add_document(doc_pcb, QStringLiteral("Board"));
    // Components differ only in name and idstamp. Value, part count and footprint link are the
    // same for all, so any difference seen later comes from the edit.
    auto place = [](myDocument *doc, const QString &name, int idstamp) {
        myComponent *c = doc->new_component();
        c->name = name;
        c->value = QStringLiteral("LM324");
        c->idstamp = idstamp;
        c->partcount = 4;
        c->footprintlink = QStringLiteral("so8.pff");
        doc->components << c;
        return c;
    };
    place(sheet1, QStringLiteral("U1"), 5);
    myComponent *part_b = place(sheet2, QStringLiteral("U2"), 5);
    place(sheet2, QStringLiteral("R1"), 6);
    place(board, QStringLiteral("U1"), 5);
    place(board, QStringLiteral("J1"), -3);

    win_component_prop dialog(nullptr, part_b, false, sheet2, &project);
    dialog.show();
    QCOMPARE(dialog.ident_edit()->text(), QStringLiteral("U2"));
    type_into(dialog.ident_edit(), ident);
    // Value and footprint are typed in every row, also where the ident is refused, so that a
    // warning row is a complete edit stopped by one bad field.
    type_into(dialog.value_edit(), QStringLiteral("TL074"));
    type_into(dialog.footprint_edit(), footprint);
    QCOMPARE(click_ok(dialog), warning);
    if (!warning.isEmpty()) {
        QVERIFY(dialog.isVisible());
        return;
    }
    QVERIFY(dialog.properties_changed());
    QCOMPARE(dialog.result().name, ident);
    QCOMPARE(dialog.result().value, QStringLiteral("TL074"));
    QCOMPARE(dialog.result().footprintlink, footprint);

    QUndoStack stack;
    // Pushing a command on a QUndoStack runs its redo at once and gives the stack ownership of it.
    // The value must also arrive at U1 on the first sheet, which shares idstamp 5 with the edited
    // part, and the single undo must restore both.
    stack.push(new change_component_prop(sheet2, part_b, dialog.result(), &project));
    QCOMPARE(part_b->name, ident);
    QCOMPARE(sheet1->components.first()->value, QStringLiteral("TL074")); // the other part
    stack.undo();
    QCOMPARE(part_b->name, QStringLiteral("U2"));
    QCOMPARE(sheet1->components.first()->value, QStringLiteral("LM324"));
}

// Opens the dialog on a board component twice: with idstamp 5 the ident must be locked, with -3 it
// must be editable. Neither time is there a footprint field. The dialog is not shown, as the
// enabled state can be read without that, and Ok is never pressed, so the two equal names do not
// matter.
void test_component_prop::board_footprint_of_a_symbol_is_read_only() {
    myProject project;
    project.file_type = file_project;
    myDocument *board = project.add_document(doc_pcb, QStringLiteral("Board"));
    for (int idstamp : {5, -3}) {
        myComponent *c = board->new_component();
        c->name = QStringLiteral("U1");
        c->idstamp = idstamp;
        board->components << c;
        win_component_prop dialog(nullptr, c, false, board, &project);
        QCOMPARE(dialog.tabs()->count(), 1); // no ungated pins on a board
        QCOMPARE(dialog.ident_edit()->isEnabled(), idstamp < 0);
        QVERIFY(!dialog.footprint_edit());
    }
}

void test_component_prop::symbol_with_negative_idstamp_is_edited() {
    // Such a symbol has no footprint yet; its change applies rather than vanishing as a Cancel.
    myProject project;
    project.file_type = file_project;
    myDocument *sheet = project.add_document(doc_sch, QStringLiteral("Sheet1"));
    myComponent *c = sheet->new_component();
    c->name = QStringLiteral("R1");
    c->idstamp = -2;
    sheet->components << c;
    win_component_prop dialog(nullptr, c, false, sheet, &project);
    dialog.show();
    type_into(dialog.ident_edit(), QStringLiteral("R9"));
    // An empty text means that no warning box opened. Together with the closed dialog and the
    // change flag below, it shows that the edit was accepted.
    QCOMPARE(click_ok(dialog), QString());
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.properties_changed());
    QCOMPARE(dialog.result().name, QStringLiteral("R9"));
}

// Each row presses one button of one table. The column after is the text of that table when
// everything has closed, not the text stored in the symbol. In every row the symbol starts with
// the ungated pin "5;N5" and a drawn pin 3.
void test_component_prop::table_editors_data() {
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("table"); // "Devices" or "Ungated pins"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("typed"); // the two fields of the row editor
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("after");

    const QString dev = QStringLiteral("Devices"), pins = QStringLiteral("Ungated pins");
    const QString folder =
        QStringLiteral("Warning|The footprint must be a file in the footprint library folder.");
    QTest::newRow("add a device") << "DIP8;dip8.pff" << dev << "Add"
                                  << QStringList{"SO8", "so8.pff"} << QString()
                                  << "DIP8;dip8.pff;SO8;so8.pff";
    QTest::newRow("device without footprint")
        << "DIP8;dip8.pff" << dev << "Add" << QStringList{"SO8", ""}
        << "Warning|Device and footprint can't be empty or contain \";\"."
        << "DIP8;dip8.pff";
    QTest::newRow("footprint outside the folder")
        << "DIP8;dip8.pff" << dev << "Add" << QStringList{"SO8", "../so8.pff"} << folder
        << "DIP8;dip8.pff";
    QTest::newRow("edit a device")
        << "DIP8;dip8.pff" << dev << "Edit" << QStringList{"DIL8", "dil/dip8.pff"} << QString()
        << "DIL8;dil/dip8.pff";
    QTest::newRow("remove a device")
        << "DIP8;dip8.pff" << dev << "Remove" << QStringList{}
        << "Korvel|Do you want to remove device=DIP8 footprint=dip8.pff ?"
        << "";
    // As long as the symbol has devices, adding a pin is refused before any row editor opens, so
    // nothing is typed. Changing the net of an existing pin stays possible, as the next row shows.
    QTest::newRow("ungated pins locked by footprints")
        << "DIP8;dip8.pff" << pins << "Add" << QStringList{}
        << "Warning|Please remove footprint devices.\nIf you add new ungated pins then the pad "
           "numbers will be incompatible."
        << "5;N5";
    QTest::newRow("edit a net beside footprints")
        << "DIP8;dip8.pff" << pins << "Edit" << QStringList{"5", "GND"} << QString() << "5;GND";
    QTest::newRow("add an ungated pin")
        << "" << pins << "Add" << QStringList{"7", "VCC"} << QString() << "5;N5;7;VCC";
    // The 3 collides with the pin that table_editors draws into the symbol, not with an entry of
    // the ungated table.
    QTest::newRow("number of a real pin")
        << "" << pins << "Add" << QStringList{"3", "X"} << "Korvel|Duplicated Pin. Change it."
        << "5;N5";
    QTest::newRow("blank net") << "" << pins << "Add" << QStringList{"4", "  "}
                               << "Korvel|Invalid Net. Change it."
                               << "5;N5";
    QTest::newRow("no pin number")
        << "" << pins << "Add" << QStringList{"", "X"} << "Korvel|Invalid Pin. Change it."
        << "5;N5";
    QTest::newRow("remove an ungated pin")
        << "" << pins << "Remove" << QStringList{} << "Korvel|Do you want to remove pin=5 net=N5 ?"
        << "";
}

void test_component_prop::table_editors() {
    QFETCH(QString, devices);
    QFETCH(QString, table);
    QFETCH(QString, button);
    QFETCH(QStringList, typed);
    QFETCH(QString, warning);
    QFETCH(QString, after);

    myProject project;
    project.file_type = file_symbol;
    myDocument *doc = project.add_document(doc_sch, QStringLiteral("U***"));
    myComponent *symbol = doc->own_component = doc->new_component();
    symbol->alias = QStringLiteral("U");
    symbol->devices = devices;
    symbol->ungatedpins = QStringLiteral("5;N5");
    // The pin goes into the symbol's own list, and its number is what the duplicate row runs into.
    // It is in place before the dialog is built.
    myObject *pin = doc->new_object(obj_pin);
    pin->number = 3;
    doc->add_object(pin, symbol);

    win_component_prop dialog(nullptr, symbol, true, doc, &project);
    dialog.show();
    win_pair_table *edited =
        table == QLatin1String("Devices") ? dialog.devices_table() : dialog.ungated_table();
    // The tab has to be current before the click, because button_of skips buttons that are not
    // visible. Devices are on tab 0 and ungated pins on tab 1.
    dialog.tabs()->setCurrentIndex(table == QLatin1String("Devices") ? 0 : 1);
    // Edit and Remove need a row to act on. Each of their cases starts with exactly one entry in
    // its table, which is row 0.
    edited->selectRow(0);

    // Answers whatever opens: the row editor gets the typed fields and Ok (and is cancelled
    // when it stays open after a warning); a message is recorded and answered "&Yes" or OK.
    QString shown;
    QObject guard;
    // Remembers the editors that were filled in already, so that a later poll can tell a fresh one
    // from one that stayed open.
    QSet<QWidget *> answered;
    auto *poll = new QTimer(&guard);
    connect(poll, &QTimer::timeout, [&]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            // A question is answered by clicking its Yes button, so the dialog sees that button as
            // the answer. The text is compared with its ampersand, which Qt keeps in it as the
            // shortcut mark.
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == QLatin1String("&Yes")) {
                    b->click();
                    return;
                }
            }
            box->accept();
            return;
        }
        auto *row_editor = qobject_cast<QDialog *>(modal);
        if (!row_editor || row_editor == &dialog)
            return;
        // Seeing the same editor again means that its Ok was refused. It must be closed here,
        // otherwise the click that opened it would never return and the test would hang.
        if (answered.contains(row_editor)) {
            row_editor->reject();
            return;
        }
        answered.insert(row_editor);
        QList<QLineEdit *> fields;
        if (auto *d = qobject_cast<win_devices_edit *>(row_editor))
            fields = {d->device_edit(), d->footprint_edit()};
        else if (auto *u = qobject_cast<win_ungated_pins_edit *>(row_editor))
            fields = {u->pin_edit(), u->net_edit()};
        for (int i = 0; i < fields.size() && i < typed.size(); ++i) {
            // A field that the editor has disabled keeps its value, and its typed text is skipped,
            // as a user could not change it either.
            if (fields[i]->isEnabled()) {
                fields[i]->clear();
                QTest::keyClicks(fields[i], typed[i]);
            }
        }
        // Clicked after this poll returns: a warning it raises must find the poll running.
        QTimer::singleShot(0, row_editor, [row_editor]() {
            QTest::mouseClick(button_of(*row_editor, QStringLiteral("Ok")), Qt::LeftButton);
        });
    });
    poll->start(5);
    // Everything above happens inside this call: the click returns only after the row editor and
    // its messages have closed, so the results can be read straight away.
    QTest::mouseClick(button_of(dialog, button), Qt::LeftButton);
    poll->stop();
    QCOMPARE(shown, warning);
    QCOMPARE(edited->text(), after);
}

// In the typed rows that are refused, old.pff in the last column is typed back by the test itself.
// In the chosen row that is refused it stands there because the field was never changed.
void test_component_prop::footprint_choice_data() {
    QTest::addColumn<bool>("browse"); // choose in the browser, or type into the line
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("warning"); // "title|" and the start of the text
    QTest::addColumn<QString>("after");   // the footprint link once the dialog is done

    const QString wrong = QStringLiteral("Warning|Wrong footprint: pad numbers incompatible.");
    const QString outside =
        QStringLiteral("Warning|The footprint must be a file in the footprint library folder.");
    QTest::newRow("chosen, pads fit") << true << "SMD/SO8.pff" << QString() << "SMD/SO8.pff";
    QTest::newRow("chosen, pads do not fit") << true << "TWO.pff" << wrong << "old.pff";
    QTest::newRow("typed, pads fit") << false << "SMD/SO8.pff" << QString() << "SMD/SO8.pff";
    QTest::newRow("typed, pads do not fit") << false << "TWO.pff" << wrong << "old.pff";
    QTest::newRow("typed, not a design file") << false << "BROKEN.pff"
                                              << "Warning|The file "
                                              << "old.pff";
    QTest::newRow("typed, no such file") << false << "NONE.pff"
                                         << "Warning|Cannot read file "
                                         << "old.pff";
    QTest::newRow("typed, climbing out") << false << "../outside.pff" << outside << "old.pff";
    QTest::newRow("typed, absolute") << false << "/etc/passwd" << outside << "old.pff";
    QTest::newRow("typed, removed") << false << "" << QString() << "";
}

// The footprint of a placed 8-pin symbol: a chosen or typed link is taken only when it names a
// file inside the footprint folder that reads and whose pads fit the pins.
void test_component_prop::footprint_choice() {
    QFETCH(bool, browse);
    QFETCH(QString, link);
    QFETCH(QString, warning);
    QFETCH(QString, after);

    footprint_fixture f;
    myProject project;
    project.file_type = file_project;
    myDocument *sheet = project.add_document(doc_sch, QStringLiteral("Sheet1"));
    myComponent *c = sheet->new_component();
    c->name = QStringLiteral("U1");
    c->idstamp = 1;
    // The fixture has no file of this name. That makes the browser report it at the start, and it
    // shows that a stored link is not checked again as long as it is unchanged.
    c->footprintlink = QStringLiteral("old.pff");
    sheet->components << c;
    // Pins 1 to 8 match the pads of SMD/SO8.pff exactly, while TWO.pff has only 1 and 2.
    for (int i = 1; i <= 8; ++i) {
        myObject *pin = sheet->new_object(obj_pin);
        pin->number = i;
        sheet->add_object(pin, c);
    }

    win_component_prop dialog(nullptr, c, false, sheet, &project, f.library);
    dialog.show();
    QVERIFY(dialog.footprint_browse_button()->isEnabled());
    // Lives to the end of the test, so it also answers boxes that open while the browser is up,
    // when the test is held inside a click.
    message_catcher messages;
    if (browse) {
        bool offered = false;
        // Registered before the click, since the browser is modal and the click does not return
        // until it has closed. A failed check inside the lambda leaves only the lambda.
        korvel_test::on_next_modal<win_add_component>([&](win_add_component *browser) {
            // The stored link names no file: the preselection said so before the browser showed.
            QCOMPARE(messages.shown,
                     QStringLiteral("Warning|old.pff\nnot found in PCB footprints directory."));
            // Cleared so that the comparison after the click sees only what accepting the choice
            // raised.
            messages.shown.clear();
            QCOMPARE(browser->windowTitle(), QStringLiteral("Choose a footprint"));
            for (QTreeWidgetItem *item : browser->file_items()) {
                // Column 2 of the browser's tree holds the path relative to the footprint folder,
                // in the form in which a link is stored.
                if (item->text(2) == link) {
                    browser->tree()->setCurrentItem(item);
                    offered = true;
                }
            }
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.footprint_browse_button(), Qt::LeftButton);
        // Fails if the browser never opened or did not list the file; without it a refused choice
        // could look right merely because the link had stayed old.pff.
        QVERIFY(offered);
        QCOMPARE(messages.shown, warning);
        QCOMPARE(dialog.footprint_edit()->text(), after);
        QCOMPARE(click_ok(dialog), QString());
    } else {
        type_into(dialog.footprint_edit(), link);
        // Not done through click_ok, whose own timer could answer the box first, so that the
        // catcher would miss the text.
        QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
        QVERIFY2(messages.shown.startsWith(warning), qPrintable(messages.shown));
        // startsWith holds for any message when the expected one is empty, so this second check is
        // needed to prove that no box opened in the rows that should pass.
        QCOMPARE(messages.shown.isEmpty(), warning.isEmpty());
        if (!warning.isEmpty()) {
            QVERIFY(dialog.isVisible()); // the dialog stays open on the refusal
            type_into(dialog.footprint_edit(), QStringLiteral("old.pff"));
            QCOMPARE(click_ok(dialog), QString()); // the stored link is taken as it stands
        }
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result().footprintlink, after);
    QCOMPARE(c->footprintlink, QStringLiteral("old.pff")); // the dialog changes nothing itself
}

// The symbol has pin 1 and ungated pin 2. The two pads of TWO.pff fit that, and the eight of
// SMD/SO8.pff do not.
void test_component_prop::device_footprint_choice_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("devices");
    QTest::newRow("pads fit the pins and the ungated pin")
        << "TWO.pff" << QString() << "D2;TWO.pff";
    QTest::newRow("pads do not fit") << "SMD/SO8.pff"
                                     << "Warning|Wrong footprint: pad numbers incompatible."
                                     << "";
}

// In a symbol file the device editor's footprint button chooses in the browser too; the pads are
// tested against every pin of the file (also those drawn outside the symbol's own list) and the
// ungated pins as the dialog's table holds them, and the symbol itself is left as it was.
void test_component_prop::device_footprint_choice() {
    QFETCH(QString, chosen);
    QFETCH(QString, warning);
    QFETCH(QString, devices);

    footprint_fixture f;
    myProject project;
    project.file_type = file_symbol;
    myDocument *doc = project.add_document(doc_sch, QStringLiteral("D***"));
    myComponent *symbol = doc->own_component = doc->new_component();
    symbol->alias = QStringLiteral("D");
    // Without this pin the symbol would count a single connection and TWO.pff would be refused, so
    // the passing row proves that the ungated table is included.
    symbol->ungatedpins = QStringLiteral("2;K");
    myObject *pin = doc->new_object(obj_pin);
    pin->number = 1;
    doc->add_object(pin); // a pin of the file that the symbol's own list does not hold

    win_component_prop dialog(nullptr, symbol, true, doc, &project, f.library);
    dialog.show();
    message_catcher messages;
    bool browsed = false;
    // Two modal dialogs are nested here. The handler for the editor is set before Add is clicked,
    // and the one for the browser from inside it, before the browse button is clicked. Each click
    // returns only after the dialog it opened has closed.
    korvel_test::on_next_modal<win_devices_edit>([&](win_devices_edit *editor) {
        QTest::keyClicks(editor->device_edit(), QStringLiteral("D2"));
        korvel_test::on_next_modal<win_add_component>(
            [&](win_add_component *browser) {
                for (QTreeWidgetItem *item : browser->file_items()) {
                    if (item->text(2) == chosen)
                        browser->tree()->setCurrentItem(item);
                }
                browsed = true;
                QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
            },
            editor);
        QTest::mouseClick(editor->footprint_browse_button(), Qt::LeftButton);
        QCOMPARE(messages.shown, warning);
        // A refused choice must leave the field empty, as it was before, rather than holding the
        // rejected path.
        QCOMPARE(editor->footprint_edit()->text(), warning.isEmpty() ? chosen : QString());
        // Either branch closes the editor. Left open, it would keep the click on Add below from
        // returning.
        if (warning.isEmpty())
            QTest::mouseClick(button_of(*editor, QStringLiteral("Ok")), Qt::LeftButton);
        else
            editor->reject();
    });
    QTest::mouseClick(button_of(dialog, QStringLiteral("Add")), Qt::LeftButton);
    // Shows that the inner handler ran; the table would also be empty, as the refused row expects,
    // if no browser had opened.
    QVERIFY(browsed);
    QCOMPARE(dialog.devices_table()->text(), devices);
    // Collecting the pins for the test must not move pin 1 into the symbol's list. The new device
    // is so far only in the dialog's table, because Ok was not pressed there, so the stored text
    // is still empty.
    QVERIFY(symbol->objects.isEmpty());
    QCOMPARE(symbol->devices, QString());
}

KORVEL_GUI_TEST_MAIN(test_component_prop)
#include "test_component_prop.moc"
