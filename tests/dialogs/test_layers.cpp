// The layer table and the "Layers" dialog: rows, making a layer active, showing and hiding,
// the print and Gerber switches, and clicks that must do nothing.
#include "tests/support/test_main.h"

#include "dialogs/My_Layers.h"
#include "dialogs/win_edit_layers.h"
#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myDocument.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

void click(My_Layers *table, int row, int column) {
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

int row_of(const My_Layers *table, int layer) {
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->row_layer(row) == layer)
            return row;
    }
    return -1;
}

bool has_icon(const My_Layers *table, int row, int column) {
    return !table->item(row, column)->icon().isNull();
}

} // namespace

class test_layers : public QObject {
    Q_OBJECT
    default_settings settings;

private slots:
    void dialog_shows_the_board_layers() {
        myDocument board(doc_pcb);
        win_edit_layers dialog(&board, &settings.typed);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Layers"));
        My_Layers *table = dialog.table();
        QCOMPARE(table->rowCount(), 10);
        QCOMPARE(table->columnCount(), 3);
        for (int row = 0; row < 10; ++row) {
            QCOMPARE(table->row_layer(row), row + 3);
            QCOMPARE(table->item(row, 0)->text(), layer_display_name(row + 3));
        }
        // CopperTop is active at first: its pen shows, every eye shows.
        QVERIFY(has_icon(table, row_of(table, 7), 1));
        QVERIFY(!has_icon(table, row_of(table, 8), 1));
        QVERIFY(has_icon(table, row_of(table, 8), 2));
    }

    void view_mode_clicks() {
        myDocument board(doc_pcb);
        win_edit_layers dialog(&board, &settings.typed);
        dialog.show();
        My_Layers *table = dialog.table();
        QSignalSpy changed(table, &My_Layers::layers_changed);
        // The eye of the active layer: it stays visible.
        click(table, row_of(table, 7), 2);
        QVERIFY(board.layer_visible[7]);
        QVERIFY(has_icon(table, row_of(table, 7), 2));
        // Hide the bottom silk, then make it active: it is visible again at once.
        click(table, row_of(table, 10), 2);
        QVERIFY(!board.layer_visible[10]);
        QVERIFY(!has_icon(table, row_of(table, 10), 2));
        click(table, row_of(table, 10), 1);
        QCOMPARE(int(board.active_layer), 10);
        QVERIFY(board.layer_visible[10]);
        QVERIFY(has_icon(table, row_of(table, 10), 2));
        QVERIFY(has_icon(table, row_of(table, 10), 1));
        QVERIFY(!has_icon(table, row_of(table, 7), 1));
        QCOMPARE(changed.count(), 2);
        // The name column does nothing; nor does a click below the last row.
        click(table, row_of(table, 5), 0);
        QCOMPARE(int(board.active_layer), 10);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(table->columnViewportPosition(2) + 5,
                                 table->rowViewportPosition(9) + table->rowHeight(9) + 3));
        QCOMPARE(changed.count(), 2);
        // The right button does nothing.
        QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier,
                          table->visualItemRect(table->item(row_of(table, 4), 2)).center());
        QVERIFY(board.layer_visible[4]);
    }

    void print_and_gerber_modes_data() {
        QTest::addColumn<char>("mode");
        QTest::newRow("print") << 'P';
        QTest::newRow("gerber") << 'G';
    }
    void print_and_gerber_modes() {
        QFETCH(char, mode);
        myDocument board(doc_pcb);
        board.layer_gerber.fill(true);
        My_Layers table;
        table.mode = mode;
        table.set_document(&board);
        table.fill();
        table.resize(400, table.content_height() + 20);
        table.show();
        QCOMPARE(table.columnCount(), 2);
        auto &flags = mode == 'P' ? board.layer_printable : board.layer_gerber;
        const int row = row_of(&table, 9);
        click(&table, row, 0); // the name column changes nothing
        QVERIFY(flags[9]);
        click(&table, row, 1);
        QVERIFY(!flags[9]);
        QVERIFY(!has_icon(&table, row, 1));
        click(&table, row, 1);
        QVERIFY(flags[9]);
        QVERIFY(has_icon(&table, row, 1));
        QVERIFY(board.layer_visible[9]);
    }
};

KORVEL_GUI_TEST_MAIN(test_layers)
#include "test_layers.moc"
