#pragma once
// The "Bill of Materials" dialog: the components of the project's sheets (or the footprints of
// its board) in a sortable table, one row each or grouped by value, offered as tab-separated
// text on the clipboard or in a file, or saved as comma-separated values grouped by value and
// footprint, the form assembly houses import.

#include <QDialog>

class QCheckBox;
class QTableWidget;
class myDocument;
class myProject;

class win_bill_of_materials : public QDialog {
    Q_OBJECT
public:
    // `project` may be null (no project open: the table stays empty); `file_path` is the open
    // file, whose folder the save dialog proposes; with `board`, its footprints are listed
    // instead of the sheets' components.
    win_bill_of_materials(QWidget *parent, const myProject *project, const QString &file_path,
                          const myDocument *board = nullptr);

    // The table as text, rows in display order: TAB between columns, CR LF after each row.
    QByteArray table_text() const;
    // Writes the table text (or, with `csv`, the comma-separated form) to the file; on failure
    // shows "Cannot write file %1:\n%2" and returns false.
    bool save_to(const QString &path, bool csv = false);
    // The comma-separated form: one row per value and footprint.
    QByteArray csv_text() const;

    // After a save: where the list went, for the message the caller shows once the dialog has
    // closed; empty otherwise.
    QString summary() const { return summary_text; }

    QTableWidget *table = nullptr;
    QCheckBox *group_by_value = nullptr;

public slots:
    void load_bom();
    void copy_to_clipboard();
    void save_as_csv();

private:
    const myProject *project;
    QString file_path;
    const myDocument *board;
    QString summary_text;
};
