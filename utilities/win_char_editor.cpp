/*
 * Runs the glyph editor dialog: it loads and saves glyph files, wires menus and controls to the
 * drawing surface, and shows another glyph behind the one being edited. The surface's undo stack
 * drives the state of the window: while something can be undone the glyph counts as modified, so
 * New, Open and a successful save clear the stack. Before the glyph is replaced or the dialog
 * closes, maybe_save decides whether to go on. Save and Save As meet in save_to, which also
 * refreshes the background list and the font table.
 */
#include "utilities/win_char_editor.h"

#include "io/glyph_file.h"
#include "utilities/char_editor.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// The code a glyph file stands for: its complete base name read as hexadecimal, a UTF-16 code
// unit; -1 when the name is not such a code.
int code_of(const QString &file_path) {
    bool ok = false;
    // Only the last suffix is dropped: "0041.chr" gives "0041" and code 65, while "0041.old.chr"
    // leaves "0041.old", which does not parse and gives -1.
    const QString base = QFileInfo(file_path).completeBaseName();
    const int code = base.toInt(&ok, 16);
    return ok && !base.isEmpty() && code >= 0 && code <= 0xFFFF ? code : -1;
}

} // namespace

win_char_editor::win_char_editor(const QString &font_folder, glyph_table *font, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      folder(font_folder), font_table(font) {
    setModal(true);
    auto *outer = new QGridLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    editor = new char_editor(this);
    QUndoStack *stack = editor->undo_stack();

    act_new = new QAction(tr("New"), this);
    act_open = new QAction(tr("Open"), this);
    act_save = new QAction(tr("Save"), this);
    act_save->setEnabled(false);
    act_save_as = new QAction(tr("Save &As..."), this);
    act_exit = new QAction(tr("Exit"), this);
    act_undo = new QAction(tr("Undo"), this);
    act_undo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    act_undo->setEnabled(false);
    act_redo = new QAction(tr("Redo"), this);
    act_redo->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    act_redo->setEnabled(false);
    // Takes the Escape key for actions_escape in place of QDialog's own handling, which would
    // reject the dialog even with a start cell pending.
    auto *escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // The actions are added to the dialog itself so that their shortcuts work throughout the
    // window; the Escape action is in no menu.
    addActions({act_undo, act_redo, escape});

    auto *bar = new QMenuBar(this);
    QMenu *file_menu = bar->addMenu(tr("&File"));
    file_menu->addAction(act_new);
    file_menu->addSeparator();
    file_menu->addAction(act_open);
    file_menu->addSeparator();
    file_menu->addActions({act_save, act_save_as});
    file_menu->addSeparator();
    file_menu->addAction(act_exit);
    QMenu *edit_menu = bar->addMenu(tr("&Edit"));
    edit_menu->addActions({act_undo, act_redo});
    outer->addWidget(bar, 0, 0);

    auto *work = new QGridLayout;
    work->setSpacing(6);
    work->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(work, 1, 0);

    auto *mode_group = new QGroupBox(tr("Mode"), this);
    auto *mode_layout = new QGridLayout(mode_group);
    mode_label = new QLabel(mode_group);
    mode_label->setPixmap(QPixmap(QStringLiteral(":/Resources/mode_draw.png")));
    draw_mode = new QRadioButton(tr("Draw mode"), mode_group);
    draw_mode->setChecked(true);
    erase_mode = new QRadioButton(tr("Erase mode"), mode_group);
    mode_layout->addWidget(mode_label, 0, 0, 2, 1);
    mode_layout->addWidget(draw_mode, 0, 1);
    mode_layout->addWidget(erase_mode, 1, 1);
    mode_layout->setColumnStretch(1, 1);
    work->addWidget(mode_group, 0, 0);

    auto *properties = new QGroupBox(tr("Properties"), this);
    auto *properties_layout = new QHBoxLayout(properties);
    properties_layout->addWidget(new QLabel(tr("Char width:"), properties));
    width_list = new QComboBox(properties);
    for (int w = 1; w <= 20; ++w)
        width_list->addItem(QString::number(w));
    // Index 10 is width 11, the width the surface's constructor gives its empty glyph. The two
    // have to agree.
    width_list->setCurrentIndex(10);
    properties_layout->addWidget(width_list);
    work->addWidget(properties, 1, 0);

    auto *background_group = new QGroupBox(tr("Background Char"), this);
    auto *background_layout = new QGridLayout(background_group);
    background_on = new QCheckBox(tr("Show this char in the background:"), background_group);
    background_list = new QComboBox(background_group);
    background_list->setEnabled(false);
    background_layout->addWidget(background_on, 0, 0, 1, 2);
    background_layout->addWidget(background_list, 1, 1);
    background_layout->setColumnStretch(0, 1);
    work->addWidget(background_group, 2, 0);
    fill_background_list();

    auto *character = new QGroupBox(tr("Character"), this);
    auto *character_layout = new QVBoxLayout(character);
    character_layout->addWidget(editor);
    work->addWidget(character, 0, 1, 4, 1);
    work->setRowStretch(3, 1);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // The signals are connected after the controls have their first values, so setting up the
    // width, the mode and the background list runs no slot and pushes no command.
    connect(act_new, &QAction::triggered, this, &win_char_editor::file_new);
    connect(act_open, &QAction::triggered, this, &win_char_editor::file_open);
    connect(act_save, &QAction::triggered, this, &win_char_editor::file_save);
    connect(act_save_as, &QAction::triggered, this, &win_char_editor::file_save_as);
    connect(act_exit, &QAction::triggered, this, &QWidget::close);
    connect(act_undo, &QAction::triggered, this, &win_char_editor::edit_undo);
    connect(act_redo, &QAction::triggered, this, &win_char_editor::edit_redo);
    connect(escape, &QAction::triggered, this, &win_char_editor::actions_escape);
    connect(file_menu, &QMenu::aboutToShow, this, &win_char_editor::menu_file_open);
    connect(stack, &QUndoStack::canUndoChanged, this, &win_char_editor::edit_can_undo_changed);
    connect(stack, &QUndoStack::canRedoChanged, this, &win_char_editor::edit_can_redo_changed);
    connect(draw_mode, &QRadioButton::toggled, this, &win_char_editor::set_tool_draw);
    connect(erase_mode, &QRadioButton::toggled, this, &win_char_editor::set_tool_erase);
    connect(width_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &win_char_editor::char_width_changed);
    connect(editor, &char_editor::width_changed, this, &win_char_editor::show_width);
    connect(background_on, &QCheckBox::stateChanged, this, &win_char_editor::background_on_off);
    connect(background_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &win_char_editor::background_changed);

    // A display name, not a file; untitled tells whether path may be written to.
    path = tr("New");
    set_title();
}

// Qt shows the [*] mark as an asterisk while the window is modified and hides it otherwise.
void win_char_editor::set_title() {
    setWindowTitle(QFileInfo(path).completeBaseName() + QStringLiteral("[*] - ") +
                   tr("Char Editor"));
}

// Width w is list index w - 1, held within 0 to 19. The blocker matters for widths outside the
// list: a glyph of width 25 selects the entry 20, and without the blocker that selection would
// come back through char_width_changed as a command setting the width to 20.
void win_char_editor::show_width(int width) {
    const QSignalBlocker blocker(width_list);
    width_list->setCurrentIndex(std::max(0, std::min(19, width - 1)));
}

void win_char_editor::fill_background_list() {
    // Clearing and refilling move the current index, which would otherwise load background glyphs
    // along the way.
    const QSignalBlocker blocker(background_list);
    background_list->clear();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &entry : entries) {
        const QString base = entry.completeBaseName();
        // Listed are names of exactly four characters that read as hexadecimal, such as "0041".
        if (base.size() != 4)
            continue;
        bool ok = false;
        const int code = base.toInt(&ok, 16);
        if (!ok)
            continue;
        // An entry is the character, two blanks and the code, as in "A  0041". background_changed
        // cuts off those first three characters to get the file name back, so both places must
        // change together.
        background_list->addItem(QString(QChar(code)) + QStringLiteral("  ") + base);
    }
}

