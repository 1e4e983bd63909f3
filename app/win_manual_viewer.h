#pragma once
// The built-in reader of the user manual, for systems where no web browser takes it: a text
// browser on the manual's pages with Back, Forward and Contents. Links leading out of the
// manual go to the desktop's handler.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

class win_manual_viewer : public QWidget {
    Q_OBJECT
public:
    explicit win_manual_viewer(QWidget *parent = nullptr);
    // Shows the page (a file of the manual, with or without an anchor); the first page shown
    // becomes the one Contents returns to.
    void show_page(const QUrl &page);
    QTextBrowser *browser() const { return text; }

private:
    QTextBrowser *text;
    QToolButton *back, *forward, *home;
    QUrl contents;
};
