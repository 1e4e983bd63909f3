#pragma once
// The tool state of one document view: its tool mode (kept across tab switches), the pointer
// state shared by the tools (the points and nodes of the last clicks and moves, the click
// count, the operation-in-progress flag), the snapping and angle rules that turn a pointer
// position into a scene point, and one object per tool to which the view's events go.

#include "tools/tool_host.h"
#include "tools/tool_mode.h"
#include "view/pointer_handler.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <Qt>
#include <array>
#include <memory>

class QUndoStack;
class default_settings;
class myDocument;
class myGraphicsView;
class pointer_tool;
class tool_wire;
class tool_select;
class tool_component;
class tool_node_edit;
class tool_component_edit;
struct node_data;
struct typed_default_settings;

// Where a schematic wire segment goes while its direction sticks.
enum class wire_direction { undecided, left, right, up, down };

// A scene point and the node found there (or none).
struct snapped {
    QPoint point;
    node_data *node = nullptr;
};

struct pointer_state {
    bool in_progress = false;
    int clicks = 0; // points taken in the current operation
    QPoint press;   // snapped point and node of the last left click
    node_data *press_node = nullptr;
    QPoint previous; // those of the click before it
    node_data *previous_node = nullptr;
    QPoint current; // snapped and constrained point of the last move
    node_data *current_node = nullptr;
    QPoint grid_point; // schematic wires: the pointer snapped to the grid only
    wire_direction direction = wire_direction::undecided;
    Qt::KeyboardModifiers modifiers;
    QPoint raw;         // unsnapped scene point of the last event
    QPoint device;      // device point of the last event
    bool moved = false; // a move has set `current` since the last press
    // Middle-button panning.
    bool panning = false;
    QPoint pan_device;
    int pan_h = 0, pan_v = 0;
};

// A QObject only to be owned by its view (no signals: the host carries the notifications).
class tool_controller : public QObject, public pointer_handler {
public:
    // The controller is a child of the view and installs itself as the view's pointer handler;
    // the working default settings and the host must outlive it.
    tool_controller(myGraphicsView *view, const default_settings *settings, tool_host *host);
    ~tool_controller() override;
    // The controller installed on a view, or null.
    static tool_controller *of(const myGraphicsView *view);

    myGraphicsView *view() const { return graphics_view; }
    myDocument *document() const;
    QUndoStack *undo_stack() const;
    const typed_default_settings &settings() const;
    tool_host &host() const { return *shared; }

    tool_mode mode() const { return current_mode; }
    // Changes the tool: ends the operation in progress, resets the click count, sets the cursor.
    void set_tool(tool_mode mode);
    // Ends whatever the current tool is doing (escape, "Exit", every main-window command).
    void finish_operation();
    bool operation_in_progress() const { return state.in_progress; }
    // The current tool starts a multi-click or drag operation.
    void start_operation();
    // The operation ended by its own last step: flag and click count are cleared, the tool's
    // finish() is not called.
    void end_operation();

    pointer_state state;

    // --- snapping ---
    double grid_pitch() const;
    QPoint snap_to_grid(QPoint p) const;
    QPoint round_offset(QPoint d) const;
    // The grid snap mode in force for the current tool: 'I', 'N' or 'G'.
    int snap_mode() const;
    snapped snap_point(QPoint p) const;
    // The snapped and constrained point of a pointer move (updates the grid point and the wire
    // direction of a schematic route).
    snapped constrain(QPoint p);
    // A node of the document exactly at p, or null.
    node_data *node_at(QPoint p) const;
    // The angle rules, from start s towards pointer p.
    static QPoint rule_45(QPoint s, QPoint p);
    static QPoint rule_square(QPoint s, QPoint p);
    QPoint rule_orthogonal(QPoint s, QPoint p);

    // The pen width of new lines on the active layer.
    int current_pen_width() const;
    // The selection colour at half opacity.
    QColor tool_colour() const;
    QString action_text(tool_mode mode) const;

    pointer_tool *tool(tool_mode mode) const { return tools[size_t(mode)].get(); }
    tool_wire &wire() const;
    tool_select &select() const;
    tool_component &component() const;
    tool_node_edit &node_edit() const;
    tool_component_edit &component_edit() const;

    // Repaints the view (the moving parts only change).
    void repaint();
    // Sets the cursor and the view's drag mode for the current tool.
    void apply_cursor();

    // pointer_handler
    void mouse_press(QMouseEvent *event) override;
    void mouse_move(QMouseEvent *event) override;
    void mouse_release(QMouseEvent *event) override;
    bool key_press(QKeyEvent *event) override;
    void paint_feedback(QPainter &painter, const QTransform &matrix) override;

protected:
    // The view hands on presses, moves and releases; double clicks are taken from its viewport.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    myGraphicsView *graphics_view;
    const default_settings *working;
    tool_host *shared;
    tool_mode current_mode = tool_mode::select;
    std::array<std::unique_ptr<pointer_tool>, tool_mode_count> tools;

    void take_position(QMouseEvent *event);
    void show_readout();
    void take_click();
    void update_current();
};
