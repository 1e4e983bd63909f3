#pragma once
// The "Bill of Materials" dialog: the components of the project's sheets in a sortable table,
// one row each or grouped by value, offered as tab-separated text on the clipboard or in a file.

#include <QDialog>

class QCheckBox;
class QTableWidget;
class myProject;

class win_bill_of_materials : public QDialog {
    Q_OBJECT
public:
    // `project` may be null (no project open: the table stays empty); `file_path` is the open
    // file, whose folder the save dialog proposes.
    win_bill_of_materials(QWidget *parent, const myProject *project, const QString &file_path);

    // The table as text, rows in display order: TAB between columns, CR LF after each row.
    QByteArray table_text() const;
    // Writes the text to the file; on failure shows "Cannot write file %1:\n%2" and returns
    // false.
    bool save_to(const QString &path);

    QTableWidget *table = nullptr;
    QCheckBox *group_by_value = nullptr;

public slots:
    void load_bom();
    void copy_to_clipboard();
    void save_as_csv();

private:
    const myProject *project;
    QString file_path;
};
