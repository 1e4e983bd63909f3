#pragma once
// The nineteen tool modes of a document view, numbered as the tool actions are listed.

enum class tool_mode : int {
    select = 0,
    node_edit = 1,
    zoom = 2,
    hand = 3,
    wire = 4,
    polyline = 5,
    polygon = 6,
    circle = 7,
    rectangle = 8,
    text = 9,
    pin = 10,
    padvia = 11,
    port = 12,
    component = 13,
    set_origin = 14,
    ruler = 15,
    power = 16,
    component_edit = 17,
    ground_plane = 18,
};
constexpr int tool_mode_count = 19;
