#pragma once
// The editable zoom box of the status bar: named zooms ("All Objects", "Page", "Board", …),
// fixed percentages and typed percentages, acting on the view it is attached to. Its item list
// is rebuilt each time it opens, because the named zooms depend on the document kind.

#include <QComboBox>
#include <QPointer>

class myGraphicsView;

class zoom_box : public QComboBox {
    Q_OBJECT
public:
    explicit zoom_box(QWidget *parent = nullptr);

    // The view the box acts on (none: the box does nothing).
    void set_view(myGraphicsView *view);
    myGraphicsView *view() const { return target; }

    // Item codes.
    enum code : int {
        code_typed = 0,
        code_all = 100,
        code_selected = 101,
        code_page = 102,
        code_page_width = 103,
        code_page_height = 104,
        code_board = 105,
        code_board_width = 106,
        code_board_height = 107,
        code_first_percent = 108, // "10%" … "400%" are 108 to 114
    };

    // Rebuilds the item list for the current view.
    void fill();
    void showPopup() override;
    // Performs the item's action; a typed text (code 0) is a percentage.
    void zoom_change(int index);
    // Writes the view's current percentage as the edit text when it differs.
    void refresh_text();

private:
    QPointer<myGraphicsView> target;
    void apply_typed(const QString &text);
};
