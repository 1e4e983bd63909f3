// The bill of materials: rows in visiting order, grouping by value, multi-part components
// counted once, the text form, and the text korvel-cli writes for the small project.

#include "model/myProject.h"
#include "output/bill_of_materials.h"
#include "tests/output/output_checks.h"
#include "tests/output/small_board.h"
#include "tests/support/test_main.h"

#include <QtTest>

namespace {

// Joins the three columns with a bar so that each row compares as one string. What a column holds
// depends on the form: ident, value and document when not grouped, quantity, idents and value when
// grouped.
QStringList rows_text(const QVector<bom_row> &rows) {
    QStringList list;
    for (const bom_row &r : rows)
        list << r.column[0] + QLatin1Char('|') + r.column[1] + QLatin1Char('|') + r.column[2];
    return list;
}

} // namespace

class test_bom : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void text_form();
    void no_project();
    void small_project_golden();
    void csv_form();
};

// Qt Test pairs this with rows() by the _data suffix and runs rows() once per newRow. The column
// names must match the QFETCH names there.
void test_bom::rows_data() {
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("expected");
    // Sheets in tab order, each new row inserted at the top; U1 (parts A and B on two
    // sheets) counts once; 10k and 10K are different values.
    QTest::newRow("not grouped") << false
                                 << QStringList({"R4|10k|Sheet2", "R3|10K|Sheet1",
                                                 "U1|LM358|Sheet1", "C1|100n|Sheet1",
                                                 "R2|10k|Sheet1", "R1|10k|Sheet1"});
    // R1 opens the 10k row, and C1, U1 and R3 each go in above it. R2 and R4 join the 10k row
    // without moving it, so it ends last with quantity 3.
    QTest::newRow("grouped") << true
                             << QStringList(
                                    {"1|R3|10K", "1|U1|LM358", "1|C1|100n", "3|R1, R2, R4|10k"});
}

void test_bom::rows() {
    QFETCH(bool, grouped);
    QFETCH(QStringList, expected);
    auto project = small_board::make();
    QCOMPARE(rows_text(bom_rows(*project, grouped)), expected);
}

void test_bom::text_form() {
    QVector<bom_row> rows = {{{"3", "R1, R2, R3", "10k"}}, {{"1", "C1", QString::fromUtf8("4µ7")}}};
    // The literal is split after \xb5 because a hex escape takes every hex digit that follows, and
    // would swallow the 7.
    QCOMPARE(bom_text(rows), QByteArray("3\tR1, R2, R3\t10k\r\n1\tC1\t4\xc2\xb5"
                                        "7\r\n"));
    QCOMPARE(bom_headers(true), QStringList({"Quantity", "Ident", "Value"}));
    QCOMPARE(bom_headers(false), QStringList({"Ident", "Value", "Document"}));
}

void test_bom::no_project() {
    myProject symbol;
    // The symbol file does hold a component, so the empty results below come from the file type
    // and not from a lack of parts.
    symbol.file_type = file_symbol;
    myDocument *d = symbol.add_document(doc_sch, QStringLiteral("Symbol"));
    small_board::add_component(d, QStringLiteral("R1"), QStringLiteral("1k"));
    QVERIFY(bom_rows(symbol, true).isEmpty());
    QVERIFY(bom_default_text(symbol, false).isEmpty());
}

void test_bom::small_project_golden() {
    auto project = small_board::make();
    for (bool grouped : {true, false}) {
        const QString name =
            grouped ? QStringLiteral("bom_grouped.txt") : QStringLiteral("bom.txt");
        const QString difference = output_checks::golden_difference(
            QStringLiteral("small_board"), name, bom_default_text(*project, grouped));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

// The comma-separated form: grouped by value and footprint, idents in ident order, fields quoted
// as RFC 4180 asks; from the sheets or from the board.
void test_bom::csv_form() {
    auto project = small_board::make();
    myDocument *sheet = project->document(0);
    for (myComponent *c : sheet->components) {
        // Only the Sheet1 components are changed. The board has its own R1, which keeps its empty
        // footprint.
        if (c->name == QLatin1String("R1") || c->name == QLatin1String("R2"))
            c->footprintlink = QStringLiteral("Chip/R_0805.pff");
    }
    // R4 sits on Sheet2, hence the walk over all documents. Its different footprint keeps it out
    // of the R1, R2 group although all three are 10k.
    for (const auto &d : project->documents) {
        for (myComponent *c : d->components) {
            if (c->name == QLatin1String("R4"))
                c->footprintlink = QStringLiteral("Chip/R_0603.pff");
        }
    }
    // C10 is added before C2 so that the expected "C2, C10" proves idents are sorted by number,
    // not by insertion or plain text order. The value has both a quote, which is doubled, and a
    // comma.
    small_board::add_component(sheet, QStringLiteral("C10"), QString::fromUtf8("1\"µ, 50V"));
    small_board::add_component(sheet, QStringLiteral("C2"), QString::fromUtf8("1\"µ, 50V"));
    QCOMPARE(QString::fromUtf8(bom_csv(bom_groups(*project))),
             QString::fromUtf8("Quantity,Idents,Value,Footprint\r\n"
                               "1,C1,100n,\r\n"
                               "2,\"C2, C10\",\"1\"\"µ, 50V\",\r\n"
                               "2,\"R1, R2\",10k,R_0805\r\n"
                               "1,R3,10K,\r\n"
                               "1,R4,10k,R_0603\r\n"
                               "1,U1,LM358,\r\n"));
    // Taken from the board, the list has just its R1 and U1, with no footprint for R1 despite the
    // link set on the sheet.
    QCOMPARE(bom_csv(bom_groups(*project, project->board())),
             QByteArray("Quantity,Idents,Value,Footprint\r\n1,R1,10k,\r\n1,U1,LM358,\r\n"));
    myProject symbol;
    symbol.file_type = file_symbol;
    // With nothing to list, the header record is still written, unlike bom_default_text, which
    // gives no text for a symbol file.
    QCOMPARE(bom_csv(bom_groups(symbol)), QByteArray("Quantity,Idents,Value,Footprint\r\n"));
}

KORVEL_TEST_MAIN(test_bom)
#include "test_bom.moc"
