// The starter library's connectors wire up as a person draws them: every connector symbol is
// placed from the library browser with clicks, a wire is drawn with clicks from each pin to a
// neighbouring pin, and Report NC finds no unconnected pin. A pin off the wire grid would leave
// the wire's end beside it (drawn as if connected, and reported).
#include "tests/support/test_main.h"
#include "tests/support/modal_answer.h"

#include "app/win_main.h"
#include "library/win_add_component.h"
#include "model/myProject.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using korvel_test::when_modal;

struct window {
    win_main w;
    myGraphicsView *view = nullptr;
    myDocument *sheet = nullptr;

    window() {
        w.resize(1200, 900);
        w.file_new_prj();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        view = w.current_graphics_view();
        sheet = w.current_document();
        // 10 pixels per 0.1 inch.
        view->setTransform(QTransform::fromScale(0.001, 0.001));
        QCoreApplication::processEvents();
    }
    void look_at(QPoint scene) {
        view->centerOn(QPointF(scene));
        QCoreApplication::processEvents();
    }
    void move(QPoint scene) {
        const QPoint d = view->mapFromScene(QPointF(scene));
        QMouseEvent event(QEvent::MouseMove, d, view->viewport()->mapToGlobal(d), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    void click(QPoint scene) {
        move(scene);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->mapFromScene(QPointF(scene)));
        QCoreApplication::processEvents();
    }
    void escape() {
        QTest::keyClick(view, Qt::Key_Escape);
        QCoreApplication::processEvents();
    }
    // Places the library symbol `name` with its anchor at `at`.
    const myComponent *place(const QString &name, QPoint at) {
        when_modal([name](QWidget *dialog) {
            auto *browser = qobject_cast<win_add_component *>(dialog);
            QVERIFY(browser);
            const QList<QTreeWidgetItem *> found =
                browser->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
            QVERIFY2(!found.isEmpty(), qPrintable(name));
            browser->tree()->setCurrentItem(found.first());
            QTest::mouseClick(browser->accept_button(), Qt::LeftButton);
        });
        look_at(at + QPoint(0, 100000));
        w.act_actions_add->trigger();
        const int before = sheet->components.size();
        click(at);
        escape();
        return sheet->components.size() == before + 1 ? sheet->components.last() : nullptr;
    }
    void wire(QPoint from, QPoint to) {
        w.act_actions_connection->trigger();
        click(from);
        click(to);
        escape();
        w.act_actions_select->trigger();
    }
};

QMap<int, QPoint> pin_ends(const myComponent *c) {
    QMap<int, QPoint> ends;
    for (const myObject *o : c->objects)
        if (o->type == obj_pin && o->node1)
            ends.insert(o->number, o->node1->point);
    return ends;
}

} // namespace

class test_connector_wiring : public QObject {
    Q_OBJECT
private slots:
    void every_connector_pin_takes_a_wire() {
        window f;
        int wires = 0;
        for (int rows : {1, 2}) {
            for (int n = 1; n <= 20; ++n) {
                const QString name =
                    QStringLiteral("Conn_%1x%2").arg(rows).arg(n, 2, 10, QLatin1Char('0'));
                // Ten to a row, 1 in apart, rows 3 in apart.
                const QPoint at(((n - 1) % 10) * 100000, ((n - 1) / 10 + 2 * (rows - 1)) * 300000);
                const myComponent *c = f.place(name, at);
                QVERIFY2(c, qPrintable(name));
                const QMap<int, QPoint> ends = pin_ends(c);
                QCOMPARE(ends.size(), rows * n);
                if (ends.size() == 1) {
                    // A single pin meets the pin of a second one beside it.
                    const myComponent *other = f.place(name, at + QPoint(50000, 0));
                    QVERIFY(other);
                    f.look_at(at);
                    f.wire(ends.first(), pin_ends(other).first());
                    ++wires;
                    continue;
                }
                // Each pin to its neighbour: 1-2, 3-4, ... and an odd last one to the one before.
                for (int p = 1; p <= ends.size(); p += 2) {
                    const int q = p + 1 <= ends.size() ? p + 1 : p - 1;
                    f.look_at(ends.value(p));
                    f.wire(ends.value(p), ends.value(q));
                    ++wires;
                }
            }
        }
        int drawn = 0;
        for (const myObject *o : f.sheet->objects())
            drawn += o->type == obj_wire;
        QVERIFY(drawn >= wires);

        QString report;
        when_modal([&report](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            report = box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        f.w.act_documents_report->trigger();
        QVERIFY2(report.contains(QLatin1String("All pins connected.")), qPrintable(report));
    }
};

KORVEL_GUI_TEST_MAIN(test_connector_wiring)
#include "test_connector_wiring.moc"
