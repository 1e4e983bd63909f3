#pragma once
// The "Add" dialog of the documents manager: a new sheet, board (only while the project has
// none) or information page, with a proposed name that may be changed. "Ok" adds the document
// to the main window, unless its name is empty or already taken.

#include <QDialog>
#include <array>

class QLineEdit;
class QRadioButton;
class win_main;

class win_add_document : public QDialog {
    Q_OBJECT
public:
    explicit win_add_document(win_main *main_window, QWidget *parent = nullptr);

    QRadioButton *type_button(int kind) const { return buttons[size_t(kind)]; }
    QLineEdit *name_edit(int kind) const { return names[size_t(kind)]; }

public slots:
    void change_type(bool checked);
    void accept() override;

private:
    win_main *w;
    std::array<QRadioButton *, 3> buttons{};
    std::array<QLineEdit *, 3> names{};
};
