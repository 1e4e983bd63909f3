// The editor's Update Netlist, Clean Up and Report NC on the example project, driven through
// their actions and the real report window and message boxes.
#include "tests/support/test_main.h"

#include "app/win_main.h"
#include "bench/example_design.h"
#include "check/pin_net_table.h"
#include "dialogs/win_report.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/geometry.h"
#include "model/myProject.h"
#include "tests/check/board_builder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <functional>

namespace {

myComponent *component_named(const myDocument *doc, const QString &name) {
    for (myComponent *c : doc->components) {
        if (c->name == name)
            return c;
    }
    return nullptr;
}

// The example project with `change` applied to its board, written to a fresh folder.
QString example_with(const QString &name, const std::function<void(myDocument *)> &change) {
    std::unique_ptr<myProject> project = make_example_project();
    myDocument *board = project->board();
    update_document_geometry(board);
    change(board);
    const QString path = korvel_test::make_temp_dir(name) + QStringLiteral("/example.kvl");
    io_message error;
    if (!design_writer::write_design_file(path, *project, &error))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Answers every modal box that opens until `stop` is set: `answer` gets the box.
struct responder {
    QTimer timer;
    std::function<void(QWidget *)> answer;
    explicit responder(std::function<void(QWidget *)> a) : answer(std::move(a)) {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            if (QWidget *w = QApplication::activeModalWidget())
                answer(w);
        });
        timer.start();
    }
};

