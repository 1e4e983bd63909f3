// Placing library parts through the placement buffer: multi-part stepping, missing parts of
// used components, renaming, devices, and one undo step per drop.
#include "tests/support/test_main.h"

#include "library/component_placement.h"
#include "model/default_settings.h"

#include <QApplication>
#include <QUndoStack>

namespace {

QString library(const QString &relative) {
    return korvel_test::repo_data(QStringLiteral("Library/") + relative);
}

QString placed_text(const myComponent *c) {
    return c->name + QChar(64 + c->part);
}

QList<int> pin_numbers(const myComponent *c) {
    QList<int> numbers;
    for (const myObject *o : c->objects)
        if (o->type == obj_pin)
            numbers.append(o->number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

struct sheet_fixture {
    myDocument sheet{doc_sch, QStringLiteral("Schematic 1")};
    QUndoStack stack;
    default_settings settings;
    int counter = 0;
    component_placement buffer;
    QList<myDocument *> sheets{&sheet};

    bool load(const QString &relative) {
        io_message error;
        const bool ok = buffer.load(library(relative), doc_sch, settings, &error);
        if (!ok)
            qWarning("%s", qPrintable(error.text));
        return ok;
    }
    myComponent *drop(QPoint at) {
        buffer.move_to(at);
        return buffer.drop(&sheet, &stack, QStringLiteral("Insert Component"), sheets, &counter);
    }
};

} // namespace

class test_component_placement : public QObject {
    Q_OBJECT
private slots:
    // A four-part symbol dropped five times: U1 A to D, then U2 A, each part with its pins.
    void multi_part_steps_through_its_parts() {
        sheet_fixture f;
        QVERIFY(f.load(QStringLiteral("SDT/IC/Quad_NAND.ssf")));
        f.buffer.start(f.sheets, &f.counter);
        QStringList placed;
        QList<myComponent *> components;
        for (int i = 0; i < 5; ++i) {
            components.append(f.drop(QPoint(i * 100000, 0)));
            placed.append(placed_text(components.last()));
        }
        QCOMPARE(placed, QStringList({"U1A", "U1B", "U1C", "U1D", "U2A"}));
        QCOMPARE(pin_numbers(components.at(0)), QList<int>({1, 2, 3}));
        QCOMPARE(pin_numbers(components.at(2)), QList<int>({8, 9, 10}));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(components.at(i)->idstamp, components.at(0)->idstamp);
        QVERIFY(components.at(4)->idstamp != components.at(0)->idstamp);
        // Each pin sits on its own node of the sheet, where the part was dropped.
        for (const myObject *o : components.at(1)->objects)
            if (o->type == obj_pin)
                QVERIFY(f.sheet.nodes.contains(o->node1));
        QCOMPARE(components.at(1)->anchorpoint, QPoint(100000, 0));

        QCOMPARE(f.stack.count(), 5);
        QCOMPARE(f.stack.text(0), QStringLiteral("Insert Component"));
        while (f.stack.canUndo())
            f.stack.undo();
        QVERIFY(f.sheet.components.isEmpty());
        QVERIFY(f.sheet.nodes.isEmpty());
        QCOMPARE(f.sheet.object_count(), 0);
        f.stack.redo();
        QCOMPARE(f.sheet.components.size(), 1);
        QCOMPARE(f.sheet.object_count(), components.at(0)->objects.size());
    }

    // With U1 parts A and C placed, B and D are offered; placing D keeps U1's name and stamp and
    // goes on placing D.
    void missing_parts_of_used_components() {
        sheet_fixture f;
        QVERIFY(f.load(QStringLiteral("SDT/IC/Quad_NAND.ssf")));
        f.buffer.start(f.sheets, &f.counter);
        myComponent *a = f.drop(QPoint(0, 0));
        f.buffer.step_part(f.sheets, &f.counter); // skip B
        f.drop(QPoint(100000, 0));
        QStringList offered;
        for (const available_part &p : find_available_parts(f.sheets))
            offered.append(p.text());
        QCOMPARE(offered, QStringList({"U1B", "U1D"}));

        QVERIFY(f.buffer.start_used_part(f.sheets, find_available_parts(f.sheets).at(1)));
        myComponent *d1 = f.drop(QPoint(0, 100000));
        myComponent *d2 = f.drop(QPoint(100000, 100000));
        for (const myComponent *d : {d1, d2}) {
            QCOMPARE(placed_text(d), QStringLiteral("U1D"));
            QCOMPARE(d->idstamp, a->idstamp);
            QCOMPARE(pin_numbers(d), QList<int>({11, 12, 13}));
        }
        QCOMPARE(find_available_parts(f.sheets).size(), 1);
    }

    // A single-part symbol takes the next free name at each drop; a device row sets value and
    // footprint link; a footprint on a board gets a board-only (negative) stamp.
    void single_parts_devices_and_boards() {
        sheet_fixture f;
        myComponent *taken = f.sheet.new_component();
        taken->name = QStringLiteral("R1");
        f.sheet.components.append(taken);
        QVERIFY(f.load(QStringLiteral("SDT/Passive/Resistor.ssf")));
        f.buffer.set_device(QStringLiteral("0805"), QStringLiteral("Chip/R_0805.pff"));
        f.buffer.start(f.sheets, &f.counter);
        myComponent *r2 = f.drop(QPoint(0, 0));
        myComponent *r3 = f.drop(QPoint(50000, 0));
        QCOMPARE(r2->name, QStringLiteral("R2"));
        QCOMPARE(r3->name, QStringLiteral("R3"));
        QCOMPARE(r2->value, QStringLiteral("0805"));
        QCOMPARE(r3->footprintlink, QStringLiteral("Chip/R_0805.pff"));
        QVERIFY(r2->idstamp > 0 && r3->idstamp != r2->idstamp);

        myDocument board(doc_pcb, QStringLiteral("Board 1"));
        io_message error;
        QVERIFY(f.buffer.load(library(QStringLiteral("PCB/Chip/R_0805.pff")), doc_pcb, f.settings,
                              &error));
        f.buffer.start(f.sheets, &f.counter);
        f.buffer.move_to(QPoint(20000, 20000));
        myComponent *fp = f.buffer.drop(&board, &f.stack, QStringLiteral("Insert Component"),
                                        f.sheets, &f.counter);
        QVERIFY(fp->idstamp < 0);
        QCOMPARE(board.nodes.size(), 2);
        QCOMPARE(board.nodes.first()->point.y(), 20000);
        // The next footprint is named past those on the board as well as those on the sheets.
        myComponent *fp2 = f.buffer.drop(&board, &f.stack, QStringLiteral("Insert Component"),
                                         f.sheets, &f.counter);
        QVERIFY(fp2->name != fp->name);
        QVERIFY(!f.sheet.components.isEmpty());
        for (const myComponent *c : f.sheet.components)
            QVERIFY(c->name != fp2->name);
    }

    // A library file that cannot be read leaves the buffer as it was.
    void failed_load_keeps_the_buffer() {
        sheet_fixture f;
        QVERIFY(f.load(QStringLiteral("SDT/Passive/Resistor.ssf")));
        myComponent *before = f.buffer.component();
        io_message error;
        QVERIFY(!f.buffer.load(library(QStringLiteral("README.md")), doc_sch, f.settings, &error));
        QCOMPARE(f.buffer.component(), before);
        QVERIFY(!error.text.isEmpty());
        QVERIFY(!f.buffer.load(library(QStringLiteral("PCB/Chip/R_0805.pff")), doc_sch, f.settings,
                               &error));
        QCOMPARE(f.buffer.component(), before);
    }
};

KORVEL_GUI_TEST_MAIN(test_component_placement)
#include "test_component_placement.moc"
