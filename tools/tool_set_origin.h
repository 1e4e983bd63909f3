#pragma once
// The "Set Origin" tool: a click makes the snapped point the document's origin.

#include "tools/tool_base.h"

class tool_set_origin : public pointer_tool {
public:
    using pointer_tool::pointer_tool;
    void press() override;
};
