#pragma once
// The about box. Before the main window exists it serves as the start-up splash: the logo grows
// from the centre and the box closes itself after about one and a half seconds. Afterwards it
// carries an "Ok" button and stays until it is pressed.

#include <QBasicTimer>
#include <QColor>
#include <QDialog>
#include <QPixmap>

class QLabel;

class win_help_about : public QDialog {
    Q_OBJECT
public:
    explicit win_help_about(QWidget *parent = nullptr);

    // Ticks of 50 ms after which the splash closes itself.
    static constexpr int splash_ticks = 29;
    bool is_splash() const { return splash; }
    // The picture as it is painted at the given tick.
    QPixmap picture(int tick) const;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void paint_picture();

    bool splash = false;
    int ticks = 0;
    QBasicTimer timer;
    QLabel *canvas = nullptr;
    QColor background;
    QPixmap icon, logo, maker;
};
