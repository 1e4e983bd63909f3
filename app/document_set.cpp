/*
 * Tells which kind of document a page widget shows by comparing its address with the registered
 * views and editors; a null or unregistered page gives -1.
 */
#include "app/document_set.h"

#include "view/myGraphicsView.h"

#include <QTextEdit>

int document_set::kind_of(const QWidget *page) const {
    for (const myGraphicsView *v : schematic_views) {
        if (v == page)
            return doc_sch;
    }
    if (board_view && board_view == page)
        return doc_pcb;
    for (const QTextEdit *e : info_editors) {
        if (e == page)
            return doc_txt;
    }
    return -1;
}
