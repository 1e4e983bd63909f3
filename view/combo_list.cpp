#include "view/combo_list.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyledItemDelegate>

void fit_list_to_entries(QComboBox *box) {
    QAbstractItemView *list = box->view();
    // The combo box's own row painter draws rows as menu entries, which keep a check-mark column
    // that its size hint does not count, so a list exactly as wide as the hint still elides
    // ("Copp…ttom"). Rows painted as list rows take exactly the room their hint asks for.
    if (!qobject_cast<QStyledItemDelegate *>(box->itemDelegate()))
        box->setItemDelegate(new QStyledItemDelegate(box));
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}
