#pragma once
// Pieces shared by the Gerber and drill dialogs: the folder row with its folder button, the
// icons with a fallback while the resource is missing, and the reporting of files that could
// not be written.

#include "output/output_file.h"

#include <QIcon>
#include <QString>
#include <QVector>

class QCheckBox;
class QLineEdit;
class QWidget;
class QHBoxLayout;
class QVBoxLayout;

class QDialog;

namespace output_dialog_parts {

// The resource icon, or the style's standard icon of the same meaning when it is missing.
QIcon cog_icon();
QIcon folder_icon();

// The row of the folder edit and the flat folder button; the button's clicks go to the slot.
QHBoxLayout *folder_row(QLineEdit *edit, QWidget *receiver, const char *slot);

// The "Enter Directory Path:" label, the folder row starting at the folder of `file_path` and,
// after a gap, the "Only selected?" box, added to an options layout.
struct folder_and_selection {
    QLineEdit *folder;
    QCheckBox *only_selected;
};
folder_and_selection add_folder_and_selection(QVBoxLayout *options, const QString &file_path,
                                              QWidget *receiver, const char *slot);

// The folder dialog "Choose Directory Path" starting at the edit's text; a chosen folder
// replaces the text.
void choose_directory(QWidget *parent, QLineEdit *edit);

// The "Ok" (default) and "Cancel" row, wired to the dialog's accept and reject, right-aligned
// after whatever `row` already holds (a new row when null). The buttons are named "ok" and
// "cancel"; only Ok takes Return.
QHBoxLayout *ok_cancel_row(QDialog *dialog, QHBoxLayout *row = nullptr);

// Shows "Cannot write file %1:\n%2" titled "Korvel" for each failure; when the export had more
// than one file (set_size), adds that the others were left as they were.
void report_failures(QWidget *parent, const QVector<output_failure> &failures, int set_size = 1);

// What an export did, for the message after its dialog: "Wrote N files to FOLDER", and the
// older files it removed, one per line.
QString written_summary(const QStringList &written, const QString &folder,
                        const QStringList &removed = QStringList());

} // namespace output_dialog_parts
