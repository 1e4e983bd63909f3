#pragma once
// The 60 default settings that decide colours, pen widths, text style, pad and via defaults and
// grids for new objects: their table (key, type, factory value), the working values, and the
// typed copies that painting and editing read. A project carries its own copy.
//
// Skeleton: the table, storage and typed copies are completed with the settings work.

#include <QVariant>
#include <array>

constexpr int default_setting_count = 60;

class default_settings {
public:
    default_settings(); // factory values
    std::array<QVariant, default_setting_count> values;
};
