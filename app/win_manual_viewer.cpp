/*
 * Builds a window with a small toolbar above a text browser and shows local pages in it. The
 * constructor wires the buttons straight to the browser, which keeps the page history itself. The
 * first page passed in also fixes where the contents button leads.
 */
#include "app/win_manual_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

win_manual_viewer::win_manual_viewer(QWidget *parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Korvel User Manual"));
    setObjectName(QStringLiteral("manual_viewer"));
    resize(900, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    back = new QToolButton(this);
    back->setText(tr("Back"));
    forward = new QToolButton(this);
    forward->setText(tr("Forward"));
    home = new QToolButton(this);
    home->setText(tr("Contents"));
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(home);
    bar->addStretch(1);
    layout->addLayout(bar);
    text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("manual_text"));
    // Web addresses and mail links leave the manual for the desktop's programs.
    text->setOpenExternalLinks(true);
    layout->addWidget(text, 1);
    // There is no history before the first page; afterwards the browser's availability signals
    // switch these two buttons.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, text, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, text, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this]() { text->setSource(contents); });
    connect(text, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(text, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
}

void win_manual_viewer::show_page(const QUrl &page) {
    if (contents.isEmpty()) {
        contents = page;
        text->setSearchPaths({QFileInfo(page.toLocalFile()).absolutePath()});
    }
    text->setSource(page);
}
