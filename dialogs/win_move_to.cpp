/*
 * Turns two typed lengths into an offset and hands it to the caller's drag or duplicate function,
 * staying open for the next command. When the start function delivers a position, the entries can
 * be absolute and the offset is the entry minus that position; otherwise they are relative. The
 * position is asked for again after each command, since the command may have moved the selection.
 */
#include "dialogs/win_move_to.h"

#include "dialogs/layout_length.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qint32 entry_limit = 2000000;

// The captions are indented by six blanks; relative entries put a delta before the letter.
QString caption(char letter, bool relative) {
    // A relative X entry reads six blanks, the Greek capital delta (U+0394) and X.
    return QStringLiteral("      ") + (relative ? QString(QChar(0x0394)) : QString()) +
           QLatin1Char(letter);
}

} // namespace

win_move_to::win_move_to(QWidget *parent, const QString &title, int unit, bool y_axis_is_up,
                         const commands &commands_of_dialog)
    : QDialog(parent), work(commands_of_dialog), y_up(y_axis_is_up) {
    setWindowTitle(title);
    // Decided once, here: it fixes whether the check box exists and which captions the entries
    // start with.
    absolute_possible = work.start && work.start(&start_position);

    auto *position = new QGroupBox(tr("Position"));
    auto *entries = new QVBoxLayout(position);
    if (absolute_possible) {
        relative = new QCheckBox(tr("Relative Position"));
        relative->setObjectName(QStringLiteral("relative"));
        entries->addWidget(relative);
        connect(relative, &QCheckBox::toggled, this, &win_move_to::relative_toggled);
    }
    x_length = new layout_length(caption('X', !absolute_possible), 0, -entry_limit, entry_limit,
                                 false, unit);
    y_length = new layout_length(caption('Y', !absolute_possible), 0, -entry_limit, entry_limit,
                                 false, unit);
    entries->addLayout(x_length);
    entries->addLayout(y_length);

    auto *buttons = new QVBoxLayout;
    drag = new QPushButton(tr("Drag"));
    duplicate = new QPushButton(tr("Duplicate"));
    auto *cancel = new QPushButton(tr("Cancel"));
    drag->setObjectName(QStringLiteral("drag"));
    duplicate->setObjectName(QStringLiteral("duplicate"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Return must not move anything by accident: no button is the default.
    for (QPushButton *b : {drag, duplicate, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    connect(drag, &QPushButton::clicked, this, &win_move_to::drag_pressed);
    connect(duplicate, &QPushButton::clicked, this, &win_move_to::duplicate_pressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *main = new QHBoxLayout(this);
    main->addWidget(position);
    main->addLayout(buttons);
    // Comes last because it writes to both length entries, which must exist by now.
    show_entries();
}

bool win_move_to::relative_entry() const {
    return !absolute_possible || (relative && relative->isChecked());
}

void win_move_to::relative_toggled(bool) {
    show_entries();
}

void win_move_to::show_entries() {
    const bool rel = relative_entry();
    if (x_length->caption_label())
        x_length->caption_label()->setText(caption('X', rel));
    if (y_length->caption_label())
        y_length->caption_label()->setText(caption('Y', rel));
    // Switching the mode discards what was typed: relative entries restart at 0, absolute ones at
    // the current start position.
    x_length->set_value(rel ? 0 : start_position.x());
    y_length->set_value(rel ? 0 : (y_up ? -start_position.y() : start_position.y()));
}

bool win_move_to::offset(QPoint *d) const {
    if (!x_length->check(QStringLiteral("X"), const_cast<win_move_to *>(this)) ||
        !y_length->check(QStringLiteral("Y"), const_cast<win_move_to *>(this)))
        return false;
    // With y up and a start of (1000, -2000) the dialog shows Y as 2000. Typing X 1500 and Y 2000
    // gives (1500, -2000), and less the start an offset of (500, 0).
    QPoint entered(x_length->value(), y_up ? -y_length->value() : y_length->value());
    if (!relative_entry())
        entered -= start_position;
    *d = entered;
    return true;
}

void win_move_to::drag_pressed() {
    QPoint d;
    if (!offset(&d))
        return;
    // A zero offset would move nothing, so drag is not called; a duplicate at (0, 0) is still
    // made.
    if (!d.isNull() && work.drag)
        work.drag(d);
    // Read into a separate point so that a failed call leaves the last known start in place.
    QPoint again;
    if (work.start && work.start(&again))
        start_position = again;
}

void win_move_to::duplicate_pressed() {
    QPoint d;
    if (!offset(&d))
        return;
    if (work.duplicate)
        work.duplicate(d);
    QPoint again;
    if (work.start && work.start(&again))
        start_position = again;
}
