/*
 * Edits the XML of one design file as plain text in a modal dialog. open_path fills the editor and
 * sets path and kind, which the title, the save dialogs and save_to rely on; until the first
 * successful open the editor stays disabled, and that state stands for "no file". The document's
 * modified flag drives the Save action and the window's modified mark, which maybe_save reads
 * before another file is opened or the window closes. Both save commands end in save_to, which
 * parses the text before it writes to disk.
 */
#include "utilities/win_xml_editor.h"

#include "model/file_names.h"
#include "io/design_codec.h"
#include "io/design_writer.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "utilities/Highlighter.h"
#include "utilities/win_find_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

file_dialog open_dialog_of(int kind) {
    return kind == file_project  ? file_dialog::open_project
           : kind == file_symbol ? file_dialog::open_symbol
                                 : file_dialog::open_footprint;
}

// A kind other than project or symbol falls through to the footprint dialog, so the initial kind 0
// must not get here. file_save_as sees to that by returning while path is empty.
file_dialog save_dialog_of(int kind) {
    return kind == file_project  ? file_dialog::save_project
           : kind == file_symbol ? file_dialog::save_symbol
                                 : file_dialog::save_footprint;
}

QString kind_name(int kind) {
    return kind == file_project  ? win_xml_editor::tr("project")
           : kind == file_symbol ? win_xml_editor::tr("schematic symbol file")
                                 : win_xml_editor::tr("PCB footprint file");
}

} // namespace

win_xml_editor::win_xml_editor(const QString &open_in_main_window, QWidget *parent)
    : QDialog(parent), main_file(open_in_main_window) {
    setModal(true);
    setWindowTitle(tr("XML Editor"));
    setSizeGripEnabled(true);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->size();
        // Four fifths of the screen, rounded up: a height of 1080 gives 4324 / 5 = 864, and a
        // width of 1366 gives 5468 / 5 = 1093 rather than 1092.
        setMinimumSize((s.width() * 4 + 4) / 5, (s.height() * 4 + 4) / 5);
    }
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    editor = new QTextEdit(this);
    editor->setEnabled(false);
    editor->setPlaceholderText(
        tr("No file is open. Open a project, a symbol or a footprint with the File menu."));
    editor->setLineWrapMode(QTextEdit::NoWrap);
    editor->setAcceptRichText(false);
    QFont font = editor->document()->defaultFont();
    font.setPointSize(12);
    editor->document()->setDefaultFont(font);
    highlighter = new Highlighter(editor->document());

    auto icon = [](const char *file) {
        return file ? QIcon(QStringLiteral(":/Resources/") + QLatin1String(file)) : QIcon();
    };
    auto *bar = new QMenuBar(this);
    QMenu *menu_file = bar->addMenu(tr("&File"));
    QAction *open_prj = menu_file->addAction(icon("folder_page_white.png"), tr("Open Project"));
    QAction *open_ssf = menu_file->addAction(tr("Open Schematic Symbol"));
    QAction *open_pff = menu_file->addAction(tr("Open PCB Footprint"));
    menu_file->addSeparator();
    act_save = menu_file->addAction(icon("disk.png"), tr("Save"));
    act_save_as = menu_file->addAction(tr("Save &As..."));
    menu_file->addSeparator();
    QAction *exit = menu_file->addAction(tr("Exit"));
    menu_edit = bar->addMenu(tr("&Edit"));
    act_undo = menu_edit->addAction(icon("arrow_undo.png"), tr("Undo"));
    act_redo = menu_edit->addAction(icon("arrow_redo.png"), tr("Redo"));
    menu_edit->addSeparator();
    act_cut = menu_edit->addAction(icon("cut.png"), tr("Cut"));
    act_copy = menu_edit->addAction(icon("page_copy.png"), tr("Copy"));
    act_paste = menu_edit->addAction(icon("page_paste.png"), tr("Paste"));
    menu_edit->addSeparator();
    act_find = menu_edit->addAction(icon("find.png"), tr("Find"));
    // The signals connected below report changes, not the current state, so these start disabled
    // to match an empty editor. Save As has no such signal and is enabled by open_path; Paste and
    // Find are set when the Edit menu is about to show.
    for (QAction *a : {act_save, act_save_as, act_undo, act_redo, act_cut, act_copy})
        a->setEnabled(false);
    layout->addWidget(bar, 0, 0);
    layout->addWidget(editor, 1, 0);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    auto status_label = [status]() {
        auto *label = new QLabel(status);
        label->setFixedWidth(4 * status->sizeHint().height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setMargin(0);
        status->addPermanentWidget(label);
        return label;
    };
    row = status_label();
    column = status_label();
    layout->addWidget(status, 2, 0);

    connect(open_prj, &QAction::triggered, this, &win_xml_editor::file_open_prj);
    connect(open_ssf, &QAction::triggered, this, &win_xml_editor::file_open_ssf);
    connect(open_pff, &QAction::triggered, this, &win_xml_editor::file_open_pff);
    connect(act_save, &QAction::triggered, this, &win_xml_editor::file_save);
    connect(act_save_as, &QAction::triggered, this, &win_xml_editor::file_save_as);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(act_undo, &QAction::triggered, editor, &QTextEdit::undo);
    connect(act_redo, &QAction::triggered, editor, &QTextEdit::redo);
    connect(act_cut, &QAction::triggered, editor, &QTextEdit::cut);
    connect(act_copy, &QAction::triggered, editor, &QTextEdit::copy);
    connect(act_paste, &QAction::triggered, editor, &QTextEdit::paste);
    connect(act_find, &QAction::triggered, this, &win_xml_editor::edit_find);
    connect(menu_edit, &QMenu::aboutToShow, this, &win_xml_editor::menu_edit_open);
    // These connections are made once: setPlainText and clear replace the content of this
    // document, not the document object, so they and the highlighter outlast opening another file.
    QTextDocument *document = editor->document();
    connect(document, &QTextDocument::modificationChanged, act_save, &QAction::setEnabled);
    connect(document, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    connect(document, &QTextDocument::undoAvailable, act_undo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, act_redo, &QAction::setEnabled);
    connect(editor, &QTextEdit::copyAvailable, act_cut, &QAction::setEnabled);
    connect(editor, &QTextEdit::copyAvailable, act_copy, &QAction::setEnabled);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &win_xml_editor::changed_cursor_pos);
    changed_cursor_pos();
}

