// The component properties dialog: the alias choice, the ungated-pin and device lists handed
// back in table order, what counts as a change, and the ident checks of placed components
// (parts of one component may share an ident, other components may not).

#include "library/win_component_prop.h"
#include "library/win_pair_table.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "model/myProject.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

namespace {

QPushButton *button(QDialog &dialog, const QString &text) {
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Clicks Ok; gives "title|text" of the warning it raised, or an empty text.
QString click_ok(QDialog &dialog) {
    QString warning;
    // The guard drops the timer when no box opened, so it cannot fire in a later case.
    QObject guard;
    QTimer::singleShot(0, &guard, [&warning]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warning = box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    QTest::mouseClick(button(dialog, QStringLiteral("Ok")), Qt::LeftButton);
    return warning;
}

void type_into(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class test_component_prop : public QObject {
    Q_OBJECT

private slots:
    void library_form_data();
    void library_form();
    void project_idents_data();
    void project_idents();
    void board_footprint_of_a_symbol_is_read_only();
};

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
    QTest::newRow("resistor from the list") << ""
                                            << "" << 6 << QString() << QString() << true << "R"
                                            << ""
                                            << "";
    QTest::newRow("typed alias with blanks") << ""
                                             << "" << -1 << " IC 555 " << QString() << true << "IC"
                                             << ""
                                             << "";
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
    if (alias_choice >= 0) {
        dialog.alias_combo()->setCurrentIndex(alias_choice);
        QCOMPARE(dialog.alias_combo()->currentText(), alias);
    }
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
    if (!devices.isEmpty())
        QCOMPARE(dialog.devices_table()->cell(0, 0), QStringLiteral("DIP8"));
}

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
    stack.push(new change_component_prop(sheet2, part_b, dialog.result(), &project));
    QCOMPARE(part_b->name, ident);
    QCOMPARE(sheet1->components.first()->value, QStringLiteral("TL074")); // the other part
    stack.undo();
    QCOMPARE(part_b->name, QStringLiteral("U2"));
    QCOMPARE(sheet1->components.first()->value, QStringLiteral("LM324"));
}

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

KORVEL_GUI_TEST_MAIN(test_component_prop)
#include "test_component_prop.moc"
