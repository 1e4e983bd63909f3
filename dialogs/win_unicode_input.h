#pragma once
// "Insert Character": a small tool window beside a text field that offers the characters the
// stroke font has beyond plain ASCII (Ω and µ for electronics, ©, ®, ², ³ for the rest). While
// it is open the target field is yellow and keeps the keyboard focus.

#include <QDialog>
#include <QPalette>
#include <QPointer>

class CharacterWidget;
class QLineEdit;
class QRadioButton;

class win_unicode_input : public QDialog {
    Q_OBJECT
public:
    // `position`: the screen point of the window's top-left corner.
    win_unicode_input(QWidget *parent, Qt::WindowFlags flags, const QPoint &position);
    ~win_unicode_input() override;

    // The line edit that receives the characters.
    void set_lineedit(QLineEdit *line_edit);

    CharacterWidget *grid() const { return characters; }
    QRadioButton *electronic_button() const { return electronic; }
    QRadioButton *others_button() const { return others; }

public slots:
    void set_electronic();
    void set_accented();

protected:
    void done(int result) override;

private:
    CharacterWidget *characters;
    QRadioButton *electronic;
    QRadioButton *others;
    QPointer<QLineEdit> target;
    QPalette target_palette;

    void restore_target();
};
