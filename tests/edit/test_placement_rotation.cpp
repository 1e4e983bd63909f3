// The placement file's rotation and side of footprints turned and flipped with the editor's own
// commands, checked against where pad 1 of the library footprint ends up, and the footprints
// whose rotation cannot be derived.
#include "edit/commands_transform.h"
#include "edit/selection_operations.h"
#include "io/xml_sax_handler.h"
#include "model/default_settings.h"
#include "model/myDocument.h"
#include "model/node_data.h"
#include "output/footprint_references.h"
#include "output/placement_file.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QUndoStack>

namespace {

QString library() {
    return korvel_test::repo_data(QStringLiteral("Library/PCB"));
}

// A library footprint placed on the board with its anchor at `at`.
myComponent *place(myDocument &board, const QString &link, QPoint at) {
    io_message error;
    myComponent *c = xml_sax_handler::import_file(library() + QLatin1Char('/') + link, &board,
                                                  default_settings(), &error);
    if (!c)
        return nullptr;
    c->footprintlink = link;
    c->name = QStringLiteral("U1");
    c->value.clear();
    const QPoint shift = at - c->anchorpoint;
    c->anchorpoint = at;
    QSet<node_data *> moved;
    for (myObject *o : c->objects) {
        for (node_data *n : {o->node1, o->node2}) {
            if (n && !moved.contains(n)) {
                n->point += shift;
                moved.insert(n);
            }
        }
        if (o->node1)
            continue;
        o->point1 += shift;
        for (QPoint &p : o->points)
            p += shift;
    }
    return c;
}

myObject *pad_one(const myComponent *c) {
    for (myObject *o : c->objects) {
        if (o->type == obj_pad && o->number == 1)
            return o;
    }
    return nullptr;
}

// L: "Rotate Left", R: "Rotate Right", F: "Change Footprint Side", as the editor pushes them.
void apply(myDocument &board, QUndoStack &stack, myComponent *c, const QString &steps) {
    for (const QChar step : steps) {
        board.selected_components = {c};
        c->selected = true;
        rebuild_selected_nodes(&board);
        if (step == QLatin1Char('F'))
            stack.push(new change_footprint_side(&board, c));
        else
            rotate_selection(&board, &stack, c->anchorpoint, step == QLatin1Char('R'));
    }
}

} // namespace

class test_placement_rotation : public QObject {
    Q_OBJECT

private slots:
    void turns_data();
    void turns();
    void not_derived();
};

void test_placement_rotation::turns_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("bottom");
    // Pad 1 of SOIC-8 lies at the upper left of the package as drawn in the library; seen from
    // the top with y upwards, the sign of its x and y after the placement.
    QTest::addColumn<int>("pad_x");
    QTest::addColumn<int>("pad_y");
    QTest::newRow("as drawn") << "" << 0 << false << -1 << 1;
    QTest::newRow("left") << "L" << 90 << false << -1 << -1;
    QTest::newRow("left twice") << "LL" << 180 << false << 1 << -1;
    QTest::newRow("right") << "R" << 270 << false << 1 << 1;
    QTest::newRow("right four times") << "RRRR" << 0 << false << -1 << 1;
    QTest::newRow("flipped") << "F" << 0 << true << 1 << 1;
    QTest::newRow("flipped, then left") << "FL" << 90 << true << -1 << 1;
    QTest::newRow("left, then flipped") << "LF" << 270 << true << 1 << -1;
    QTest::newRow("flipped, then right twice") << "FRR" << 180 << true << -1 << -1;
    QTest::newRow("flipped twice") << "FF" << 0 << false << -1 << 1;
}

