// The drawing commands of the main window as a user meets them: which tools and Edit commands
// are offered on sheets and boards after switching tabs by clicking, the Node Edit icon, and the
// pointer read-out of the status bar.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>

namespace {

void clear_store() {
    QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
    s.clear();
    s.sync();
}

void click_tab(win_main &w, int index) {
    QTabBar *bar = w.docs.tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(w.docs.tabs->currentIndex(), index);
}

int tab_of_kind(const win_main &w, int kind) {
    for (int i = 0; i < w.docs.tabs->count(); ++i) {
        if (w.docs.kind_of(w.docs.tabs->widget(i)) == kind)
            return i;
    }
    return -1;
}

// Picks an entry of a pop-up menu with the mouse.
void choose(QMenu *menu, QAction *action) {
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

QImage icon_image(const QIcon &icon) {
    return icon.pixmap(QSize(24, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A pointer move over the view, as the window system delivers it.
void move_pointer(myGraphicsView *view, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

} // namespace

class test_win_main_tools : public QObject {
    Q_OBJECT
private slots:
    void init() { clear_store(); }

    // Each sheet offers the polyline tool and no ground-plane commands, also after a board (on
    // its copper layer, where polylines give way to tracks) was current; a board offers them.
    void drawing_commands_follow_the_tab_data() {
        QTest::addColumn<bool>("open_example");
        QTest::newRow("new project") << false;
        QTest::newRow("opened example") << true;
    }
    void drawing_commands_follow_the_tab() {
        QFETCH(bool, open_example);
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (open_example)
            QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
        else
            w.file_new_prj();
        const int sheet = tab_of_kind(w, doc_sch), board = tab_of_kind(w, doc_pcb);
        QVERIFY(sheet >= 0 && board >= 0);
        for (int round = 0; round < 2; ++round) {
            click_tab(w, board);
            QVERIFY(layer_is_copper(w.current_document()->active_layer));
            QVERIFY(!w.act_actions_polyline->isEnabled());
            QVERIFY(w.act_actions_ground_plane->isEnabled());
            QVERIFY(w.act_edit_ground_planes_sketch_mode_on->isEnabled());
            click_tab(w, sheet);
            QVERIFY(w.act_actions_polyline->isEnabled());
            QVERIFY(!w.act_actions_ground_plane->isEnabled());
            QVERIFY(!w.act_edit_ground_planes_sketch_mode_on->isEnabled());
        }
    }

    // Choosing "All layers" or "Active layer" shows at once in the Node Edit icon on a board;
    // a sheet always shows the plain icon.
    void node_edit_icon_follows_the_layer_choice() {
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.file_new_prj();
        const QImage all = icon_image(QIcon(QStringLiteral(":/Resources/chart_line.png")));
        const QImage active = icon_image(QIcon(QStringLiteral(":/Resources/chart_line2.png")));
        QVERIFY(all != active);
        click_tab(w, tab_of_kind(w, doc_pcb));
        QCOMPARE(icon_image(w.act_actions_edit_node->icon()), all);
        choose(w.menu_node_edit_modes, w.act_actions_edit_node_active_layer);
        QVERIFY(w.act_actions_edit_node_active_layer->isChecked());
        QCOMPARE(icon_image(w.act_actions_edit_node->icon()), active);
        click_tab(w, tab_of_kind(w, doc_sch));
        QCOMPARE(icon_image(w.act_actions_edit_node->icon()), all);
        click_tab(w, tab_of_kind(w, doc_pcb));
        QCOMPARE(icon_image(w.act_actions_edit_node->icon()), active);
        choose(w.menu_node_edit_modes, w.act_actions_edit_node_all_layers);
        QCOMPARE(icon_image(w.act_actions_edit_node->icon()), all);
    }

    // The Y of the pointer read-out grows upwards when the option says so, on every document,
    // also on those created after the option was read.
    void pointer_y_follows_the_axis_option_data() {
        QTest::addColumn<bool>("y_up");
        QTest::addColumn<int>("kind");
        QTest::newRow("up, board") << true << int(doc_pcb);
        QTest::newRow("up, sheet") << true << int(doc_sch);
        QTest::newRow("down, board") << false << int(doc_pcb);
    }
    void pointer_y_follows_the_axis_option() {
        QFETCH(bool, y_up);
        QFETCH(int, kind);
        QSettings(QStringLiteral("Mardo"), QStringLiteral("Korvel"))
            .setValue(QStringLiteral("y_axis_is_up"), y_up);
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.file_new_prj();
        click_tab(w, tab_of_kind(w, kind));
        myGraphicsView *view = w.current_graphics_view();
        QVERIFY(view);
        // Well above the origin and right of it, on any grid.
        const QPointF above = QPointF(w.current_document()->origin) + QPointF(100000, -100000);
        move_pointer(view, view->mapFromScene(above));
        const QString x = w.sb_labels[0]->text(), y = w.sb_labels[1]->text();
        QVERIFY2(x.startsWith(QLatin1String("X = ")) && !x.contains(QLatin1Char('-')),
                 qPrintable(x));
        QVERIFY2(y.startsWith(QLatin1String("Y = ")), qPrintable(y));
        QCOMPARE(y.contains(QLatin1Char('-')), !y_up);
    }
};

KORVEL_GUI_TEST_MAIN(test_win_main_tools)
#include "test_win_main_tools.moc"
