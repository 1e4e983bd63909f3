#pragma once
// The editor's application-wide state in one place: the main window, the view of the current
// tab, the settings store, the working default settings, the open file and the preferences read
// at start-up. The main window owns the one instance (win_main::state) and passes what its
// commands need; what derives from these facts (the current document and its kind, the kind
// of the open file) is computed by win_main's accessors rather than stored a second time.
// Code that does real work (outputs, checks, file reading and writing) takes its document and
// settings as arguments instead of reading this.
//
// The stroke-font glyph table is application-wide as well; it lives with the font code
// (vector_font()) because the outputs without widgets lay out text with it.

#include "check/drc_settings.h"
#include "edit/edit_clipboard.h"
#include "model/data_folders.h"
#include "model/default_settings.h"

#include <QString>
#include <array>
#include <memory>

class QClipboard;
class QSettings;
class QWidget;
class win_main;

constexpr int recent_file_count = 4;

struct application_state {
    application_state();
    ~application_state();

    win_main *main_window = nullptr;
    // The page of the current tab: a sheet or board view, or an info page's editor (null while
    // nothing is open). win_main derives the current document and its kind from it.
    QWidget *current_view = nullptr;
    QClipboard *clipboard = nullptr;
    // Design data copied by Copy and Cut (the system clipboard never holds design data).
    edit_clipboard internal_clipboard;
    // The pasted or duplicated items floating under the pointer until a click drops them.
    edit_clipboard placement_buffer;

    // The settings store (organisation "Mardo", application "Korvel").
    std::unique_ptr<QSettings> settings;

    data_folders folders;

    // Working values of the 60 default settings and their typed copies.
    default_settings defaults;

    // The open file (its kind is the open project's file_type, see win_main::file_type()).
    QString file_path; // native separators; empty while untitled
    QString file_name; // used in titles and messages
    bool untitled = false;

    // Preferences.
    QString directory_prj;
    QString language = QStringLiteral("English");
    bool y_axis_is_up = true;
    std::array<QString, recent_file_count> recent_files; // newest first
    int measure_unit = 0;                                // index in the unit table

    // The clearance settings of the design-rule checks, for the whole run (never stored);
    // creating a board view resets them.
    drc_settings drc;
};
