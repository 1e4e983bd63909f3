#include "dialogs/win_bill_of_materials.h"

#include "model/myProject.h"
#include "output/bill_of_materials.h"
#include "output/output_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

win_bill_of_materials::win_bill_of_materials(QWidget *parent, const myProject *bom_project,
                                             const QString &path, const myDocument *bom_board)
    : QDialog(parent), project(bom_project), file_path(path), board(bom_board) {
    setModal(true);
    setWindowTitle(tr("Bill of Materials"));
    auto *layout = new QVBoxLayout(this);
    table = new QTableWidget(this);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setIconSize(QSize(24, 22));
    const QScreen *screen = QApplication::primaryScreen();
    table->setFixedWidth(screen ? screen->geometry().width() / 2 : 640);
    table->setFixedHeight(600);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    layout->addWidget(table);

    group_by_value = new QCheckBox(tr("Group by Value"), this);
    group_by_value->setChecked(true);
    connect(group_by_value, &QCheckBox::stateChanged, this, &win_bill_of_materials::load_bom);
    layout->addWidget(group_by_value);

    auto *buttons = new QHBoxLayout;
    auto *save = new QPushButton(tr("Save"));
    save->setDefault(true);
    auto *copy = new QPushButton(tr("Copy to Clipboard"));
    auto *cancel = new QPushButton(tr("Cancel"));
    connect(save, &QPushButton::clicked, this, &win_bill_of_materials::save_as_csv);
    connect(copy, &QPushButton::clicked, this, &win_bill_of_materials::copy_to_clipboard);
    connect(cancel, &QPushButton::clicked, this, &win_bill_of_materials::reject);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(copy);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    load_bom();
}

void win_bill_of_materials::load_bom() {
    const bool grouped = group_by_value->isChecked();
    table->setSortingEnabled(false);
    table->clear();
    table->setColumnCount(3);
    table->setRowCount(0);
    const int w = table->width();
    if (grouped) {
        table->setColumnWidth(0, w / 8);
        table->setColumnWidth(1, w / 4);
    } else {
        table->setColumnWidth(0, w / 4);
        table->setColumnWidth(1, w * 7 / 16);
    }
    table->setHorizontalHeaderLabels(bom_headers(grouped));
    if (project) {
        const QVector<bom_row> rows = bom_rows(*project, grouped, board);
        table->setRowCount(rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < 3; ++c)
                table->setItem(r, c, new QTableWidgetItem(rows.at(r).column[c]));
        }
    }
    table->setSortingEnabled(true);
}

QByteArray win_bill_of_materials::table_text() const {
    QVector<bom_row> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        bom_row row;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            row.column[c] = item ? item->text() : QString();
        }
        rows.append(row);
    }
    return bom_text(rows);
}

void win_bill_of_materials::copy_to_clipboard() {
    QApplication::clipboard()->setText(QString::fromUtf8(table_text()));
}

QByteArray win_bill_of_materials::csv_text() const {
    return project ? bom_csv(bom_groups(*project, board)) : bom_csv({});
}

bool win_bill_of_materials::save_to(const QString &path, bool csv) {
    const QString reason = save_output_file(path, csv ? csv_text() : table_text());
    if (reason.isEmpty())
        return true;
    QMessageBox::warning(
        this, QStringLiteral("Korvel"),
        tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}

void win_bill_of_materials::save_as_csv() {
    const QString folder =
        file_path.isEmpty() ? QDir::homePath() : QFileInfo(file_path).absolutePath();
    // Each filter names what it writes: the comma-separated form grouped by value and
    // footprint, or the table as tab-separated text.
    const QString csv_filter = tr("CSV file, grouped by value and footprint (*.csv)");
    const QString text_filter = tr("Tab-separated text, as the table (*.txt)");
    QFileDialog dialog(this, tr("Save As CSV file"), folder + QStringLiteral("/bom.csv"));
    dialog.setNameFilters({csv_filter, text_filter});
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &filter) {
        dialog.setDefaultSuffix(filter == text_filter ? QStringLiteral("txt")
                                                      : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // A name ending in .txt is the tab-separated text whatever the filter; otherwise the
    // filter decides.
    const bool csv = !path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) &&
                     (dialog.selectedNameFilter() == csv_filter ||
                      path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive));
    if (!save_to(path, csv))
        return; // the dialog stays open to try another place
    summary_text = tr("Wrote the bill of materials to %1").arg(QDir::toNativeSeparators(path));
    accept();
}
