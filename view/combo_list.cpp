#include "view/combo_list.h"

#include <QAbstractItemView>
#include <QComboBox>

void fit_list_to_entries(QComboBox *box) {
    QAbstractItemView *list = box->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}
