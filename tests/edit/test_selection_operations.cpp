// Following a track from one selected wire: Select Track stops at branch points, Select
// Connected Tracks floods through them; both cross vias and stop at pads.
#include "tests/support/test_main.h"

#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/myObject.h"

#include <QSet>
#include <QUndoStack>

namespace {

// pad n0 -w1- n1 (bend) -w2- n2 (via) -w3- n3 (branch) -w4- n4 (free end)
//                                               \-w5- n5 (pad)
struct track_board {
    myDocument doc{doc_pcb};
    QVector<node_data *> n;
    QVector<myObject *> w; // w[0] unused, so that w[i] is wire i of the picture

    track_board() {
        for (int i = 0; i < 6; ++i) {
            node_data *node = doc.new_node();
            node->point = QPoint(i * 1000, 0);
            n.append(node);
        }
        pin(obj_pad, n[0]);
        pin(obj_via, n[2]);
        pin(obj_pad, n[5]);
        w.append(nullptr);
        const int ends[][3] = {{0, 1, 4}, {1, 2, 4}, {2, 3, 11}, {3, 4, 11}, {3, 5, 11}};
        for (const auto &e : ends) {
            myObject *o = doc.new_object(obj_wire);
            o->node1 = n[e[0]];
            o->node2 = n[e[1]];
            o->layer = o->layerto = quint8(e[2]);
            myDocument::attach(o);
            doc.add_object(o);
            w.append(o);
        }
    }
    void pin(int kind, node_data *node) {
        myObject *o = doc.new_object(quint8(kind));
        o->node1 = node;
        o->layer = 4;
        o->layerto = 11;
        myDocument::attach(o);
        doc.add_object(o);
    }
};

} // namespace

class test_selection_operations : public QObject {
    Q_OBJECT
private slots:
    void select_track_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("track crosses bend and via, stops at branch and pad")
            << 2 << false << QList<int>{1, 2, 3};
        QTest::newRow("connected floods the branch, stops at pads")
            << 2 << true << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("track from a branch arm stays on it") << 4 << false << QList<int>{4};
    }

    void select_track() {
        QFETCH(int, start);
        QFETCH(bool, connected);
        QFETCH(QList<int>, expected);
        track_board b;
        select_object(&b.doc, b.w[start], true);
        ::select_track(&b.doc, connected);
        QList<int> selected;
        for (int i = 1; i < b.w.size(); ++i) {
            if (b.w[i]->selected)
                selected.append(i);
        }
        QCOMPARE(selected, expected);
        QCOMPARE(b.doc.selected_objects.size(), expected.size());
        // The selected-node list holds the ends of the selected wires, each once.
        QSet<node_data *> ends;
        for (const myObject *o : b.doc.selected_objects)
            ends << o->node1 << o->node2;
        QCOMPARE(b.doc.selected_nodes.size(), ends.size());
    }

    // Joining coincident nodes compares layer spans normalised: a via whose span is written
    // from the higher layer joins a free node on either of its layers, and no other.
    void join_compares_normalised_spans_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("wire_layer");
        QTest::addColumn<bool>("joined");
        QTest::newRow("span 8..7, wire on 7") << 8 << 7 << 7 << true;
        QTest::newRow("span 8..7, wire on 8") << 8 << 7 << 8 << true;
        QTest::newRow("span 7..8, wire on 8") << 7 << 8 << 8 << true;
        QTest::newRow("span 7..7, wire on 8") << 7 << 7 << 8 << false;
        QTest::newRow("span 8..8, wire on 7") << 8 << 8 << 7 << false;
    }

    void join_compares_normalised_spans() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, wire_layer);
        QFETCH(bool, joined);
        myDocument doc(doc_sch);
        node_data *via_node = doc.new_node(), *free_node = doc.new_node(), *far = doc.new_node();
        via_node->point = free_node->point = QPoint(1000, 1000);
        far->point = QPoint(9000, 1000);
        myObject *via = doc.new_object(obj_via);
        via->layer = quint8(from);
        via->layerto = quint8(to);
        via->node1 = via_node;
        myObject *wire = doc.new_object(obj_wire);
        wire->layer = wire->layerto = quint8(wire_layer);
        wire->node1 = free_node;
        wire->node2 = far;
        for (myObject *o : {via, wire}) {
            doc.add_object(o);
            myDocument::attach(o);
        }
        select_object(&doc, via, true);
        QUndoStack stack;
        join_coincident_nodes(&doc, &stack);
        QCOMPARE(doc.nodes.size(), joined ? 2 : 3);
        QCOMPARE(wire->node1 == via_node, joined);
        stack.undo();
        QCOMPARE(doc.nodes.size(), 3);
        QCOMPARE(wire->node1, free_node);
    }

    // Select Net takes every wire of the first selected wire's net. A wire between two nets
    // (object net -1) stands for its first node's net, not for every such wire of the board;
    // a first node without a net selects nothing.
    void select_net_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("net 7") << 2 << QList<int>{1, 2};
        QTest::newRow("between nets 7 and 9") << 3 << QList<int>{1, 2, 3};
        QTest::newRow("no net") << 5 << QList<int>{5};
    }

    void select_net() {
        QFETCH(int, start);
        QFETCH(QList<int>, expected);
        track_board b;
        // Nets as the board's net update leaves them: n0..n2 on 7, n3 and n4 on 9, n5 none.
        const int nets[] = {7, 7, 7, 9, 9, 0};
        for (int i = 0; i < 6; ++i)
            b.n[i]->net = nets[i];
        for (int i = 1; i < b.w.size(); ++i) {
            myObject *w = b.w[i];
            w->net = w->node1->net == w->node2->net ? w->node1->net : -1;
        }
        // A second wire between two nets elsewhere on the board.
        b.w[5]->node1 = b.n[5];
        b.w[5]->node2 = b.n[3];
        b.w[5]->net = -1;
        select_object(&b.doc, b.w[start], true);
        ::select_net(&b.doc);
        QList<int> selected;
        for (int i = 1; i < b.w.size(); ++i) {
            if (b.w[i]->selected)
                selected.append(i);
        }
        QCOMPARE(selected, expected);
    }
};

KORVEL_TEST_MAIN(test_selection_operations)
#include "test_selection_operations.moc"
