#pragma once
// The dialog that offers, at start-up, the recovery copies left by editors that did not end
// normally: one row per copy (file, folder, when it was written) and "Recover", "Discard" and
// "Later". Recover opens the chosen row; Discard deletes it; Later keeps every copy for the
// next start.

#include "io/recovery_store.h"

#include <QDialog>
#include <QList>

class QTreeWidget;

class win_recovery : public QDialog {
    Q_OBJECT
public:
    win_recovery(const QList<recovery_entry> &entries, recovery_store &store,
                 QWidget *parent = nullptr);

    // After "Recover": the copy to open; null otherwise.
    const recovery_entry *chosen() const { return chosen_row >= 0 ? &rows[chosen_row] : nullptr; }

private slots:
    void recover();
    void discard();

private:
    QList<recovery_entry> rows;
    recovery_store &store;
    QTreeWidget *list;
    int chosen_row = -1;

    int current_row() const;
};
