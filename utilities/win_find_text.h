#pragma once
// "Find Text": a small tool window that searches the text of one editor (an information page or
// the XML editor's text) forwards or backwards, with or without letter case. It belongs to that
// editor and goes away with it.

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QRadioButton;
#include <QTextEdit>

class win_find_text : public QDialog {
    Q_OBJECT
public:
    win_find_text(QTextEdit *editor, QWidget *parent);

    QTextEdit *target() const { return editor; }
    QLineEdit *text_edit() const { return text; }
    QCheckBox *case_box() const { return case_sensitive; }
    QRadioButton *up_button() const { return up; }

public slots:
    // Selects the next match in the chosen direction; nothing happens when there is none.
    void find();

private:
    QPointer<QTextEdit> editor;
    QLineEdit *text;
    QCheckBox *case_sensitive;
    QRadioButton *up;
    QRadioButton *down;
};
