/*
 * Passes a source path to a kicad_import object that writes into the target folder, and stays open
 * so that several imports can follow one another. The two pickers only fill in the source line;
 * reading starts with run_import(), which works on the calling thread. The importer reports its
 * lines through a callback that collects them and hands them to the log view in batches. The
 * summary label shows the totals or the error of the last run, while the written count adds up
 * over successful runs.
 */
#include "library/win_import_kicad.h"

#include "io/kicad_import.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

win_import_kicad::win_import_kicad(const QString &user_library, QWidget *parent)
    : QDialog(parent), target(user_library) {
    setWindowTitle(tr("Import KiCad Library"));
    source = new QLineEdit;
    source->setMinimumWidth(420);
    source->setPlaceholderText(tr("a .pretty folder, a .kicad_sym file or a folder holding them"));
    auto *folder_button = new QPushButton(tr("Folder..."));
    auto *file_button = new QPushButton(tr("File..."));
    connect(folder_button, &QPushButton::clicked, this, &win_import_kicad::choose_folder);
    connect(file_button, &QPushButton::clicked, this, &win_import_kicad::choose_file);
    auto *source_row = new QHBoxLayout;
    source_row->addWidget(new QLabel(tr("KiCad library:")));
    source_row->addWidget(source, 1);
    source_row->addWidget(folder_button);
    source_row->addWidget(file_button);

    auto *into = new QLabel(tr("Into your library: %1").arg(QDir::toNativeSeparators(target)));
    into->setTextInteractionFlags(Qt::TextSelectableByMouse);
    log = new QPlainTextEdit;
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setMinimumHeight(240);
    summary = new QLabel;
    summary->setWordWrap(true);

    start = new QPushButton(tr("Import"));
    start->setDefault(true);
    auto *close = new QPushButton(tr("Close"));
    connect(start, &QPushButton::clicked, this, &win_import_kicad::run_import);
    // Close gives the Accepted result even if nothing was imported, so a caller learns about new
    // parts from parts_written() and not from the result code.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(source_row);
    layout->addWidget(into);
    layout->addWidget(log, 1);
    layout->addWidget(summary);
    layout->addLayout(buttons);
}

void win_import_kicad::choose_folder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("KiCad library folder"), source->text());
    // A cancelled picker returns an empty string; the path entered before is then kept.
    if (!folder.isEmpty())
        source->setText(QDir::toNativeSeparators(folder));
}

void win_import_kicad::choose_file() {
    const QString file =
        QFileDialog::getOpenFileName(this, tr("KiCad library file"), source->text(),
                                     tr("KiCad libraries (*.kicad_sym *.kicad_mod)"));
    if (!file.isEmpty())
        source->setText(QDir::toNativeSeparators(file));
}

void win_import_kicad::run_import() {
    const QString from = QDir::fromNativeSeparators(source->text().trimmed());
    if (from.isEmpty())
        return;
    // The log callback processes events in the middle of a run, so the button stays off until the
    // end. Success and failure both reach the line that turns it on again.
    start->setEnabled(false);
    summary->setText(tr("Importing..."));
    kicad_import importer(target);
    // The import runs here, on the one thread of the program; the window keeps answering
    // (and shows the log as it grows) between files.
    QElapsedTimer since_events;
    since_events.start();
    QStringList pending;
    // Joins the waiting lines into one append, which is cheaper than one per line. Without the
    // test for an empty list, appending an empty text would add a blank line to the log.
    auto flush = [&] {
        if (!pending.isEmpty())
            log->appendPlainText(pending.join(QLatin1Char('\n')));
        pending.clear();
    };
    // Holds references to locals of run_import(), so it must not be called after that method
    // returns. Lines that arrive within 100 ms of the last batch wait in the list: 50 lines in 30
    // ms cause no repaint by themselves.
    importer.log = [&](const QString &line) {
        pending.append(line);
        if (since_events.elapsed() > 100) {
            flush();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Restarted after the events are handled, so the time they took does not count towards
            // the next 100 ms.
            since_events.restart();
        }
    };
    QString error;
    const bool ok = importer.import(from, &error);
    // Shows the lines gathered since the last batch; without this the end of the log would be
    // missing, also when the import failed.
    flush();
    if (!ok) {
        summary->setText(error);
    } else {
        // The importer is made anew for each run, so its counts are added once.
        written += importer.footprints_written() + importer.symbols_written();
        summary->setText(tr("%1 footprints and %2 symbols imported; %3 items left out; %4 files "
                            "not imported (see the lines above).")
                             .arg(importer.footprints_written())
                             .arg(importer.symbols_written())
                             .arg(importer.items_skipped())
                             .arg(importer.files_failed()));
    }
    start->setEnabled(true);
}
