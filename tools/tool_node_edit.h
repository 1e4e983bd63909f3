#pragma once
// The "Node Edit" and "Component Edit" tools. Picking and dragging vertices, wire nodes,
// idents, values and pads belongs to the selection and node-editing work; until it lands these
// tools only keep their place (cursor, grid, snapping) among the tool modes.

#include "tools/tool_base.h"

class tool_node_edit : public pointer_tool {
public:
    tool_node_edit(tool_controller &owner, bool component_edit)
        : pointer_tool(owner), components(component_edit) {}

private:
    bool components;
};
