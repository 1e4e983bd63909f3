#pragma once
// The drawing surface of the glyph editor: one glyph of the stroke font on a 20 x 20 grid of
// 30-pixel cells, drawn and erased with the mouse. Every change of the glyph (a dot, a segment,
// an erased stroke, the advance width) is a command on the surface's own undo stack, so that
// undoing everything gives back the glyph exactly as it was read.

#include "model/vector_font.h"

#include <QLabel>

class QUndoStack;

class char_editor : public QLabel {
    Q_OBJECT
public:
    static constexpr int cell = 30;
    static constexpr int grid_cells = 20;
    static constexpr int top_row = -14; // glyph y of the top row of cells
    static constexpr int stroke_width = 42;

    explicit char_editor(QWidget *parent = nullptr);
    ~char_editor() override;

    QUndoStack *undo_stack() const { return undo; }
    char_data glyph;
    char_data background;

    // 'D' draw or 'E' erase; changing it drops a pending start cell and any highlight.
    char mode() const { return tool; }
    void set_mode(char new_mode);
    // Drops the start cell of a dot or segment in progress.
    void cancel_pending();
    bool pending() const { return start_pending; }
    // A width change as an undoable command (nothing when it is the width already).
    void change_width(int width);

    // The glyph cell under a pixel of the surface; the last pixel row and column (600) belong
    // to the last cell, so a click always lands inside the grid.
    static QPoint cell_at(const QPoint &pixel);
    // The pixel centre of a glyph cell.
    static QPoint cell_centre(int x, int y);

    int highlighted_line() const { return hot_line; }
    int highlighted_point() const { return hot_point; }

signals:
    // The glyph's width was set by a command (done, undone or redone).
    void width_changed(int width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void find_hot(const QPoint &pixel);

    QUndoStack *undo;
    bool start_pending = false;
    QPoint start_cell;
    QPoint current_cell;
    char tool = 'D';
    int hot_line = -1;
    int hot_point = -1;
};
