#pragma once
// The program's version text (written into design files and shown in the about box) and the
// version number of the main window's saved tool-bar state.

// Kept equal to the project version in CMakeLists.txt, which korvel-cli --version prints.
constexpr const char *korvel_version_text = "1.4.4";
constexpr int main_window_state_version = 144;
