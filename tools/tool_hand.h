#pragma once
// The "Hand" tool: the view's own hand drag pans; the tool itself has nothing to do.

#include "tools/tool_base.h"

class tool_hand : public pointer_tool {
public:
    using pointer_tool::pointer_tool;
};
