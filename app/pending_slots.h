#pragma once
// Commands of the main window whose work is not built yet. Each win_main_*.cpp file lists its
// own with a static pending_slots object; their actions exist and sit in their menus and tool
// bars but stay disabled (win_main::enable_action never enables them). A command leaves the
// list when its work lands.

#include <QString>
#include <initializer_list>

bool slot_pending(const QString &slot_name);

struct pending_slots {
    pending_slots(std::initializer_list<const char *> slot_names);
};
