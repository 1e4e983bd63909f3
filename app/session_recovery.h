#pragma once
// What the editor does about lost work at start-up, once its window shows: it offers the
// recovery copies that editors which did not end normally left behind (win_recovery), opens the
// one the user recovers, and starts its own autosave.

class win_main;

// True when a design was recovered into the window.
bool start_session_recovery(win_main *window);
