#pragma once
// The "Fabrication Package" dialog: the root name, the folder (a folder of its own beside the
// project by default), Gerber X2 and zip options; Ok writes the whole package of the board as
// one set and keeps a one-line summary per file for the message shown afterwards.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class myProject;

class win_fabrication : public QDialog {
    Q_OBJECT
public:
    // `project` must hold a board; `file_path` is the open file, whose folder and base name fill
    // the edits; `library_folder` is the footprint library the placement compares with.
    win_fabrication(QWidget *parent, myProject &project, const QString &file_path,
                    const QString &library_folder);

    // After a successful Ok: one line per file and "Wrote N files to FOLDER"; empty otherwise.
    QString summary() const { return summary_text; }
    // After Ok: the footprints whose rotation could not be derived.
    QStringList problems() const { return problem_lines; }

    QLineEdit *name_edit = nullptr;
    QLineEdit *folder_edit = nullptr;
    QCheckBox *x2_box = nullptr;
    QCheckBox *zip_box = nullptr;

public slots:
    void accept() override;
    void change_directory();

private:
    myProject &project;
    QString library_folder;
    QString summary_text;
    QStringList problem_lines;
};
