// Copying a selection into a buffer and giving the buffer's components and pins numbers that
// clash with nothing in the document they are dropped into.
#include "tests/support/test_main.h"

#include "edit/document_command.h"
#include "edit/edit_clipboard.h"
#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/myComponent.h"
#include "model/myObject.h"

#include <QUndoStack>

namespace {

// Fills a source document, selects its contents, copies them into an edit_clipboard and renumbers
// that buffer against a target. Nothing is inserted into the target: the expected numbers are read
// from the buffer, in the order in which the things were added to the source. Components are
// numbered apart for each alias and against every sheet, pins and pads apart for each kind. The
// last test leaves numbering aside and looks at the list of selected nodes, which copying must
// rebuild and a rotation must tolerate.
myComponent *add_named(myDocument *doc, const QString &alias, const QString &name) {
    myComponent *c = doc->new_component();
    c->alias = alias;
    c->name = name;
    doc->components.append(c);
    return c;
}

// Strips the digits at the end of a name: "R12" gives "R". The test for an empty string comes
// first because a name of digits alone is used up completely, and back() needs a character.
QString alias_of(const QString &name) {
    QString alias = name;
    while (!alias.isEmpty() && alias.back().isDigit())
        alias.chop(1);
    return alias;
}

} // namespace

class test_edit_clipboard : public QObject {
    Q_OBJECT
private slots:
    // Components pasted onto a sheet, or onto the board (`board` non-empty: the board's own
    // footprints, which no sheet holds, count too).
    void renumber_components_data() {
        QTest::addColumn<QStringList>("sheet1");
        QTest::addColumn<QStringList>("sheet2");
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<QStringList>("pasted");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        const QStringList r1_5{"R1", "R2", "R3", "R4", "R5"};
        // Both pasted parts are called R5 but must differ afterwards: the second has to count the
        // R6 just given to the first.
        QTest::newRow("after R1 to R5")
            << r1_5 << none << none << QStringList{"R5", "R5"} << QStringList{"R6", "R7"};
        // R2 fills the gap; after it R3 is taken, so the second part becomes R4.
        QTest::newRow("gap filled first") << QStringList{"R1", "R3"} << none << none
                                          << QStringList{"R3", "R3"} << QStringList{"R2", "R4"};
        QTest::newRow("names on every sheet count")
            << QStringList{"C1"} << QStringList{"C2", "C4"} << none << QStringList{"C1"}
            << QStringList{"C3"};
        // U7 becomes U1 although no U is in use: a pasted number is not kept just because it is
        // free.
        QTest::newRow("aliases apart")
            << QStringList{"R1", "C1"} << none << none << QStringList{"C1", "R1", "U7"}
            << QStringList{"C2", "R2", "U1"};
        QTest::newRow("empty sheets")
            << none << none << none << QStringList{"D9"} << QStringList{"D1"};
        // R1 is taken by the sheet, R2 and R4 by the board, which leaves R3 and then R5.
        QTest::newRow("onto the board") << QStringList{"R1"} << none << QStringList{"R2", "R4"}
                                        << QStringList{"R1", "R1"} << QStringList{"R3", "R5"};
    }

    // Builds the sheets, the board and a separate source from the row, and renumbers the copied
    // parts against them.
    void renumber_components() {
        QFETCH(QStringList, sheet1);
        QFETCH(QStringList, sheet2);
        QFETCH(QStringList, board);
        QFETCH(QStringList, pasted);
        QFETCH(QStringList, expected);
        // Source is a document of its own, so the pasted names do not count as taken in the
        // target.
        myDocument a(doc_sch), b(doc_sch), source(doc_sch), pcb(doc_pcb);
        for (const QString &n : sheet1)
            add_named(&a, alias_of(n), n);
        for (const QString &n : sheet2)
            add_named(&b, alias_of(n), n);
        for (const QString &n : board)
            add_named(&pcb, alias_of(n), n);
        for (const QString &n : pasted)
            select_component(&source, add_named(&source, alias_of(n), n), true);
        edit_clipboard buffer;
        copy_selection(&source, buffer);
        // The target is the board when the row has board names and sheet a otherwise; both sheets
        // are passed in either case, so their names always count. The final false asks for
        // component numbering, where the pin test passes true.
        renumber_buffer(buffer, board.isEmpty() ? &a : &pcb, {&a, &b}, false);
        QStringList names;
        for (const myComponent *c : buffer.components)
            names.append(c->name);
        QCOMPARE(names, expected);
    }

