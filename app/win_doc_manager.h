#pragma once
// The documents manager of a project: one row per tab of the main window, in tab order, with
// commands to add, remove, rename and reorder the documents. Every command acts on the main
// window at once; choosing a row makes its document current there.

#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;
class win_main;
struct document_set;

class win_doc_manager : public QDialog {
    Q_OBJECT
public:
    explicit win_doc_manager(win_main *main_window);

    // The one rule for document names: a name is free unless another document (any page but
    // `except`) has exactly that name; an empty name is never free. A name that is not free is
    // reported in a warning box and the result is false.
    static bool check_document_name(const document_set &docs, const QString &name,
                                    const QWidget *except, QWidget *parent);
    // Removes the document of a tab from the window and the project; nothing when it is the
    // only document.
    static void remove_document(win_main *main_window, int index);

    QListWidget *list() const { return documents; }
    QToolButton *up_button() const { return up; }
    QToolButton *down_button() const { return down; }

public slots:
    void add();
    void remove_doc();
    void rename_doc();
    void up_doc();
    void down_doc();
    void changed_row(int row);
    void popup_menu(const QPoint &position);

private:
    void fill();
    void update_arrows();
    void move_doc(int from, int to);

    win_main *w;
    QListWidget *documents;
    QToolButton *up;
    QToolButton *down;
};
