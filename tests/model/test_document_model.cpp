// Documents, components and the project: the layer-ordered object list, node purge, pin counts,
// counterpart links and the hand-over of a scratch document.
#include "tests/support/test_main.h"

#include "model/myProject.h"

// Builds small documents and one project in memory and checks the bookkeeping that editing relies
// on. Objects, nodes and components come from a document's own factories; objects are then filed
// by layer and read back through objects(), which lists high layers first and keeps the order of
// arrival within a layer. The layer has to be set before add_object. Each test makes its own
// documents, so nothing carries over between them.
class test_document_model : public QObject {
    Q_OBJECT

    static myObject *add(myDocument &d, quint8 kind, quint8 layer, myComponent *c = nullptr) {
        myObject *o = d.new_object(kind);
        o->layer = o->layerto = layer;
        d.add_object(o, c);
        return o;
    }

private slots:
    void objects_ordered_by_layer() {
        myDocument d(doc_pcb);
        myObject *a = add(d, obj_text, 3);
        myObject *b = add(d, obj_text, 7);
        myObject *c = add(d, obj_text, 3);
        QCOMPARE(d.objects(), (QVector<myObject *>{b, a, c}));
        // set_layer returns the place the object had within its old layer; a was first on layer 3,
        // so 0. Its span was that single layer, so layerto follows to 12.
        QCOMPARE(d.set_layer(a, 12), 0);
        QCOMPARE(d.objects(), (QVector<myObject *>{a, b, c}));
        QCOMPARE(int(a->layerto), 12);
        // Back to its old place among the objects of layer 3, as an undo does.
        QCOMPARE(d.set_layer(a, 3, 3, 0), 0);
        QCOMPARE(d.objects(), (QVector<myObject *>{b, a, c}));
        // A span keeps its last layer; the object still leaves its bucket cleanly.
        myObject *pad = add(d, obj_pad, 7);
        pad->layerto = 8;
        d.set_layer(pad, 3);
        QCOMPARE(int(pad->layerto), 8);
        // The result is the place within the layer: a, c and pad share layer 3, so pad is 2 there
        // although it is 3 in objects().
        QCOMPARE(d.take_object(pad), 2);
        // An object that is not listed only gets its fields.
        QCOMPARE(d.set_layer(pad, 7), -1);
        QVERIFY(!d.contains_object(pad));
        QVERIFY(d.remove_object(b));
        QVERIFY(!d.remove_object(b));
        QCOMPARE(d.objects(), (QVector<myObject *>{a, c}));
    }

    void purge_keeps_used_nodes() {
        myDocument d(doc_sch);
        node_data *lonely = d.new_node();
        node_data *a = d.new_node();
        node_data *b = d.new_node();
        node_data *pin_node = d.new_node();
        myObject *w = d.new_object(obj_wire);
        w->node1 = a;
        w->node2 = b;
        // The ends are set before attach, which records the wire at its nodes. lonely gets no such
        // record, so the purge drops it and keeps the others in creation order.
        myDocument::attach(w);
        myObject *pin = d.new_object(obj_pin);
        pin->node1 = pin_node;
        myDocument::attach(pin);
        d.purge_unused_nodes();
        QCOMPARE(d.nodes, (QList<node_data *>{a, b, pin_node}));
        QVERIFY(!d.nodes.contains(lonely));
    }

    void pin_counts() {
        myDocument d(doc_sch);
        myComponent *c = d.new_component();
        for (int n = 1; n <= 3; ++n)
            add(d, obj_pin, 0, c)->number = n;
        c->ungatedpins = QStringLiteral("4;VCC;;5;GND");
        QCOMPARE(c->pin_count(), 5);
        QCOMPARE(c->highest_pin_number(), 5);
        // With several parts only the part pins count.
        c->partcount = 2;
        add(d, obj_partpin, 0, c)->number = 9;
        // One part pin and the two ungated pins 4 and 5 make 3; the ordinary pins 1 to 3 drop out.
        QCOMPARE(c->pin_count(), 3);
        QCOMPARE(c->highest_pin_number(), 9);
    }

    void counterparts() {
        myProject p;
        myDocument *sheet = p.add_document(doc_sch, QStringLiteral("S"));
        myComponent *a = sheet->new_component();
        a->idstamp = 5;
        myComponent *a2 = sheet->new_component(); // a second part of the same component
        a2->idstamp = 5;
        sheet->components << a << a2;
        p.link_counterparts();
        QVERIFY(!a->counterpart);

        myDocument *board = p.add_document(doc_pcb, QStringLiteral("B"));
        myComponent *f = board->new_component();
        f->idstamp = 5;
        board->components << f;
        p.link_counterparts();
        QCOMPARE(a->counterpart, f);
        QCOMPARE(a2->counterpart, f);
        // f can point back to just one of the two sheet parts, and which one is left open.
        QVERIFY(f->counterpart == a || f->counterpart == a2);
    }

    void adopt_hands_over_everything() {
        myDocument target(doc_sch);
        myObject *existing = add(target, obj_text, 0);
        target.new_node();
        myDocument scratch(doc_sch);
        myComponent *c = scratch.new_component();
        scratch.components << c;
        node_data *n = scratch.new_node();
        myObject *pin = add(scratch, obj_pin, 2, c);
        pin->node1 = n;
        myObject *label = add(scratch, obj_ident, 0, c);
        target.adopt(scratch);
        QCOMPARE(target.nodes.size(), 2);
        QCOMPARE(target.nodes.last(), n);
        QCOMPARE(target.components, (QList<myComponent *>{c}));
        // pin leads because layer 2 is listed before 0; on layer 0 the adopted label goes behind
        // the object already there.
        QCOMPARE(target.objects(), (QVector<myObject *>{pin, existing, label}));
        QCOMPARE(scratch.object_count(), 0);
        QVERIFY(scratch.nodes.isEmpty());
    }
};

KORVEL_TEST_MAIN(test_document_model)
#include "test_document_model.moc"
