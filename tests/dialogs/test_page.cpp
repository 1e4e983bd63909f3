// "Page Format and Labelling": a sheet opens with its format, orientation and unit, formats and
// orientation change the size as the user expects, and Ok pushes one undoable command only
// when something changed, refusing a bad length with a message.

#include "dialogs/layout_length.h"
#include "dialogs/layout_size.h"
#include "dialogs/win_page.h"
#include "model/myDocument.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

namespace {

// Builds a schematic sheet whose sizes count 100000 units to the inch and 3937 to the millimetre:
// A4 is 297 * 3937 = 1169289 by 210 * 3937 = 826770. Tests hand the dialog a bare pointer to it,
// so the document must be declared before the dialog and outlive it.
std::unique_ptr<myDocument> sheet(int w, int h) {
    auto doc = std::make_unique<myDocument>(doc_sch, QStringLiteral("Sheet"));
    doc->pagewidth = w;
    doc->pageheight = h;
    doc->labelling[lab_title].text = QStringLiteral("Amplifier");
    doc->labelling[lab_rev].text = QStringLiteral("A");
    return doc;
}

// Picks a format as a user would. setCurrentIndex() does not emit activated(), which Qt keeps for
// user choices, so the signal is sent by hand. The name must match an entry exactly, or findText()
// gives -1 and the check fails.
void choose(layout_size *size, const QString &name) {
    QComboBox *combo = size->format_combo();
    const int index = combo->findText(name);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

class test_page : public QObject {
    Q_OBJECT
private slots:
    void opens_with_the_sheets_format_data();
    void opens_with_the_sheets_format();
    void format_and_orientation_data();
    void format_and_orientation();
    void ok_pushes_only_changes();
    void bad_length_is_refused();
};

// Qt Test runs this before the slot of the same name without "_data", then runs that slot once per
// row. The column names and types must match its QFETCH lines.
void test_page::opens_with_the_sheets_format_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("unit");
    QTest::newRow("A4 landscape") << 1169289 << 826770 << "A4" << true << false << "mm";
    QTest::newRow("Letter portrait") << 850000 << 1100000 << "Letter" << false << false << "inch";
    // 10 by 7 inches fits no known format, so the combo text is expected to be empty and both
    // lengths open to editing.
    QTest::newRow("no format") << 1000000 << 700000 << "" << true << true << "mm";
}

void test_page::opens_with_the_sheets_format() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, format);
    QFETCH(bool, landscape);
    QFETCH(bool, editable);
    QFETCH(QString, unit);
    auto doc = sheet(w, h);
    QUndoStack stack;
    win_page dialog(nullptr, doc.get(), &stack);
    layout_size *size = dialog.size_layout();
    QCOMPARE(size->format_combo()->currentText(), format);
    QCOMPARE(size->landscape_button()->isChecked(), landscape);
    QCOMPARE(size->portrait_button()->isChecked(), !landscape);
    QCOMPARE(size->width_entry()->is_enabled(), editable);
    QCOMPARE(size->height_entry()->is_enabled(), editable);
    QCOMPARE(size->width_entry()->unit_label()->text(), unit);
    QCOMPARE(size->page_width(), w);
    QCOMPARE(size->page_height(), h);
    // Entry 1 shows the title that sheet() stored under lab_title.
    QCOMPARE(dialog.label_edit(1)->text(), QStringLiteral("Amplifier"));
}

// The sizes are wide side first because the sheet starts as landscape A4, and choosing a format
// must keep that orientation.
void test_page::format_and_orientation_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("unit");
    QTest::newRow("Letter") << "Letter" << 1100000 << 850000 << false << "inch";
    // 420 * 3937 = 1653540 and 297 * 3937 = 1169289.
    QTest::newRow("A3") << "A3" << 1653540 << 1169289 << false << "mm";
    QTest::newRow("Custom (inch)") << "Custom (inch)" << 1100000 << 850000 << true << "inch";
}

void test_page::format_and_orientation() {
    QFETCH(QString, format);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, editable);
    QFETCH(QString, unit);
    auto doc = sheet(1169289, 826770);
    QUndoStack stack;
    win_page dialog(nullptr, doc.get(), &stack);
    dialog.show();
    layout_size *size = dialog.size_layout();
    choose(size, format);
    QCOMPARE(size->page_width(), w);
    QCOMPARE(size->page_height(), h);
    QCOMPARE(size->width_entry()->is_enabled(), editable);
    QCOMPARE(size->width_entry()->unit_label()->text(), unit);

    // Changing the orientation swaps the two sides, so Letter goes from 1100000 by 850000 to
    // 850000 by 1100000, and switching back restores the width.
    QTest::mouseClick(size->portrait_button(), Qt::LeftButton);
    QVERIFY(size->portrait_button()->isChecked());
    QVERIFY(!size->landscape);
    QCOMPARE(size->page_width(), h);
    QCOMPARE(size->page_height(), w);
    QTest::mouseClick(size->landscape_button(), Qt::LeftButton);
    QCOMPARE(size->page_width(), w);
}

void test_page::ok_pushes_only_changes() {
    auto doc = sheet(1169289, 826770);
    QUndoStack stack;
    {
        win_page dialog(nullptr, doc.get(), &stack);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Ok without an edit still accepts the dialog but leaves no empty step on the undo stack.
        QCOMPARE(stack.count(), 0);
    }
    {
        win_page dialog(nullptr, doc.get(), &stack);
        dialog.show();
        // Selecting the old title first makes the typed text replace it instead of being added to
        // it.
        dialog.label_edit(1)->selectAll();
        QTest::keyClicks(dialog.label_edit(1), QStringLiteral("Preamp"));
        choose(dialog.size_layout(), QStringLiteral("A3"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    }
    // The title and the format were both changed, yet they form one command, so the single undo
    // below must bring back the title and both sides.
    QCOMPARE(stack.count(), 1);
    QCOMPARE(doc->labelling[lab_title].text, QStringLiteral("Preamp"));
    QCOMPARE(doc->pagewidth, 1653540);
    QCOMPARE(doc->labelling[lab_rev].text, QStringLiteral("A"));
    stack.undo();
    QCOMPARE(doc->labelling[lab_title].text, QStringLiteral("Amplifier"));
    QCOMPARE(doc->pagewidth, 1169289);
    QCOMPARE(doc->pageheight, 826770);
}

void test_page::bad_length_is_refused() {
    auto doc = sheet(1169289, 826770);
    QUndoStack stack;
    win_page dialog(nullptr, doc.get(), &stack);
    dialog.show();
    layout_size *size = dialog.size_layout();
    // A custom format unlocks the width field, which a fixed format keeps disabled.
    choose(size, QStringLiteral("Custom (mm)"));
    QLineEdit *width = size->width_entry()->line_edit();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("0.1")); // below the smallest page
    QString warning;
    // Declared after the text it protects, so it is destroyed first and takes a pending timer with
    // it.
    QObject guard;
    // Queued before the click because the message box blocks there in its own event loop, where
    // this timer fires. Without a box the text stays empty and the comparison below fails.
    QTimer::singleShot(0, &guard, [&warning]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            warning = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
    QCOMPARE(warning, QStringLiteral("Width parameter is not valid."));
    // A refused length keeps the dialog open for correction, with neither the stack nor the
    // document touched.
    QVERIFY(dialog.isVisible());
    QCOMPARE(stack.count(), 0);
    QCOMPARE(doc->pagewidth, 1169289);
}

KORVEL_GUI_TEST_MAIN(test_page)
#include "test_page.moc"
