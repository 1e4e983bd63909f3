/*
 * Lists recovery copies in a modal dialog and turns the user's choice into a dialog result. The
 * tree and the entry list run in parallel, so a row number found in one indexes the other.
 * Recovering records that number and accepts, while discarding removes the entry from the store,
 * the list and the tree and leaves the dialog open until nothing remains.
 */
#include "app/win_recovery.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The entries are copied, so discarding here leaves the caller's list alone; the store is held by
// reference and must outlive the dialog.
win_recovery::win_recovery(const QList<recovery_entry> &entries, recovery_store &recovery,
                           QWidget *parent)
    : QDialog(parent), rows(entries), store(recovery) {
    setWindowTitle(tr("Korvel"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Korvel did not end normally. These designs have changes that "
                               "were not saved; their recovery copies are kept:"),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);

    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("copies"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("File"), tr("Folder"), tr("Saved")});
    // Items are appended in entry order and the tree is not sorted, which keeps item i matched to
    // rows[i].
    for (const recovery_entry &e : rows) {
        const QString folder = e.original_path.isEmpty()
                                   ? tr("(never saved)")
                                   : QDir::toNativeSeparators(QFileInfo(e.original_path).path());
        list->addTopLevelItem(new QTreeWidgetItem(
            {e.file_name, folder, QLocale().toString(e.written, QLocale::ShortFormat)}));
    }
    list->setCurrentItem(list->topLevelItem(0));
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setMinimumWidth(560);
    layout->addWidget(list);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *recover_button = buttons->addButton(tr("Recover"), QDialogButtonBox::AcceptRole);
    QPushButton *discard_button =
        buttons->addButton(tr("Discard"), QDialogButtonBox::DestructiveRole);
    QPushButton *later_button = buttons->addButton(tr("Later"), QDialogButtonBox::RejectRole);
    recover_button->setObjectName(QStringLiteral("recover"));
    discard_button->setObjectName(QStringLiteral("discard"));
    later_button->setObjectName(QStringLiteral("later"));
    recover_button->setDefault(true);
    // The roles alone would close the dialog: each button says what it does.
    connect(recover_button, &QPushButton::clicked, this, &win_recovery::recover);
    connect(discard_button, &QPushButton::clicked, this, &win_recovery::discard);
    connect(later_button, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Returns -1 when no item is current, as with an empty list; both callers check for it.
int win_recovery::current_row() const {
    QTreeWidgetItem *item = list->currentItem();
    return item ? list->indexOfTopLevelItem(item) : -1;
}

void win_recovery::recover() {
    // The index is stored before accepting, so chosen() can point into rows once the dialog
    // closes; that pointer lasts no longer than the dialog.
    chosen_row = current_row();
    if (chosen_row >= 0)
        accept();
}

void win_recovery::discard() {
    const int row = current_row();
    if (row < 0)
        return;
    // The store needs the entry, so it is told before removeAt drops it. Taking the item out of
    // the tree hands over its ownership, hence the delete. With three rows, discarding row 1 moves
    // the old row 2 to 1 in both lists.
    store.discard(rows.at(row));
    rows.removeAt(row);
    delete list->takeTopLevelItem(row);
    if (rows.isEmpty())
        reject();
}