// --- File commands ---

bool win_char_editor::maybe_save() {
    // Returns true when the caller may drop the current glyph: it is unmodified, the user declined
    // to save, or the save went through. Cancel and a failed save return false, and the caller
    // then leaves everything as it is.
    if (!isWindowModified())
        return true;
    switch (dialogs.ask_yes_no_cancel(
        this, tr("The char has been modified. Do you want to save it now?"))) {
    case answer::no:
        return true;
    case answer::cancel:
        return false;
    case answer::yes:
        break;
    }
    if (untitled) {
        file_save_as();
        // file_save_as returns nothing, so its success is read from the state save_to leaves
        // behind. A cancelled file dialog leaves untitled set.
        return !untitled && !isWindowModified();
    }
    return save_to(path);
}

void win_char_editor::file_new() {
    if (!maybe_save())
        return;
    // The stack is emptied before the glyph is touched, since its commands refer to strokes by
    // their index in the old lists.
    editor->undo_stack()->clear();
    editor->glyph.lines.clear();
    editor->glyph.points.clear();
    editor->glyph.width = 11;
    show_width(11);
    editor->cancel_pending();
    path = tr("New");
    untitled = true;
    setWindowModified(false);
    set_title();
    act_save->setEnabled(false);
    editor->update();
}

void win_char_editor::file_open() {
    if (!maybe_save())
        return;
    const QString chosen =
        dialogs.choose_path(this, file_dialog::open_char, QDir::toNativeSeparators(folder));
    if (chosen.isEmpty())
        return;
    // Reads into a local glyph first, so a file that fails to load leaves the current glyph and
    // its undo history untouched.
    char_data read;
    QString error;
    if (!load_char_file(chosen, read, &error)) {
        dialogs.warn(this, tr("Korvel"), error);
        return;
    }
    editor->undo_stack()->clear();
    // The code is not taken over from the file; save_to derives it from the file name for the font
    // table.
    editor->glyph.width = read.width;
    editor->glyph.lines = read.lines;
    editor->glyph.points = read.points;
    editor->cancel_pending();
    path = chosen;
    untitled = false;
    setWindowModified(false);
    set_title();
    show_width(read.width);
    editor->update();
}

