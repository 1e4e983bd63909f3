/*
 * Supplies a plain text widget in place of the graphics view and gives new documents their
 * starting values; when view/myGraphicsView.h is found, only the include above remains.
 */
#include "app/document_view.h"

#if !__has_include("view/myGraphicsView.h")
#include <QCoreApplication>
#include <QPainter>

document_view::document_view(myDocument *document, const default_settings *, QWidget *parent,
                             bool symbol_file)
    : QWidget(parent), doc(document), undo(new QUndoStack(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // An existing own component is kept, so reopening a symbol does not reset its name.
    if (symbol_file && !doc->own_component) {
        myComponent *own = doc->new_component();
        own->alias = QStringLiteral("U");
        own->name = QStringLiteral("U***");
        own->value = QStringLiteral("Value");
        doc->own_component = own;
    }
    // One bad side replaces both: a width of 500000 with height 0 becomes 1169289 by 826770.
    if (doc->schematic() && !symbol_file && (doc->pagewidth <= 0 || doc->pageheight <= 0)) {
        doc->pagewidth = 1169289; // A4 landscape
        doc->pageheight = 826770;
    }
}

void document_view::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter,
                     QStringLiteral("%1\n%2 objects").arg(doc->name).arg(doc->object_count()));
}

QString sheet_page_label(const myProject &project, const myDocument &sheet) {
    int index = 0, count = 0;
    for (const auto &d : project.documents) {
        if (d->kind != doc_sch)
            continue;
        // For sheet, board, sheet the second sheet gives "Page 2/2".
        ++count;
        if (d.get() == &sheet)
            index = count;
    }
    return QCoreApplication::translate("myDocument", "Page %1/%2").arg(index).arg(count);
}
#endif
