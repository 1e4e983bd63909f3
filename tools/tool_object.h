#pragma once
// The one-click tools that place a single object through its properties dialog: "Insert Text",
// "Insert Pin", "Insert Pad/Via", "Insert Module Port" and "Insert Power". The object is built
// with the defaults at the click, the dialog edits it, and OK adds it (with a new node where
// it connects and no free node is under the click); Cancel discards it.

#include "tools/tool_base.h"
#include "tools/tool_mode.h"

struct myObject;
struct node_data;

class tool_object : public pointer_tool {
public:
    tool_object(tool_controller &owner, tool_mode mode);
    void press() override;

private:
    tool_mode placing;
    myObject *make_text();
    myObject *make_pin();
    myObject *make_pad_or_via();
    myObject *make_connector(quint8 kind, char position);
    // Adds a connectable object on the node under the click when that node has no pin object,
    // else on a new node there.
    void add_on_node(myObject *object, const QString &macro_text);
};
