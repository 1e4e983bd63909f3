/*
 * Turns a choice or typed percentage in an editable combo box into a zoom of the attached view,
 * and shows the resulting scale as its text. Entries carry an integer code as item data, which
 * zoom_change() switches on. Percentages are absolute while zoom_by() takes a relative factor, so
 * they are converted through the view's reference and current scale. The view's zoom_changed
 * signal leads back to refresh_text().
 */
#include "view/zoom_box.h"

#include "model/myDocument.h"
#include "model/units.h"
#include "view/combo_list.h"
#include "view/myGraphicsView.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

zoom_box::zoom_box(QWidget *parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("Zoom"));
    setEditable(true);
    // Enter appends typed text as an item without data, so its code reads as 0, which is
    // code_typed.
    setInsertPolicy(QComboBox::InsertAtBottom);
    setMaxVisibleItems(20);
    // The default completer would extend a typed "1" to a listed entry such as "10%".
    setCompleter(nullptr);
    lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(zoom_pattern()), this));
    // activated comes only from user action, so refilling the list or setting the text here does
    // not zoom.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &zoom_box::zoom_change);
}

void zoom_box::set_view(myGraphicsView *view) {
    if (target)
        disconnect(target, nullptr, this, nullptr);
    target = view;
    if (target) {
        connect(target, &myGraphicsView::zoom_changed, this, &zoom_box::refresh_text);
        refresh_text();
    }
}

void zoom_box::fill() {
    const QString text = currentText();
    clear();
    addItem(tr("All Objects"), int(code_all));
    addItem(tr("Selected Objects"), int(code_selected));
    const bool project_view = target && !target->symbol_file() && !target->preview();
    if (project_view && target->schematic()) {
        addItem(tr("Page"), int(code_page));
        addItem(tr("Page Width"), int(code_page_width));
        addItem(tr("Page Height"), int(code_page_height));
    } else if (project_view && target->document()->board()) {
        addItem(tr("Board"), int(code_board));
        addItem(tr("Board Width"), int(code_board_width));
        addItem(tr("Board Height"), int(code_board_height));
    }
    // The order must match the factor table in zoom_change(), which is indexed by the same offset.
    static const char *const percents[] = {"10%", "25%", "50%", "75%", "100%", "200%", "400%"};
    for (int i = 0; i < 7; ++i)
        addItem(QString::fromLatin1(percents[i]), int(code_first_percent + i));
    // The first entry added to an empty box becomes current. Setting -1 undoes that but clears the
    // edit text, so the saved text is restored afterwards.
    setCurrentIndex(-1);
    setEditText(text);
    fit_list_to_entries(this);
}

void zoom_box::showPopup() {
    fill();
    QComboBox::showPopup();
}

void zoom_box::zoom_change(int index) {
    if (!target)
        return;
    const int code = itemData(index).toInt();
    static const double percents[] = {0.1, 0.25, 0.5, 0.75, 1, 2, 4};
    switch (code) {
    case code_all:
        target->zoom_all();
        break;
    case code_selected:
        target->zoom_selected();
        break;
    case code_page:
    case code_board:
        target->zoom_page();
        break;
    case code_page_width:
    case code_board_width:
        target->zoom_page_width();
        break;
    case code_page_height:
    case code_board_height:
        target->zoom_page_height();
        break;
    case code_typed:
        apply_typed(itemText(index));
        break;
    default:
        // Code 112 gives index 4, a factor of 1 (100%): with a reference scale of 0.02 and a
        // current scale of 0.01, zoom_by() gets 2.
        if (code >= code_first_percent && code < code_first_percent + 7)
            target->zoom_by(percents[code - code_first_percent] * target->reference_scale() /
                            target->scale_factor());
        break;
    }
    // Replaces the chosen entry's name, or a typed value that was rejected, with the percentage
    // the view really has.
    refresh_text();
    target->setFocus();
}

void zoom_box::apply_typed(const QString &typed) {
    QString text = typed;
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    bool ok = false;
    const int n = text.toInt(&ok);
    // Only a plain decimal number counts ("0150" does not); 0 is refused by zoom_by.
    if (!ok || QString::number(n) != text)
        return;
    target->zoom_by((n / 100.0 * target->reference_scale()) / target->scale_factor());
}

void zoom_box::refresh_text() {
    if (!target)
        return;
    const QString text = target->zoom_text();
    // Setting an equal text would still move the cursor and drop the selection in the edit field.
    if (currentText() != text)
        setEditText(text);
}
