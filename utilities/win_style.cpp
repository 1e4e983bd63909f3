/*
 * Keeps a small formatting bar and a QTextEdit in step, in both directions. User actions on the
 * bar build a format holding a single property and merge it into the text, or set the paragraph
 * alignment; the editor's signals bring the controls up to date when the cursor or the current
 * format changes. The two directions do not feed each other, because the bar listens to clicked
 * and activated, which setChecked and setCurrentIndex do not emit.
 */
#include "utilities/win_style.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

win_style::win_style(QTextEdit *target_editor, QWidget *parent)
    : QDialog(parent, Qt::Tool), editor(target_editor) {
    setWindowTitle(tr("Style"));
    auto *row = new QHBoxLayout(this);
    family = new QFontComboBox(this);
    row->addWidget(family);
    size = new QComboBox(this);
    for (int points : QFontDatabase::standardSizes())
        size->addItem(QString::number(points));
    row->addWidget(size);
    auto button = [&](const char *icon) {
        auto *b = new QToolButton(this);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    bold = button(":/Resources/textbold.png");
    italic = button(":/Resources/textitalic.png");
    underline = button(":/Resources/textunder.png");
    // The positions 0 to 3 are the button numbers that set_alignment and cursorPositionChanged
    // use, so the order left, center, right, justify must stay the same in all three places.
    alignment[0] = button(":/Resources/textleft.png");
    alignment[1] = button(":/Resources/textcenter.png");
    alignment[2] = button(":/Resources/textright.png");
    alignment[3] = button(":/Resources/textjustify.png");
    row->setSizeConstraint(QLayout::SetFixedSize);

    connect(family, QOverload<const QString &>::of(&QComboBox::activated), this,
            &win_style::change_family);
    connect(size, QOverload<const QString &>::of(&QComboBox::activated), this,
            &win_style::change_size);
    connect(bold, &QToolButton::clicked, this, &win_style::change_bold);
    connect(italic, &QToolButton::clicked, this, &win_style::change_italic);
    connect(underline, &QToolButton::clicked, this, &win_style::change_underline);
    connect(alignment[0], &QToolButton::clicked, this, &win_style::change_left);
    connect(alignment[1], &QToolButton::clicked, this, &win_style::change_center);
    connect(alignment[2], &QToolButton::clicked, this, &win_style::change_right);
    connect(alignment[3], &QToolButton::clicked, this, &win_style::change_justify);
    if (editor) {
        connect(editor, &QTextEdit::currentCharFormatChanged, this,
                &win_style::currentCharFormatChanged);
        connect(editor, &QTextEdit::cursorPositionChanged, this, &win_style::cursorPositionChanged);
        // The window belongs to its editor.
        connect(editor, &QObject::destroyed, this, &QObject::deleteLater);
        // The signals report changes only, so the controls are filled once by hand with the state
        // at the cursor.
        currentCharFormatChanged(editor->currentCharFormat());
        cursorPositionChanged();
    }
}

// Applies just the properties set in the given format and leaves the others as they are, so making
// a word bold keeps its font and size.
void win_style::merge_format(const QTextCharFormat &format) {
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    // textCursor returns a copy. Selecting the word on it widens the change to that word without
    // altering the selection the user sees.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Also changes the editor's current format, so that text typed next takes the new style.
    editor->mergeCurrentCharFormat(format);
}

void win_style::change_family(const QString &family_name) {
    QTextCharFormat format;
    format.setFontFamily(family_name);
    merge_format(format);
}

void win_style::change_size(const QString &point_size) {
    // Text that is not a number converts to 0 and is dropped by the test below, as a point size
    // must be positive.
    const qreal points = point_size.toDouble();
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(points);
    merge_format(format);
}

// A checkable button has already toggled when clicked arrives, so isChecked gives the wanted new
// state. The same holds for italic and underline.
void win_style::change_bold() {
    QTextCharFormat format;
    // Plain text has the normal weight, not the thinnest one.
    format.setFontWeight(bold->isChecked() ? QFont::Bold : QFont::Normal);
    merge_format(format);
}

void win_style::change_italic() {
    QTextCharFormat format;
    format.setFontItalic(italic->isChecked());
    merge_format(format);
}

void win_style::change_underline() {
    QTextCharFormat format;
    format.setFontUnderline(underline->isChecked());
    merge_format(format);
}

void win_style::set_alignment(Qt::Alignment flags, int button) {
    if (editor)
        editor->setAlignment(flags);
    // The buttons are not grouped as exclusive, so this loop leaves exactly one checked. It also
    // checks a button again that the user's click on it had just switched off.
    for (int i = 0; i < 4; ++i)
        alignment[i]->setChecked(i == button);
}

void win_style::change_left() {
    set_alignment(Qt::AlignLeft, 0);
}

void win_style::change_center() {
    set_alignment(Qt::AlignHCenter | Qt::AlignVCenter, 1);
}

void win_style::change_right() {
    set_alignment(Qt::AlignRight | Qt::AlignVCenter, 2);
}

void win_style::change_justify() {
    set_alignment(Qt::AlignJustify, 3);
}

void win_style::currentCharFormatChanged(const QTextCharFormat &format) {
    const QFont font = format.font();
    // A family the box does not list leaves the previous entry showing.
    const int family_index =
        family->findData(font.family(), Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (family_index >= 0)
        family->setCurrentIndex(family_index);
    // A size that is not one of the standard ones is shown as it is.
    if (font.pointSizeF() > 0) {
        // Whole sizes print without decimals, so 12.0 becomes 12 and matches the entries made from
        // integers.
        const QString points = QString::number(font.pointSizeF());
        int size_index = size->findText(points);
        if (size_index < 0) {
            size_index = 0;
            // Finds the first entry that is not smaller, which keeps the list ascending: 10.5
            // between 10 and 11 takes the place of 11 and moves it down. The added entry stays in
            // the list.
            while (size_index < size->count() &&
                   size->itemText(size_index).toDouble() < font.pointSizeF())
                ++size_index;
            size->insertItem(size_index, points);
        }
        size->setCurrentIndex(size_index);
    }
    // Any weight above 57 shows as bold, not just QFont::Bold.
    bold->setChecked(font.weight() > 57);
    italic->setChecked(font.italic());
    underline->setChecked(font.underline());
}

// Alignment belongs to the paragraph and not to the character format, so it needs its own update
// when the cursor moves.
void win_style::cursorPositionChanged() {
    if (!editor)
        return;
    const Qt::Alignment a = editor->alignment();
    int button = -1;
    // Single bits are tested, so a vertical flag combined with the horizontal one does not matter.
    if (a & Qt::AlignLeft)
        button = 0;
    else if (a & Qt::AlignHCenter)
        button = 1;
    else if (a & Qt::AlignRight)
        button = 2;
    else if (a & Qt::AlignJustify)
        button = 3;
    // With none of the four flags set, the buttons keep their last state.
    if (button < 0)
        return;
    for (int i = 0; i < 4; ++i)
        alignment[i]->setChecked(i == button);
}
