/*
 * Uses one combo box for two questions: which of the given parts to place, or how many parts a new
 * symbol gets. accept() stores the combo index plus one, and done() sets it back to 0 for any
 * result but Accepted. The radio buttons exist only in the add form and are null in the other.
 */
#include "library/win_part_select.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

win_part_select::win_part_select(form which, const QStringList &available, QWidget *parent)
    : QDialog(parent) {
    combo_box = new QComboBox;
    combo_box->setEditable(false);
    auto *layout = new QVBoxLayout(this);
    if (which == add_form) {
        setWindowTitle(tr("Add"));
        auto *group = new QGroupBox(tr("Add"));
        auto *inner = new QVBoxLayout(group);
        used = new QRadioButton(tr("Available part of used component"));
        fresh = new QRadioButton(tr("New component"));
        combo_box->addItems(available);
        inner->addWidget(used);
        inner->addWidget(combo_box);
        inner->addWidget(fresh);
        used->setChecked(true);
        // The two radio buttons exclude each other, so watching one of them covers both choices.
        connect(used, &QRadioButton::toggled, this, &win_part_select::change_add_type);
        layout->addWidget(group);
    } else {
        setWindowTitle(tr("New SSF"));
        auto *group = new QGroupBox(tr("Number of parts"));
        auto *inner = new QHBoxLayout(group);
        combo_box->addItem(tr("Single Body"));
        // A count n sits at index n - 1, which accept() turns back into n. The letter comes from
        // its character code: 2 gives 66, "B", and 16 gives 80, "P".
        for (int n = 2; n <= 16; ++n)
            combo_box->addItem(tr("%1 part (A-%2)").arg(n).arg(QChar(64 + n)));
        inner->addWidget(new QLabel(tr("Number of parts:")));
        inner->addWidget(combo_box);
        layout->addWidget(group);
    }
    auto *ok = new QPushButton(tr("Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &win_part_select::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void win_part_select::change_add_type() {
    combo_box->setEnabled(used && used->isChecked());
}

void win_part_select::accept() {
    // With an empty list the index is -1, so the number becomes 0.
    parts = combo_box->currentIndex() + 1;
    QDialog::accept();
}

// The first radio button starts out checked even when the list is empty, so the entry count has to
// be tested as well.
bool win_part_select::available_part_chosen() const {
    return result() == QDialog::Accepted && used && used->isChecked() && combo_box->count() > 0;
}

int win_part_select::available_index() const {
    return combo_box->currentIndex();
}

void win_part_select::done(int result) {
    if (result != QDialog::Accepted)
        parts = 0;
    QDialog::done(result);
}
