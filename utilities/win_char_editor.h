#pragma once
// The glyph editor of the stroke font: one glyph file of the font folder drawn on the
// char_editor surface, with its advance width, another glyph shown behind it as a tracing
// guide, and the file commands. Saving a glyph also replaces it in the running program's font
// table, so texts drawn afterwards use the new shape.

#include "dialogs/file_dialogs.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;
class char_editor;
class glyph_table;

class win_char_editor : public QDialog {
    Q_OBJECT
public:
    // `font_folder` holds the glyph files; `font` is the table a saved glyph goes into.
    win_char_editor(const QString &font_folder, glyph_table *font, QWidget *parent = nullptr);

    // The file dialogs and questions (tests put answering functions in their place).
    main_window_dialogs dialogs = main_window_dialogs::standard();

    char_editor *surface() const { return editor; }
    QString current_path() const { return path; }
    bool is_untitled() const { return untitled; }
    QComboBox *width_box() const { return width_list; }
    QComboBox *background_box() const { return background_list; }
    QCheckBox *background_check() const { return background_on; }
    QRadioButton *erase_button() const { return erase_mode; }
    QAction *save_action() const { return act_save; }
    QAction *undo_action() const { return act_undo; }
    QAction *redo_action() const { return act_redo; }

    // True once a glyph has been saved (and so the font table changed).
    bool saved_any() const { return saved; }

    // Writes the glyph to a path (the file commands end here); false when it was not written.
    bool save_to(const QString &file_path);

public slots:
    void file_new();
    void file_open();
    void file_save();
    void file_save_as();
    void edit_undo();
    void edit_redo();
    void menu_file_open();
    void edit_can_undo_changed(bool can_undo);
    void edit_can_redo_changed(bool can_redo);
    void set_tool_draw(bool on);
    void set_tool_erase(bool on);
    void char_width_changed(int index);
    void background_on_off(int state);
    void background_changed(int index);
    void actions_escape();
    // Escape drops a pending start cell, else closes through closeEvent (actions_escape): the
    // dialog's own rejection would skip the question about unsaved changes.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The question before unsaved changes are dropped: false when the user cancelled.
    bool maybe_save();
    void fill_background_list();
    void show_width(int width);
    void set_title();

    QString folder;
    glyph_table *font_table;
    QString path;
    bool untitled = true;
    bool saved = false;
    char_editor *editor;
    QAction *act_new, *act_open, *act_save, *act_save_as, *act_exit, *act_undo, *act_redo;
    QLabel *mode_label;
    QRadioButton *draw_mode, *erase_mode;
    QComboBox *width_list;
    QCheckBox *background_on;
    QComboBox *background_list;
};
