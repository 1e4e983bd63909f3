// The main window's "Realtime DRC" and "Insulation Check" commands on the board of a project:
// what they keep in the clearance settings and what the check flags on the board.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/win_drc.h"
#include "model/geometry.h"
#include "model/myProject.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// Runs `edit` on the DRC dialog once it shows, then presses the button with the text.
void answer_dialog(const std::function<void(win_drc *)> &edit, const QString &button) {
    QTimer::singleShot(0, [edit, button]() {
        auto *dialog = qobject_cast<win_drc *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        edit(dialog);
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->text() == button)
                b->click();
        }
    });
}

// Two square pads of nets 1 and 2 whose copper is 6000 apart, one of them selected.
struct small_board {
    std::unique_ptr<myProject> project = std::make_unique<myProject>();
    myDocument *board = nullptr;
    myObject *pads[2] = {nullptr, nullptr};

    small_board() {
        project->file_type = file_project;
        project->add_document(doc_sch, QStringLiteral("Schematic 1"));
        board = project->add_document(doc_pcb, QStringLiteral("Board 1"));
        myComponent *c = board->new_component();
        board->components.append(c);
        c->counterpart = c; // stands for the schematic symbol: the pads keep their nets
        for (int i = 0; i < 2; ++i) {
            node_data *n = board->new_node();
            n->point = QPoint(10000 * i, 0);
            n->net = i + 1;
            myObject *p = board->new_object(obj_pad);
            p->node1 = n;
            p->shape = pad_rectangle;
            p->width = p->height = 4000;
            p->layer = 7;
            p->layerto = 8;
            myDocument::attach(p);
            board->add_object(p, c);
            update_geometry(p, board);
            pads[i] = p;
        }
        pads[0]->selected = true;
        board->selected_objects.append(pads[0]);
    }

    // Hands the project to the window with the board (or the sheet) in front.
    void show_in(win_main &w, bool on_board = true) {
        w.install_project(std::move(project));
        w.change_document(on_board ? 1 : 0);
    }
};

} // namespace

class test_drc_commands : public QObject {
    Q_OBJECT
private slots:
    void insulation_check_flags_the_board() {
        win_main w;
        small_board b;
        b.show_in(w);
        w.state.measure_unit = 2; // thou
        QStringList told;
        w.dialogs.inform = [&told](QWidget *, const QString &, const QString &text) {
            told << text;
        };
        w.dialogs.warn = [&told](QWidget *, const QString &, const QString &text) { told << text; };

        // 50 thou (5000) is below the 6000 of copper between the pads: clean, and the user is
        // told so rather than left with an unchanged board.
        answer_dialog([](win_drc *) {}, QStringLiteral("Check"));
        QMetaObject::invokeMethod(&w, "documents_insulation_check");
        QVERIFY(!b.pads[0]->highlighted && !b.pads[1]->highlighted);
        QVERIFY(b.board->highlight_switch);
        QVERIFY(!b.pads[0]->selected && b.board->selected_objects.isEmpty());
        QCOMPARE(told, QStringList{"No violation found."});

        answer_dialog([](win_drc *d) { d->entry(2)->setText(QStringLiteral("60.0")); },
                      QStringLiteral("Check"));
        QMetaObject::invokeMethod(&w, "documents_insulation_check");
        QVERIFY(b.pads[0]->highlighted && b.pads[1]->highlighted);
        // One pair of pads: the user is told how many, not left to search the board.
        QCOMPARE(told, QStringList({"No violation found.", "1 violation(s) found: Clearance 1."}));
        QCOMPARE(w.state.drc.insulation.via_via, 6000);
        QCOMPARE(w.state.drc.realtime.via_via, 5000); // the realtime set is untouched

        // Cancel changes nothing.
        answer_dialog([](win_drc *d) { d->entry(2)->setText(QStringLiteral("1.0")); },
                      QStringLiteral("Cancel"));
        QMetaObject::invokeMethod(&w, "documents_insulation_check");
        QCOMPARE(w.state.drc.insulation.via_via, 6000);
        QVERIFY(b.pads[0]->highlighted);
    }

    void realtime_settings() {
        win_main w;
        small_board b;
        b.show_in(w);
        w.state.measure_unit = 2;
        answer_dialog(
            [](win_drc *d) {
                d->entry(0)->setText(QStringLiteral("7.0"));
                d->low_insulation_box()->setChecked(false);
            },
            QStringLiteral("Ok"));
        QMetaObject::invokeMethod(&w, "documents_realtime_drc");
        QCOMPARE(w.state.drc.realtime.line_line, 700);
        QCOMPARE(w.state.drc.insulation.line_line, 700);
        QVERIFY(w.state.drc.realtime_drc_on);
        QVERIFY(!w.state.drc.check_low_insulation_on);
    }

    void a_new_board_view_resets_the_clearances() {
        win_main w;
        w.state.drc.realtime.line_line = 700;
        w.state.drc.realtime_drc_on = false;
        QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        QCOMPARE(w.state.drc.realtime.line_line, 5000);
        QVERIFY(w.state.drc.realtime_drc_on);
    }

    void only_on_a_project_board() {
        win_main w;
        small_board b;
        b.show_in(w, false);
        bool shown = false;
        QTimer::singleShot(0, [&shown]() {
            if (QWidget *m = QApplication::activeModalWidget()) {
                shown = true;
                m->close();
            }
        });
        QMetaObject::invokeMethod(&w, "documents_insulation_check");
        QVERIFY(!shown);
        QCoreApplication::processEvents();
    }
};

KORVEL_GUI_TEST_MAIN(test_drc_commands)
#include "test_drc_commands.moc"
