#pragma once
// The XML editor: the decompressed XML text of a project, symbol or footprint file, shown with
// highlighting, edited as plain text and written back compressed like a design file. It works
// on files only. A text is written only when it reads back as a design file of its kind, so the
// editor never leaves a file that the program would refuse to open.

#include "dialogs/file_dialogs.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class Highlighter;
class win_find_text;

class win_xml_editor : public QDialog {
    Q_OBJECT
public:
    // `open_in_main_window` is the path of the file the main window has open (empty for none):
    // saving over it is announced first, and the main window offers to reload it afterwards.
    explicit win_xml_editor(const QString &open_in_main_window = QString(),
                            QWidget *parent = nullptr);

    // The file dialogs and questions (tests put answering functions in their place).
    main_window_dialogs dialogs = main_window_dialogs::standard();

    QTextEdit *text_editor() const { return editor; }
    QString file_path() const { return path; }
    int file_kind() const { return kind; }
    // True once the file open in the main window has been written here.
    bool main_window_file_saved() const { return wrote_main_file; }
    QLabel *row_label() const { return row; }
    QLabel *column_label() const { return column; }
    QAction *save_action() const { return act_save; }
    QAction *save_as_action() const { return act_save_as; }
    QAction *undo_action() const { return act_undo; }
    QMenu *edit_menu() const { return menu_edit; }
    QAction *find_action() const { return act_find; }
    win_find_text *find_window() const { return finder; }

    // Reads a design file of the kind (1 project, 2 symbol, 3 footprint) into the editor; false
    // (with the reader's message shown) when it could not be read.
    bool open_path(const QString &file_path, int file_kind);
    // Writes the text to the path after checking that it reads back as a design file of the
    // editor's kind; false when it was refused or not written.
    bool save_to(const QString &file_path);

public slots:
    void file_open_prj();
    void file_open_ssf();
    void file_open_pff();
    bool file_save();
    void file_save_as();
    void edit_find();
    void menu_edit_open();
    void changed_cursor_pos();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void open_kind(int file_kind);
    bool maybe_save();
    void set_title();
    bool is_main_file(const QString &file_path) const;

    QString main_file;
    bool wrote_main_file = false;
    QString path;
    int kind = 0;
    QTextEdit *editor;
    Highlighter *highlighter;
    win_find_text *finder = nullptr;
    QMenu *menu_edit;
    QAction *act_save, *act_save_as, *act_undo, *act_redo, *act_cut, *act_copy, *act_paste;
    QAction *act_find;
    QLabel *row;
    QLabel *column;
};
