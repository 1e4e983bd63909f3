// The settings commands of the main window on the example: the schematic workspace's wire
// width reaches every existing wire as an undoable change, the file shows as modified so that
// closing asks, and "Default settings" leaves the open file's values alone.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/layout_length.h"
#include "dialogs/win_settings.h"
#include "io/glyph_file.h"
#include "model/vector_font.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

namespace {

// Runs `work` on the next settings dialog once it shows, then presses its button.
void on_next_settings(QObject *guard, const std::function<void(win_settings *)> &work,
                      const char *button) {
    // The timer has to be armed before the command is triggered, because the modal dialog then
    // runs its own event loop and the shot fires inside it. Destroying guard cancels a pending
    // shot, which also ends the retries.
    QTimer::singleShot(10, guard, [guard, work, button]() {
        auto *d = qobject_cast<win_settings *>(QApplication::activeModalWidget());
        if (!d) {
            // No settings dialog is active yet, so another 10 ms shot is armed with the same work
            // and button.
            on_next_settings(guard, work, button);
            return;
        }
        // The work goes before the button, which may close the dialog. A failed QCOMPARE in the
        // work returns from the work alone, so the button is still pressed and the test does not
        // hang.
        work(d);
        d->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

// The widths come in the order of the document's objects, so lists taken before a change and after
// its undo compare wire by wire.
QList<double> wire_widths(const myDocument &doc) {
    QList<double> widths;
    for (const myObject *o : doc.objects()) {
        if (o->type == obj_wire)
            widths << o->penwidth;
    }
    return widths;
}

} // namespace

class test_win_main_settings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(load_vector_font(korvel_test::repo_data(QStringLiteral("Internal_Vector_Font")),
                                 vector_font()) > 0);
    }

    void wire_width_reaches_every_wire() {
        win_main w;
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        w.docs.tabs->setCurrentIndex(0);
        QVERIFY(w.act_documents_workspace->isEnabled());
        QVERIFY(!w.isWindowModified());
        myGraphicsView *sheet = w.docs.schematic_views.first();
        const QList<double> before = wire_widths(*sheet->document());
        // Without a wire on the sheet the loop over the widths below would pass with nothing
        // compared.
        QVERIFY(!before.isEmpty());

        QObject guard;
        on_next_settings(
            &guard,
            [](win_settings *d) {
                QCOMPARE(d->mode(), int(settings_sch_workspace));
                QComboBox *combo = d->sch_wire_entry()->pen_combo();
                combo->setCurrentIndex(2);
                // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by
                // the user, so the test emits it itself.
                emit combo->activated(2);
            },
            "ok");
        w.act_documents_workspace->trigger();
        QCOMPARE(w.state.defaults.typed.sch_pen_width_wire, 2200);
        for (double width : wire_widths(*sheet->document()))
            QCOMPARE(width, 2200.0);
        QVERIFY(w.isWindowModified());
        // A single undo has to bring back all the widths, so the change must be one step on the
        // sheet's stack.
        sheet->undo_stack()->undo();
        QCOMPARE(wire_widths(*sheet->document()), before);
    }

    void default_settings_leave_the_open_file_alone() {
        win_main w;
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        w.docs.tabs->setCurrentIndex(1);
        const QColor copper = w.state.defaults.typed.layer_colours[7];
        QObject guard;
        on_next_settings(
            &guard,
            [](win_settings *d) {
                // A fixed answer takes the place of the colour chooser, so no second dialog waits
                // for a user.
                d->choose_colour = [](const QColor &, QWidget *) { return QColor(1, 2, 3); };
                QTableWidget *layers = d->colour_table(3);
                // Emits the table's signal directly instead of clicking. Row 7 - 3 = 4 stands for
                // layer 7, whose colour is checked below.
                layers->itemClicked(layers->item(7 - 3, 0));
            },
            "ok");
        w.act_tools_general_default_settings->trigger();
        QCOMPARE(w.state.defaults.typed.layer_colours[7], copper);
        QVERIFY(!w.isWindowModified());
        // The chosen colour must be found in the stored settings, although the open file kept its
        // own.
        w.state.settings->sync();
        QCOMPARE(w.state.settings->value(QStringLiteral("PCB_colour_copper1")).value<QColor>(),
                 QColor(1, 2, 3));
    }
};

KORVEL_GUI_TEST_MAIN(test_win_main_settings)
#include "test_win_main_settings.moc"
