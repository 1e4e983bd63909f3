#include "view/myGraphicsScene.h"

myGraphicsScene::myGraphicsScene(myDocument *document, QObject *parent)
    : QGraphicsScene(parent), doc(document) {
    // Twenty inches around the origin in every direction: the whole drawing area.
    setSceneRect(-2000000, -2000000, 4000000, 4000000);
}