    // Pins and pads pasted into a symbol or footprint file take the smallest free numbers of
    // their own kind.
    void renumber_pins_and_pads_data() {
        QTest::addColumn<QVector<int>>("pads");
        QTest::addColumn<QVector<int>>("pins");
        QTest::addColumn<QVector<int>>("pasted_kinds");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("pads after 1 to 3") << QVector<int>{1, 2, 3} << QVector<int>()
                                           << QVector<int>{obj_pad, obj_pad} << QVector<int>{4, 5};
        // The pins and the pad are mixed on purpose. With pin 1 taken the pins get 2 and 3; with
        // pads 1 and 2 taken the pad gets 3, a number that a pin also receives.
        QTest::newRow("pins and pads apart")
            << QVector<int>{1, 2} << QVector<int>{1} << QVector<int>{obj_pin, obj_pad, obj_pin}
            << QVector<int>{2, 3, 3};
        // Only 2 is taken, so the first pad gets 1 and the second steps over 2 to 3.
        QTest::newRow("gap") << QVector<int>{2} << QVector<int>() << QVector<int>{obj_pad, obj_pad}
                             << QVector<int>{1, 3};
    }

    void renumber_pins_and_pads() {
        QFETCH(QVector<int>, pads);
        QFETCH(QVector<int>, pins);
        QFETCH(QVector<int>, pasted_kinds);
        QFETCH(QVector<int>, expected);
        myDocument target(doc_pcb), source(doc_pcb);
        // Creates an object of the kind, gives it its number and adds it to the document; the
        // object is returned so that the caller can select it.
        auto add = [](myDocument *doc, int kind, int number) {
            myObject *o = doc->new_object(quint8(kind));
            o->number = number;
            doc->add_object(o);
            return o;
        };
        for (int n : pads)
            add(&target, obj_pad, n);
        for (int n : pins)
            add(&target, obj_pin, n);
        // Everything is pasted with number 1, so different numbers in the result can only come
        // from the renumbering.
        for (int kind : pasted_kinds)
            select_object(&source, add(&source, kind, 1), true);
        edit_clipboard buffer;
        copy_selection(&source, buffer);
        // There are no sheets to look at here: only the pins and pads of the target count.
        renumber_buffer(buffer, &target, {}, true);
        QVector<int> numbers;
        for (const myObject *o : buffer.objects)
            numbers.append(o->number);
        QCOMPARE(numbers, expected);
    }

    // Copy rebuilds the selected-node list before it copies: a list left over from an earlier
    // selection (another wire's nodes, a node with neither pin nor wires) never gives a copied
    // wire a wrong or missing end, and a lone node crashes nothing.
    void copy_rebuilds_stale_node_list() {
        myDocument doc(doc_sch);
        node_data *a = doc.new_node(), *b = doc.new_node(), *c = doc.new_node();
        node_data *lone = doc.new_node();
        a->point = QPoint(0, 0);
        b->point = QPoint(1000, 0);
        c->point = QPoint(2000, 0);
        lone->point = QPoint(5000, 5000);
        // Two wires in a chain, a to b and b to c. They share node b, which is what makes a wrong
        // or missing end possible when only one of them is copied.
        myObject *first = doc.new_object(obj_wire), *second = doc.new_object(obj_wire);
        first->node1 = a;
        first->node2 = b;
        second->node1 = b;
        second->node2 = c;
        for (myObject *w : {first, second}) {
            w->layer = w->layerto = 2;
            doc.add_object(w);
            // Called once both ends are set, since it works from the wire's nodes.
            myDocument::attach(w);
        }
        select_object(&doc, second, true);
        doc.selected_nodes = {a, lone}; // stale: from an earlier selection
        edit_clipboard buffer;
        copy_selection(&doc, buffer);
        // Both stale entries are gone, and the list holds just the two ends of the selected wire.
        QCOMPARE(doc.selected_nodes, QList<node_data *>({b, c}));
        QCOMPARE(buffer.objects.size(), 1);
        QCOMPARE(buffer.nodes.size(), 2);
        const myObject *copy = buffer.objects.first();
        QVERIFY(copy->node1 && copy->node2);
        QCOMPARE(copy->node1->point, b->point);
        QCOMPARE(copy->node2->point, c->point);
        // In the document b carries both wires, but its copy may list only the copied one. A link
        // to the first wire would lead from the buffer back into the document.
        QCOMPARE(copy->node1->wires, QList<myObject *>({const_cast<myObject *>(copy)}));

        // A node with neither pin nor wires in the node list of a transform and of a copy.
        QUndoStack stack;
        doc.selected_nodes.append(lone);
        {
            // The braces end the macro before the undo below; a QUndoStack refuses to undo while a
            // macro is still open.
            command_macro macro(&stack, QStringLiteral("Rotate Right"));
            rotate_selection(&doc, &stack, QPoint(0, 0), true);
        }
        // A quarter turn about the origin takes (x, y) to (-y, x), so (5000, 5000) goes to (-5000,
        // 5000).
        QCOMPARE(lone->point, QPoint(-5000, 5000));
        stack.undo();
        QCOMPARE(lone->point, QPoint(5000, 5000));
        clear_selection(&doc);
        // The list now holds nothing but the lone node, and no object is selected.
        doc.selected_nodes = {lone};
        copy_selection(&doc, buffer);
        // The buffer still held the wire from the first copy, so being empty shows two things: a
        // copy discards the old contents, and a node without pin or wires is not copied.
        QVERIFY(buffer.empty());
    }
};

KORVEL_TEST_MAIN(test_edit_clipboard)
#include "test_edit_clipboard.moc"
