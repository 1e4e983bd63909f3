/*
 * Shows the part picked under the pointer and turns a drag of its text into one undoable move. The
 * pick made by hovering is what press, the menu and the rotation work on. During a drag only the
 * text's moving flag and the view's drag offset change; the document gets its command at the
 * release, so an ended drag needs nothing undone.
 */
#include "tools/tool_component_edit.h"

#include "edit/commands_move.h"
#include "edit/commands_transform.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QPainter>
#include <QUndoStack>

namespace {

// Parts without a component never match, so a pad placed on its own cannot be picked here.
bool component_part(const myObject &o) {
    return o.comp && (o.type == obj_ident || o.type == obj_value || o.type == obj_pad);
}

} // namespace

void tool_component_edit::clear_picks() {
    ident = value = pad = nullptr;
}

void tool_component_edit::hover(QPoint p) {
    myObject *picked = ident ? ident : value ? value : pad;
    myObject *const was = picked;
    const myDocument *doc = tools.document();
    // The pick is a plain pointer kept between events, so the document is asked first whether it
    // still holds the object. The hit test then accepts that object alone, so an overlapping part
    // cannot take the pick over.
    const bool stays =
        picked && doc->contains_object(picked) &&
        object_under(tools, p, [picked](const myObject &o) { return &o == picked; }) == picked;
    if (!stays) {
        // All three are cleared before one is set, so at most one pick exists at a time.
        clear_picks();
        picked = object_under(tools, p, component_part);
        if (picked) {
            if (picked->type == obj_ident)
                ident = picked;
            else if (picked->type == obj_value)
                value = picked;
            else
                pad = picked;
        }
    }
    if (picked != was)
        tools.repaint();
}

void tool_component_edit::clear_marks() {
    for (myObject *o : {ident, value}) {
        if (o)
            o->moving = false;
    }
    tools.view()->options.drag_offset = QPoint();
}

void tool_component_edit::press() {
    myDocument *doc = tools.document();
    clear_selection(doc);
    for (node_data *n : doc->nodes)
        n->moving = false;
    hover(tools.state.raw);
    myObject *text = picked_text();
    if (!text)
        return;
    press_point = tools.state.raw;
    text->moving = true;
    tools.view()->options.drag_offset = QPoint();
    dragging = true;
    tools.start_operation();
}

void tool_component_edit::move() {
    if (dragging) {
        // With a pitch of 100, a press at 130 and a current point of 300 give 170, shown as 200.
        tools.view()->options.drag_offset = tools.round_offset(tools.state.current - press_point);
        return;
    }
    if (!tools.operation_in_progress())
        hover(tools.state.raw);
}

void tool_component_edit::release() {
    if (!dragging)
        return;
    dragging = false;
    // Read the offset before clear_marks(), which resets it to zero. A zero offset pushes no
    // command, so a plain click leaves no undo step.
    const QPoint d = tools.view()->options.drag_offset;
    myObject *text = picked_text();
    clear_marks();
    if (text && !d.isNull()) {
        myDocument *doc = tools.document();
        command_macro macro(tools.undo_stack(),
                            text == ident ? QObject::tr("Drag Ident") : QObject::tr("Drag Value"));
        tools.undo_stack()->push(new move_obj(doc, text, d.x(), d.y()));
    }
    // Moving a text selects it and its component; this tool works without a selection.
    clear_selection(tools.document());
    tools.end_operation();
}

void tool_component_edit::finish() {
    dragging = false;
    clear_marks();
}

void tool_component_edit::context(QPoint scene, QPoint global) {
    if (tools.operation_in_progress())
        return;
    // Pick afresh, so that the menu acts on the part under this press.
    hover(scene);
    if ((ident || value || pad) && tools.host().popup)
        tools.host().popup(tool_menu::component_edit, global);
}

void tool_component_edit::rotate_text(bool clockwise, const QString &text) {
    myObject *label = picked_text();
    myDocument *doc = tools.document();
    if (!label || !doc->contains_object(label))
        return;
    {
        command_macro macro(tools.undo_stack(), text);
        tools.undo_stack()->push(
            new rotate_obj(doc, label, label->point1.x(), label->point1.y(), clockwise));
    }
    clear_selection(doc);
    tools.repaint();
}

void tool_component_edit::paint_feedback(QPainter &painter, const QTransform &matrix) {
    if (dragging)
        return;
    for (const myObject *o : {ident, value, pad}) {
        if (o && tools.document()->contains_object(o))
            paint_feedback_object(tools, *o, painter, matrix, tools.view()->selection_colour);
    }
}
