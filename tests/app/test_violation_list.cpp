// The design-rule check as a person runs it: the rules chosen with clicks in the Insulation Check
// dialog, the message with the count of each kind, the violation list whose rows take the board
// view to the violation and select its objects, and "Check again" after the board has changed.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "dialogs/win_drc.h"
#include "dialogs/win_violations.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

QPushButton *button_in(QWidget *parent, const QString &text) {
    for (QPushButton *b : parent->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Runs `edit` on the Insulation Check dialog once it shows, then clicks its "Check" button.
void answer_dialog(const std::function<void(win_drc *)> &edit) {
    QTimer::singleShot(0, [edit]() {
        auto *dialog = qobject_cast<win_drc *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        edit(dialog);
        QTest::mouseClick(button_in(dialog, QStringLiteral("Check")), Qt::LeftButton);
    });
}

// A click in the middle of a check box's indicator and text.
void click_box(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void click_row(QTreeWidget *list, int row) {
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// The board of a project: a footprint with two square pads of nets 1 and 2 whose copper is 6000
// apart, and far from them a free track 300 wide (below the 600 of the default track rule).
struct board_fixture {
    std::unique_ptr<myProject> project = std::make_unique<myProject>();
    myDocument *board = nullptr;
    myObject *pads[2] = {nullptr, nullptr};
    myObject *track = nullptr;

    board_fixture() {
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
            pads[i] = p;
        }
        node_data *a = board->new_node();
        node_data *b = board->new_node();
        a->point = QPoint(400000, 300000);
        b->point = QPoint(420000, 300000);
        track = board->new_object(obj_wire);
        track->node1 = a;
        track->node2 = b;
        track->point1 = a->point;
        track->point2 = b->point;
        track->penwidth = 300;
        track->layer = track->layerto = 7;
        myDocument::attach(track);
        board->add_object(track);
        update_document_geometry(board);
    }
};

// The scene point in the middle of the view.
QPointF view_centre(myGraphicsView *view) {
    return view->mapToScene(view->viewport()->rect().center());
}

} // namespace

class test_violation_list : public QObject {
    Q_OBJECT
private slots:
    void check_list_and_check_again() {
        win_main w;
        w.resize(1200, 900);
        w.show();
        board_fixture f;
        myDocument *board = f.board;
        w.install_project(std::move(f.project));
        w.change_document(1);
        w.state.measure_unit = 2; // thou
        QStringList told;
        auto tell = [&told](QWidget *, const QString &, const QString &text) { told << text; };
        w.dialogs.inform = tell;
        w.dialogs.warn = tell;

        // The track rule switched off with a click: the board is clean.
        answer_dialog([](win_drc *d) { click_box(d->rule_box(rule_track_width)); });
        w.act_documents_insulation_check->trigger();
        QCOMPARE(told, QStringList{"No violation found."});
        QVERIFY(w.violations_dock && w.violations_dock->isVisible());
        QCOMPARE(w.violations_dock->list()->topLevelItemCount(), 0);
        QVERIFY(!w.state.drc.rules.enabled[rule_track_width]);

        // Switched on again, and pads 60 thou apart asked for: one of each.
        answer_dialog([](win_drc *d) {
            QVERIFY(!d->rule_box(rule_track_width)->isChecked()); // remembered
            click_box(d->rule_box(rule_track_width));
            QLineEdit *via = d->entry(2);
            via->selectAll();
            QTest::keyClicks(via, QStringLiteral("60"));
        });
        w.act_documents_insulation_check->trigger();
        QCOMPARE(told.last(), QStringLiteral("2 violation(s) found: Clearance 1, Track width 1."));
        QTreeWidget *list = w.violations_dock->list();
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(w.violations_dock->summary()->text(), told.last());
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Clearance"));
        QCOMPARE(list->topLevelItem(0)->text(4), QStringLiteral("60 thou"));
        QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("wire"));
        QCOMPARE(list->topLevelItem(1)->text(4), QStringLiteral("3 thou"));
        QCOMPARE(list->topLevelItem(1)->text(5), QStringLiteral("6 thou"));
        QVERIFY(f.pads[0]->highlighted && f.track->highlighted);

        // A row takes the view to the track, far from where it was, and selects it.
        myGraphicsView *view = w.docs.board_view;
        view->zoom_fit(QRect(-5000, -5000, 20000, 10000));
        const double pixel = 1 / view->transform().m11();
        QVERIFY((view_centre(view) - QPointF(400000, 300000)).manhattanLength() > 100000);
        click_row(list, 1);
        QVERIFY(f.track->selected);
        QVERIFY(board->selected_objects.contains(f.track));
        QVERIFY(!f.pads[0]->selected);
        QVERIFY((view_centre(view) - QPointF(400000, 300000)).manhattanLength() <= 4 * pixel);

        click_row(list, 0);
        QVERIFY(f.pads[0]->selected && f.pads[1]->selected);
        QVERIFY(!f.track->selected);
        QVERIFY((view_centre(view) - QPointF(5000, 2000)).manhattanLength() <= 4 * pixel);

        // The track made wide enough; "Check again" runs the same rules on the board as it is.
        f.track->penwidth = 800;
        update_geometry(f.track, board);
        QTest::mouseClick(w.violations_dock->check_again_button(), Qt::LeftButton);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(w.violations_dock->summary()->text(),
                 QStringLiteral("1 violation(s) found: Clearance 1."));
        QCOMPARE(told.size(), 2); // the list speaks; no further message
        QVERIFY(!f.track->highlighted);

        // Closing the file empties the list: its rows would lead to objects that are gone.
        w.close_all_documents();
        QCOMPARE(list->topLevelItemCount(), 0);
    }
};

KORVEL_GUI_TEST_MAIN(test_violation_list)
#include "test_violation_list.moc"
