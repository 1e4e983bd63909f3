// Deleting many tracks of the large synthetic board in one command, as the editor's Delete does
// with the tracks and their nodes selected. The end nodes are brought in line from their own
// links; for reference the same nodes are also rebuilt by a scan of every object (how it was
// done before), in the same run, and the two must agree.
//
//   bench_edit [tracks] [repeats]

#include "bench/bench_common.h"
#include "edit/commands_add.h"
#include "edit/model_operations.h"

#include <QGuiApplication>
#include <QSet>
#include <QUndoStack>
#include <cstdio>

namespace {

// The reference: every wire of the object list that ends at the node, and the last object on
// it.
void rebuild_node_by_scan(const myDocument *document, node_data *node) {
    node->object = nullptr;
    node->wires.clear();
    for (myObject *o : document->objects()) {
        if (o->type == obj_wire) {
            if (o->node1 == node || o->node2 == node)
                node->wires.append(o);
        } else if (o->has_node() && o->node1 == node) {
            node->object = o;
        }
    }
}

QSet<myObject *> links_of(const node_data *node) {
    QSet<myObject *> links(node->wires.begin(), node->wires.end());
    if (node->object)
        links.insert(node->object);
    return links;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int wanted = bench_argument(argc, argv, 1, 3000);
    const int repeats = bench_argument(argc, argv, 2, 3);

    std::unique_ptr<myProject> project = synthetic_project_ready(1);
    myDocument *board = project->board();
    QList<myObject *> tracks;
    for (myObject *o : board->objects()) {
        if (o->type == obj_wire && !o->comp && tracks.size() < wanted)
            tracks.append(o);
    }
    const QVector<node_data *> nodes = distinct_nodes(tracks);

    QUndoStack stack;
    double by_links = 1e30, by_scan = 1e30;
    bool same = true;
    for (int r = 0; r < repeats; ++r) {
        clear_selection(board);
        for (myObject *t : tracks)
            select_object(board, t, true);
        board->selected_nodes = QList<node_data *>(nodes.begin(), nodes.end());
        by_links =
            std::min(by_links, best_of(1, [&]() { stack.push(new delete_selection(board)); }));
        QVector<QSet<myObject *>> kept;
        for (const node_data *n : nodes)
            kept.append(links_of(n));
        by_scan = std::min(by_scan, best_of(1, [&]() {
                               for (node_data *n : nodes)
                                   rebuild_node_by_scan(board, n);
                           }));
        for (int i = 0; i < nodes.size(); ++i)
            same = same && links_of(nodes.at(i)) == kept.at(i);
        stack.undo();
    }
    std::printf("delete %d tracks (%d end nodes) of %d objects:\n", int(tracks.size()),
                int(nodes.size()), board->object_count());
    std::printf("  whole command, nodes from their links %9.4f s\n", by_links);
    std::printf("  the same nodes by scanning every object %9.4f s (reference)\n", by_scan);
    std::printf("  ratio %9.1f x   results %s\n", by_scan / by_links,
                same ? "identical" : "DIFFER");
    return same ? 0 : 1;
}
