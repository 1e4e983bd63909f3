#pragma once
// What the tools ask of the main window: the dialogs and questions of a tool, its context
// menus, the texts of the tool actions (which name the undo macros), the status bar, and the
// switches shared by every view (move or drag mode, node editing on all layers, the realtime
// clearance settings). The editor fills it with its own windows; tests put functions in their
// place that answer at once.

#include "tools/tool_mode.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct drc_settings;
struct myObject;
class myDocument;

// The context menus a tool pops up.
enum class tool_menu { wire, track, selection_sch, selection_pcb, node_edit, component_edit };

// The answer of the pad-or-via question of a footprint file.
enum class pad_or_via { pad, via, nothing };

struct tool_host {
    // Realtime clearance settings (never null in the editor; tests set their own).
    drc_settings *drc = nullptr;
    bool move_mode = false;           // "Move Mode" rather than "Drag Mode"
    bool node_edit_all_layers = true; // node editing looks at both copper layers
    // Alt-clicks step through the items stacked under the pointer; shared by every view.
    int cycle_counter = 0;

    // The properties dialog of a new text, pin, pad, via, port or power symbol titled `title`:
    // true on OK, with the entered values in the object.
    std::function<bool(QWidget *parent, myObject *object, const QString &title)> edit_new_object;
    // "What do you want to add?" in a footprint file.
    std::function<pad_or_via(QWidget *parent)> ask_pad_or_via;
    // The realtime clearance question: true for "&Accept", false for "&Step Backward.".
    // `crossing` tells a net crossing from a low insulation.
    std::function<bool(QWidget *parent, bool crossing)> ask_drc;
    // A message box with an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
    // "Properties" of the current selection (a double click in the Select tool).
    std::function<void()> properties;
    // Pops up a context menu at a global position.
    std::function<void(tool_menu menu, const QPoint &global)> popup;
    // The text of a tool's action ("Insert Wire", …), used for undo macros and dialog titles.
    std::function<QString(tool_mode mode)> action_text;
    // The unit of the status bar's read-outs (an index of the unit table).
    std::function<int()> measure_unit;
    // The status bar's four read-outs of the pointer: "X = …" and "Y = …", then "DX = …" and
    // "DY = …" from the start of the operation in progress (empty texts when none runs).
    std::function<void(const QStringList &texts)> pointer_readout;
    // A message in the status bar (empty clears it).
    std::function<void(const QString &text)> status_message;
    // A change that a save writes but that is no undo command (the board origin).
    std::function<void(myDocument *document)> changed_outside_undo;
    // The operation-in-progress flag changed (the main window disables commands meanwhile).
    std::function<void(bool in_progress)> operation_changed;

    // The toolkit's own boxes, English action texts and no-op notifications.
    static tool_host standard();
};
