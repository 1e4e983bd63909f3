#include "dialogs/win_fabrication.h"

#include "dialogs/output_dialog_parts.h"
#include "model/myProject.h"
#include "output/fab_package.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

win_fabrication::win_fabrication(QWidget *parent, myProject &design, const QString &file_path,
                                 const QString &library)
    : QDialog(parent), project(design), library_folder(library) {
    setModal(true);
    setWindowTitle(tr("Fabrication Package"));
    auto *layout = new QVBoxLayout(this);
    auto *options = new QGroupBox(tr("Options"), this);
    auto *options_layout = new QVBoxLayout(options);
    options_layout->addWidget(new QLabel(tr("Enter Root Filename:")));
    const QFileInfo file(file_path);
    const QString root = file_path.isEmpty() ? QStringLiteral("board") : file.completeBaseName();
    name_edit = new QLineEdit(root);
    options_layout->addWidget(name_edit);
    options_layout->addWidget(new QLabel(tr("Enter Directory Path:")));
    // A folder of its own: the package replaces its earlier self there, and nothing else.
    folder_edit = new QLineEdit(
        file_path.isEmpty() ? QString()
                            : QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/') +
                                                       root + QStringLiteral("_fabrication")));
    options_layout->addLayout(
        output_dialog_parts::folder_row(folder_edit, this, SLOT(change_directory())));
    options_layout->addSpacing(10);
    x2_box = new QCheckBox(tr("Gerber X2 attributes and job file"));
    zip_box = new QCheckBox(tr("One zip archive"));
    options_layout->addWidget(x2_box);
    options_layout->addWidget(zip_box);
    layout->addWidget(options);
    layout->addLayout(output_dialog_parts::ok_cancel_row(this));
}

void win_fabrication::change_directory() {
    output_dialog_parts::choose_directory(this, folder_edit);
}

void win_fabrication::accept() {
    summary_text.clear();
    problem_lines.clear();
    const QString folder = QDir::fromNativeSeparators(folder_edit->text());
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        QMessageBox::warning(this, QStringLiteral("Korvel"),
                             tr("Cannot create folder %1").arg(folder_edit->text()));
        return;
    }
    fab_options options;
    options.folder = folder;
    options.root = name_edit->text();
    options.library_folder = library_folder;
    options.x2 = x2_box->isChecked();
    options.zip = zip_box->isChecked();
    options.stamp = QDateTime::currentDateTime();
    const fab_package package = build_fab_package(project, options);
    if (!replaced_output_files(package.set).isEmpty()) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Korvel"), tr("File already exists. Overwrite?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    const output_file_set_result result = save_output_set(package.set);
    output_dialog_parts::report_failures(this, result.failures, package.set.files.size());
    if (!result.failures.isEmpty())
        return; // the earlier package stands; the entries stay for another try
    QStringList lines = package.summary;
    lines << output_dialog_parts::written_summary(result.written, folder, result.removed);
    summary_text = lines.join(QLatin1Char('\n'));
    problem_lines = package.problems;
    QDialog::accept();
}
