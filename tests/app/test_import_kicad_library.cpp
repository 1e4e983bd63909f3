// Library > "Import KiCad Library..." with real clicks: a KiCad footprint library written for
// the tests lands in the user's own library (never in the program's data folder), the browser
// lists it beside the starter library, one of its footprints is placed on the board with
// clicks, and the Gerber file of the copper layer flashes its pads where the footprint puts
// them.
#include "tests/support/test_main.h"
#include "tests/support/modal_answer.h"

#include "app/win_main.h"
#include "library/win_add_component.h"
#include "library/win_import_kicad.h"
#include "model/myProject.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

namespace {

using korvel_test::when_modal;

// Paths come back relative to the folder and sorted, because QDirIterator promises no order; two
// listings can then be compared directly. Only names are compared, so a file whose contents
// changed would still look the same.
QStringList files_below(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

} // namespace

// One long slot rather than several, since each stage uses what the one before left behind: the
// imported library feeds the browser, the placed part feeds the saved project, and that project
// feeds the plot.
class test_import_kicad_library : public QObject {
    Q_OBJECT
private slots:
    void import_place_and_plot() {
        // Taken before the window exists, so that the comparison after the import shows up any
        // file added to or removed from the program's library.
        const QStringList program_files =
            files_below(korvel_test::repo_data(QStringLiteral("Library")));
        win_main w;
        w.resize(1200, 900);
        w.file_new_prj();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The Library menu offers the import.
        QMenu *library_menu = nullptr;
        for (QAction *a : w.menuBar()->actions())
            if (a->text() == QLatin1String("&Library"))
                library_menu = a->menu();
        QVERIFY(library_menu && library_menu->actions().contains(w.act_library_import_kicad));

        // Declared outside the handler because the dialog's texts are checked after it has closed.
        QString summary, log;
        // The handler has to be registered before the action is triggered: the summary and log it
        // fills in are checked as soon as trigger() returns.
        when_modal([&](QWidget *dialog) {
            auto *d = qobject_cast<win_import_kicad *>(dialog);
            QVERIFY(d);
            QTest::keyClicks(d->source_edit(),
                             korvel_test::test_data(QStringLiteral("kicad_import/source")));
            QTest::mouseClick(d->import_button(), Qt::LeftButton);
            summary = d->summary_line()->text();
            log = d->log_view()->toPlainText();
            d->accept();
        });
        w.act_library_import_kicad->trigger();
        QVERIFY2(summary.startsWith(QLatin1String("2 footprints and 4 symbols imported")),
                 qPrintable(summary));
        // One unreadable footprint is reported with its file and line, while the others still
        // count as imported.
        QVERIFY(log.contains(QLatin1String("Broken.kicad_mod:6: cannot be read")));
        const QString user = data_folders::user_library();
        QVERIFY(user.startsWith(korvel_test::temp_root()));
        QVERIFY(QFileInfo(user + QStringLiteral("/PCB/Fixture/Jack_2pin.pff")).isFile());
        QCOMPARE(files_below(korvel_test::repo_data(QStringLiteral("Library"))), program_files);

        // On the board the browser lists the imported library with the starter library.
        myProject *project = w.docs.project.get();
        // The view and document are fetched only after this switch, because both calls return
        // those of the current document.
        for (int i = 0; i < project->document_count(); ++i)
            if (project->document(i)->board())
                w.change_document(i);
        myGraphicsView *view = w.current_graphics_view();
        myDocument *board = w.current_document();
        QVERIFY(board->board());
        // At this scale the drop point (40000, 20000) lies 160 pixels right of and 80 below the
        // centre, and the pads 20 pixels either side of it.
        view->setTransform(QTransform::fromScale(0.004, 0.004));
        view->centerOn(0, 0);
        QCoreApplication::processEvents();
        bool starter_listed = false;
        when_modal([&](QWidget *dialog) {
            auto *browser = qobject_cast<win_add_component *>(dialog);
            QVERIFY(browser);
            QTreeWidgetItem *fixture = nullptr;
            for (int i = 0; i < browser->tree()->topLevelItemCount(); ++i) {
                // Libraries are the top-level rows and their footprints the children, so the
                // starter library is looked for here and the jack one level down.
                QTreeWidgetItem *top = browser->tree()->topLevelItem(i);
                starter_listed = starter_listed || top->text(0) == QLatin1String("Chip");
                if (top->text(0) == QLatin1String("Fixture"))
                    fixture = top;
            }
            QVERIFY(fixture);
            QTreeWidgetItem *jack = nullptr;
            for (int i = 0; i < fixture->childCount(); ++i)
                if (fixture->child(i)->text(0) == QLatin1String("Jack_2pin"))
                    jack = fixture->child(i);
            QVERIFY(jack);
            browser->tree()->setCurrentItem(jack);
            QVERIFY(browser->accept_button()->isEnabled());
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        w.act_actions_add->trigger();
        QVERIFY(starter_listed);
        const QPoint drop(40000, 20000);
        const QPoint d = view->mapFromScene(QPointF(drop));
        // A move with no button held brings the floating part to the drop point before the click.
        QMouseEvent move(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, d);
        // Ends the placement, which would otherwise go on with another copy; the count below
        // expects exactly one component.
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(board->components.size(), 1);
        const myComponent *jack = board->components.first();
        // Offsets are taken from the anchor, so they hold wherever the grid put the part. A
        // missing pad number reads as (0, 0) and fails the comparisons below.
        QMap<int, QPoint> pads;
        for (const myObject *o : jack->objects)
            if (o->type == obj_pad)
                pads.insert(o->number, o->node1->point - jack->anchorpoint);
        // 1.27 mm either side of the origin, as the KiCad file places them.
        QCOMPARE(pads.value(1), QPoint(-5000, 0));
        QCOMPARE(pads.value(2), QPoint(5000, 0));

        // The plot is made from the saved file by a separate command-line run, so the imported
        // footprint must also survive saving and loading.
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("plot"));
        QVERIFY(w.save_file(folder + QStringLiteral("/jack.kvl")));
        const korvel_test::cli_result r =
            korvel_test::run_cli({QStringLiteral("gerber"), folder + QStringLiteral("/jack.kvl"),
                                  folder, QStringLiteral("--layers"), QStringLiteral("CopperTop")});
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        const QString gerber = QString::fromLatin1(
            korvel_test::read_file(folder + QStringLiteral("/jack_CopperTop.gbr")));
        // Where pads show: flashes, and the middle of the strokes of oblong pads.
        QSet<QPair<int, int>> pad_centres;
        // Matches operations that give both coordinates: D01 draws, D02 moves, D03 flashes.
        const QRegularExpression op(QStringLiteral("X(-?\\d+)Y(-?\\d+)D0([123])\\*"));
        QPair<int, int> from;
        for (auto it = op.globalMatch(gerber); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QPair<int, int> at{m.captured(1).toInt(), m.captured(2).toInt()};
            if (m.captured(3) == QLatin1String("3"))
                pad_centres.insert(at);
            else if (m.captured(3) == QLatin1String("1"))
                pad_centres.insert({(from.first + at.first) / 2, (from.second + at.second) / 2});
            // Updated after every operation, moves included, so a draw knows where its stroke
            // began: a move to 3400 and a draw to 3600 give a centre at 3500.
            from = at;
        }
        // Gerber counts 0.0001 inch (10 of our units) with y upwards.
        for (const QPoint &offset : pads) {
            const QPoint at = jack->anchorpoint + offset;
            // The stroke ends are rounded to the file's resolution each: a unit either way.
            bool found = false;
            // Scene y grows downwards, hence the plus sign: a pad at (35000, 20000) is expected at
            // (3500, -2000), and -2000 + 2000 is 0.
            for (const auto &c : qAsConst(pad_centres))
                found = found || (std::abs(c.first - at.x() / 10) <= 1 &&
                                  std::abs(c.second + at.y() / 10) <= 1);
            QVERIFY2(found, qPrintable(gerber));
        }
    }
};

KORVEL_GUI_TEST_MAIN(test_import_kicad_library)
#include "test_import_kicad_library.moc"
