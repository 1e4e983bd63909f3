// korvel: the editor. Start-up is filled in by the main window code.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Korvel"));
    w.show();
    return app.exec();
}
