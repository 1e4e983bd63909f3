#pragma once
// The "Style" tool window of information pages: font family, size, bold, italic, underline and
// the four paragraph alignments of one rich-text editor. Its controls follow the editor's
// cursor, and it goes away with the editor.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
#include <QTextEdit>
class QToolButton;

class win_style : public QDialog {
    Q_OBJECT
public:
    win_style(QTextEdit *editor, QWidget *parent);

    QTextEdit *target() const { return editor; }
    QFontComboBox *family_box() const { return family; }
    QComboBox *size_box() const { return size; }
    QToolButton *bold_button() const { return bold; }
    QToolButton *italic_button() const { return italic; }
    QToolButton *underline_button() const { return underline; }
    // Left, centre, right, justify.
    QToolButton *alignment_button(int i) const { return alignment[i]; }

public slots:
    void change_family(const QString &family_name);
    void change_size(const QString &point_size);
    void change_bold();
    void change_italic();
    void change_underline();
    void change_left();
    void change_center();
    void change_right();
    void change_justify();
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged();

private:
    void merge_format(const QTextCharFormat &format);
    void set_alignment(Qt::Alignment flags, int button);

    QPointer<QTextEdit> editor;
    QFontComboBox *family;
    QComboBox *size;
    QToolButton *bold, *italic, *underline;
    QToolButton *alignment[4];
};
