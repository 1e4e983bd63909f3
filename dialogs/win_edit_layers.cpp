#include "dialogs/win_edit_layers.h"

#include "dialogs/My_Layers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

win_edit_layers::win_edit_layers(myDocument *document, const typed_default_settings *colours,
                                 QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(tr("Layers"));
    setModal(true);
    QGridLayout *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(8, 8, 8, 8);
    layers = new My_Layers(this);
    layers->mode = 'V';
    layers->set_document(document);
    layers->set_colours(colours);
    layers->fill();
    grid->addWidget(layers, 0, 0);
    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = new QPushButton(tr("Ok"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 1, 0);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screen_height = screen ? screen->geometry().height() : 0;
    const int needed = layers->content_height();
    if (needed < (screen_height * 2 + 2) / 3)
        layers->setFixedHeight(needed);
    int width = 2 * layers->frameWidth();
    for (int c = 0; c < layers->columnCount(); ++c)
        width += layers->columnWidth(c);
    layers->setMinimumWidth(width);
}
