// The main window at start-up: menus, tool bars, status bar, disabled commands, the settings it
// restores and stores, the about box, and the start-up checks.
#include "tests/support/test_main.h"

#include "app/pending_slots.h"
#include "app/startup.h"
#include "app/win_help_about.h"
#include "app/win_main.h"
#include "model/data_folders.h"
#include "model/myDocument.h"
#include "model/vector_font.h"
#include "model/units.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QLabel>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// Notes when a widget receives a paint event.
struct paint_watch : QObject {
    // The widget calls eventFilter on this object before it handles an event itself. QObject
    // removes the filter when either side is destroyed, so a watch may end before or after its
    // widget.
    explicit paint_watch(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        // Only the flag is touched here. The false returned below passes the event on, so the
        // widget still paints as usual.
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    // Stays true once set. A test that waits for a new repaint has to put it back to false first.
    bool painted = false;
};

} // namespace

namespace {

// The texts of a menu's entries, "-" for a separator, submenus as "[title]".
QStringList entries(const QMenu *menu) {
    // Visibility is not looked at, so hidden entries are listed too. An action without text gives
    // an empty string, which is how the four "" in the File menu's expected list come about. The
    // separator test comes first, so a separator gives "-" whatever text it carries.
    QStringList list;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            list << QStringLiteral("-");
        else if (a->menu())
            list << QStringLiteral("[%1]").arg(a->text());
        else
            list << a->text();
    }
    return list;
}

// Separators get no mark here, unlike in entries(): they would show up as their plain text,
// normally an empty string.
QStringList texts(const QList<QAction *> &actions) {
    QStringList list;
    for (QAction *a : actions)
        list << a->text();
    return list;
}

// QSettings cannot be copied. Returning it by value works because the object is built directly in
// the caller. Each call opens the same organisation and application pair, and QSettings objects of
// one process see each other's changes at once, so a test can read here what a window has just
// stored.
QSettings store() {
    return QSettings(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
}

// sync() writes the empty state out at once instead of leaving it to the destructor or the event
// loop.
void clear_store() {
    QSettings s(QStringLiteral("Mardo"), QStringLiteral("Korvel"));
    s.clear();
    s.sync();
}

} // namespace

