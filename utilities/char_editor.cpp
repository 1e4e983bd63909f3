/*
 * Turns mouse clicks into undo commands that edit one glyph, and paints that glyph with a preview
 * on top. In draw mode the first click stores a start cell and the second pushes a dot or a
 * segment; in erase mode the stroke under the pointer is looked up and an erase command pushed for
 * it. Pushing a command runs its redo at once, so the glyph changes there and not in the mouse
 * handlers. Commands find their strokes by list position, so code that edits the glyph directly
 * has to clear the stack first.
 */
#include "utilities/char_editor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUndoCommand>
#include <QUndoStack>
#include <cmath>

namespace {

// Each command works on the surface's glyph and repaints it.
class char_command : public QUndoCommand {
public:
    explicit char_command(char_editor *surface) : editor(surface) {}

protected:
    // Not owned. The surface clears its stack in its own destructor, so no command outlives the
    // surface it points to.
    char_editor *editor;
};

// The stroke is appended, and the stack undoes in reverse order, so the last segment is the one to
// remove when undo runs.
class char_draw_line : public char_command {
public:
    char_draw_line(char_editor *surface, const char_data::segment &s)
        : char_command(surface), line(s) {}
    void redo() override {
        editor->glyph.lines.append(line);
        editor->update();
    }
    void undo() override {
        if (!editor->glyph.lines.isEmpty())
            editor->glyph.lines.removeLast();
        editor->update();
    }

private:
    char_data::segment line;
};

class char_draw_point : public char_command {
public:
    char_draw_point(char_editor *surface, const char_data::dot &d)
        : char_command(surface), point(d) {}
    void redo() override {
        editor->glyph.points.append(point);
        editor->update();
    }
    void undo() override {
        if (!editor->glyph.points.isEmpty())
            editor->glyph.points.removeLast();
        editor->update();
    }

private:
    char_data::dot point;
};

// The segment is copied at construction, before the push runs redo and removes it; value() yields
// a default segment for an index out of range.
class char_erase_line : public char_command {
public:
    char_erase_line(char_editor *surface, int i)
        : char_command(surface), index(i), line(surface->glyph.lines.value(i)) {}
    void redo() override {
        if (index >= 0 && index < editor->glyph.lines.size())
            editor->glyph.lines.removeAt(index);
        editor->update();
    }
    void undo() override {
        // The segment returns to its old place because older commands on the stack count on the
        // order. Erasing index 1 of A, B, C leaves A, C, and undo inserts B at min(1, 2) = 1.
        editor->glyph.lines.insert(std::min(index, int(editor->glyph.lines.size())), line);
        editor->update();
    }

private:
    int index;
    char_data::segment line;
};

class char_erase_point : public char_command {
public:
    char_erase_point(char_editor *surface, int i)
        : char_command(surface), index(i), point(surface->glyph.points.value(i)) {}
    void redo() override {
        if (index >= 0 && index < editor->glyph.points.size())
            editor->glyph.points.removeAt(index);
        editor->update();
    }
    void undo() override {
        editor->glyph.points.insert(std::min(index, int(editor->glyph.points.size())), point);
        editor->update();
    }

private:
    int index;
    char_data::dot point;
};

class char_set_width : public char_command {
public:
    // The old width is read here, before the push applies the new one.
    char_set_width(char_editor *surface, int new_width)
        : char_command(surface), old_width(surface->glyph.width), width(new_width) {}
    void redo() override { apply(width); }
    void undo() override { apply(old_width); }

private:
    void apply(int w) {
        editor->glyph.width = qint8(w);
        editor->update();
        emit editor->width_changed(w);
    }
    int old_width;
    int width;
};

// Projects p onto the line through a and b and clamps the position t to the segment, so beyond an
// end the distance is to that end point. With a = (0, 0), b = (30, 0) and p = (45, 20), t is 1.5,
// clamped to 1, and the result is hypot(15, 20) = 25. A segment of length zero takes t = 0 and
// gives the distance to a, which is how find_hot tests dots.
double distance_to_segment(const QPointF &p, const QPointF &a, const QPointF &b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

char_editor::char_editor(QWidget *parent) : QLabel(parent), undo(new QUndoStack(this)) {
    // 20 cells of 30 pixels plus one pixel make 601, which leaves room for the closing grid line
    // at 600.
    setFixedSize(grid_cells * cell + 1, grid_cells * cell + 1);
    setFrameStyle(QFrame::NoFrame);
    // Without tracking, move events arrive only while a button is held, and the preview between
    // two clicks would not follow the pointer.
    setMouseTracking(true);
    glyph.width = 11;
}

char_editor::~char_editor() {
    // The commands repaint the surface, so they go first, silently: the dialog that listens to
    // the stack may already be half gone.
    undo->blockSignals(true);
    undo->clear();
}

// Pixel (95, 430) gives column 3 and row 14, which is glyph cell (3, 0). The clamp also catches
// positions outside the surface.
QPoint char_editor::cell_at(const QPoint &pixel) {
    const int column = std::max(0, std::min(grid_cells - 1, pixel.x() / cell));
    const int row = std::max(0, std::min(grid_cells - 1, pixel.y() / cell));
    return QPoint(column, row + top_row);
}

// Inverse of cell_at up to the position within the cell: cell (3, 0) gives pixel (105, 435).
QPoint char_editor::cell_centre(int x, int y) {
    return QPoint(cell * x + cell / 2, cell * (y - top_row) + cell / 2);
}

void char_editor::set_mode(char new_mode) {
    tool = new_mode;
    start_pending = false;
    hot_line = -1;
    hot_point = -1;
    update();
}

void char_editor::cancel_pending() {
    start_pending = false;
    update();
}

void char_editor::change_width(int width) {
    if (width != glyph.width)
        undo->push(new char_set_width(this, width));
}

void char_editor::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const int size = grid_cells * cell;
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    for (int i = 0; i <= size; i += cell) {
        p.drawLine(i, 0, i, size);
        p.drawLine(0, i, size, i);
    }
    p.setPen(QPen(QColor(140, 140, 140), 1));
    // The lower edge of the cells with y = 0: 30 * (0 + 14 + 1) = 450.
    const int baseline = cell * (0 - top_row + 1);
    p.drawLine(0, baseline, size, baseline);

    auto draw_glyph = [&p](const char_data &g, const QColor &colour) {
        p.setPen(QPen(colour, stroke_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const char_data::segment &s : g.lines)
            p.drawLine(cell_centre(s.x1, s.y1), cell_centre(s.x2, s.y2));
        for (const char_data::dot &d : g.points)
            p.drawPoint(cell_centre(d.x, d.y));
    };
    // The background glyph goes first so that the strokes being edited cover it.
    draw_glyph(background, QColor(200, 200, 200));
    draw_glyph(glyph, Qt::black);

    p.setPen(QPen(QColor(255, 0, 0), stroke_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tool == 'D' && start_pending) {
        const QPoint a = cell_centre(start_cell.x(), start_cell.y());
        if (current_cell == start_cell)
            p.drawPoint(a);
        else
            p.drawLine(a, cell_centre(current_cell.x(), current_cell.y()));
    } else if (tool == 'E') {
        // The index can be stale: an undo or redo may shorten the list without a pointer move that
        // would renew the highlight, hence the range checks here and for segments.
        if (hot_point >= 0 && hot_point < glyph.points.size()) {
            const char_data::dot &d = glyph.points.at(hot_point);
            p.drawPoint(cell_centre(d.x, d.y));
        }
        if (hot_line >= 0 && hot_line < glyph.lines.size()) {
            const char_data::segment &s = glyph.lines.at(hot_line);
            p.drawLine(cell_centre(s.x1, s.y1), cell_centre(s.x2, s.y2));
        }
    }

    // Beyond the advance width: strokes there stay in the glyph but are covered.
    const QColor shade(140, 140, 140);
    p.setPen(shade);
    p.setBrush(shade);
    // At width 11 the shade begins at x = 330, the left edge of the twelfth column.
    p.drawRect(QRect(QPoint(cell * glyph.width, 0), QPoint(size, size)));
}

void char_editor::mousePressEvent(QMouseEvent *event) {
    const QPoint pixel = event->localPos().toPoint();
    const QPoint at = cell_at(pixel);
    if (tool == 'D') {
        if (!start_pending) {
            start_cell = at;
            current_cell = at;
            start_pending = true;
        } else {
            if (at == start_cell) {
                // Cells run from 0 to 19 across and from -14 to 5 down, so the narrowing to qint8
                // loses nothing.
                undo->push(new char_draw_point(this, {qint8(at.x()), qint8(at.y())}));
            } else {
                undo->push(new char_draw_line(this, {qint8(start_cell.x()), qint8(start_cell.y()),
                                                     qint8(at.x()), qint8(at.y())}));
            }
            start_pending = false;
        }
    } else {
        // Looked up again at the press because the glyph may have changed since the last move. At
        // most one of the two indices comes back set, so a click erases one stroke at most.
        find_hot(pixel);
        if (hot_line >= 0) {
            undo->push(new char_erase_line(this, hot_line));
            // The push has already removed the segment, so the index would now name its successor
            // or nothing.
            hot_line = -1;
        }
        if (hot_point >= 0) {
            undo->push(new char_erase_point(this, hot_point));
            hot_point = -1;
        }
    }
    update();
}

void char_editor::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pixel = event->localPos().toPoint();
    if (tool == 'D') {
        current_cell = cell_at(pixel);
        update();
        return;
    }
    const int old_line = hot_line;
    const int old_point = hot_point;
    find_hot(pixel);
    if (hot_line != old_line || hot_point != old_point)
        update();
}

void char_editor::find_hot(const QPoint &pixel) {
    // A stroke is under the pointer when the pointer lies on its 42-pixel-wide round-capped
    // trace; dots come before segments, so where both lie only the dot is taken.
    const double reach = stroke_width / 2.0;
    hot_line = -1;
    hot_point = -1;
    // The lowest index wins where strokes overlap. The reach of 21 pixels exceeds half a cell, so
    // a pointer 20 pixels beside a dot's centre is in the next cell and still hits the dot.
    for (int i = 0; i < glyph.points.size(); ++i) {
        const char_data::dot &d = glyph.points.at(i);
        const QPointF c = cell_centre(d.x, d.y);
        if (distance_to_segment(pixel, c, c) <= reach) {
            hot_point = i;
            return;
        }
    }
    for (int i = 0; i < glyph.lines.size(); ++i) {
        const char_data::segment &s = glyph.lines.at(i);
        if (distance_to_segment(pixel, cell_centre(s.x1, s.y1), cell_centre(s.x2, s.y2)) <= reach) {
            hot_line = i;
            return;
        }
    }
}
