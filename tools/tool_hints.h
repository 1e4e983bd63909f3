#pragma once
// The one-line hint of each tool that the status bar shows while the tool is in use.

#include "tools/tool_mode.h"

#include <QString>

// The hint of the tool on a sheet or symbol (board false) or on a board or footprint.
QString tool_hint(tool_mode mode, bool board);
