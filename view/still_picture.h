#pragma once
// The picture of what stands still in a document view: background, page, grid and every object
// that is neither selected nor moving. It is painted once and kept while nothing it shows
// changes; each frame copies it to the screen and paints the moving parts over it (selection,
// dragged objects, ratsnest, tool feedback). A scroll by less than the picture's size moves its
// pixels and paints only the strips that came into view.
//
// Whether the picture is stale is decided by comparing what it was painted for with what
// would be painted now: the transform, the size and a stamp the view builds of everything else
// the still pass reads (the document's revision, its selection and moving marks, the layer
// table, the colours and the display options).

#include <QByteArray>
#include <QImage>
#include <QTransform>
#include <functional>

class QPainter;

class still_picture {
public:
    // Paints the still part into the painter's image (the whole picture or a strip of it, the
    // image as large as what is painted) with the transform given for that image.
    using painter_function = std::function<void(QPainter &painter, const QTransform &matrix)>;

    // How the last call of update() brought the picture up to date.
    enum class refresh { kept, scrolled, painted };

    // Forgets the picture: the next update paints it whole.
    void invalidate() { valid = false; }
    // The picture for `matrix` at `size` showing what `stamp` describes, painted, scrolled or
    // kept as needed.
    const QImage &update(const QTransform &matrix, const QSize &size, const QByteArray &stamp,
                         const painter_function &paint);
    refresh last_refresh() const { return last; }

private:
    QImage picture;
    QTransform painted_for;
    QByteArray painted_stamp;
    bool valid = false;
    refresh last = refresh::painted;

    void paint_whole(const QTransform &matrix, const QSize &size, const painter_function &paint);
    // Moves the pixels by (dx, dy) and paints the strips that came into view.
    void scroll(int dx, int dy, const QTransform &matrix, const painter_function &paint);
    void paint_strip(const QRect &strip, const QTransform &matrix, const painter_function &paint);
};
