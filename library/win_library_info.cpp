/*
 * Shows three folder paths in fixed rows, each with a button that opens the folder. The rows come
 * from two parallel arrays, so labels and folders must keep the same order. Ok and Cancel both
 * just close the dialog and differ only in the result code.
 */
#include "library/win_library_info.h"

#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

win_library_info::win_library_info(const QString &symbols, const QString &footprints,
                                   const QString &font, QWidget *parent)
    : QDialog(parent) {
    setWindowTitle(tr("Library Info"));
    auto *group = new QGroupBox(tr("Directories"));
    auto *grid = new QGridLayout(group);
    const QString labels[] = {tr("Schematic symbols directory:"), tr("PCB footprints directory:"),
                              tr("Internal Vector Font directory:")};
    const QString folders[] = {symbols, footprints, font};
    // One index picks the label, the folder, the grid row and the object name: row 1 is the
    // footprint folder, and its button is named open_folder_1. The bound must match the length of
    // both arrays.
    for (int row = 0; row < 3; ++row) {
        auto *line = new QLineEdit(QDir::toNativeSeparators(folders[row]));
        line->setEnabled(false);
        line->setMinimumWidth(400);
        auto *open =
            new QPushButton(QIcon(QStringLiteral(":/Resources/folder_explore.png")), QString());
        open->setFlat(true);
        open->setObjectName(QStringLiteral("open_folder_%1").arg(row));
        // The lambda needs its own copy, since a click comes after the constructor has returned
        // and the array is gone. The path is used here without native separators, which serve only
        // the display.
        const QString folder = folders[row];
        connect(open, &QPushButton::clicked, this,
                [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
        grid->addWidget(new QLabel(labels[row]), row, 0);
        grid->addWidget(line, row, 1);
        grid->addWidget(open, row, 2);
    }
    auto *ok = new QPushButton(tr("Ok"));
    auto *cancel = new QPushButton(tr("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}
