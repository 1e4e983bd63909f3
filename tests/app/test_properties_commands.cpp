// Edit > Properties in the main window: one selected object opens its properties dialog, one
// selected component the component dialog; an accepted change is one undo step that marks the
// project modified, and Undo takes it back.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/layout_length.h"
#include "dialogs/layout_pad_via.h"
#include "dialogs/win_object_prop.h"
#include "library/win_component_prop.h"
#include "model/geometry.h"
#include "model/myProject.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Runs `edit` on the modal dialog of type T once it shows, then presses its "Ok".
template <typename T> void answer_modal(const std::function<void(T *)> &edit, bool *seen) {
    QTimer::singleShot(0, [edit, seen]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *seen = true;
        edit(dialog);
        for (QPushButton *b : dialog->template findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("Ok"))
                b->click();
        }
    });
}

void type_into(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

class test_properties_commands : public QObject {
    Q_OBJECT
private slots:
    void pad_and_component_properties() {
        auto project = std::make_unique<myProject>();
        project->file_type = file_project;
        project->add_document(doc_sch, QStringLiteral("Schematic 1"));
        myDocument *board = project->add_document(doc_pcb, QStringLiteral("Board 1"));
        myComponent *c = board->new_component();
        c->name = QStringLiteral("J1");
        c->value = QStringLiteral("HDR");
        c->idstamp = -1; // placed on the board alone: ident and value are its own
        board->components.append(c);
        node_data *n = board->new_node();
        myObject *pad = board->new_object(obj_pad);
        pad->node1 = n;
        pad->number = 1;
        pad->width = pad->height = 4000;
        pad->drill = 2000;
        pad->layer = 7;
        pad->layerto = 8;
        myDocument::attach(pad);
        board->add_object(pad, c);
        update_geometry(pad, board);

        win_main w;
        w.install_project(std::move(project));
        w.change_document(1);
        w.state.measure_unit = 2;                     // thou
        QVERIFY(!w.act_edit_properties->isEnabled()); // nothing selected

        // Nothing selected: nothing opens.
        bool seen = false;
        {
            // The guard drops the check when no dialog opened.
            QObject guard;
            QTimer::singleShot(0, &guard, [&seen]() {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    seen = true;
                    modal->close();
                }
            });
            w.act_edit_properties->trigger();
        }
        QVERIFY(!seen);

        pad->selected = true;
        board->selected_objects.append(pad);
        w.update_edit_actions();
        QVERIFY(w.act_edit_properties->isEnabled());
        bool number_enabled = true;
        answer_modal<win_object_prop>(
            [&number_enabled](win_object_prop *d) {
                number_enabled = d->number_edit()->isEnabled();
                type_into(d->pad_via_editor()->width_entry()->line_edit(), QStringLiteral("50"));
            },
            &seen);
        w.act_edit_properties->trigger();
        QVERIFY(seen);
        QVERIFY(!number_enabled); // a component's pad keeps its number in a project
        QCOMPARE(pad->width, 5000);
        QVERIFY(w.act_edit_undo->isEnabled());
        QVERIFY(w.isWindowModified());
        w.act_edit_undo->trigger();
        QCOMPARE(pad->width, 4000);

        pad->selected = false;
        board->selected_objects.clear();
        c->selected = true;
        board->selected_components.append(c);
        w.update_edit_actions();
        seen = false;
        answer_modal<win_component_prop>(
            [](win_component_prop *d) { type_into(d->value_edit(), QStringLiteral("HDR-2")); },
            &seen);
        w.act_edit_properties->trigger();
        QVERIFY(seen);
        QCOMPARE(c->value, QStringLiteral("HDR-2"));
        w.act_edit_undo->trigger();
        QCOMPARE(c->value, QStringLiteral("HDR"));
    }
};

KORVEL_GUI_TEST_MAIN(test_properties_commands)
#include "test_properties_commands.moc"