void win_char_editor::file_save() {
    // Without a file of its own the glyph has only the display name in path, so nothing is
    // written.
    if (!untitled)
        save_to(path);
}

void win_char_editor::file_save_as() {
    const QString start = untitled ? QDir::toNativeSeparators(folder) : path;
    const QString chosen = dialogs.choose_path(this, file_dialog::save_char, start);
    if (!chosen.isEmpty())
        save_to(chosen);
}

// Writes the glyph and makes file_path the current file. The name is checked before anything is
// written, and path, untitled and the undo stack change only after the write succeeded, so a
// failure keeps the glyph modified and the old file current.
bool win_char_editor::save_to(const QString &file_path) {
    const int code = code_of(file_path);
    if (code < 0) {
        // The font is keyed by the file names: any other name would never be read as a glyph.
        dialogs.warn(this, tr("Warning"),
                     tr("%1 is not a character code: a char file is named by the hexadecimal "
                        "code of its character, for example 0041.chr for A.")
                         .arg(QFileInfo(file_path).fileName()));
        return false;
    }
    QString error;
    if (!save_char_file(file_path, editor->glyph, &error)) {
        if (dialogs.ask_yes_no(this, error + QLatin1Char('\n') +
                                         tr("Do you want to save the char under another name?")))
            file_save_as();
        return false;
    }
    path = QDir::toNativeSeparators(file_path);
    untitled = false;
    saved = true;
    set_title();
    // From here on "can undo" means "changed since this save". Undo therefore does not reach back
    // past a save.
    editor->undo_stack()->clear();
    setWindowModified(false);

    // The save may have added a file to the folder, so the list is rebuilt and the former entry
    // selected again by its text. If it is gone, findText gives -1 and no entry is selected.
    const QString shown = background_list->currentText();
    fill_background_list();
    {
        const QSignalBlocker blocker(background_list);
        background_list->setCurrentIndex(background_list->findText(shown));
    }
    // Reads the background glyph again when it is switched on, as the file just written may be the
    // very one shown.
    background_on_off(background_on->checkState());

    // The table is optional. It receives a copy that carries the code from the file name, and the
    // surface's own glyph keeps its code unchanged.
    if (font_table) {
        char_data stored = editor->glyph;
        stored.code = code;
        font_table->insert(stored);
    }
    return true;
}

