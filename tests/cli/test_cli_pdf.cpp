// korvel-cli pdf: the example project as a PDF whose first page shows the sheet with its title
// block, in colour or all black, one document alone, and the refusals.
#include "tests/support/test_main.h"

#include <QImage>
#include <QStandardPaths>

namespace {

// Only standard output comes back; the exit code and error stream are dropped. A tool that cannot
// start gives an empty string, so a caller notices the failure only when its own check of the text
// or of the file written fails.
QString run_tool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The two counts overlap: pure blue has a grey value of 39 and a channel spread of 255, so it adds
// to both, while black adds to dark alone.
struct ink {
    int dark = 0;     // pixels darker than light grey
    int coloured = 0; // pixels whose channels differ clearly
};

// The share is given in fractions of the page, so the regions hold at whatever resolution the page
// was rendered. It must stay within 0 to 1, or pixelColor would be asked for pixels outside the
// image.
ink ink_in(const QImage &image, const QRectF &share) {
    const QRect r(int(share.left() * image.width()), int(share.top() * image.height()),
                  int(share.width() * image.width()), int(share.height() * image.height()));
    ink result;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence <= here:
    // top 10 with height 5 visits rows 10 to 14.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            result.dark += qGray(c.rgb()) < 200;
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            result.coloured += spread > 60;
        }
    }
    return result;
}

} // namespace

class test_cli_pdf : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this first and then calls the test of the same name once per row; the column
    // name has to match the one in QFETCH.
    void first_page_of_the_example_data() {
        QTest::addColumn<bool>("black");
        QTest::newRow("colour") << false;
        QTest::newRow("black") << true;
    }
    void first_page_of_the_example() {
        QFETCH(bool, black);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed");
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("pdf"));
        const QString out = dir + QStringLiteral("/example.pdf");
        QStringList args{QStringLiteral("pdf"),
                         korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
                         QStringLiteral("--out"), out};
        if (black)
            args << QStringLiteral("--black");
        const auto r = korvel_test::run_cli(args);
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        const QString info = run_tool(QStringLiteral("pdfinfo"), {out});
        // The newline in the pattern ends the number, so a count of 30 does not pass for 3.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))),
                 qPrintable(info));

        // With -singlefile the page number is left out of the name, which makes the output exactly
        // first.png. The result of the call is not looked at: a failed rendering shows up below as
        // a null image.
        run_tool(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                  QStringLiteral("1"), QStringLiteral("-r"), QStringLiteral("50"),
                  QStringLiteral("-singlefile"), QStringLiteral("-png"), out,
                  dir + QStringLiteral("/first")});
        const QImage page(dir + QStringLiteral("/first.png"));
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > page.height()); // the A4 landscape sheet
        // The title block sits in the bottom right corner, the circuit in the middle.
        const ink title = ink_in(page, QRectF(0.78, 0.82, 0.2, 0.15));
        const ink drawing = ink_in(page, QRectF(0.3, 0.3, 0.4, 0.3));
        // This strip, 10 to 40 % across and 70 to 80 % down, must stay blank. Without it, a page
        // filled with ink would pass both counts above.
        const ink margin = ink_in(page, QRectF(0.1, 0.7, 0.3, 0.1));
        QVERIFY2(title.dark > 100, qPrintable(QString::number(title.dark)));
        QVERIFY2(drawing.dark > 100, qPrintable(QString::number(drawing.dark)));
        QCOMPARE(margin.dark, 0);
        // Grey pixels from smoothed edges have equal channels, so the black sheet can be held to
        // exactly zero coloured pixels.
        if (black)
            QCOMPARE(drawing.coloured, 0);
        else
            QVERIFY(drawing.coloured > 20); // the blue wires
    }

    void one_document() {
        const QString out =
            korvel_test::make_temp_dir(QStringLiteral("one")) + QStringLiteral("/board.pdf");
        const auto r = korvel_test::run_cli(
            {QStringLiteral("pdf"), korvel_test::repo_data(QStringLiteral("Examples/example.kvl")),
             QStringLiteral("--document"), QStringLiteral("Board 1"), QStringLiteral("--out"),
             out});
        QVERIFY2(r.exit_code == 0, qPrintable(r.err));
        QVERIFY(korvel_test::read_file(out).startsWith("%PDF"));
        // Without pdfinfo the test still stands on the exit code and the file header; only the
        // page count, one instead of the project's three, goes unchecked.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QVERIFY(run_tool(QStringLiteral("pdfinfo"), {out})
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    }

    // Rows leave out the "pdf" subcommand, which the test puts in front, and message is a part of
    // the error text rather than the whole.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString example = korvel_test::repo_data(QStringLiteral("Examples/example.kvl"));
        QTest::newRow("no such document")
            << QStringList{example, "--document", "Nope", "--out", "x.pdf"} << "Nope";
        QTest::newRow("missing file") << QStringList{"/nonexistent/x.kvl", "--out", "x.pdf"} << "";
        QTest::newRow("no output") << QStringList{example} << "--out is required";
        QTest::newRow("unknown option")
            << QStringList{example, "--out", "x.pdf", "--colour"} << "Usage";
        QTest::newRow("unwritable output")
            << QStringList{example, "--out", "/nonexistent-folder/out.pdf"} << "Cannot write file";
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString dir = korvel_test::make_temp_dir(QStringLiteral("refused"));
        const auto r = korvel_test::run_cli(QStringList{QStringLiteral("pdf")} + arguments, dir);
        // Every refusal shares exit code 2, so the message is what tells one cause from another.
        QCOMPARE(r.exit_code, 2);
        QVERIFY(!r.err.isEmpty());
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused run must leave no output behind, not even a partial one.
        QVERIFY(!QFile::exists(dir + QStringLiteral("/x.pdf")));
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in this source file and not
// in a header.
KORVEL_TEST_MAIN(test_cli_pdf)
#include "test_cli_pdf.moc"
