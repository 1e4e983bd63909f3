#pragma once
// The pointer shapes of the tools: our own pictures (resources/svg/cursor_*.svg) for the
// drawing tools, Qt's arrow and size-all where the selection works.

#include "tools/tool_mode.h"

#include <QCursor>

QCursor tool_cursor(tool_mode mode);
