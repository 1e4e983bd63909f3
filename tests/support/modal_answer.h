#pragma once
// Answers a modal dialog or message box that a command is about to open: the action runs with
// the next modal widget that appears on top of `current` (the modal widget when this is called).
// Only for GUI tests (include <QApplication> first).

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace korvel_test {

inline void on_next_modal(std::function<void(QWidget *)> action,
                          QWidget *current = QApplication::activeModalWidget()) {
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action, current]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == current)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

} // namespace korvel_test