QPushButton *button(QWidget *box, const QString &text) {
    for (QPushButton *b : box->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// The board's element of a project's text.
QByteArray xml_of(const QString &path) {
    QByteArray xml;
    io_message error;
    xml_sax_handler::read_xml(path, &xml, &error);
    return xml;
}

QByteArray board_xml(const QByteArray &xml) {
    const int from = xml.indexOf("type=\"pcb\"");
    const int to = xml.indexOf("</document>", from);
    return from < 0 || to < 0 ? QByteArray() : xml.mid(from, to - from);
}

} // namespace

class test_connect_commands : public QObject {
    Q_OBJECT
private slots:
    void update_netlist_reports_and_undoes();
    void update_netlist_refuses_a_plane_beyond_the_fill_limit();
    void clean_up_asks_cluster_by_cluster();
    void report_nc_shows_the_sheet();
};

// A bottom track from the LED's pad 1 (the LED net) to the connector's pad 1 (VCC) joins two
// nets: the update removes it, fills the plane and reports; the board equals what korvel-cli
// writes; undo brings the track back.
void test_connect_commands::update_netlist_reports_and_undoes() {
    const QString path = example_with(QStringLiteral("update"), [](myDocument *board) {
        const myComponent *led = component_named(board, QStringLiteral("D1"));
        const myComponent *header = component_named(board, QStringLiteral("J1"));
        board_builder::wire(*board, last_pad_numbered(led, 1)->node1->point,
                            last_pad_numbered(header, 1)->node1->point, 1000, 8);
    });
    win_main w;
    QVERIFY(w.open_file(path));
    w.change_document(1);
    myDocument *board = w.docs.project->board();
    QVERIFY(board->ground_planes_sketch);
    const int objects = board->object_count();

    QStringList shown;
    responder r([&shown](QWidget *box) {
        auto *report = qobject_cast<win_report *>(box);
        if (!report)
            return;
        for (int i = 0; i < report->list()->count(); ++i)
            shown << report->list()->item(i)->text();
        shown << report->first_summary()->text() << report->second_summary()->text();
        QTest::mouseClick(button(report, QStringLiteral("Ok")), Qt::LeftButton);
    });
    w.act_documents_update_netlist->trigger();
    QCOMPARE(shown, QStringList({"DRC error. Removed 1 object(s).", "-------------------------",
                                 "1 Warning(s), 0 Error(s)", "3 Net(s), 1 Via(s), 8 Pad(s)",
                                 "0 Active Ratsnest(s), 5 Wired Ratsnest(s)"}));
    QCOMPARE(board->object_count(), objects - 1);
    QVERIFY(!board->ground_planes_sketch);
    for (const myObject *o : board->objects()) {
        if (o->type == obj_groundplane)
            QVERIFY(!o->lines.isEmpty());
    }

    const QString by_cli = korvel_test::make_temp_dir(QStringLiteral("cli")) + "/e.kvl";
    const auto cli = korvel_test::run_cli(
        {QStringLiteral("update-netlist"), path, QStringLiteral("--out"), by_cli});
    QCOMPARE(cli.exit_code, 1);
    QCOMPARE(board_xml(design_writer::design_xml(*w.docs.project)), board_xml(xml_of(by_cli)));

    // Undo brings the track back; redo takes it away again.
    QUndoStack *undo = w.docs.board_view->undo_stack();
    undo->undo();
    QCOMPARE(board->object_count(), objects);
    undo->redo();
    QCOMPARE(board->object_count(), objects - 1);
}

// A plane at a grid of 1 is beyond what the fill takes: a click on Update Netlist says why in a
// box titled "Error" and changes nothing (no undo step, the board's text as it was).
void test_connect_commands::update_netlist_refuses_a_plane_beyond_the_fill_limit() {
    const QString path = example_with(QStringLiteral("refused"), [](myDocument *board) {
        for (myObject *o : board->objects()) {
            if (o->type == obj_groundplane)
                o->width = 1;
        }
    });
    win_main w;
    w.show();
    QVERIFY(w.open_file(path));
    w.change_document(1);
    const QByteArray before = board_xml(design_writer::design_xml(*w.docs.project));
    QString title, text;
    responder r([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        if (!message)
            return;
        title = message->windowTitle();
        text = message->text();
        QTest::keyClick(message, Qt::Key_Return);
    });
    QWidget *button = w.toolbar_drawing->widgetForAction(w.act_documents_update_netlist);
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Error"));
    QVERIFY2(text.startsWith(QStringLiteral("Ground plane GND on CopperBottom cannot be filled")),
             qPrintable(text));
    QCOMPARE(w.docs.board_view->undo_stack()->count(), 0);
    QCOMPARE(board_xml(design_writer::design_xml(*w.docs.project)), before);
}

// The example board with a stub off a track into free space and a lone via: two clusters. Esc
// skips each, leaving the board as it was; Delete removes each in its own undo step.
void test_connect_commands::clean_up_asks_cluster_by_cluster() {
    const QString path = example_with(QStringLiteral("clean"), [](myDocument *board) {
        myComponent *r1 = component_named(board, QStringLiteral("R1"));
        const QPoint p = last_pad_numbered(r1, 1)->node1->point;
        board_builder::wire(*board, p, p + QPoint(0, -15000), 1000);
        board_builder::via(*board, QPoint(140000, 5000), 4000);
    });
    win_main w;
    QVERIFY(w.open_file(path));
    w.change_document(1);
    myDocument *board = w.docs.project->board();
    const int objects = board->object_count();

    QVector<int> selected;
    {
        responder r([&](QWidget *box) {
            auto *question = qobject_cast<QMessageBox *>(box);
            if (!question || question->text() != QLatin1String("Clean Up?"))
                return;
            selected << board->selected_objects.size();
            QTest::keyClick(question, Qt::Key_Escape);
        });
        w.act_documents_clean_up->trigger();
    }
    QCOMPARE(selected, QVector<int>({1, 1}));
    QCOMPARE(board->object_count(), objects);
    QVERIFY(board->selected_objects.isEmpty());

    {
        responder r([&](QWidget *box) {
            auto *question = qobject_cast<QMessageBox *>(box);
            if (question && question->text() == QLatin1String("Clean Up?"))
                QTest::mouseClick(button(question, QStringLiteral("&Delete")), Qt::LeftButton);
        });
        w.act_documents_clean_up->trigger();
    }
    QCOMPARE(board->object_count(), objects - 2);
    QUndoStack *undo = w.docs.board_view->undo_stack();
    QCOMPARE(undo->count(), 2);
    undo->undo();
    QCOMPARE(board->object_count(), objects - 1);
}

void test_connect_commands::report_nc_shows_the_sheet() {
    win_main w;
    QVERIFY(w.open_file(korvel_test::repo_data(QStringLiteral("Examples/example.kvl"))));
    w.change_document(0);
    QString title, text;
    responder r([&](QWidget *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        if (!message)
            return;
        title = message->windowTitle();
        text = message->text();
        QTest::keyClick(message, Qt::Key_Return);
    });
    w.act_documents_report->trigger();
    QCOMPARE(title, QStringLiteral("Report NC"));
    QCOMPARE(text, QStringLiteral("Schematic 1\n\nAll pins connected."));
}

KORVEL_GUI_TEST_MAIN(test_connect_commands)
#include "test_connect_commands.moc"
