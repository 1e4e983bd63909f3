/*
 * Draws one picture for two uses: a splash that grows, shows its text and closes itself, and an
 * About box with an Ok button. Having no parent selects the splash. The constructor loads the
 * images and starts a timer; on each of its ticks the counter goes up and picture draws the whole
 * canvas again from that number, so no drawing state is carried from one frame to the next.
 */
#include "app/win_help_about.h"

#include "app/startup.h"
#include "model/version.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

win_help_about::win_help_about(QWidget *parent) : QDialog(parent) {
    // Has to come before the pixmaps are loaded, since their ":/Resources" paths cannot be found
    // until the resources are registered.
    init_korvel_resources();
    // Without a parent the box is shown before the main window exists.
    splash = parent == nullptr;
    setWindowTitle(tr("About"));
    setModal(true);

    icon = QPixmap(QStringLiteral(":/Resources/korvel.png"));
    logo = QPixmap(QStringLiteral(":/Resources/korvel_logo.png"));
    maker = QPixmap(QStringLiteral(":/Resources/mardo.png"));
    const QImage maker_image = maker.toImage();
    // Takes the colour one pixel in from the corner of the maker's picture; if that picture did
    // not load, the image has no such pixel and gray is used.
    background = maker_image.valid(1, 1) ? QColor(maker_image.pixel(1, 1)) : QColor(Qt::gray);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, background.darker(150));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(8, 8, 8, 8);
    canvas = new QLabel(this);
    canvas->setFixedSize(400, 470);
    layout->addWidget(canvas);
    if (!splash) {
        auto *ok = new QPushButton(tr("Ok"), this);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(ok);
    }
    // Draws tick 0 at once, so the canvas is not blank until the timer first fires.
    paint_picture();
    timer.start(50, this);
}

void win_help_about::timerEvent(QTimerEvent *event) {
    // Timers that are not this one's belong to the base class and must not advance the animation.
    if (event->timerId() != timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    ++ticks;
    paint_picture();
    // The test is strictly greater, so the splash closes on tick splash_ticks + 1, at 50 ms a
    // tick.
    if (splash && ticks > splash_ticks) {
        timer.stop();
        accept();
    }
}

void win_help_about::paint_picture() {
    canvas->setPixmap(picture(ticks));
}

QPixmap win_help_about::picture(int tick) const {
    const int w = 400, h = 470;
    QPixmap pixmap(w, h);
    pixmap.fill(background.darker(150));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // Two slanted bands in the maker's colour.
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w, 170), QPoint(0, 230)}));
    p.drawPolygon(QPolygon({QPoint(0, 360), QPoint(w, 320), QPoint(w, h), QPoint(0, h)}));

    // The program's picture grows from the centre while the splash shows.
    const double grow = splash ? qMin(1.0, (tick + 1) / 20.0) : 1.0;
    if (!icon.isNull()) {
        const QSize full(128, 128);
        const QSize now = full * grow;
        // The splash centres the picture at (200, 195); the About box puts it higher, at (200,
        // 100), to leave room for the text below.
        const QPoint centre(w / 2, splash ? h / 2 - 40 : 100);
        p.drawPixmap(QRect(centre - QPoint(now.width() / 2, now.height() / 2), now), icon);
    }
    // The name and version wait until the picture has reached its full size.
    if (splash && grow < 1.0)
        return pixmap;

    // The heading starts at 285 in the splash and at 190 in the About box; the logo follows 36
    // pixels lower in both.
    const int heading_y = splash ? h / 2 + 50 : 190;
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(20);
    heading.setWeight(75);
    p.setFont(heading);
    p.setPen(Qt::white);
    p.drawText(QRect(0, heading_y, w, 30), Qt::AlignCenter,
               QStringLiteral("Korvel ") + QLatin1String(korvel_version_text));
    if (!logo.isNull())
        p.drawPixmap(QRect(w / 2 - 100, heading_y + 36, 200, 40), logo);

    // What follows is drawn for the About box alone, at fixed heights that fit its heading at 190.
    if (splash)
        return pixmap;

    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(14);
    p.setFont(body);
    p.drawText(QRect(20, 270, w - 40, 44), Qt::AlignCenter | Qt::TextWordWrap,
               tr("Schematic capture and printed-circuit-board layout"));

    QFont sub(QStringLiteral("Arial"));
    sub.setPixelSize(16);
    sub.setWeight(75);
    p.setFont(sub);
    p.drawText(QRect(0, 360, w, 24), Qt::AlignCenter, tr("Powered by:"));
    p.setFont(body);
    // qVersion gives the Qt library in use at run time, which can differ from the one the program
    // was built with.
    p.drawText(QRect(0, 386, w, 20), Qt::AlignCenter,
               QStringLiteral("Qt %1").arg(QLatin1String(qVersion())));
    if (!maker.isNull())
        p.drawPixmap(QRect(w / 2 - 32, 410, 64, 48), maker);
    return pixmap;
}
