/*
 * Builds one object from the default settings at the press point, lets the host's dialog edit it,
 * and pushes the result on the undo stack. press() picks the builder by the mode given at
 * construction; a builder creates the object and fills its fields, and nothing reaches the stack
 * until the dialog accepts. Text and part pins are then added directly, while the other kinds go
 * through add_on_node(), which first settles the node they hang on.
 */
#include "tools/tool_object.h"

#include "edit/commands_add.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "tools/tool_controller.h"
#include "view/myGraphicsView.h"

#include <QSet>
#include <QUndoStack>

namespace {

// The smallest positive number that no object of the kind in the document uses.
int free_number(const myDocument *doc, quint8 kind) {
    QSet<int> used;
    for (const myObject *o : doc->objects()) {
        // Asking for obj_pin also counts obj_partpin, so both kinds of pin share one numbering.
        // make_pin() relies on this: it asks for obj_pin even when it creates a part pin.
        if (o->type == kind || (kind == obj_pin && o->type == obj_partpin))
            used.insert(o->number);
    }
    // Gaps are filled before the count grows: with 1, 2 and 4 in use the loop stops at 3, and an
    // empty set gives 1.
    int n = 1;
    while (used.contains(n))
        ++n;
    return n;
}

} // namespace

tool_object::tool_object(tool_controller &owner, tool_mode mode)
    : pointer_tool(owner), placing(mode) {}

void tool_object::press() {
    myObject *object = nullptr;
    switch (placing) {
    case tool_mode::text:
        object = make_text();
        break;
    case tool_mode::pin:
        object = make_pin();
        break;
    case tool_mode::padvia:
        object = make_pad_or_via();
        break;
    case tool_mode::port:
        object = make_connector(obj_port, 'R');
        break;
    case tool_mode::power:
        object = make_connector(obj_power, 'L');
        break;
    default:
        break;
    }
    // Null means a mode without a builder here, or a pad-or-via question that was not answered;
    // either way the press adds nothing.
    if (!object)
        return;
    const tool_host &host = tools.host();
    const QString title = tools.action_text(placing);
    if (!host.edit_new_object || !host.edit_new_object(tools.view(), object, title))
        return; // cancelled: the object is dropped
    myDocument *doc = tools.document();
    QUndoStack *stack = tools.undo_stack();
    // These two kinds are added without a node. Their geometry is computed only now, so that it
    // reflects what the dialog changed.
    if (object->type == obj_text || object->type == obj_partpin) {
        update_geometry(object, doc);
        command_macro macro(stack, title);
        stack->push(new add_object(doc, object));
        return;
    }
    add_on_node(object, title);
}

myObject *tool_object::make_text() {
    myDocument *doc = tools.document();
    const typed_default_settings &d = tools.settings();
    myObject *o = doc->new_object(obj_text);
    o->layer = o->layerto = doc->schematic() ? 0 : doc->active_layer;
    o->point1 = tools.state.press;
    o->textposition = 'R';
    o->text_height = qint8(doc->schematic() ? d.sch_font_height : d.pcb_font_height);
    o->bold = doc->schematic() ? d.sch_font_bold : d.pcb_font_bold;
    o->italic = doc->schematic() ? d.sch_font_italic : d.pcb_font_italic;
    // Board text on layer_copper_bottom or a higher-numbered layer starts out mirrored; schematic
    // text does not.
    o->textmirror = !doc->schematic() && doc->active_layer >= layer_copper_bottom;
    return o;
}

myObject *tool_object::make_pin() {
    myDocument *doc = tools.document();
    const typed_default_settings &d = tools.settings();
    const myComponent *symbol = doc->own_component;
    // A symbol with two or more parts gets a part pin; with one part, or without a symbol, a plain
    // pin is made.
    const bool parts = symbol && symbol->partcount >= 2;
    myObject *o = doc->new_object(parts ? obj_partpin : obj_pin);
    o->layer = o->layerto = 0;
    o->point1 = tools.state.press;
    o->number = free_number(doc, obj_pin);
    o->text = QString::number(o->number);
    o->textposition = 'R';
    o->shape = 1;
    o->text_height = qint8(d.sch_font_height);
    o->bold = d.sch_font_bold;
    o->italic = d.sch_font_italic;
    // In a part pin the drill field carries the symbol's part value, not a hole size.
    if (parts)
        o->drill = symbol->part;
    return o;
}

myObject *tool_object::make_pad_or_via() {
    myDocument *doc = tools.document();
    const typed_default_settings &d = tools.settings();
    bool pad = false;
    // The question is asked only for a symbol file that is not schematic. A schematic one gives a
    // pad at once, and outside symbol files the result is a via. Without a callback the answer
    // counts as nothing.
    if (tools.view()->symbol_file()) {
        if (doc->schematic()) {
            pad = true;
        } else {
            const pad_or_via answer = tools.host().ask_pad_or_via
                                          ? tools.host().ask_pad_or_via(tools.view())
                                          : pad_or_via::nothing;
            if (answer == pad_or_via::nothing)
                return nullptr;
            pad = answer == pad_or_via::pad;
        }
    }
    myObject *o = doc->new_object(pad ? obj_pad : obj_via);
    o->point1 = tools.state.press;
    if (pad) {
        o->number = free_number(doc, obj_pad);
        o->text = QString::number(o->number);
        o->shape = quint8(d.pad_shape);
        o->width = d.pad_width;
        o->height = d.pad_height;
        o->drill = d.pad_drill;
        o->layer = quint8(d.pad_layer_from);
        o->layerto = quint8(d.pad_layer_to);
    } else {
        o->text = QStringLiteral("0");
        o->width = o->height = d.via_width;
        o->drill = d.via_drill;
        o->layer = quint8(d.via_layer_from);
        o->layerto = quint8(d.via_layer_to);
    }
    return o;
}

// Serves ports and power symbols, which differ here only in kind and in the side their text starts
// on.
myObject *tool_object::make_connector(quint8 kind, char position) {
    myDocument *doc = tools.document();
    const typed_default_settings &d = tools.settings();
    myObject *o = doc->new_object(kind);
    o->layer = o->layerto = 0;
    o->point1 = tools.state.press;
    o->textposition = position;
    o->shape = 0;
    o->text_height = qint8(d.sch_font_height);
    o->bold = d.sch_font_bold;
    o->italic = d.sch_font_italic;
    return o;
}

void tool_object::add_on_node(myObject *object, const QString &macro_text) {
    myDocument *doc = tools.document();
    QUndoStack *stack = tools.undo_stack();
    node_data *under = tools.state.press_node;
    // Node and object go into one macro, so a single undo removes both.
    command_macro macro(stack, macro_text);
    node_data *node = under && !under->object ? under : nullptr;
    // The new node is pushed before the object that refers to it; undo runs backwards and so
    // removes the object first.
    if (!node) {
        node = doc->new_detached_node();
        node->point = tools.state.press;
        stack->push(new add_node(doc, node));
    }
    object->node1 = node;
    // A reused node need not lie exactly at the press point, so pads and vias take over its
    // position. This has to come before the geometry is computed.
    if (object->type == obj_pad || object->type == obj_via)
        object->point1 = node->point;
    update_geometry(object, doc);
    stack->push(new add_object(doc, object));
}
