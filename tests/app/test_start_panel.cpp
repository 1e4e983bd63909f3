// The start panel of an empty window and the status-bar hint of the tool in use, driven by
// clicks on the panel's buttons and the tool bar.
#include "tests/support/test_main.h"

#include "app/start_panel.h"
#include "app/win_main.h"
#include "model/myDocument.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>

namespace {

const QString wire_hint =
    QStringLiteral("Click to start a wire, double-click or Escape to end; Ctrl: free angle");

// Empties the settings so that recent files left by an earlier test do not show in the next
// window; sync writes the change out at once instead of later from the event loop.
void clear_store() {
    QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
    s.clear();
    s.sync();
}

// QVERIFY leaves just this helper: the failure is recorded but the calling test runs on. The null
// check comes first, so a button that was not found is reported instead of dereferenced.
void click(QWidget *w) {
    QVERIFY(w && w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton);
}

QString example_path() {
    return korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
}

} // namespace

// The panel exists while no file is open. The tests therefore ask start_page() again after opening
// or closing a file, since a pointer taken before may refer to a panel that was replaced.
class test_start_panel : public QObject {
    Q_OBJECT
private slots:
    void init() { clear_store(); }
    void new_project_replaces_the_panel_until_closed();
    void example_and_recent_buttons_open_their_files();
    void open_and_manual_buttons();
    void status_bar_shows_the_tool_hint();
};

void test_start_panel::new_project_replaces_the_panel_until_closed() {
    win_main w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    start_panel *panel = w.start_page();
    QVERIFY(panel);
    QCOMPARE(w.centralWidget(), panel);
    click(panel->new_button());
    // QTRY waits, running events, as the project need not be open yet when the click returns.
    QTRY_VERIFY(w.docs.tabs);
    QCOMPARE(w.file_type(), int(file_project));
    QVERIFY(!w.start_page());
    QCOMPARE(w.centralWidget(), static_cast<QWidget *>(w.docs.tabs));

    w.act_file_close->trigger();
    QCOMPARE(w.file_type(), int(file_none));
    QVERIFY(w.start_page());
    QVERIFY(w.start_page()->isVisible());
}

void test_start_panel::example_and_recent_buttons_open_their_files() {
    const QString example = example_path();
    QVERIFY(QFile::exists(example));
    {
        // Written before the window is built, so the entry is there when it reads its recent
        // files. The inner block destroys the QSettings, which writes the value out.
        QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
        s.setValue(QStringLiteral("recent_file_1"), example);
    }
    win_main w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    start_panel *panel = w.start_page();
    QVERIFY(panel);
    // Every project of the examples folder is offered, by file name.
    QStringList names;
    for (QPushButton *b : panel->example_buttons())
        names << b->text();
    QVERIFY2(names.contains(QStringLiteral("example.kvl")), qPrintable(names.join(',')));
    QCOMPARE(panel->recent_buttons().size(), 1);

    // Stays null if no button carries the name, which click() then reports.
    QPushButton *button = nullptr;
    for (QPushButton *b : panel->example_buttons()) {
        if (b->text() == QStringLiteral("example.kvl"))
            button = b;
    }
    click(button);
    QTRY_COMPARE(w.file_type(), int(file_project));
    // Canonical paths let two spellings of one file, say through a link or "..", compare equal.
    // Both would be empty for a missing file, which the exists check above rules out.
    QCOMPARE(QFileInfo(w.state.file_path).canonicalFilePath(),
             QFileInfo(example).canonicalFilePath());
    QVERIFY(!w.start_page());

    w.act_file_close->trigger();
    QVERIFY(w.start_page());
    // value(0) yields null on an empty list, where at(0) would be out of range.
    click(w.start_page()->recent_buttons().value(0));
    QTRY_COMPARE(w.file_type(), int(file_project));
}

void test_start_panel::open_and_manual_buttons() {
    const QString manual =
        korvel_test::make_temp_dir(QStringLiteral("manual")) + QStringLiteral("/index.html");
    QFile page(manual);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Manual</body></html>");
    page.close();

    win_main w;
    QList<file_dialog> asked;
    // Stands in for the file dialog: it records the kind asked for and returns an empty path, so
    // no real modal dialog blocks the click.
    w.dialogs.choose_file = [&](QWidget *, file_dialog kind, const QString &) {
        asked << kind;
        return QString(); // cancelled
    };
    QList<QUrl> opened;
    w.dialogs.open_url = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    w.set_manual(manual);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    click(w.start_page()->open_button());
    QTRY_COMPARE(asked, QList<file_dialog>{file_dialog::open_project});
    // Cancelled: the panel stays.
    QVERIFY(w.start_page());

    click(w.start_page()->manual_button());
    QTRY_COMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(manual)});

    // Without a manual the button is disabled, as the menu command is.
    w.set_manual(QString());
    QVERIFY(!w.start_page()->manual_button()->isEnabled());
}

void test_start_panel::status_bar_shows_the_tool_hint() {
    win_main w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.sb_hint->text().isEmpty());
    click(w.start_page()->new_button());
    QTRY_VERIFY(w.docs.tabs);

    // The sheet starts with Select; the tool bar's buttons change the tool and its hint.
    QVERIFY(w.sb_hint->text().startsWith(QStringLiteral("Click to select")));
    // widgetForAction gives the tool bar's own button, so the click takes the user's route and
    // also needs the button to be visible and enabled.
    click(w.toolbar_drawing->widgetForAction(w.act_actions_connection));
    QCOMPARE(w.sb_hint->text(), wire_hint);
    click(w.toolbar_drawing->widgetForAction(w.act_actions_polygon));
    QCOMPARE(w.sb_hint->text(),
             QStringLiteral("Click at each corner; right-click or Escape to close the polygon"));

    // On the board (active layer CopperTop) the wire tool routes tracks.
    w.docs.tabs->setCurrentIndex(1);
    QCOMPARE(w.current_kind(), int(doc_pcb));
    // The same action as on the sheet, yet another hint: the text depends on the kind of document
    // as well as on the tool.
    click(w.toolbar_drawing->widgetForAction(w.act_actions_connection));
    QVERIFY2(w.sb_hint->text().startsWith(QStringLiteral("Click on a pad to start a track")),
             qPrintable(w.sb_hint->text()));
    // Back on the sheet its own tool's hint returns.
    w.docs.tabs->setCurrentIndex(0);
    // The wire tool was chosen on the board in between, so the polygon hint shows that the sheet
    // kept its own tool.
    QCOMPARE(w.sb_hint->text(),
             QStringLiteral("Click at each corner; right-click or Escape to close the polygon"));

    w.act_file_close->trigger();
    QVERIFY(w.sb_hint->text().isEmpty());
}

KORVEL_GUI_TEST_MAIN(test_start_panel)
#include "test_start_panel.moc"
