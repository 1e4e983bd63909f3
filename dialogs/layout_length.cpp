/*
 * Edits one length in internal units, either as text with a unit or as a choice of pen widths.
 * Typed text goes through T_changed() and a picked pen name through C_changed(); both update the
 * stored value and the valid flag and then emit value_changed. set_value() goes the other way,
 * from value to widget, without that signal. check() relies on the flag alone and does not read
 * the text again.
 */
#include "dialogs/layout_length.h"

#include "model/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>
#include <algorithm>

// The upper limit is raised to the lower one if they come crossed, because std::clamp in
// set_value() needs low not above high: 10 and 5 give 10 to 10.
layout_length::layout_length(const QString &caption, qint32 value, qint32 minimum, qint32 maximum,
                             bool pen_name, int unit)
    : current(value), min_value(minimum), max_value(std::max(minimum, maximum)),
      display_unit(unit) {
    if (!caption.isEmpty()) {
        caption_widget = new QLabel(caption);
        caption_widget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addWidget(caption_widget);
    }
    if (pen_name) {
        combo = new QComboBox;
        combo->addItems({sch_pen_width_name(sch_pen_width_normal),
                         sch_pen_width_name(sch_pen_width_semibold),
                         sch_pen_width_name(sch_pen_width_bold)});
        // A width between two named ones shows the wider name, while the exact width stays in
        // current until a name is picked.
        combo->setCurrentIndex(value <= sch_pen_width_normal     ? 0
                               : value <= sch_pen_width_semibold ? 1
                                                                 : 2);
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, &layout_length::C_changed);
        addWidget(combo);
    } else {
        edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight);
        const QString pattern = minimum < 0 ? signed_length_pattern() : unsigned_length_pattern();
        edit->setValidator(new QRegExpValidator(QRegExp(pattern), edit));
        // Taken before anything can turn red, so that mark() can bring the normal look back.
        normal_palette = edit->palette();
        show_text();
        // Every text change counts, typed or set by a caller; showing a value blocks this.
        connect(edit, &QLineEdit::textChanged, this, &layout_length::T_changed);
        addWidget(edit);
        unit_widget = new QLabel(unit_name(unit));
        addWidget(unit_widget);
    }
    addStretch();
}

void layout_length::show_text() {
    if (!edit)
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(length_to_text(current, display_unit));
}

void layout_length::mark(bool ok) {
    valid = ok;
    if (!edit)
        return;
    if (ok) {
        edit->setPalette(normal_palette);
        return;
    }
    QPalette red = normal_palette;
    // Covers all three groups, so the text stays red when the window loses focus or the entry is
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::Text, Qt::red);
    edit->setPalette(red);
}

void layout_length::T_changed(const QString &text) {
    QString copy = text;
    int position = 0;
    // The validator stops bad keystrokes but not setText() from code, so the text is tested again.
    // An unfinished text passes here and is left to text_to_length().
    const bool readable = edit && edit->validator() &&
                          edit->validator()->validate(copy, position) != QValidator::Invalid;
    bool ok = false;
    const qint64 read = readable ? qint64(text_to_length(text, display_unit, &ok)) : 0;
    if (!readable || !ok) {
        // An empty or unreadable text is no length: never read as 0 or kept as the old value.
        current = min_value;
        mark(false);
    } else if (read > max_value) {
        // The limit is stored but the entry stays refused: with limits 1 and 100000, a text read
        // as 100001 gives 100000 and red text.
        current = max_value;
        mark(false);
    } else if (read < min_value) {
        current = min_value;
        mark(false);
    } else {
        current = qint32(read);
        mark(true);
    }
    // Sent for refused text too, so a receiver that cares must ask is_valid().
    emit value_changed(current);
}

void layout_length::C_changed(int index) {
    // Same order as the names added to the combo in the constructor.
    static const qint32 widths[] = {sch_pen_width_normal, sch_pen_width_semibold,
                                    sch_pen_width_bold};
    if (index < 0 || index > 2)
        return;
    current = widths[index];
    mark(true);
    emit value_changed(current);
}

bool layout_length::check(const QString &parameter_name, QWidget *parent) const {
    if (valid)
        return true;
    QMessageBox::warning(parent, tr("Warning"),
                         tr("%1 parameter is not valid.").arg(parameter_name));
    return false;
}

void layout_length::set_value(qint32 value) {
    current = std::clamp(value, min_value, max_value);
    if (combo) {
        combo->setCurrentIndex(current <= sch_pen_width_normal     ? 0
                               : current <= sch_pen_width_semibold ? 1
                                                                   : 2);
    }
    show_text();
    // show_text() keeps T_changed() from running, so an earlier red mark must be cleared here.
    mark(true);
}

void layout_length::set_unit(int unit) {
    display_unit = unit;
    if (unit_widget)
        unit_widget->setText(unit_name(unit));
    // An invalid text stays as typed so that the user sees what was refused.
    if (valid)
        show_text();
}

void layout_length::set_enabled(bool enabled) {
    for (QWidget *w : {static_cast<QWidget *>(caption_widget), static_cast<QWidget *>(edit),
                       static_cast<QWidget *>(combo), static_cast<QWidget *>(unit_widget)}) {
        if (w)
            w->setEnabled(enabled);
    }
}

bool layout_length::is_enabled() const {
    if (edit)
        return edit->isEnabled();
    return combo && combo->isEnabled();
}
