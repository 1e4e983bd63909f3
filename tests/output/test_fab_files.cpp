// The files of the fabrication package that have no reader of their own in the tests: the
// fixed columns of the IPC-D-356A records, CSV quoting and number forms, and the drill tools'
// counts and plating.

#include "model/myProject.h"
#include "output/csv_text.h"
#include "output/drill_writer.h"
#include "output/ipc356_writer.h"
#include "tests/output/small_board.h"
#include "tests/support/test_main.h"

#include <QtTest>

class test_fab_files : public QObject {
    Q_OBJECT

private slots:
    void ipc356_records();
    void csv_fields_data();
    void csv_fields();
    void drill_tools();
};

void test_fab_files::ipc356_records() {
    myDocument board(doc_pcb, QStringLiteral("Board"));
    myComponent *r1 = small_board::add_component(&board, QStringLiteral("R1"), QString());
    r1->footprintlink = QStringLiteral("Mechanical/TestPoint_THT_1.0mm.pff");
    myObject *pad = small_board::add_pad(&board, obj_pad, QPoint(60000, -80000), pad_ellipse, 6000,
                                         6000, 3200, 7, 8, r1);
    pad->number = 1;
    pad->node1->net = 5;
    myComponent *u1 = small_board::add_component(&board, QStringLiteral("U1"), QString());
    myObject *smd = small_board::add_pad(&board, obj_pad, QPoint(170000, -100000),
                                         pad_rounded_rectangle, 6000, 2000, 0, 8, 8, u1);
    smd->number = 12;
    smd->node1->net = 6;
    small_board::add_pad(&board, obj_via, QPoint(120000, -50000), pad_ellipse, 5000, 5000, 2800, 7,
                         8);
    const QHash<qint32, QString> names{{5, QStringLiteral("A_VERY_LONG_NET_NAME")},
                                       {6, QStringLiteral("GND")}};
    const QStringList lines = QString::fromLatin1(ipc356_netlist(board, names, "demo"))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.contains(QStringLiteral("P  UNITS CUST 0")));
    // A name longer than the record's 14 columns gets an alias.
    QVERIFY(lines.contains(QStringLiteral("P  NNAME1     A_VERY_LONG_NET_NAME")));
    QVERIFY(lines.contains(QStringLiteral("C  TEST POINT R1 NET A_VERY_LONG_NET_NAME")));
    QCOMPARE(lines.last(), QStringLiteral("999"));
    const QString s = QStringLiteral(" ");
    // Through pad: plated hole, both sides; columns 1, 4, 21, 27, 28, 33, 38, 39, 42, 50, 58,
    // 63, 68 and 73.
    QVERIFY(lines.contains(QStringLiteral("317NNAME1") + s.repeated(11) + QStringLiteral("R1") +
                           s.repeated(4) + QStringLiteral("-1") + s.repeated(4) +
                           QStringLiteral("D0320PA00X+006000Y+008000X0600Y0600R000 S0")));
    // Surface pad on the bottom: no hole, access from the secondary side.
    QVERIFY(lines.contains(QStringLiteral("327GND") + s.repeated(14) + QStringLiteral("U1") +
                           s.repeated(4) + QStringLiteral("-12") + s.repeated(9) +
                           QStringLiteral("A02X+017000Y+010000X0600Y0200R000 S0")));
    // A via without a net: N/C, the mid-point mark.
    QVERIFY(lines.contains(QStringLiteral("317N/C") + s.repeated(14) + QStringLiteral("VIA") +
                           s.repeated(8) +
                           QStringLiteral("MD0280PA00X+012000Y+005000X0500Y0500R000 S0")));
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

void test_fab_files::csv_fields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "R_0805"
                           << "R_0805";
    QTest::newRow("comma") << "R1, R2"
                           << "\"R1, R2\"";
    QTest::newRow("quote") << "1\" 50V"
                           << "\"1\"\" 50V\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("leading blank") << " 4k7"
                                   << "\" 4k7\"";
    QTest::newRow("empty") << ""
                           << "";
}

void test_fab_files::csv_fields() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csv_field(text), field);
    QCOMPARE(csv_record({text, QStringLiteral("x")}), field + QStringLiteral(",x\r\n"));
}

// Tools in the order of the file, with the holes of each and how many have copper around them.
void test_fab_files::drill_tools() {
    myDocument board(doc_pcb, QStringLiteral("Board"));
    small_board::add_pad(&board, obj_pad, QPoint(0, 0), pad_ellipse, 6000, 6000, 3200, 7, 8);
    small_board::add_pad(&board, obj_pad, QPoint(10000, 0), pad_ellipse, 3204, 3204, 3204, 7, 8);
    small_board::add_pad(&board, obj_via, QPoint(20000, 0), pad_ellipse, 5000, 5000, 2800, 7, 8);
    const QVector<drill_tool> tools = drill_writer(board).tools(drill_span(7, 8));
    QCOMPARE(tools.size(), 2);
    QCOMPARE(tools.at(0).diameter, qint64(3200));
    QCOMPARE(tools.at(0).count, 2);
    QCOMPARE(tools.at(0).plated, 1); // the bare hole is not plated
    QCOMPARE(tools.at(1).diameter, qint64(2800));
    QCOMPARE(tools.at(1).count, 1);
    QCOMPARE(tools.at(1).plated, 1);
    // The report's diameters: millimetres rounded, never "-0.0000".
    QCOMPARE(csv_millimetres(3200), QStringLiteral("0.8128"));
    QCOMPARE(csv_millimetres(-1), QStringLiteral("-0.0003"));
    QCOMPARE(csv_millimetres(-0), QStringLiteral("0.0000"));
    QCOMPARE(csv_inches(-123456), QStringLiteral("-1.23456"));
}

KORVEL_TEST_MAIN(test_fab_files)
#include "test_fab_files.moc"
