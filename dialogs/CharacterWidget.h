#pragma once
// The character grid of the "Insert Character" dialog: ten 24-pixel cells a row, each holding
// one character of the chosen list. Hovering shows the character large with its code; a double
// click inserts it into the target line edit at its cursor.

#include <QString>
#include <QWidget>

class QLineEdit;

class CharacterWidget : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWidget(QWidget *parent = nullptr);

    void set_characters(const QString &characters);
    const QString &characters() const { return list; }
    void set_target(QLineEdit *line_edit) { target = line_edit; }

    QSize sizeHint() const override;
    // The index of the character in the cell at a widget position, or -1 for an empty cell.
    int index_at(const QPoint &position) const;

    static constexpr int columns = 10;
    static constexpr int cell = 24;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString list;
    QLineEdit *target = nullptr;
};
