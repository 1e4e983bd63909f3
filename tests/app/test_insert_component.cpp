// "Insert Component" of the main window: the library browser opens on the sheet's symbols, "Add"
// on a device row places the symbol with that device, and a multi-part symbol with a missing
// part offers that part first. The floating placement waits for the pointer tools; until then
// the part drops where the pointer is.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "library/win_add_component.h"
#include "library/win_part_select.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>

namespace {

QTreeWidgetItem *find(win_add_component &d, const QString &name) {
    const QList<QTreeWidgetItem *> found =
        d.tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Runs `act` on the next modal dialog once it shows.
void when_modal(std::function<void(QWidget *)> act) {
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            when_modal(act);
            return;
        }
        act(w);
    });
}

} // namespace

class test_insert_component : public QObject {
    Q_OBJECT
private slots:
    void insert_component_from_the_main_window() {
        win_main w;
        w.file_new_prj();
        myDocument *sheet = w.current_document();
        QVERIFY(sheet->schematic());
        QVERIFY(w.act_actions_add->isEnabled());
        when_modal([](QWidget *dialog) {
            auto *browser = qobject_cast<win_add_component *>(dialog);
            QVERIFY(browser && browser->symbol_mode());
            QTreeWidgetItem *resistor = find(*browser, QStringLiteral("Resistor"));
            for (int i = 0; i < resistor->childCount(); ++i)
                if (resistor->child(i)->text(0) == QLatin1String("0805"))
                    browser->tree()->setCurrentItem(resistor->child(i));
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        w.act_actions_add->trigger();
        QCOMPARE(sheet->components.size(), 1);
        const myComponent *r = sheet->components.first();
        QCOMPARE(r->name, QStringLiteral("R1"));
        QCOMPARE(r->value, QStringLiteral("0805"));
        QCOMPARE(r->footprintlink, QStringLiteral("Chip/R_0805.pff"));
        QCOMPARE(w.current_graphics_view()->undo_stack()->count(), 1);

        when_modal([](QWidget *dialog) {
            auto *browser = qobject_cast<win_add_component *>(dialog);
            browser->tree()->setCurrentItem(find(*browser, QStringLiteral("OpAmp_Dual")));
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        w.act_actions_add->trigger();
        QCOMPARE(sheet->components.size(), 2);
        QCOMPARE(sheet->components.last()->name, QStringLiteral("U1"));
        // U1B is missing: the part dialog comes first.
        QStringList offered;
        when_modal([&](QWidget *dialog) {
            auto *ask = qobject_cast<win_part_select *>(dialog);
            QVERIFY(ask);
            for (int i = 0; i < ask->combo()->count(); ++i)
                offered << ask->combo()->itemText(i);
            QTest::mouseClick(ask->findChild<QPushButton *>(), Qt::LeftButton);
        });
        w.act_actions_add->trigger();
        QCOMPARE(offered, QStringList({"U1B"}));
        QCOMPARE(sheet->components.size(), 3);
        QCOMPARE(sheet->components.last()->part, 2);
        QCOMPARE(sheet->components.last()->name, QStringLiteral("U1"));
    }
};

KORVEL_GUI_TEST_MAIN(test_insert_component)
#include "test_insert_component.moc"
