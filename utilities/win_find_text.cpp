/*
 * Runs a text search in a QTextEdit from a small tool window. The two buttons lead to find, which
 * turns the direction and case choices into search flags and leaves the selecting to the editor.
 * The window does not own the editor: it holds a guarded pointer and schedules its own deletion
 * when the editor is destroyed.
 */
#include "utilities/win_find_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

win_find_text::win_find_text(QTextEdit *target_editor, QWidget *parent)
    : QDialog(parent, Qt::Tool), editor(target_editor) {
    setWindowTitle(tr("Find Text"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Text"), this), 0, 0);
    text = new QLineEdit(this);
    grid->addWidget(text, 0, 1, 1, 2);
    case_sensitive = new QCheckBox(tr("Case sensitive"), this);
    grid->addWidget(case_sensitive, 1, 0, 1, 2);
    auto *direction = new QGroupBox(tr("Direction"), this);
    auto *direction_layout = new QHBoxLayout(direction);
    up = new QRadioButton(tr("Up"), direction);
    down = new QRadioButton(tr("Down"), direction);
    // One direction is always chosen: the radio buttons share a parent and so exclude each other.
    // find reads only the Up button.
    down->setChecked(true);
    direction_layout->addWidget(up);
    direction_layout->addWidget(down);
    grid->addWidget(direction, 2, 0, 1, 2);
    auto *find_next = new QPushButton(tr("Find Next"), this);
    find_next->setDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    grid->addWidget(find_next, 1, 2);
    grid->addWidget(cancel, 2, 2, Qt::AlignTop);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(find_next, &QPushButton::clicked, this, &win_find_text::find);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The window belongs to its editor.
    if (editor)
        connect(editor, &QObject::destroyed, this, &QObject::deleteLater);
}

void win_find_text::find() {
    // The guarded pointer turns null once the editor is gone, which can be before the deferred
    // deletion of this window has run.
    if (!editor || text->text().isEmpty())
        return;
    QTextDocument::FindFlags flags;
    if (up->isChecked())
        flags |= QTextDocument::FindBackward;
    if (case_sensitive->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    // The search starts at the editor's cursor and a match becomes the new selection, so repeated
    // clicks step from match to match.
    editor->find(text->text(), flags);
}
