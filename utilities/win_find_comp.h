#pragma once
// "Find Component": the idents of the components of every sheet and of the board, each list in
// natural order; the find button of a list reports the first component with the chosen ident
// together with the document that holds it, and the dialog closes. Showing it is the caller's
// job (the main window makes that document's tab current and zooms onto the component).

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QToolButton;
class myComponent;
class myDocument;

class win_find_comp : public QDialog {
    Q_OBJECT
public:
    using found_function = std::function<void(myDocument *, myComponent *)>;

    // `sheets` in sheet order; `board` may be null.
    win_find_comp(const QList<myDocument *> &sheets, myDocument *board, found_function found,
                  QWidget *parent = nullptr);

    // Inserts `ident` into `list` so that the list stays in natural order: idents are compared
    // by the text before their trailing digits and then by the number those digits form, so R2
    // comes before R10; an ident equal to an entry goes after it.
    static void insert_natural(QStringList &list, const QString &ident);

    QComboBox *schematic_box() const { return sch_box; }
    QComboBox *board_box() const { return pcb_box; }
    QToolButton *schematic_find() const { return sch_find; }
    QToolButton *board_find() const { return pcb_find; }

private slots:
    void find_sch_comp();
    void find_pcb_comp();

private:
    void find_in(const QList<myDocument *> &documents, const QString &ident);

    QList<myDocument *> sheet_list;
    myDocument *board_document;
    found_function report;
    QComboBox *sch_box;
    QComboBox *pcb_box;
    QToolButton *sch_find;
    QToolButton *pcb_find;
};
