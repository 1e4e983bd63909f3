#pragma once
// The QGraphicsScene of one document view. The document's objects are not scene items: the
// view paints them itself from the document (see scene_painter), so the scene only carries the
// fixed scene rectangle and the document it belongs to.

#include <QGraphicsScene>

class myDocument;

class myGraphicsScene : public QGraphicsScene {
    Q_OBJECT
public:
    explicit myGraphicsScene(myDocument *document, QObject *parent = nullptr);
    myDocument *document() const { return doc; }

private:
    myDocument *doc;
};
