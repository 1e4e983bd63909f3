#pragma once
// Answers a modal dialog or message box that a command is about to open: the action runs with
// the next modal widget of type T that appears on top of `current` (the modal widget when this
// is called). Only for GUI tests.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace korvel_test {

template <typename T = QWidget>
void on_next_modal(std::function<void(T *)> action,
                   QWidget *current = QApplication::activeModalWidget()) {
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action, current]() {
        auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!modal || modal == current)
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

// Runs `act` on the next modal widget once one shows (whatever is modal then).
inline void when_modal(std::function<void(QWidget *)> act) {
    QTimer::singleShot(0, [act] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            when_modal(act);
            return;
        }
        act(w);
    });
}

} // namespace korvel_test
