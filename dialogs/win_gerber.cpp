/*
 * Builds a dialog in one of two forms, a layer table with a root name or just one file name, and
 * writes the board's output files on Ok. The constructor fills the entries, planned_set() and
 * planned_files() turn whatever they hold at that moment into files, and accept() asks before
 * replacing anything, saves, and keeps a summary. The layer flags are a reference to the caller's
 * array, so a click changes them at once and still counts after Cancel. The board is held by
 * reference too and must outlive the dialog.
 */
#include "dialogs/win_gerber.h"

#include "dialogs/output_dialog_parts.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "output/gerber_writer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

// layer_table is created only in Gerber mode; show_flag() and layer_clicked() are reached only
// through it, so neither tests it for null.
win_gerber::win_gerber(QWidget *parent, const myDocument &document, const QString &file_path,
                       bool and_drills, layer_flags &layer_gerber_flags)
    : QDialog(parent), board(document), board_and_drills(and_drills), flags(layer_gerber_flags) {
    setModal(true);
    setWindowTitle(board_and_drills ? tr("Board and Drills") : tr("Gerber"));
    auto *layout = new QVBoxLayout(this);

    if (!board_and_drills) {
        // Both ends count: layers 3 to 12 give 12 - 3 + 1 = 10 rows, and row r stands for layer 3
        // + r.
        const int rows = gerber_last_layer - gerber_first_layer + 1;
        layer_table = new QTableWidget(rows, 2, this);
        layer_table->horizontalHeader()->hide();
        layer_table->verticalHeader()->hide();
        layer_table->setSelectionMode(QAbstractItemView::NoSelection);
        layer_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        layer_table->horizontalHeader()->setStretchLastSection(true);
        for (int row = 0; row < rows; ++row) {
            auto *name = new QTableWidgetItem(layer_display_name(gerber_first_layer + row));
            layer_table->setItem(row, 0, name);
            // The empty item must exist before show_flag(), which sets an icon on it without a
            // test.
            layer_table->setItem(row, 1, new QTableWidgetItem);
            show_flag(row);
        }
        layer_table->resizeColumnToContents(0);
        // Show all ten rows when they fit in two thirds of the screen.
        int height = 2 * layer_table->frameWidth();
        for (int row = 0; row < rows; ++row)
            height += layer_table->rowHeight(row);
        // On a screen 1080 pixels high the limit is 720: a lower table is fixed at its full
        // height, a higher one keeps its normal sizing and scrolls. Without a screen the full
        // height is used.
        const QScreen *screen = QApplication::primaryScreen();
        if (!screen || height < screen->geometry().height() * 2 / 3)
            layer_table->setFixedHeight(height);
        connect(layer_table, &QTableWidget::cellClicked, this, &win_gerber::layer_clicked);
        layout->addWidget(layer_table);
    }

    auto *options = new QGroupBox(tr("Options"), this);
    auto *options_layout = new QVBoxLayout(options);
    options_layout->addWidget(
        new QLabel(board_and_drills ? tr("Enter Filename:") : tr("Enter Root Filename:")));
    const QFileInfo file(file_path);
    // Only the last suffix is dropped, so "amp.v2.xyz" proposes "amp.v2".
    name_edit = new QLineEdit(file.completeBaseName() +
                              (board_and_drills ? QStringLiteral("_board_and_drills") : QString()));
    options_layout->addWidget(name_edit);
    // The slot is passed as text, so the compiler does not notice when change_directory() is
    // renamed.
    const auto rows = output_dialog_parts::add_folder_and_selection(options_layout, file_path, this,
                                                                    SLOT(change_directory()));
    folder_edit = rows.folder;
    only_selected = rows.only_selected;
    layout->addWidget(options);

    layout->addLayout(output_dialog_parts::ok_cancel_row(this));
}

void win_gerber::warn_sketched_ground_planes(QWidget *parent, const myDocument &board) {
    if (!board.ground_planes_sketch)
        return;
    // The first ground plane found ends the search, so the message appears once however many there
    // are.
    for (const myObject *o : board.objects()) {
        if (o->type == obj_groundplane) {
            QMessageBox::warning(parent, tr("Warning"), tr("Ground Planes are only sketched."));
            return;
        }
    }
}

win_gerber::layer_flags win_gerber::initial_flags(const myDocument &board) {
    // Starts with every flag off. The index is the layer number itself, not the table row.
    layer_flags result{};
    for (int layer : gerber_layers_with_objects(board))
        result[size_t(layer)] = true;
    return result;
}

void win_gerber::show_flag(int row) {
    QTableWidgetItem *item = layer_table->item(row, 1);
    item->setIcon(flags[size_t(gerber_first_layer + row)] ? output_dialog_parts::cog_icon()
                                                          : QIcon());
}

void win_gerber::layer_clicked(int row, int column) {
    // Only the icon column toggles; a click on the layer name does nothing.
    if (column != 1 || row < 0 || row > gerber_last_layer - gerber_first_layer)
        return;
    bool &flag = flags[size_t(gerber_first_layer + row)];
    flag = !flag;
    show_flag(row);
}

void win_gerber::change_directory() {
    output_dialog_parts::choose_directory(this, folder_edit);
}

QVector<output_file> win_gerber::planned_files() const {
    if (board_and_drills)
        return {board_and_drills_file(board, folder_edit->text(), name_edit->text(),
                                      only_selected->isChecked())};
    return planned_set().files;
}

// Reads the entries afresh on each call and lists the flagged layers in ascending order.
output_file_set win_gerber::planned_set() const {
    QList<int> layers;
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer) {
        if (flags[size_t(layer)])
            layers << layer;
    }
    return gerber_set(board, folder_edit->text(), name_edit->text(), layers,
                      only_selected->isChecked());
}

void win_gerber::accept() {
    summary_text.clear();
    output_file_set set;
    // The single file travels as a set with just its files filled in, so both modes share the
    // steps below.
    if (board_and_drills)
        set.files = planned_files();
    else
        set = planned_set();
    // No layer chosen: nothing to write, and an earlier set is left alone.
    if (set.files.isEmpty()) {
        QDialog::accept();
        return;
    }
    // Ask only about the files that are really going to be replaced or removed.
    if (!replaced_output_files(set).isEmpty()) {
        const auto answer = QMessageBox::warning(
            this, QStringLiteral("Korvel"), tr("File already exists. Overwrite?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        // Any other answer returns to the open dialog with the entries kept.
        if (answer != QMessageBox::Yes)
            return;
    }
    const output_file_set_result result = save_output_set(set);
    output_dialog_parts::report_failures(this, result.failures, set.files.size());
    // After a failure the dialog still closes as accepted, but the summary stays empty; callers
    // must tell success by summary(), not by the dialog result.
    if (result.failures.isEmpty())
        summary_text = output_dialog_parts::written_summary(result.written, folder_edit->text(),
                                                            result.removed);
    QDialog::accept();
}
