// The documents manager, the undo history and the tool commands through the main window, with
// real dialogs answered by clicks: names offered and refused, removing the board with its links,
// renaming, reordering, history clicks, "Find Component" by document, and which menu entries
// each kind of document enables.
#include "tests/support/modal_answer.h"
#include "tests/support/test_main.h"

#include "app/win_add_document.h"
#include "app/win_doc_manager.h"
#include "app/win_main.h"
#include "app/win_undo_redo_history.h"
#include "edit/commands_add.h"
#include "utilities/win_find_comp.h"
#include "utilities/win_find_text.h"
#include "utilities/win_style.h"
#include "utilities/win_xml_editor.h"
#include "view/myGraphicsView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>

namespace {

void clear_store() {
    QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
    s.clear();
    s.sync();
}

QStringList tab_texts(const win_main &w) {
    QStringList list;
    for (int i = 0; w.docs.tabs && i < w.docs.tabs->count(); ++i)
        list << w.docs.tabs->tabText(i);
    return list;
}

void click_button(QWidget *dialog, const QString &text) {
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// Answers the next message box with a button and records its text.
void answer_box(const QString &button, QString *text = nullptr) {
    korvel_test::on_next_modal<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        click_button(box, button);
    });
}

// A placed component with an ident and a rectangle (the find command zooms onto it).
myComponent *place(myDocument *doc, const QString &ident, QRect rect = QRect(0, 0, 1000, 1000)) {
    myComponent *c = doc->new_component();
    c->name = ident;
    c->bounding_rect = rect;
    doc->components.append(c);
    return c;
}

// A polyline added through the undo stack of a view, as the drawing tool does.
void draw_line(myGraphicsView *view, int y) {
    myDocument *doc = view->document();
    myObject *o = doc->new_object(obj_polyline);
    o->layer = o->layerto = doc->board() ? 5 : 0;
    o->penwidth = 1000;
    o->points = {QPoint(0, y), QPoint(10000, y)};
    view->undo_stack()->beginMacro(QStringLiteral("Line %1").arg(y));
    view->undo_stack()->push(new add_object(doc, o));
    view->undo_stack()->endMacro();
}

} // namespace

class test_doc_manager : public QObject {
    Q_OBJECT
private slots:
    void init() { clear_store(); }

