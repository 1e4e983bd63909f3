#pragma once
// The "Gerber" and "Board and Drills" dialogs: choose the layers (Gerber mode), the root or file
// name and the folder, then write the files of the board. The per-layer Gerber flags belong to
// the board's view and outlive the dialog; the dialog edits them in place.

#include "output/output_file.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class myDocument;

class win_gerber : public QDialog {
    Q_OBJECT
public:
    using layer_flags = std::array<bool, 13>;

    // `flags` holds the Gerber flag of every layer (only 3 to 12 are used); `file_path` is the
    // open file, whose folder and base name fill the edits.
    win_gerber(QWidget *parent, const myDocument &board, const QString &file_path,
               bool board_and_drills, layer_flags &flags);

    // Before the dialog opens: "Ground Planes are only sketched." when the board changed since
    // its ground planes were last filled and it holds one.
    static void warn_sketched_ground_planes(QWidget *parent, const myDocument &board);

    // The flags a board starts with: the layers whose file would draw something.
    static layer_flags initial_flags(const myDocument &board);

    // The files Ok would write with the current entries ("Board and Drills": the one file).
    QVector<output_file> planned_files() const;
    // "Gerber": the set Ok would write, replacing the earlier set of the root name whole.
    output_file_set planned_set() const;

    // After a successful Ok: what was written, for the message the caller shows once the
    // dialog has closed ("Wrote N files to FOLDER"); empty otherwise.
    QString summary() const { return summary_text; }

    QLineEdit *name_edit = nullptr;
    QLineEdit *folder_edit = nullptr;
    QCheckBox *only_selected = nullptr;
    QTableWidget *layer_table = nullptr; // Gerber mode only

public slots:
    void accept() override;
    void change_directory();

private slots:
    void layer_clicked(int row, int column);

private:
    void show_flag(int row);

    const myDocument &board;
    bool board_and_drills;
    layer_flags &flags;
    QString summary_text;
};