// --- Editing ---

void win_char_editor::edit_undo() {
    // A pending start cell is dropped first, so the next click after an undo begins a new stroke
    // instead of finishing the old one.
    editor->cancel_pending();
    editor->undo_stack()->undo();
}

void win_char_editor::edit_redo() {
    editor->cancel_pending();
    editor->undo_stack()->redo();
}

void win_char_editor::menu_file_open() {
    // Save needs a change to write and a file to write to. This runs as the menu opens and
    // whenever the stack's ability to undo changes.
    act_save->setEnabled(editor->undo_stack()->canUndo() && !untitled);
}

// Undoing every change since the last load or save clears the modified mark again, because the
// stack was empty at that point.
void win_char_editor::edit_can_undo_changed(bool can_undo) {
    act_undo->setEnabled(can_undo);
    setWindowModified(can_undo);
    menu_file_open();
}

void win_char_editor::edit_can_redo_changed(bool can_redo) {
    act_redo->setEnabled(can_redo);
}

// Switching the mode toggles both radio buttons, so both slots run; the one being switched off
// returns here and the other sets the picture and the mode.
void win_char_editor::set_tool_draw(bool on) {
    if (!on)
        return;
    mode_label->setPixmap(QPixmap(QStringLiteral(":/Resources/mode_draw.png")));
    editor->set_mode('D');
}

void win_char_editor::set_tool_erase(bool on) {
    if (!on)
        return;
    mode_label->setPixmap(QPixmap(QStringLiteral(":/Resources/mode_erase.png")));
    editor->set_mode('E');
}

void win_char_editor::char_width_changed(int index) {
    // An undoable change of the glyph: it marks the glyph modified and is saved with it.
    editor->change_width(index + 1);
}

void win_char_editor::background_on_off(int state) {
    const bool on = state == Qt::Checked;
    background_list->setEnabled(on);
    if (on) {
        background_changed(background_list->currentIndex());
    } else {
        // The list keeps its selection, so ticking the box again brings the same glyph back.
        editor->background.lines.clear();
        editor->background.points.clear();
    }
    editor->update();
}

void win_char_editor::background_changed(int index) {
    const QString text = background_list->itemText(index);
    // An index of -1, as with an empty list, has no text; the background then stays as it was.
    if (text.isEmpty())
        return;
    // For the entry "A  0041", mid(3) gives "0041" and the file is 0041.chr in the font folder.
    const QString file = folder + QLatin1Char('/') + text.mid(3) + QStringLiteral(".chr");
    QString error;
    char_data read;
    if (!load_char_file(file, read, &error)) {
        dialogs.warn(this, tr("Korvel"), error);
        return;
    }
    editor->background = read;
    editor->update();
}

void win_char_editor::actions_escape() {
    // The first Escape drops a start cell; with none pending Escape closes, as in any dialog
    // (asking first about unsaved changes).
    if (editor->pending())
        editor->cancel_pending();
    else
        close();
}

// The Exit command and Escape both go through close(), so the question about unsaved changes is
// asked here for them and for the window's close button.
void win_char_editor::closeEvent(QCloseEvent *event) {
    if (maybe_save())
        event->accept();
    else
        event->ignore();
}