    void add_offers_and_refuses_names_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("offered sheet name") << 0 << "Schematic 2" << true;
        QTest::newRow("name of the info page") << 0 << "Info 1" << false;
        QTest::newRow("name of a sheet for a page") << 2 << "Schematic 1" << false;
        QTest::newRow("other letter case") << 2 << "schematic 1" << true;
        QTest::newRow("with blanks") << 2 << " Notes  " << true;
        QTest::newRow("empty") << 0 << "" << false;
    }

    void add_offers_and_refuses_names() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(bool, added);
        win_main w;
        w.file_new_prj();
        win_add_document dialog(&w);
        QCOMPARE(dialog.name_edit(0)->text(), QStringLiteral("Schematic 2"));
        QCOMPARE(dialog.name_edit(2)->text(), QStringLiteral("Info 2"));
        QVERIFY(!dialog.type_button(1)->isEnabled()); // the project has its board
        QVERIFY(dialog.type_button(0)->isChecked());
        dialog.show();
        QTest::mouseClick(dialog.type_button(kind), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
        QVERIFY(dialog.name_edit(kind)->isVisible());
        QCOMPARE(dialog.name_edit(kind == 0 ? 2 : 0)->isVisible(), false);
        dialog.name_edit(kind)->setText(name);
        QString warning;
        if (!added)
            answer_box(QStringLiteral("OK"), &warning);
        click_button(&dialog, QStringLiteral("Ok"));
        QCOMPARE(tab_texts(w).size(), added ? 4 : 3);
        QCOMPARE(dialog.isVisible(), !added); // a refused name keeps the dialog open
        if (added) {
            QCOMPARE(tab_texts(w).last(), name);
            QCOMPARE(w.docs.tabs->currentIndex(), 3);
            QCOMPARE(w.docs.kind_of(w.docs.tabs->widget(3)), kind);
            QVERIFY(w.isWindowModified());
        } else {
            QVERIFY(!warning.isEmpty());
            QCOMPARE(dialog.name_edit(kind)->text(), name);
        }
    }

    void remove_board_with_its_links() {
        win_main w;
        w.file_new_prj();
        myDocument *sheet = w.docs.project->document(0);
        myDocument *board = w.docs.project->document(1);
        myComponent *symbol = place(sheet, QStringLiteral("R1"));
        myComponent *footprint = place(board, QStringLiteral("R1"));
        symbol->counterpart = footprint;
        footprint->counterpart = symbol;
        board->selected_components.append(footprint);

        win_doc_manager manager(&w);
        manager.show();
        QListWidget *list = manager.list();
        QCOMPARE(list->count(), 3);
        // Choosing a row switches the main window at once.
        list->setCurrentRow(1);
        QCOMPARE(w.docs.tabs->currentIndex(), 1);
        QVERIFY(w.current_document() == board);

        QString question;
        answer_box(QStringLiteral("&No"), &question);
        manager.remove_doc();
        QCOMPARE(question, QStringLiteral("Do you want to definitively remove Board 1?"));
        QCOMPARE(list->count(), 3);

        answer_box(QStringLiteral("&Yes"));
        manager.remove_doc();
        QCOMPARE(tab_texts(w), QStringList({"Schematic 1", "Info 1"}));
        QCOMPARE(list->count(), 2);
        QVERIFY(!w.docs.board_view);
        QVERIFY(!w.docs.project->board());
        QCOMPARE(w.docs.graphic_views.size(), 1);
        QVERIFY(!symbol->counterpart);
        QVERIFY(w.current_document() == sheet);
        QCOMPARE(w.docs.tabs->currentIndex(), 0);
        QVERIFY(w.isWindowModified());

        // A board can be added again, under its first name.
        win_add_document add(&w);
        QVERIFY(add.type_button(1)->isEnabled());
        QCOMPARE(add.name_edit(1)->text(), QStringLiteral("Board 1"));

        // The current info page goes, named in the question; the last document stays.
        list->setCurrentRow(1);
        answer_box(QStringLiteral("&Yes"), &question);
        manager.remove_doc();
        QCOMPARE(question, QStringLiteral("Do you want to definitively remove Info 1?"));
        QCOMPARE(tab_texts(w), QStringList({"Schematic 1"}));
        QVERIFY(w.docs.info_editors.isEmpty());
        answer_box(QStringLiteral("OK"), &question);
        manager.remove_doc();
        QCOMPARE(question, QStringLiteral("Can't erase all documents"));
        QCOMPARE(tab_texts(w).size(), 1);
    }

    void rename_and_move() {
        win_main w;
        w.file_new_prj();
        win_doc_manager manager(&w);
        manager.show();
        QListWidget *list = manager.list();
        auto rename_to = [&manager](const QString &name) {
            korvel_test::on_next_modal<QInputDialog>([name](QInputDialog *input) {
                QCOMPARE(input->labelText(), QStringLiteral("New name:"));
                input->setTextValue(name);
                input->accept();
            });
            manager.rename_doc();
        };

        list->setCurrentRow(0);
        QString warning;
        answer_box(QStringLiteral("OK"), &warning);
        rename_to(QStringLiteral("Info 1"));
        QCOMPARE(warning, QStringLiteral("This name is already used in another document"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("Schematic 1"));
        rename_to(QStringLiteral("Schematic 1")); // its own name: nothing happens
        QVERIFY(!w.isWindowModified());

        rename_to(QStringLiteral("Power supply"));
        QCOMPARE(list->item(0)->text(), QStringLiteral("Power supply"));
        QCOMPARE(tab_texts(w).first(), QStringLiteral("Power supply"));
        QCOMPARE(w.docs.project->document(0)->name, QStringLiteral("Power supply"));
        QCOMPARE(w.new_document_name(0), QStringLiteral("Schematic 1"));
        QVERIFY(w.isWindowModified());

        // The info page to the top, then the sheet one down; the selection follows the page.
        QWidget *info = w.docs.tabs->widget(2);
        list->setCurrentRow(2);
        QVERIFY(!manager.down_button()->isEnabled());
        QTest::mouseClick(manager.up_button(), Qt::LeftButton);
        QTest::mouseClick(manager.up_button(), Qt::LeftButton);
        QCOMPARE(w.docs.tabs->widget(0), info);
        QCOMPARE(w.docs.tabs->currentIndex(), 0);
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(!manager.up_button()->isEnabled());
        QCOMPARE(tab_texts(w), QStringList({"Info 1", "Power supply", "Board 1"}));
        list->setCurrentRow(1);
        QTest::mouseClick(manager.down_button(), Qt::LeftButton);
        QCOMPARE(tab_texts(w), QStringList({"Info 1", "Board 1", "Power supply"}));
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(w.docs.tabs->currentIndex(), 2);
        QVERIFY(w.current_document() == w.docs.document_of(w.docs.tabs->widget(2)));
    }

    void moved_sheet_is_numbered_after_reopening() {
        const QString path =
            korvel_test::make_temp_dir(QStringLiteral("moved")) + QStringLiteral("/moved.kvl");
        win_main w;
        w.file_new_prj();
        w.add_document(doc_sch, QStringLiteral("Schematic 2"));
        myGraphicsView *second = w.docs.schematic_views.last();
        QCOMPARE(second->options.page_label, QStringLiteral("Page 2/2"));
        win_doc_manager manager(&w);
        manager.show();
        manager.list()->setCurrentRow(3);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(manager.up_button(), Qt::LeftButton);
        QCOMPARE(tab_texts(w).first(), QStringLiteral("Schematic 2"));
        // Only the tabs moved: the page numbers change with the file.
        QCOMPARE(second->options.page_label, QStringLiteral("Page 2/2"));
        manager.accept();
        QVERIFY(w.save_file(path));
        QVERIFY(w.open_file(path));
        QCOMPARE(tab_texts(w), QStringList({"Schematic 2", "Schematic 1", "Board 1", "Info 1"}));
        QCOMPARE(w.docs.schematic_views.first()->objectName(), QStringLiteral("Schematic 2"));
        QCOMPARE(w.docs.schematic_views.first()->options.page_label, QStringLiteral("Page 1/2"));

        // Removing a sheet renumbers the others at once, and clears the board's links to it.
        myComponent *symbol = place(w.docs.schematic_views.first()->document(), "R1");
        myComponent *footprint = place(w.docs.board_view->document(), "R1");
        symbol->counterpart = footprint;
        footprint->counterpart = symbol;
        win_doc_manager again(&w);
        again.show();
        again.list()->setCurrentRow(0);
        answer_box(QStringLiteral("&Yes"));
        again.remove_doc();
        QCOMPARE(tab_texts(w), QStringList({"Schematic 1", "Board 1", "Info 1"}));
        QCOMPARE(w.docs.schematic_views.first()->options.page_label, QStringLiteral("Page 1/1"));
        QVERIFY(!footprint->counterpart);
    }

    void history_clicks() {
        win_main w;
        w.file_new_prj();
        myGraphicsView *view = w.docs.schematic_views.first();
        for (int y = 1; y <= 3; ++y)
            draw_line(view, y * 10000);
        myDocument *doc = view->document();
        doc->selected_objects.append(doc->objects().first());
        QCOMPARE(doc->object_count(), 3);
        QVERIFY(w.act_edit_undo_redo_history->isEnabled());

        int objects_after_first_click = -1;
        bool selection_cleared = false;
        int objects_after_second_click = -1;
        korvel_test::on_next_modal<win_undo_redo_history>([&](win_undo_redo_history *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Undo/Redo History"));
            myUndoView *list = dialog->history();
            QCOMPARE(list->model()->rowCount(), 4); // the empty state and three commands
            auto click_row = [list](int row) {
                const QRect r = list->visualRect(list->model()->index(row, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            };
            click_row(1);
            objects_after_first_click = doc->object_count();
            selection_cleared = doc->selected_objects.isEmpty();
            click_row(3);
            objects_after_second_click = doc->object_count();
            click_button(dialog, QStringLiteral("Ok"));
        });
        w.act_edit_undo_redo_history->trigger();
        QCOMPARE(objects_after_first_click, 1);
        QVERIFY(selection_cleared);
        QCOMPARE(objects_after_second_click, 3);
        QCOMPARE(view->undo_stack()->index(), 3);
    }

    void find_component_by_document() {
        win_main w;
        w.file_new_prj();
        myGraphicsView *sheet_view = w.docs.schematic_views.first();
        place(w.docs.project->document(1), QStringLiteral("R2"));
        place(sheet_view->document(), QStringLiteral("R10"));
        place(sheet_view->document(), QStringLiteral("C3"), QRect(50000, 50000, 2000, 1000));
        // The info page before the sheet: tab positions no longer follow the view registry.
        w.docs.tabs->tabBar()->moveTab(2, 0);
        w.docs.tabs->setCurrentIndex(2); // the board
        const double scale_before = sheet_view->scale_factor();

        QStringList listed;
        korvel_test::on_next_modal<win_find_comp>([&listed](win_find_comp *dialog) {
            QComboBox *box = dialog->schematic_box();
            for (int i = 0; i < box->count(); ++i)
                listed << box->itemText(i);
            box->setCurrentIndex(0);
            QTest::mouseClick(dialog->schematic_find(), Qt::LeftButton);
        });
        w.act_edit_find->trigger();
        QCOMPARE(listed, QStringList({"C3", "R10"}));
        QCOMPARE(w.docs.tabs->currentWidget(), static_cast<QWidget *>(sheet_view));
        QVERIFY(w.state.current_view == sheet_view);
        QVERIFY(sheet_view->scale_factor() != scale_before);
        // The component (2000 wide with its margins 4000) fills the middle of the view.
        const QPointF middle = sheet_view->mapToScene(sheet_view->viewport()->rect().center());
        QVERIFY(qAbs(middle.x() - 51000) < 1000);
        QVERIFY(qAbs(middle.y() - 50500) < 1000);
    }

    void info_page_tools_follow_the_page() {
        win_main w;
        w.file_new_prj();
        w.docs.tabs->setCurrentIndex(2);
        QVERIFY(w.act_editor_find->isEnabled());
        w.act_editor_find->trigger();
        w.act_editor_style->trigger();
        auto *finder = w.findChild<win_find_text *>();
        auto *style = w.findChild<win_style *>();
        QVERIFY(finder && style);
        QCOMPARE(finder->target(), w.docs.info_editors.first());
        QCOMPARE(style->target(), w.docs.info_editors.first());
        w.act_editor_find->trigger(); // the same window again
        QCOMPARE(w.findChildren<win_find_text *>().size(), 1);
        w.docs.tabs->setCurrentIndex(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.findChild<win_find_text *>());
        QVERIFY(!w.findChild<win_style *>());
    }

    void xml_editor_offers_to_reopen_the_open_file() {
        const QString folder = korvel_test::make_temp_dir(QStringLiteral("xml_reopen"));
        const QString path = folder + QStringLiteral("/example.kvl");
        QVERIFY(QFile::copy(korvel_test::repo_data(QStringLiteral("Examples/example.kvl")), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        win_main w;
        QStringList questions, warnings;
        QList<bool> answers = {true, true}; // save over the open file; open it again
        w.dialogs.ask_yes_no = [&](QWidget *, const QString &text) {
            questions << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        w.dialogs.warn = [&](QWidget *, const QString &, const QString &text) { warnings << text; };
        QVERIFY(w.open_file(path));
        korvel_test::on_next_modal<win_xml_editor>([&path](win_xml_editor *editor) {
            QVERIFY(editor->open_path(path, file_project));
            QTextEdit *text = editor->text_editor();
            QTextCursor c = text->document()->find(QStringLiteral("Schematic 1"));
            text->setTextCursor(c);
            QTest::keyClicks(text, QStringLiteral("Front sheet"));
            QVERIFY(editor->file_save());
            editor->close();
        });
        w.act_tools_xml_editor->trigger();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        QCOMPARE(questions.size(), 2);
        QVERIFY(questions.last().contains(QStringLiteral("example.kvl")));
        QVERIFY(tab_texts(w).contains(QStringLiteral("Front sheet")));
    }

    void menu_entries_by_document_kind_data() {
        QTest::addColumn<int>("file_type");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        const QStringList tools = {"tools_xml_editor", "tools_char_editor",
                                   "tools_length_unit_converter"};
        QTest::newRow("nothing open") << 0 << -1 << tools << QStringList{"edit_find"};
        QTest::newRow("sheet") << 1 << 0
                               << tools + QStringList{"project_documents_manager", "edit_find",
                                                      "edit_undo_redo_history"}
                               << QStringList();
        QTest::newRow("board") << 1 << 1
                               << tools + QStringList{"edit_find", "edit_undo_redo_history"}
                               << QStringList();
        QTest::newRow("info page")
            << 1 << 2
            << tools + QStringList{"editor_find", "editor_style", "project_documents_manager"}
            << QStringList();
        QTest::newRow("symbol file")
            << 2 << -1 << tools + QStringList{"edit_undo_redo_history"} << QStringList{"edit_find"};
    }

    void menu_entries_by_document_kind() {
        QFETCH(int, file_type);
        QFETCH(int, tab);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        win_main w;
        w.dialogs.ask_part_count = [](QWidget *) { return 1; };
        if (file_type == 1)
            w.file_new_prj();
        else if (file_type == 2)
            w.file_new_ssf();
        if (tab >= 0)
            w.docs.tabs->setCurrentIndex(tab);
        for (const QString &name : enabled) {
            QAction *a = w.action(name);
            QVERIFY2(a && a->isEnabled(), qPrintable(name));
        }
        for (const QString &name : disabled) {
            QAction *a = w.action(name);
            QVERIFY2(a && !a->isEnabled(), qPrintable(name));
        }
    }
};

KORVEL_GUI_TEST_MAIN(test_doc_manager)
#include "test_doc_manager.moc"
