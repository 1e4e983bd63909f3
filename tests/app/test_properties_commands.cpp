// Edit > Properties in the main window: one selected object opens its properties dialog, one
// selected component the component dialog; an accepted change is one undo step that marks the
// project modified, and Undo takes it back.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "tests/check/board_builder.h"
#include "view/myGraphicsView.h"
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
    // A zero timer fires when an event loop next runs, here the dialog's own, so this must be
    // called before the action or click that blocks on the dialog. `edit` is copied into the
    // lambda because the caller's temporary is gone by then; `seen` is a bare pointer and has to
    // outlive the call.
    QTimer::singleShot(0, [edit, seen]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *seen = true;
        edit(dialog);
        // The text must match exactly, so a button reading "OK" or "&Ok" is passed over.
        // `template` is needed because the type of `dialog` depends on T.
        for (QPushButton *b : dialog->template findChildren<QPushButton *>()) {
            if (b->text() == QLatin1String("Ok"))
                b->click();
        }
    });
}

// Replaces the field's text with key events, so the line edit reports it as user input
// (textEdited), which setText does not. Emptying it first matters: typing 50 after an existing 40
// would give 4050.
void type_into(QLineEdit *edit, const QString &text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

// Each test builds a project in memory, hands it to a new win_main and drives actions or mouse
// events. The raw pointers taken while building serve for the checks afterwards, so the window
// must still be alive there.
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
        // With thou as the unit a typed 50 comes back as 5000, so 100 units make one thou and this
        // pad starts 40 thou wide.
        pad->width = pad->height = 4000;
        pad->drill = 2000;
        pad->layer = 7;
        pad->layerto = 8;
        myDocument::attach(pad);
        board->add_object(pad, c);
        update_geometry(pad, board);

        win_main w;
        // Moving the unique_ptr passes ownership without moving the project itself: `project` is
        // null from here on, while `board`, `pad` and `c` still point to the same objects.
        w.install_project(std::move(project));
        w.change_document(1);
        w.state.measure_unit = 2; // thou
        QVERIFY(w.act_edit_properties->isEnabled());

        // Nothing selected: nothing opens.
        bool seen = false;
        {
            // The guard drops the check when no dialog opened.
            QObject guard;
            // Without the guard, a check still pending here would fire in the loop of the next
            // dialog and close it before its fields were edited.
            QTimer::singleShot(0, &guard, [&seen]() {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    seen = true;
                    // Closing ends the modal loop; otherwise trigger() would not return and the
                    // test would hang instead of failing.
                    modal->close();
                }
            });
            w.act_edit_properties->trigger();
        }
        QVERIFY(!seen);

        // The selection is held twice, as a flag on the object and in the document's list, so both
        // are set here and both are cleared later.
        pad->selected = true;
        board->selected_objects.append(pad);
        // Starts true so that the check further down fails if the dialog's lambda never ran.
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
        // 50 typed as thou, times 100. A single Undo must bring back 4000, which shows the
        // dialog's change to be one step.
        QCOMPARE(pad->width, 5000);
        QVERIFY(w.act_edit_undo->isEnabled());
        QVERIFY(w.isWindowModified());
        w.act_edit_undo->trigger();
        QCOMPARE(pad->width, 4000);

        pad->selected = false;
        board->selected_objects.clear();
        c->selected = true;
        board->selected_components.append(c);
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

    // A double click in the Select tool selects what lies under the pointer alone and opens
    // its properties; on empty ground it opens nothing.
    void double_click_opens_properties_data() {
        // Points are in scene units. An empty title stands for no dialog, because `opened` stays
        // empty when the poll finds none.
        QTest::addColumn<QPoint>("at"); // scene point
        QTest::addColumn<QString>("title");
        QTest::newRow("track") << QPoint(25000, 0) << "Wire Properties";
        // The centre of the 8000 wide pad. It belongs to J1, so the component is expected to be
        // selected and not the pad.
        QTest::newRow("pad of a footprint") << QPoint(0, 50000) << "Properties";
        // 10000 beyond the track's end in x and 60000 off it in y, and 56000 right of the pad's
        // edge at 4000.
        QTest::newRow("empty ground") << QPoint(60000, 60000) << QString();
    }
    void double_click_opens_properties() {
        QFETCH(QPoint, at);
        QFETCH(QString, title);
        auto project = std::make_unique<myProject>();
        project->file_type = file_project;
        project->add_document(doc_sch, QStringLiteral("Schematic 1"));
        myDocument *board = project->add_document(doc_pcb, QStringLiteral("Board 1"));
        myObject *track = board_builder::wire(*board, QPoint(0, 0), QPoint(50000, 0), 2000);
        myComponent *c = board->new_component();
        c->name = QStringLiteral("J1");
        c->idstamp = -1;
        board->components.append(c);
        myObject *pad = board->new_object(obj_pad);
        pad->node1 = board_builder::node_at(*board, QPoint(0, 50000));
        pad->number = 1;
        pad->width = pad->height = 8000;
        pad->drill = 3000;
        pad->layer = 7;
        pad->layerto = 8;
        myDocument::attach(pad);
        board->add_object(pad, c);
        update_geometry(pad, board);
        update_component_rect(c);

        win_main w;
        w.install_project(std::move(project));
        w.change_document(1);
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        myGraphicsView *view = w.current_graphics_view();
        // At 0.004 pixels per unit the 50000 long track takes 200 pixels and the pad 32. Centred
        // on (25000, 25000), the farthest point, (60000, 60000), lies 140 pixels from the middle
        // in x and y, inside the 1000 by 800 window.
        view->setTransform(QTransform::fromScale(0.004, 0.004));
        view->centerOn(25000, 25000);
        QCoreApplication::processEvents();

        QString opened;
        QObject guard;
        // A repeating timer, because the dialog may open inside any of the three mouse calls
        // below. Its loop runs the poll, which notes the title and closes it so that the mouse
        // call can return.
        QTimer poll(&guard);
        connect(&poll, &QTimer::timeout, [&opened]() {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->windowTitle();
                modal->close();
            }
        });
        poll.start(5);
        const QPoint device = view->mapFromScene(QPointF(at));
        QWidget *viewport = view->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, device);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, device);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, device);
        poll.stop();
        QCOMPARE(opened, title);
        if (title.isEmpty()) {
            QVERIFY(board->selected_objects.isEmpty() && board->selected_components.isEmpty());
        } else if (title == QLatin1String("Properties")) {
            QCOMPARE(board->selected_components, QList<myComponent *>{c});
            QVERIFY(board->selected_objects.isEmpty());
        } else {
            QCOMPARE(board->selected_objects, QList<myObject *>{track});
            QVERIFY(board->selected_components.isEmpty());
        }
    }

    // The insertion tools ask for a new object's properties in the object properties dialog,
    // titled with the tool's text; Ok adds the object with the values entered, as one step.
    void insertion_tools_open_the_dialog() {
        auto project = std::make_unique<myProject>();
        project->file_type = file_project;
        myDocument *sheet = project->add_document(doc_sch, QStringLiteral("Schematic 1"));
        project->add_document(doc_pcb, QStringLiteral("Board 1"));
        win_main w;
        w.install_project(std::move(project));
        w.change_document(0);
        w.resize(1000, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.act_actions_text->trigger();
        const int before = sheet->objects().size();
        QString title;
        bool seen = false;
        // Armed before the click, since the dialog opens inside mouseClick and holds it until Ok.
        answer_modal<win_object_prop>(
            [&title](win_object_prop *d) {
                title = d->windowTitle();
                type_into(d->text_edit(), QStringLiteral("HELLO"));
            },
            &seen);
        QWidget *viewport = w.current_graphics_view()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewport->rect().center());
        QVERIFY(seen);
        QCOMPARE(title, QStringLiteral("Insert Text"));
        QCOMPARE(sheet->objects().size(), before + 1);
        bool added = false;
        for (const myObject *o : sheet->objects())
            added = added || (o->type == obj_text && o->text == QLatin1String("HELLO"));
        QVERIFY(added);
        // Back to the earlier count after one Undo, so adding the object and its text is one step.
        w.act_edit_undo->trigger();
        QCOMPARE(sheet->objects().size(), before);
    }
};

KORVEL_GUI_TEST_MAIN(test_properties_commands)
#include "test_properties_commands.moc"
