#pragma once
// What the main window shows while no file is open: a short panel with the first steps (a new
// project, opening a project, the example projects, the recent files and the user manual).
// It only reports the user's choice; the main window acts on it, after the click has been
// handled, because opening a file replaces the panel.

#include <QStringList>
#include <QWidget>

class QPushButton;

class start_panel : public QWidget {
    Q_OBJECT
public:
    // The example projects and recent files to offer (full paths; empty entries are left out);
    // `manual` tells whether the user manual can be opened.
    start_panel(const QStringList &examples, const QStringList &recent_files, bool manual,
                QWidget *parent = nullptr);

    QPushButton *new_button() const { return new_project; }
    QPushButton *open_button() const { return open_project; }
    QPushButton *manual_button() const { return manual_link; }
    // One button per example and per recent file, in the order given.
    QList<QPushButton *> example_buttons() const { return examples_list; }
    QList<QPushButton *> recent_buttons() const { return recent_list; }

signals:
    void new_project_chosen();
    void open_project_chosen();
    void file_chosen(const QString &path);
    void manual_chosen();

private:
    QPushButton *new_project, *open_project, *manual_link;
    QList<QPushButton *> examples_list, recent_list;
};