void test_placement_rotation::turns() {
    QFETCH(QString, steps);
    QFETCH(int, rotation);
    QFETCH(bool, bottom);
    QFETCH(int, pad_x);
    QFETCH(int, pad_y);
    myDocument board(doc_pcb, QStringLiteral("Board"));
    board.origin = QPoint(-100000, 100000);
    const QPoint at(40000, 30000);
    myComponent *c = place(board, QStringLiteral("SOIC/SOIC-8.pff"), at);
    QVERIFY(c && pad_one(c));
    QUndoStack stack;
    apply(board, stack, c, steps);
    QCOMPARE(c->anchorpoint, at);
    const QPoint pad = pad_one(c)->node1->point - at;
    QCOMPARE(pad.x() > 0 ? 1 : -1, pad_x);
    QCOMPARE(pad.y() < 0 ? 1 : -1, pad_y); // model y grows downwards

    footprint_references references(library());
    const placement_list list = placement_rows(board, references);
    QVERIFY2(list.problems.isEmpty(), qPrintable(list.problems.join(QLatin1Char('\n'))));
    QCOMPARE(list.rows.size(), 1);
    const placement_row &row = list.rows.first();
    QCOMPARE(row.rotation, rotation);
    QCOMPARE(row.bottom, bottom);
    QCOMPARE(row.footprint, QStringLiteral("SOIC-8"));
    // From the board origin, y upwards: 140000 and 70000 units.
    QCOMPARE(row.x, qint64(140000));
    QCOMPARE(row.y, qint64(70000));
    const QByteArray csv = placement_csv(list, placement_side::both);
    QVERIFY2(csv.contains(QStringLiteral("U1,,SOIC-8,35.5600,17.7800,%1,%2\r\n")
                              .arg(rotation)
                              .arg(bottom ? "bottom" : "top")
                              .toUtf8()),
             csv.constData());
    // Only the side asked for.
    const bool listed_on_top = placement_csv(list, placement_side::top).contains("U1,");
    QCOMPARE(listed_on_top, !bottom);

    // Undone, the footprint is as drawn again.
    while (stack.canUndo())
        stack.undo();
    const placement_list undone = placement_rows(board, references);
    QCOMPARE(undone.rows.first().rotation, 0);
    QCOMPARE(undone.rows.first().bottom, false);
}

// Where the pads fit several turns (one round pad), the drawing tells the turn; a footprint whose
// pads no longer match its library footprint, or whose footprint is missing or outside the
// library, is reported.
void test_placement_rotation::not_derived() {
    myDocument board(doc_pcb, QStringLiteral("Board"));
    QUndoStack stack;
    myComponent *hole = place(board, QStringLiteral("Mechanical/MountingHole_M3.pff"), {0, 0});
    QVERIFY(hole);
    hole->name = QStringLiteral("H1");
    apply(board, stack, hole, QStringLiteral("L"));
    myComponent *moved = place(board, QStringLiteral("SOIC/SOIC-8.pff"), {50000, 0});
    QVERIFY(moved);
    moved->name = QStringLiteral("U2");
    pad_one(moved)->node1->point += QPoint(100, 0);
    myComponent *missing = place(board, QStringLiteral("SOIC/SOIC-8.pff"), {90000, 0});
    QVERIFY(missing);
    missing->name = QStringLiteral("U10");
    missing->footprintlink = QStringLiteral("SOIC/none.pff");
    myComponent *outside = place(board, QStringLiteral("SOIC/SOIC-8.pff"), {130000, 0});
    QVERIFY(outside);
    outside->name = QStringLiteral("U3");
    outside->footprintlink = QStringLiteral("../PCB/SOIC/SOIC-8.pff");

    footprint_references references(library());
    const placement_list list = placement_rows(board, references);
    QCOMPARE(list.rows.size(), 4);
    QStringList idents;
    for (const placement_row &r : list.rows)
        idents << r.ident + QLatin1Char(':') + QString::number(r.rotation);
    QCOMPARE(idents, QStringList({"H1:90", "U2:-1", "U3:-1", "U10:-1"}));
    QCOMPARE(list.problems.size(), 3);
    QVERIFY(list.problems.at(0).startsWith(QStringLiteral("The rotation of U2 cannot be derived")));
    QVERIFY(list.problems.at(2).contains(QStringLiteral("SOIC/none.pff")));
    QVERIFY(placement_csv(list, placement_side::both).contains("U2,,SOIC-8,12.7000,0.0000,,top"));
}

KORVEL_GUI_TEST_MAIN(test_placement_rotation)
#include "test_placement_rotation.moc"
