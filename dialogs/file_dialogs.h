#pragma once
// The file dialogs and questions of the file commands. The main window asks through a
// main_window_dialogs value whose functions default to the toolkit's own (non-native) file
// dialogs and message boxes; tests put functions in their place that answer at once.

#include <QString>
#include <functional>

class QUrl;
class QWidget;

enum class file_dialog {
    open_project,
    open_example,
    open_symbol,
    open_footprint,
    save_project,
    save_symbol,
    save_footprint,
    save_pdf,
    save_placement,
    open_char,
    save_char,
};

// Title, filter and suffix ("kvl", "ssf", "pff", "pdf", "csv", "chr"; empty for open dialogs) of a
// dialog.
QString file_dialog_title(file_dialog kind);
QString file_dialog_filter(file_dialog kind);
QString file_dialog_suffix(file_dialog kind);
bool is_save_dialog(file_dialog kind);

enum class answer { yes, no, cancel };

struct main_window_dialogs {
    // The toolkit's file dialog (non-native, symbolic links not resolved, no overwrite question
    // of its own): the chosen path with native separators, empty when cancelled.
    std::function<QString(QWidget *parent, file_dialog kind, const QString &start)> choose_file;
    // A warning box titled "Korvel" with "&Yes", "&No" and "&Cancel" ("&Yes" the default); Esc
    // and closing the box answer cancel, so that no unsaved work is dropped by accident.
    std::function<answer(QWidget *parent, const QString &text)> ask_yes_no_cancel;
    // A warning box titled "Korvel" with "&Yes" and "&No" ("&No" the default and Esc).
    std::function<bool(QWidget *parent, const QString &text)> ask_yes_no;
    // A warning box with an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
    // An information box with an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
    // Hands a web or mail address, or a page of the manual, to the desktop's browser or mail
    // program; false when there is none to take it.
    std::function<bool(const QUrl &url)> open_url;
    // The part-count dialog of a new symbol: 1 to 16, or 0 when it was closed without OK. Left
    // empty, a new symbol gets one part without asking.
    std::function<int(QWidget *parent)> ask_part_count;

    // The toolkit's own dialogs and boxes.
    static main_window_dialogs standard();

    // Runs a save dialog until a path is settled: the kind's suffix is added first, and an
    // existing file is replaced only after "&Yes" to the overwrite question (otherwise the
    // dialog opens again there). Open dialogs return their path as chosen. Empty: cancelled.
    QString choose_path(QWidget *parent, file_dialog kind, const QString &start) const;
};