// Qt shows the [*] placeholder as an asterisk while the window is marked modified and hides it
// otherwise. The mark itself comes from the modificationChanged connection in the constructor.
void win_xml_editor::set_title() {
    setWindowTitle(file_name_part(path) + QStringLiteral("[*] - ") + tr("XML Editor"));
}

bool win_xml_editor::is_main_file(const QString &file_path) const {
    if (main_file.isEmpty())
        return false;
    const QFileInfo a(file_path), b(main_file);
    // Canonical paths resolve symbolic links, so a link and its target count as the same file.
    // They are empty for a file that does not exist, and two missing files would then compare
    // equal; in that case the cleaned absolute paths are compared, where /a/b/../c equals /a/c.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// --- Opening ---

void win_xml_editor::file_open_prj() {
    open_kind(file_project);
}

void win_xml_editor::file_open_ssf() {
    open_kind(file_symbol);
}

void win_xml_editor::file_open_pff() {
    open_kind(file_footprint);
}

void win_xml_editor::open_kind(int file_kind) {
    // Asked before the file dialog: cancelling, or a save that fails, leaves the current text in
    // place and opens nothing.
    if (!maybe_save())
        return;
    const QString chosen = dialogs.choose_path(this, open_dialog_of(file_kind), path);
    if (!chosen.isEmpty())
        open_path(chosen, file_kind);
}

// The file is read into a local buffer first, so a failed read leaves the text, path and kind of
// the current file as they were. Unsaved changes are replaced without a question here; open_kind
// asks beforehand.
bool win_xml_editor::open_path(const QString &file_path, int file_kind) {
    QByteArray xml;
    io_message error;
    if (!xml_sax_handler::read_xml(file_path, &xml, &error)) {
        dialogs.warn(this, error.title.isEmpty() ? tr("Korvel") : error.title, error.text);
        return false;
    }
    editor->clear();
    editor->setPlainText(QString::fromUtf8(xml));
    editor->document()->setModified(false);
    kind = file_kind;
    path = QDir::toNativeSeparators(file_path);
    editor->setEnabled(true);
    set_title();
    act_save_as->setEnabled(true);
    return true;
}

// --- Saving ---

bool win_xml_editor::file_save() {
    return !path.isEmpty() && save_to(path);
}

void win_xml_editor::file_save_as() {
    if (path.isEmpty())
        return;
    const QString chosen = dialogs.choose_path(this, save_dialog_of(kind), path);
    if (!chosen.isEmpty())
        save_to(chosen);
}

// The order matters: the text is parsed, its kind compared and the overwrite question asked before
// anything is written, and path, title and the modified flag change after the write has succeeded.
// A refusal therefore leaves both the file and the unsaved text untouched.
bool win_xml_editor::save_to(const QString &file_path) {
    const QString text = editor->toPlainText();
    // The text must read back as a design file of its kind, as the main window would open it.
    io_message error;
    const QString name = file_name_part(file_path);
    std::unique_ptr<myProject> check =
        xml_sax_handler::load_bytes(design_codec::encode(text.toUtf8()), name, &error);
    if (!check) {
        dialogs.warn(this, tr("Korvel"),
                     tr("The text was not saved, because the file would not open:") +
                         QStringLiteral("\n\n") + error.text);
        return false;
    }
    // Text that parses can still be the wrong design: a symbol's XML replaced by a footprint's
    // reads back, but its file_type no longer equals the kind set by open_path.
    if (check->file_type != kind) {
        dialogs.warn(this, tr("Korvel"),
                     tr("The text was not saved: it is no longer a %1, so %2 would not open as "
                        "one.")
                         .arg(kind_name(kind), name));
        return false;
    }
    const bool main = is_main_file(file_path);
    if (main && !dialogs.ask_yes_no(this, tr("%1 is open in the main window, which keeps showing "
                                             "the design as it was read. Do you want to save it "
                                             "anyway?")
                                              .arg(name)))
        return false;
    // Written through a temporary file that replaces the old one only when it is complete.
    if (!design_writer::write_text_file(file_path, text, &error)) {
        dialogs.warn(this, tr("Korvel"), error.text);
        return false;
    }
    // Stays true for the life of the dialog, also after later saves to other paths.
    if (main)
        wrote_main_file = true;
    path = QDir::toNativeSeparators(file_path);
    set_title();
    // A fresh start: no history, not modified, the cursor at the start.
    editor->setPlainText(text);
    editor->document()->setModified(false);
    return true;
}

// True means that the caller may go on and replace or drop the text: nothing was modified, the
// user chose No, or the save succeeded.
bool win_xml_editor::maybe_save() {
    if (!isWindowModified())
        return true;
    switch (dialogs.ask_yes_no_cancel(
        this, tr("The file %1 has been modified. Do you want to save it now?")
                  .arg(file_name_part(path)))) {
    case answer::no:
        return true;
    case answer::cancel:
        return false;
    case answer::yes:
        break;
    }
    // A refused or failed save counts like Cancel, so the edited text is not lost.
    return file_save();
}

void win_xml_editor::closeEvent(QCloseEvent *event) {
    if (maybe_save())
        event->accept();
    else
        event->ignore();
}

// --- Edit menu, find and the status bar ---

void win_xml_editor::menu_edit_open() {
    const bool open = editor->isEnabled();
    // Paste depends on the clipboard, which can change while the window is open, so it is looked
    // up when the menu is about to show.
    act_paste->setEnabled(open && editor->canPaste());
    act_find->setEnabled(open);
}

void win_xml_editor::edit_find() {
    if (!finder)
        finder = new win_find_text(editor, this);
    finder->show();
    finder->raise();
    finder->activateWindow();
}

void win_xml_editor::changed_cursor_pos() {
    const QTextCursor cursor = editor->textCursor();
    // Qt counts blocks and positions from 0. With wrapping off a block is one line on screen, so a
    // cursor at the start of the third line shows row 3, column 1. A tab adds one to the column.
    row->setText(tr("Row") + QLatin1Char(' ') + QString::number(cursor.blockNumber() + 1));
    column->setText(tr("Column") + QLatin1Char(' ') +
                    QString::number(cursor.positionInBlock() + 1));
}