// Qt Test runs the private slots as separate test functions. Most of them build their own win_main
// on the stack, and the window reads the store while it is being built, so stored values have to
// be in place before that declaration.
class test_win_main : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function, so a test starts with no stored settings and
    // cannot inherit a unit or window size from the one before. Within one test the store is kept,
    // which geometry_persists() needs.
    void init() { clear_store(); }

    // The texts are compared with their "&" marks and in their order, so renaming, moving or
    // adding a command means changing the lists here as well.
    void menus_and_tool_bars() {
        win_main w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Korvel"));
        // Nothing open: the menu bar holds File, Library, Tools and Help.
        QCOMPARE(texts(w.menuBar()->actions()),
                 QStringList({"&File", "&Library", "&Tools", "&Help"}));
        QCOMPARE(entries(w.menu_file),
                 QStringList({"[New]", "[Open]", "-", "&Close", "-", "&Save", "Save &As...", "-",
                              "&Print...", "Print to PDF", "-", "", "", "", "", "-", "E&xit"}));
        QCOMPARE(entries(w.menu_file_new),
                 QStringList({"Project", "Schematic Symbol", "PCB Footprint"}));
        QCOMPARE(entries(w.menu_file_open_sub),
                 QStringList({"Project", "Schematic Symbol", "PCB Footprint", "-", "Examples"}));
        QCOMPARE(entries(w.menu_edit), QStringList({"&Undo",
                                                    "&Redo",
                                                    "&Undo/Redo history",
                                                    "-",
                                                    "Cu&t",
                                                    "&Copy",
                                                    "&Paste",
                                                    "-",
                                                    "Drag Mode",
                                                    "Move Mode",
                                                    "-",
                                                    "Select Track",
                                                    "Select Connected Tracks",
                                                    "Select Net",
                                                    "Select All",
                                                    "-",
                                                    "&Delete",
                                                    "Duplicate",
                                                    "Edit Position",
                                                    "-",
                                                    "&Find Component",
                                                    "-",
                                                    "[Transform]",
                                                    "-",
                                                    "Change Footprint Side",
                                                    "-",
                                                    "Ground Planes Sketch Mode On",
                                                    "-",
                                                    "Properties"}));
        QCOMPARE(entries(w.menu_transform), QStringList({"Rotate Right", "Rotate Left", "-",
                                                         "Mirror Horizontal", "Mirror Vertical"}));
        QCOMPARE(entries(w.menu_edit_info), QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy",
                                                         "&Paste", "-", "&Find", "-", "Style"}));
        QCOMPARE(entries(w.menu_output),
                 QStringList({"-", "Bill of Materials", "-", "Gerber", "Drill", "Board and Drills",
                              "-", "Placement File...", "Fabrication Package..."}));
        QCOMPARE(entries(w.menu_library),
                 QStringList({"Import KiCad Library...", "-", "Library Info"}));
        QCOMPARE(entries(w.menu_tools),
                 QStringList({"Options", "Default settings", "-", "XML editor", "Char editor",
                              "Library Info", "-", "Length unit converter"}));
        QCOMPARE(entries(w.menu_help), QStringList({"User Manual", "-", "Korvel on the web",
                                                    "E-Mail to us", "-", "&About"}));
        QCOMPARE(entries(w.menu_context_track),
                 QStringList({"Finish here", "Finish on via", "-", "Wire Width", "-", "Exit"}));

        QCOMPARE(w.toolbar_standard->objectName(), QStringLiteral("S"));
        QCOMPARE(w.toolbar_zoom->objectName(), QStringLiteral("Z"));
        QCOMPARE(w.toolbar_drawing->objectName(), QStringLiteral("D"));
        QCOMPARE(texts(w.toolbar_standard->actions()),
                 QStringList({"New Project", "Open Project", "&Save", "&Print..."}));
        QCOMPARE(texts(w.toolbar_zoom->actions()),
                 QStringList({"Zoom", "Zoom to All", "Hand", "Set Origin", "Ruler"}));
        QCOMPARE(
            texts(w.toolbar_drawing->actions()),
            QStringList({"Select", "Node Edit", "Insert Wire", "Insert Text", "Insert Polyline",
                         "Insert Circle", "Insert Rectangle", "Insert Polygon", "Ground Plane",
                         "Insert Pin", "Insert Pad/Via", "Insert Component", "Insert Module Port",
                         "Insert Power", "Component Edit", "Update Netlist"}));
        // widgetForAction() gives the widget the tool bar made for the action, as a plain QWidget.
        // The cast gives null if it is not a tool button, and the check below tests for that
        // before it asks for the menu.
        auto *select =
            qobject_cast<QToolButton *>(w.toolbar_drawing->widgetForAction(w.act_actions_select));
        QVERIFY(select && select->menu() == w.menu_move_modes);

        QCOMPARE(w.sb_unit->count(), unit_count);
        QCOMPARE(w.sb_unit->itemText(5), QStringLiteral("micron"));
        QVERIFY(!w.sb_unit->isEnabled());
        // isHidden() is used because this window is never shown: isVisible() would be false for
        // every child, whether or not it was hidden on purpose.
        QVERIFY(w.sb_layer->isHidden());
        // The number is fixed on purpose of the check: a tool mode added to the group or taken out
        // of it changes the count, and 19 has to follow.
        QCOMPARE(w.tool_mode_group->actions().size(), 19);
        QVERIFY(w.act_actions_mode_drag->isChecked());
        QVERIFY(w.act_actions_edit_node_all_layers->isChecked());
    }

    void shortcuts_and_names() {
        win_main w;
        QCOMPARE(w.act_file_save_as->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QCOMPARE(w.act_actions_zoom->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
        // Ctrl+A is taken by Save As above. If two enabled actions of a window share a key, Qt
        // reports it as ambiguous and triggers neither, so Select All must not claim it too.
        QVERIFY(w.act_edit_select_all->shortcut().isEmpty());
        QCOMPARE(w.act_edit_delete->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(w.act_help_user_manual->shortcut(), QKeySequence(Qt::Key_F1));
        // The lookup name is the member's name without "act_": "output_gerber" finds
        // act_output_gerber.
        QCOMPARE(w.action(QStringLiteral("output_gerber")), w.act_output_gerber);
        QCOMPARE(w.action(QStringLiteral("file_new_prj_tb")), w.act_file_new_prj_tb);
        // Keys that work wherever the focus is are on the window itself.
        QVERIFY(w.actions().contains(w.act_actions_escape));
        QVERIFY(w.actions().contains(w.act_mainwindow_zoom_out));
        QVERIFY(w.act_actions_escape->text().isEmpty());
    }

    void later_commands_disabled() {
        win_main w;
        // With no file open there is nothing to save, close or undo.
        // (Options and the char editor are tools of the program, not of a file.)
        for (QAction *a : {w.act_file_save, w.act_file_close, w.act_output_gerber,
                           w.act_output_drill, w.act_output_bom, w.act_documents_insulation_check,
                           w.act_edit_undo, w.act_actions_select, w.act_documents_update_netlist})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        // Commands not built yet stay disabled whoever enables them.
        for (QAction *a : w.findChildren<QAction *>()) {
            // findChildren() searches at any depth, so this covers the actions owned by the
            // window's menus as well as by the window. The "slot" property names the command
            // behind an action, and slot_pending() decides from that name whether the action
            // belongs in this check.
            if (!slot_pending(a->property("slot").toString()))
                continue;
            // Asks for the action to be enabled and then expects it to be still disabled:
            // enable_action() has to refuse for a pending slot, whatever its caller passes.
            win_main::enable_action(a, true);
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        }
        // Those that work are enabled; the user manual when it is there.
        for (QAction *a : {w.act_help_about, w.act_help_web, w.act_help_email, w.act_file_exit})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // The expected state follows manual_index, so the test holds on a machine with the manual
        // and on one without it.
        QCOMPARE(w.act_help_user_manual->isEnabled(), !w.manual_index.isEmpty());
    }

    void first_start_defaults() {
        win_main w;
        // The window is not shown here. The maximised state must already be set by the
        // constructor, which found an empty store.
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(w.state.measure_unit, int(unit_mm));
        QCOMPARE(w.sb_unit->currentText(), QStringLiteral("mm"));
        QVERIFY(w.state.directory_prj.endsWith(QStringLiteral("Projects")));
        QCOMPARE(w.state.language, QStringLiteral("English"));
        QVERIFY(w.state.y_axis_is_up);
        // Called directly in place of opening the menu, since this is the step that brings the
        // visibility of the recent entries up to date. With no stored file, none of them may be
        // visible.
        w.menu_file_open();
        for (QAction *a : w.act_file_recent)
            QVERIFY(!a->isVisible());
        // The snap mode is held as a character code, so the number compared here is 73, the code
        // of 'I'. The tooltips test sets the same kind of value to 'N', which reads as "None".
        QCOMPARE(w.state.defaults.integer(ds_PCB_grid_snap), int('I'));
        QCOMPARE(w.file_type(), 0);
        // The glyphs come from the data folder, whatever the working directory.
        QVERIFY(vector_font().size() > 0);
    }

    void stored_preferences_restored() {
        {
            // The inner block ends the QSettings object, and so writes its values, before the
            // window is built and reads them.
            QSettings s = store();
            s.setValue(QStringLiteral("measure_unit"), QStringLiteral("inch"));
            s.setValue(QStringLiteral("recent_file_1"), QStringLiteral("/work/one/board.kvl"));
            s.setValue(QStringLiteral("y_axis_is_up"), false);
            s.setValue(QStringLiteral("directory_prj"), QStringLiteral("/srv/projects"));
        }
        win_main w;
        QCOMPARE(w.state.measure_unit, int(unit_inch));
        QCOMPARE(w.sb_unit->currentText(), QStringLiteral("inch"));
        // The stored keys count from 1 and the actions from 0, so recent_file_1 belongs to
        // act_file_recent[0]. The entry shows the file name without its folder:
        // "/work/one/board.kvl" becomes "board.kvl".
        QCOMPARE(w.act_file_recent[0]->text(), QStringLiteral("board.kvl"));
        w.menu_file_open();
        QVERIFY(w.act_file_recent[0]->isVisible());
        QVERIFY(!w.act_file_recent[1]->isVisible());
        QVERIFY(!w.state.y_axis_is_up);
        QCOMPARE(w.state.directory_prj, QStringLiteral("/srv/projects"));
    }

    void unknown_unit_gives_mm() {
        // The temporary settings object ends with this statement, so the value is stored before
        // the window starts. A name that matches no unit must fall back to mm.
        store().setValue(QStringLiteral("measure_unit"), QStringLiteral("furlong"));
        win_main w;
        QCOMPARE(w.state.measure_unit, int(unit_mm));
    }

    void unit_change_is_stored() {
        win_main w;
        w.sb_um_change(int(unit_thou));
        QCOMPARE(w.state.measure_unit, int(unit_thou));
        // The unit is stored by its name, not its number, and while the window is still open: the
        // value is there before anything is closed.
        QCOMPARE(store().value(QStringLiteral("measure_unit")).toString(), QStringLiteral("thou"));
    }

    void geometry_persists() {
        {
            // close() is not called in this test. Leaving the block destroys the window, and its
            // geometry has to be in the store by then.
            win_main w; // first start: maximised
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
        }
        // A size of 0 by 0 stands for a maximised window. It also proves that the key was written,
        // because a missing value would read as the invalid size -1 by -1.
        QCOMPARE(store().value(QStringLiteral("win_size")).toSize(), QSize(0, 0));
        {
            win_main w;
            // The store still says maximised, so the window starts that way. It must go back to
            // the normal state before it is given a size, or 820 by 610 would not be the size it
            // has on screen.
            w.setWindowState(Qt::WindowNoState);
            w.show();
            w.resize(820, 610);
            w.move(30, 40);
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.toolbar_zoom->hide();
        }
        QCOMPARE(store().value(QStringLiteral("win_size")).toSize(), QSize(820, 610));
        // The third window reads what the second one stored. It is never shown, so the checks
        // below see what the constructor restored.
        win_main w;
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        QCOMPARE(w.size(), QSize(820, 610));
        QVERIFY(w.toolbar_zoom->isHidden()); // the tool bars come back as they were
    }

    void board_layer_chooser() {
        win_main w;
        auto project = std::make_unique<myProject>();
        project->file_type = file_project;
        // The order of adding sets the numbers change_document() takes below: the sheet is 0, the
        // board is 1.
        project->add_document(doc_sch, QStringLiteral("Schematic 1"));
        myDocument &board = *project->add_document(doc_pcb, QStringLiteral("Board 1"));
        // Set before the project is installed, so that the box has to pick up "SilkTop" from the
        // board. Hiding all layers next makes the later check meaningful: CopperBottom can only be
        // visible because choosing it switched it on.
        board.active_layer = layer_silk_top;
        board.layer_visible.fill(false);
        // Moving the unique_ptr hands over ownership but leaves the project where it is in memory,
        // so the reference to the board can still be used afterwards.
        w.install_project(std::move(project));
        w.change_document(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.sb_layer->isHidden());
        QCOMPARE(w.sb_layer->count(), 10);
        QCOMPARE(w.sb_layer->itemText(0), QStringLiteral("Board"));
        QCOMPARE(w.sb_layer->itemText(9), QStringLiteral("Help"));
        QCOMPARE(w.sb_layer->currentText(), QStringLiteral("SilkTop"));
        // The board shows the choice at once: its viewport is repainted.
        QWidget *viewport = w.current_graphics_view()->viewport();
        paint_watch watch(viewport);
        // Lets the paints left over from showing the window arrive first. Without this and the
        // reset below, one of them could pass for the repaint that the layer change has to cause.
        QCoreApplication::processEvents();
        watch.painted = false;
        w.sb_layer->setCurrentIndex(w.sb_layer->findText(QStringLiteral("CopperBottom")));
        QCOMPARE(int(board.active_layer), int(layer_copper_bottom));
        QVERIFY(board.layer_visible[layer_copper_bottom]);
        // The layer is compared straight away, but a paint event normally comes later through the
        // event loop, so this check keeps processing events until the flag is set or the time runs
        // out.
        QTRY_VERIFY(watch.painted);
        // A sheet has no layer choice.
        w.change_document(0);
        QVERIFY(w.sb_layer->isHidden());
    }

    // Controls whose command is not built yet are disabled like the command: the status bar's
    // grid and style buttons, and a submenu whose entries are all disabled.
    void controls_follow_their_commands() {
        win_main w;
        w.file_new_prj();
        for (int page : {0, 1}) {
            w.change_document(page);
            // The one grid button of the status bar stands for two commands: the artistic grid on
            // page 0 and the board grid on page 1. Its state is compared with the command that
            // belongs to the current page.
            QAction *grid = page == 0 ? w.act_documents_artistic_grid : w.act_documents_grid;
            QCOMPARE(w.sb_grid->isEnabled(), grid->isEnabled());
            QCOMPARE(w.sb_style->isEnabled(), w.act_documents_style->isEnabled());
        }
        // Works out the expected state from the entries themselves: the submenu is enabled exactly
        // when at least one entry that is not a separator is.
        bool any = false;
        for (const QAction *a : w.menu_transform->actions())
            any = any || (!a->isSeparator() && a->isEnabled());
        QCOMPARE(w.menu_transform->menuAction()->isEnabled(), any);
        // Enables the action directly, without enable_action(), and calls no update of the menu
        // afterwards. The submenu has to follow from the action's own change.
        w.act_actions_mirror_v->setEnabled(true);
        QVERIFY(w.menu_transform->menuAction()->isEnabled());
    }

    // The lists of the layer box and the zoom box show their entries whole, also where the
    // status bar leaves the boxes narrower than their texts.
    void status_bar_lists_show_whole_texts() {
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.file_new_prj();
        w.change_document(1);
        // Gives the status bar the chance to lay itself out for the board before the lists are
        // opened and measured.
        QCoreApplication::processEvents();
        for (QComboBox *box : {w.sb_layer, w.sb_zoom}) {
            box->showPopup();
            const QAbstractItemView *list = box->view();
            QVERIFY(list->isVisible());
            // sizeHintForColumn(0) is the width the view asks for its entries, so a narrower list
            // would cut a text short.
            QVERIFY(list->width() >= list->sizeHintForColumn(0));
            // Rows painted as menu entries keep a check-mark column their size hint leaves
            // out, so "CopperBottom" was elided in a list as wide as the hint.
            QVERIFY(qobject_cast<QStyledItemDelegate *>(box->itemDelegate()));
            box->hidePopup();
        }
    }

    // A long tool hint gives way to the layer box, which shows its entry whole.
    void tool_hint_leaves_the_layer_box_whole() {
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first start is maximised, so the window returns to the normal state before the
        // resize. The fixed width of 1280 makes the hint and the layer box compete for the same
        // room on any screen that allows it.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1280, 800);
        w.file_new_prj();
        w.change_document(1);
        w.act_actions_select->trigger();
        QTRY_VERIFY(!w.sb_hint->text().isEmpty());
        // The window system may apply a new size late, so the test waits for it. Measuring the box
        // sooner could use the layout of the maximised window.
        QTRY_COMPARE(w.width(), 1280);
        QCoreApplication::processEvents();
        QVERIFY2(w.sb_layer->width() >= w.sb_layer->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(w.sb_layer->width())
                                .arg(w.sb_layer->sizeHint().width())));
        // The tooltip carries the full hint, so it can still be read when the label is too narrow
        // for it.
        QCOMPARE(w.sb_hint->toolTip(), w.sb_hint->text());
    }

    void close_with_nothing_open() {
        win_main w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // close() returns false when the window refuses the close event. With nothing open there
        // is nothing to ask about, so it must go through at once.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }

    void tooltips() {
        // An untouched default_settings supplies the factory values. The first argument of both
        // functions picks the page kind: true gives the artistic grid and pen texts, false the
        // board's grid and layer widths.
        const default_settings factory;
        QCOMPARE(win_main::grid_tooltip_text(false, factory.typed),
                 QStringLiteral("Grid\n  Visible = Y\n  Size = 50 thou\n  Snap = Nodes and Grid"));
        QCOMPARE(win_main::grid_tooltip_text(true, factory.typed),
                 QStringLiteral("Artistic Grid\n  25 thou"));
        QCOMPARE(win_main::style_tooltip_text(true, factory.typed, unit_mm),
                 QStringLiteral("Pen Style:\n  Width = Normal\n\nText Style:\n  Height = 10"));
        default_settings s;
        s.typed.pcb_font_bold = true;
        s.typed.pcb_grid_size = 0.5;
        // This flag chooses the unit of the grid size: 0.5 with false reads "0.5 mm", while the
        // factory value reads "50 thou". The unit is part of the setting and is not passed to
        // grid_tooltip_text().
        s.typed.pcb_grid_thou = false;
        s.typed.pcb_grid_snap = 'N';
        QCOMPARE(win_main::grid_tooltip_text(false, s.typed),
                 QStringLiteral("Grid\n  Visible = Y\n  Size = 0.5 mm\n  Snap = None"));
        // Only the font was changed among the style values, which adds ", bold" at the end. The
        // widths follow the unit passed in: 0.015 inch is 15 thou.
        QCOMPARE(win_main::style_tooltip_text(false, s.typed, unit_inch),
                 QStringLiteral("Lines Style:\n  Copper Pen Width = 0.015 inch\n"
                                "  Silk Pen Width = 0.005 inch\n  Paste Pen Width = 0.005 inch\n"
                                "  Mask Pen Width = 0.005 inch\n  Board Pen Width = 0.005 inch\n"
                                "  Help Pen Width = 0.005 inch\n\nText Style:\n  Height = 10, "
                                "bold"));
    }

    void about_box() {
        // Before the main window exists (no parent) the box is the splash: no button, closes
        // itself.
        {
            win_help_about splash;
            QVERIFY(splash.is_splash());
            QVERIFY(splash.findChildren<QPushButton *>().isEmpty());
            QElapsedTimer clock;
            clock.start();
            // exec() blocks until the splash closes itself, so a splash that waited for the user
            // would hang the test here. The clock starts just before, and the next check wants it
            // to stay up for at least one second.
            QCOMPARE(splash.exec(), int(QDialog::Accepted));
            QVERIFY(clock.elapsed() >= 1000);
            QVERIFY(!splash.picture(40).isNull());
        }
        win_main w;
        // With a parent the box waits for its button, so it is only built and inspected here,
        // never run with exec().
        win_help_about about(&w);
        QVERIFY(!about.is_splash());
        QCOMPARE(about.findChildren<QPushButton *>().size(), 1);
        QCOMPARE(about.findChild<QPushButton *>()->text(), QStringLiteral("Ok"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        // The pictures are in the resources.
        QVERIFY(!QIcon(QStringLiteral(":/Resources/disk.png")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/Korvel.ico")).isNull());
    }

    void missing_font_folder() {
        const QString root = korvel_test::make_temp_dir(QStringLiteral("start"));
        // Only the path is put together here. The folder does not exist yet, which is the case the
        // first check needs; an empty message means that start-up may go on.
        const QString folder = root + QStringLiteral("/Internal_Vector_Font");
        QCOMPARE(missing_font_message(folder),
                 QStringLiteral("Can't load internal vector font in:\n") + folder);
        QDir().mkpath(folder); // an empty folder is accepted
        QVERIFY(missing_font_message(folder).isEmpty());
    }

    void data_base_choice() {
        const QString with_font = korvel_test::make_temp_dir(QStringLiteral("with"));
        const QString without = korvel_test::make_temp_dir(QStringLiteral("without"));
        QDir().mkpath(with_font + QStringLiteral("/Internal_Vector_Font"));
        // With no explicit choice, the first candidate that holds Internal_Vector_Font wins:
        // "without" comes first but is passed over.
        QCOMPARE(data_folders::choose_base(QString(), {without, with_font}), with_font);
        // An explicit choice wins without being tested, even against a candidate that has the font
        // folder.
        QCOMPARE(data_folders::choose_base(QStringLiteral("/chosen"), {with_font}),
                 QStringLiteral("/chosen"));
        // When no candidate has the font folder, the last one is taken, although "/x" was never
        // created.
        QCOMPARE(data_folders::choose_base(QString(), {without, without + QStringLiteral("/x")}),
                 without + QStringLiteral("/x"));
        // The build finds the repository's data folder from any working directory.
        const QString old = QDir::currentPath();
        // The working directory belongs to the whole process. It is put back right after locate()
        // and before the comparisons, because a failing QCOMPARE leaves the function at once and
        // the later tests would then run in the temporary folder.
        QDir::setCurrent(without);
        const data_folders found = data_folders::locate();
        QDir::setCurrent(old);
        QCOMPARE(found.base(), QDir::cleanPath(korvel_test::repo_data(QString())));
        QCOMPARE(found.symbol_library(), found.base() + QStringLiteral("/Library/SDT"));
    }
};

// The include that follows brings in the code moc generates for Q_OBJECT. It has to stay below the
// class, as that code needs the full definition.
KORVEL_GUI_TEST_MAIN(test_win_main)
#include "test_win_main.moc"
