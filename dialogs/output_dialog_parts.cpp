/*
 * Builds the widgets that output dialogs share and words their messages after an export. The
 * widgets are created without a parent and get one through the layout they are put in. The folder
 * button calls a slot of the receiver, for which choose_directory() can do the asking and fill the
 * entry. After writing, report_failures() shows its boxes itself, while written_summary() only
 * returns text for the caller to show.
 */
#include "dialogs/output_dialog_parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace output_dialog_parts {

static QIcon icon_or(const QString &resource, QStyle::StandardPixmap fallback) {
    QIcon icon(resource);
    // A picture that could not be loaded leaves the icon without sizes; the style's own icon then
    // stands in, so the button is not blank.
    if (icon.availableSizes().isEmpty())
        icon = QApplication::style()->standardIcon(fallback);
    return icon;
}

QIcon cog_icon() {
    return icon_or(QStringLiteral(":/Resources/cog.png"), QStyle::SP_DialogApplyButton);
}

QIcon folder_icon() {
    return icon_or(QStringLiteral(":/Resources/folder.png"), QStyle::SP_DirIcon);
}

QHBoxLayout *folder_row(QLineEdit *edit, QWidget *receiver, const char *slot) {
    auto *row = new QHBoxLayout;
    auto *button = new QToolButton;
    button->setIcon(folder_icon());
    button->setAutoRaise(true);
    button->setObjectName(QStringLiteral("folder_button"));
    // This is the string form of connect, so slot must come from the SLOT macro and name a slot of
    // receiver without arguments; a wrong name shows up only at run time.
    QObject::connect(button, SIGNAL(clicked()), receiver, slot);
    row->addWidget(edit);
    row->addWidget(button);
    return row;
}

folder_and_selection add_folder_and_selection(QVBoxLayout *options, const QString &file_path,
                                              QWidget *receiver, const char *slot) {
    options->addWidget(new QLabel(QApplication::translate("win_gerber", "Enter Directory Path:")));
    // A file /work/board/a.kvl starts the entry at /work/board; an empty path leaves it empty.
    auto *folder =
        new QLineEdit(file_path.isEmpty() ? QString() : QFileInfo(file_path).absolutePath());
    options->addLayout(folder_row(folder, receiver, slot));
    options->addSpacing(10);
    auto *only_selected = new QCheckBox(QApplication::translate("win_gerber", "Only selected?"));
    options->addWidget(only_selected);
    return {folder, only_selected};
}

void choose_directory(QWidget *parent, QLineEdit *edit) {
    const QString folder = QFileDialog::getExistingDirectory(
        parent, QApplication::translate("win_gerber", "Choose Directory Path"), edit->text());
    // An empty result means the user cancelled, and the old folder stays.
    if (!folder.isEmpty())
        edit->setText(QDir::toNativeSeparators(folder));
}

void report_failures(QWidget *parent, const QVector<output_failure> &failures, int set_size) {
    for (const output_failure &f : failures) {
        // Both values go in with one arg() call, so a %2 inside the path is not replaced by the
        // reason.
        QString text = QApplication::translate("win_gerber", "Cannot write file %1:\n%2")
                           .arg(QDir::toNativeSeparators(f.path), f.reason);
        // The files of one export are replaced together or not at all.
        if (set_size > 1)
            text +=
                QStringLiteral("\n\n") +
                QApplication::translate("win_gerber", "The other files were left as they were.");
        QMessageBox::warning(parent, QStringLiteral("Korvel"), text);
    }
}

// In a row passed in, the widgets already there stay in front, and the stretch pushes the two
// buttons to the far end.
QHBoxLayout *ok_cancel_row(QDialog *dialog, QHBoxLayout *row) {
    QHBoxLayout *buttons = row ? row : new QHBoxLayout;
    auto *ok = new QPushButton(QDialog::tr("Ok"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QDialog::tr("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Keeps Ok the default button even while Cancel has the focus.
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

QString written_summary(const QStringList &written, const QString &folder,
                        const QStringList &removed) {
    const QString where = QDir::toNativeSeparators(folder);
    // The count is filled in before the folder, so a percent sign in the folder's name is not
    // taken for a marker. An empty list also uses the plural text.
    QString text = written.size() == 1
                       ? QApplication::translate("win_gerber", "Wrote 1 file to %1").arg(where)
                       : QApplication::translate("win_gerber", "Wrote %1 files to %2")
                             .arg(written.size())
                             .arg(where);
    for (const QString &path : removed)
        text += QLatin1Char('\n') +
                QApplication::translate("win_gerber", "Removed %1: not part of the new set.")
                    .arg(QDir::toNativeSeparators(path));
    return text;
}

} // namespace output_dialog_parts
