#pragma once
// A uniform grid over the bounding rectangles of a document's objects, so that picking under the
// pointer looks at the few objects near the point instead of the whole list. It answers with
// positions in the object list, in list order, so that whoever asks sees exactly the order a
// walk over the list would give. It describes the list as it was when it was built; the document
// rebuilds it when its geometry revision has moved (myDocument::object_index).

#include <QRect>
#include <QVector>

struct myObject;

class object_index {
public:
    // Indexes the objects (in list order) by their cached bounding rectangles.
    void build(const QVector<myObject *> &objects);

    // Positions (ascending) of the objects whose indexed rectangle, widened by `slack` on every
    // side, contains p. Objects without extent (a null rectangle) are never found.
    void candidates(QPoint p, int slack, QVector<int> &positions) const;

    // Whether each object still has the rectangle it was indexed with and the list is the same
    // length: a cheap check that an index is current for the candidates it gave.
    bool current_for(const QVector<myObject *> &objects, const QVector<int> &positions) const;

    int size() const { return rects.size(); }

private:
    QVector<QRect> rects; // by list position
    qint64 left = 0, top = 0;
    qint64 cell = 1;
    int columns = 0, rows = 0;
    QVector<int> cell_start; // cell c holds cell_items[cell_start[c] .. cell_start[c + 1])
    QVector<int> cell_items;
    QVector<int> large; // objects spanning too many cells to be filed in each
};
