#pragma once
// The pointer shapes of the tools, drawn here: a thin cross hair with a gap at the hot spot
// (so that the point being snapped stays visible) and a small sign of the tool beside it; the
// arrow for the selection and Qt's open hand for panning.

#include "tools/tool_mode.h"

#include <QCursor>

QCursor tool_cursor(tool_mode mode);
