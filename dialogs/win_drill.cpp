#include "dialogs/win_drill.h"

#include "dialogs/output_dialog_parts.h"
#include "output/drill_writer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

win_drill::win_drill(QWidget *parent, const myDocument &document, const QString &file_path)
    : QDialog(parent), board(document) {
    setModal(true);
    setWindowTitle(tr("Drill"));
    auto *layout = new QVBoxLayout(this);
    auto *options = new QGroupBox(tr("Options"), this);
    auto *options_layout = new QVBoxLayout(options);
    options_layout->addWidget(new QLabel(tr("Enter Root Filename:")));
    const QFileInfo file(file_path);
    name_edit = new QLineEdit(file.completeBaseName());
    auto *name_row = new QHBoxLayout;
    name_row->addSpacing(30);
    name_row->addWidget(name_edit);
    options_layout->addLayout(name_row);
    const auto rows = output_dialog_parts::add_folder_and_selection(options_layout, file_path, this,
                                                                    SLOT(change_directory()));
    folder_edit = rows.folder;
    only_selected = rows.only_selected;
    options_layout->addStretch();
    layout->addWidget(options);

    layout->addLayout(output_dialog_parts::ok_cancel_row(this));
}

void win_drill::change_directory() {
    output_dialog_parts::choose_directory(this, folder_edit);
}

QVector<output_file> win_drill::planned_files() const {
    return planned_set().files;
}

output_file_set win_drill::planned_set() const {
    return drill_set(board, folder_edit->text(), name_edit->text(), only_selected->isChecked());
}

void win_drill::accept() {
    summary_text.clear();
    const output_file_set set = planned_set();
    // The files that will be replaced are the ones asked about, with the drill files of an
    // earlier export that the board no longer has (they must not reach the board maker with
    // the new ones). An old file is only replaced by its new version or removed once the new
    // set is written, never deleted beforehand.
    const int replaced = replaced_output_files(set).size();
    if (replaced > 0) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Korvel"),
            tr("All %1 previous drill file(s) will be deleted. Proceed?").arg(replaced),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    const output_file_set_result result = save_output_set(set);
    output_dialog_parts::report_failures(this, result.failures, set.files.size());
    if (result.failures.isEmpty() && (!result.written.isEmpty() || !result.removed.isEmpty()))
        summary_text = output_dialog_parts::written_summary(result.written, folder_edit->text(),
                                                            result.removed);
    QDialog::accept();
}
