#pragma once
// The "Drill" dialog: choose the root name and the folder, then write one drill file for every
// layer span that drilled pads and vias of the board have.

#include "output/output_file.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class myDocument;

class win_drill : public QDialog {
    Q_OBJECT
public:
    win_drill(QWidget *parent, const myDocument &board, const QString &file_path);

    // The files Ok would write with the current entries.
    QVector<output_file> planned_files() const;
    // The set Ok would write, replacing the earlier drill files of the root name whole.
    output_file_set planned_set() const;
    // After a successful Ok: what was written and removed, for the message the caller shows
    // once the dialog has closed; empty otherwise.
    QString summary() const { return summary_text; }

    QLineEdit *name_edit = nullptr;
    QLineEdit *folder_edit = nullptr;
    QCheckBox *only_selected = nullptr;

public slots:
    void accept() override;
    void change_directory();

private:
    const myDocument &board;
    QString summary_text;
};
