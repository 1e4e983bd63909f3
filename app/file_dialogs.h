#pragma once
// The dialogs the main window's file commands ask through: the file dialogs and questions that
// the file tools share, and the part count of a new symbol.

#include "dialogs/file_dialogs.h"

struct main_window_dialogs : file_questions {
    // The part-count dialog of a new symbol: 1 to 16, or 0 when it was closed without OK. Left
    // empty, a new symbol gets one part without asking.
    std::function<int(QWidget *parent)> ask_part_count;

    // The toolkit's own dialogs and boxes.
    static main_window_dialogs standard();
};
