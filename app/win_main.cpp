#include "app/win_main.h"

#include "app/pending_slots.h"
#include "app/startup.h"
#include "app/win_help_about.h"
#include "app/start_panel.h"
#include "app/win_manual_viewer.h"
#include "io/glyph_file.h"
#include "library/win_part_select.h"
#include "model/layers.h"
#include "model/myDocument.h"
#include "model/units.h"
#include "model/version.h"
#include "tools/tool_controller.h"
#include "tools/tool_hints.h"
#include "view/myGraphicsView.h"
#include "view/zoom_box.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

// The product's web page and support address.
const char *const web_page = "https://korvel.example.org/";
const char *const support_mail = "mailto:support@korvel.example.org";

QIcon resource_icon(const char *file) {
    if (!file || !*file)
        return QIcon();
    return QIcon(QStringLiteral(":/Resources/") + QLatin1String(file));
}

} // namespace

// Creates an action named after its member (without "act_"), remembers the slot it triggers
// and connects it.
#define KORVEL_ACTION(member, text, slot, key, icon)                                               \
    member = new QAction(resource_icon(icon), text, this);                                         \
    member->setObjectName(QStringLiteral(#member).mid(4));                                         \
    member->setProperty("slot", QStringLiteral(#slot));                                            \
    if (!QKeySequence(key).isEmpty())                                                              \
        member->setShortcut(QKeySequence(key));                                                    \
    connect(member, &QAction::triggered, this, &win_main::slot)

int win_main::file_type() const {
    return docs.project ? docs.project->file_type : int(file_none);
}

myDocument *win_main::current_document() const {
    return state.current_view ? docs.document_of(state.current_view) : nullptr;
}

int win_main::current_kind() const {
    const myDocument *doc = current_document();
    return doc ? int(doc->kind) : -1;
}

myGraphicsView *win_main::current_graphics_view() const {
    const int kind = current_kind();
    return kind == doc_sch || kind == doc_pcb ? static_cast<myGraphicsView *>(state.current_view)
                                              : nullptr;
}

QTextEdit *win_main::current_info() const {
    return current_kind() == doc_txt ? static_cast<QTextEdit *>(state.current_view) : nullptr;
}

void win_main::repaint_current_view() {
    if (myGraphicsView *view = current_graphics_view())
        view->repaint_document();
}

win_main::win_main(QWidget *parent) : QMainWindow(parent) {
    init_korvel_resources();
    state.main_window = this;
    dialogs.ask_part_count = [](QWidget *parent) {
        win_part_select dialog(win_part_select::new_symbol_form, QStringList(), parent);
        dialog.exec();
        return dialog.number_of_parts();
    };
    state.folders = data_folders::locate();
    state.settings.reset(new QSettings(QStringLiteral("Mardo"), QStringLiteral("Korvel")));
    QSettings &store = *state.settings;

    const QSize size = store.value(QStringLiteral("win_size"), QSize(0, 0)).toSize();
    if (size.width() != 0 || size.height() != 0) {
        resize(size);
        move(store.value(QStringLiteral("win_pos"), QPoint(0, 0)).toPoint());
    } else {
        // Without a window manager (a bare X server) the maximised state has no effect, so the
        // window also takes the screen's available area.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    setWindowFlags(Qt::Window);
    setWindowTitle(tr("Korvel"));
    setMinimumSize(400, 400);

    state.measure_unit = unit_from_name(
        store.value(QStringLiteral("measure_unit"), QStringLiteral("mm")).toString());

    create_actions();
    create_menus();
    create_tool_bars();
    create_status_bar();

    restoreState(store.value(QStringLiteral("win_state"), QByteArray()).toByteArray(),
                 main_window_state_version);

    read_preferences();

    // Sessions start from the factory values; new and opened files bring their own.
    state.defaults.restore_factory();

    set_manual(state.folders.manual());
    change_file_type(file_none);
    load_vector_font();

    act_actions_mode_drag->setChecked(true);
    act_actions_edit_node_all_layers->setChecked(true);
}

win_main::~win_main() {
    shutting_down = true;
    // The pages go before the documents they show (members die before the child widgets).
    close_all_documents();
    QSettings &store = *state.settings;
    store.setValue(QStringLiteral("win_pos"), pos());
    store.setValue(QStringLiteral("win_size"), isMaximized() ? QSize(0, 0) : size());
    store.setValue(QStringLiteral("win_state"), saveState(main_window_state_version));
    store.sync();
}

void win_main::read_preferences() {
    QSettings &store = *state.settings;
    state.directory_prj = QDir::toNativeSeparators(
        store.value(QStringLiteral("directory_prj"), state.folders.projects()).toString());
    state.language =
        store.value(QStringLiteral("environment_language"), QStringLiteral("English")).toString();
    state.y_axis_is_up = store.value(QStringLiteral("y_axis_is_up"), true).toBool();
    for (int i = 0; i < recent_file_count; ++i) {
        state.recent_files[size_t(i)] =
            store.value(QStringLiteral("recent_file_%1").arg(i + 1), QString()).toString();
        act_file_recent[size_t(i)]->setText(QFileInfo(state.recent_files[size_t(i)]).fileName());
    }
}

void win_main::load_vector_font() {
    ::load_vector_font(state.folders.vector_font(), vector_font());
}

void win_main::enable_action(QAction *action, bool enabled) {
    if (!action)
        return;
    action->setEnabled(enabled && !slot_pending(action->property("slot").toString()));
}

QAction *win_main::action(const QString &name) const {
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

void win_main::create_actions() {
    // File.
    KORVEL_ACTION(act_file_new_prj_tb, tr("New Project"), file_new_prj, "", "page_white.png");
    KORVEL_ACTION(act_file_new_prj, tr("Project"), file_new_prj, "Ctrl+N", "page_white.png");
    KORVEL_ACTION(act_file_new_ssf, tr("Schematic Symbol"), file_new_ssf, "", "");
    KORVEL_ACTION(act_file_new_pff, tr("PCB Footprint"), file_new_pff, "", "");
    KORVEL_ACTION(act_file_open_prj_tb, tr("Open Project"), file_open_prj, "",
                  "folder_page_white.png");
    KORVEL_ACTION(act_file_open_prj, tr("Project"), file_open_prj, "Ctrl+O",
                  "folder_page_white.png");
    KORVEL_ACTION(act_file_open_ssf, tr("Schematic Symbol"), file_open_ssf, "", "");
    KORVEL_ACTION(act_file_open_pff, tr("PCB Footprint"), file_open_pff, "", "");
    KORVEL_ACTION(act_file_open_examples, tr("Examples"), file_open_examples, "", "");
    KORVEL_ACTION(act_file_close, tr("&Close"), file_close, "", "");
    KORVEL_ACTION(act_file_save, tr("&Save"), file_save, "Ctrl+S", "disk.png");
    KORVEL_ACTION(act_file_save_as, tr("Save &As..."), file_save_as, "Ctrl+A", "");
    KORVEL_ACTION(act_file_print, tr("&Print..."), file_print, "Ctrl+P", "printer.png");
    KORVEL_ACTION(act_file_print_to_pdf, tr("Print to PDF"), file_print_to_pdf, "", "");
    KORVEL_ACTION(act_file_recent[0], QString(), file_recent_1, "", "");
    KORVEL_ACTION(act_file_recent[1], QString(), file_recent_2, "", "");
    KORVEL_ACTION(act_file_recent[2], QString(), file_recent_3, "", "");
    KORVEL_ACTION(act_file_recent[3], QString(), file_recent_4, "", "");
    for (int i = 0; i < recent_file_count; ++i)
        act_file_recent[size_t(i)]->setObjectName(QStringLiteral("file_recent_%1").arg(i + 1));
    act_file_exit = new QAction(tr("E&xit"), this);
    act_file_exit->setObjectName(QStringLiteral("file_exit"));
    act_file_exit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(act_file_exit, &QAction::triggered, this, &QWidget::close);

    // Edit.
    KORVEL_ACTION(act_edit_undo, tr("&Undo"), edit_undo, "Ctrl+Z", "arrow_undo.png");
    KORVEL_ACTION(act_edit_redo, tr("&Redo"), edit_redo, "Ctrl+Y", "arrow_redo.png");
    KORVEL_ACTION(act_edit_undo_redo_history, tr("&Undo/Redo history"), edit_undo_redo_history, "",
                  "");
    KORVEL_ACTION(act_edit_cut, tr("Cu&t"), edit_cut, "Ctrl+X", "cut.png");
    KORVEL_ACTION(act_edit_copy, tr("&Copy"), edit_copy, "Ctrl+C", "page_copy.png");
    KORVEL_ACTION(act_edit_paste, tr("&Paste"), edit_paste, "Ctrl+V", "page_paste.png");
    KORVEL_ACTION(act_edit_select_t, tr("Select Track"), edit_select_t, "", "");
    KORVEL_ACTION(act_edit_select_c, tr("Select Connected Tracks"), edit_select_c, "", "");
    KORVEL_ACTION(act_edit_select_n, tr("Select Net"), edit_select_n, "", "");
    KORVEL_ACTION(act_edit_select_all, tr("Select All"), edit_select_all, "", "");
    KORVEL_ACTION(act_edit_properties, tr("Properties"), edit_properties, "", "");
    KORVEL_ACTION(act_edit_delete, tr("&Delete"), edit_delete, QKeySequence(Qt::Key_Delete), "");
    KORVEL_ACTION(act_edit_duplicate, tr("Duplicate"), edit_duplicate, "Ctrl+D", "");
    KORVEL_ACTION(act_edit_position, tr("Edit Position"), edit_position, "", "");
    KORVEL_ACTION(act_edit_find, tr("&Find Component"), edit_find, "Ctrl+F", "find.png");
    KORVEL_ACTION(act_edit_change_side, tr("Change Footprint Side"), edit_change_side, "", "");
    KORVEL_ACTION(act_edit_ground_planes_sketch_mode_on, tr("Ground Planes Sketch Mode On"),
                  edit_ground_planes_sketch_mode_on, "", "");
    KORVEL_ACTION(act_actions_rotate_r, tr("Rotate Right"), actions_rotate_r, "Ctrl+R",
                  "shape_rotate_clockwise.png");
    KORVEL_ACTION(act_actions_rotate_l, tr("Rotate Left"), actions_rotate_l, "Ctrl+L",
                  "shape_rotate_anticlockwise.png");
    KORVEL_ACTION(act_actions_mirror_h, tr("Mirror Horizontal"), actions_mirror_h, "",
                  "shape_flip_horizontal.png");
    KORVEL_ACTION(act_actions_mirror_v, tr("Mirror Vertical"), actions_mirror_v, "",
                  "shape_flip_vertical.png");
    KORVEL_ACTION(act_actions_wire_width, tr("Wire Width"), actions_wire_width, "", "");
    KORVEL_ACTION(act_editor_find, tr("&Find"), editor_find, "", "find.png");
    KORVEL_ACTION(act_editor_style, tr("Style"), editor_style, "", "style.png");
    KORVEL_ACTION(act_actions_mode_drag, tr("Drag Mode"), actions_mode_drag, "", "");
    KORVEL_ACTION(act_actions_mode_move, tr("Move Mode"), actions_mode_move, "", "");
    KORVEL_ACTION(act_actions_edit_node_all_layers, tr("All layers"), actions_edit_node_all_layers,
                  "", "");
    KORVEL_ACTION(act_actions_edit_node_active_layer, tr("Active layer"),
                  actions_edit_node_active_layer, "", "");
    move_mode_group = new QActionGroup(this);
    node_edit_mode_group = new QActionGroup(this);
    for (QAction *a : {act_actions_mode_drag, act_actions_mode_move}) {
        a->setCheckable(true);
        move_mode_group->addAction(a);
    }
    for (QAction *a : {act_actions_edit_node_all_layers, act_actions_edit_node_active_layer}) {
        a->setCheckable(true);
        node_edit_mode_group->addAction(a);
    }

    // Project and document.
    KORVEL_ACTION(act_project_documents_manager, tr("Documents Manager"), project_documents_manager,
                  "", "");
    KORVEL_ACTION(act_documents_layers, tr("Layers"), documents_layers, "", "");
    KORVEL_ACTION(act_documents_artistic_grid, tr("Artistic Grid"), documents_artistic_grid, "",
                  "grid.png");
    KORVEL_ACTION(act_documents_grid, tr("Grid"), documents_grid, "", "grid.png");
    KORVEL_ACTION(act_documents_style, tr("Style"), documents_style, "", "style_edit.png");
    KORVEL_ACTION(act_documents_colours, tr("Colours"), documents_colours, "", "color_swatch.png");
    KORVEL_ACTION(act_documents_workspace, tr("Workspace"), documents_workspace, "", "");
    KORVEL_ACTION(act_documents_page, tr("Page Format and Labelling"), documents_page, "", "");
    KORVEL_ACTION(act_documents_realtime_drc, tr("Realtime DRC"), documents_realtime_drc, "", "");
    KORVEL_ACTION(act_documents_insulation_check, tr("Insulation Check"),
                  documents_insulation_check, "", "drc.png");
    KORVEL_ACTION(act_documents_clean_up, tr("Clean Up"), documents_clean_up, "", "");
    KORVEL_ACTION(act_documents_update_netlist, tr("Update Netlist"), documents_update_netlist, "",
                  "lightning.png");
    KORVEL_ACTION(act_documents_component_properties, tr("Properties"),
                  documents_component_properties, "", "");
    KORVEL_ACTION(act_documents_report, tr("Report NC"), documents_report, "", "");

    // Tool modes.
    KORVEL_ACTION(act_actions_select, tr("Select"), actions_select, "", "cursor_blue.png");
    KORVEL_ACTION(act_actions_edit_node, tr("Node Edit"), actions_edit_node, "", "chart_line.png");
    KORVEL_ACTION(act_actions_hand, tr("Hand"), actions_hand, "", "hand.png");
    KORVEL_ACTION(act_actions_zoom, tr("Zoom"), actions_zoom, "Ctrl+H", "magnifier.png");
    KORVEL_ACTION(act_actions_connection, tr("Insert Wire"), actions_connection, "", "wire.png");
    KORVEL_ACTION(act_actions_polyline, tr("Insert Polyline"), actions_polyline, "",
                  "draw_polyline.png");
    KORVEL_ACTION(act_actions_ground_plane, tr("Ground Plane"), actions_ground_plane, "",
                  "ground_plane.png");
    KORVEL_ACTION(act_actions_circle, tr("Insert Circle"), actions_circle, "", "draw_circle.png");
    KORVEL_ACTION(act_actions_rectangle, tr("Insert Rectangle"), actions_rectangle, "",
                  "draw_rect.png");
    KORVEL_ACTION(act_actions_polygon, tr("Insert Polygon"), actions_polygon, "",
                  "draw_polygon.png");
    KORVEL_ACTION(act_actions_text, tr("Insert Text"), actions_text, "", "font.png");
    KORVEL_ACTION(act_actions_pin, tr("Insert Pin"), actions_pin, "", "flag_blue.png");
    KORVEL_ACTION(act_actions_padvia, tr("Insert Pad/Via"), actions_padvia, "", "pad.png");
    KORVEL_ACTION(act_actions_add, tr("Insert Component"), actions_add, "", "chip.png");
    KORVEL_ACTION(act_actions_port, tr("Insert Module Port"), actions_port, "", "tag_blue.png");
    KORVEL_ACTION(act_actions_set_origin, tr("Set Origin"), actions_set_origin, "",
                  "set_origin.png");
    KORVEL_ACTION(act_actions_ruler, tr("Ruler"), actions_ruler, "", "ruler.png");
    KORVEL_ACTION(act_actions_add_power, tr("Insert Power"), actions_add_power, "", "power.png");
    KORVEL_ACTION(act_actions_edit_component, tr("Component Edit"), actions_edit_component, "",
                  "wand.png");
    tool_mode_group = new QActionGroup(this);
    for (QAction *a : {act_actions_select, act_actions_edit_node, act_actions_hand,
                       act_actions_zoom, act_actions_connection, act_actions_polyline,
                       act_actions_ground_plane, act_actions_circle, act_actions_rectangle,
                       act_actions_polygon, act_actions_text, act_actions_pin, act_actions_padvia,
                       act_actions_add, act_actions_port, act_actions_set_origin, act_actions_ruler,
                       act_actions_add_power, act_actions_edit_component}) {
        a->setCheckable(true);
        tool_mode_group->addAction(a);
    }
    // After the action's own slot has changed the tool.
    connect(tool_mode_group, &QActionGroup::triggered, this, &win_main::show_tool_hint);
    KORVEL_ACTION(act_actions_zoom_to_all, tr("Zoom to All"), actions_zoom_to_all, "",
                  "magnifier_all.png");

    // Output, tools, help.
    KORVEL_ACTION(act_output_bom, tr("Bill of Materials"), output_bom, "", "");
    KORVEL_ACTION(act_output_gerber, tr("Gerber"), output_gerber, "", "");
    KORVEL_ACTION(act_output_drill, tr("Drill"), output_drill, "", "");
    KORVEL_ACTION(act_output_board_and_drills, tr("Board and Drills"), output_board_and_drills, "",
                  "");
    KORVEL_ACTION(act_output_placement, tr("Placement File..."), output_placement, "", "");
    KORVEL_ACTION(act_output_fabrication, tr("Fabrication Package..."), output_fabrication, "", "");
    KORVEL_ACTION(act_tools_options, tr("Options"), tools_options, "", "wrench.png");
    KORVEL_ACTION(act_tools_general_default_settings, tr("Default settings"),
                  tools_general_default_settings, "", "");
    KORVEL_ACTION(act_tools_xml_editor, tr("XML editor"), tools_xml_editor, "", "");
    KORVEL_ACTION(act_tools_char_editor, tr("Char editor"), tools_char_editor, "", "");
    KORVEL_ACTION(act_tools_library_info, tr("Library Info"), tools_library_info, "", "");
    KORVEL_ACTION(act_library_import_kicad, tr("Import KiCad Library..."), library_import_kicad, "",
                  "");
    KORVEL_ACTION(act_tools_length_unit_converter, tr("Length unit converter"),
                  tools_length_unit_converter, "", "");
    KORVEL_ACTION(act_help_user_manual, tr("User Manual"), help_user_manual,
                  QKeySequence(Qt::Key_F1), "manual.png");
    KORVEL_ACTION(act_help_web, tr("Korvel on the web"), help_web, "", "house.png");
    KORVEL_ACTION(act_help_email, tr("E-Mail to us"), help_email, "", "email.png");
    KORVEL_ACTION(act_help_about, tr("&About"), help_about, "", "information.png");

    // Pop-up menus.
    KORVEL_ACTION(act_connection_finish_here, tr("Finish here"), connection_finish_here, "", "");
    KORVEL_ACTION(act_connection_finish_on_via, tr("Finish on via"), connection_finish_on_via, "",
                  "");
    KORVEL_ACTION(act_connection_exit, tr("Exit"), connection_exit, "", "");
    KORVEL_ACTION(act_edit_node_delete, tr("Delete Node"), edit_node_delete, "", "");
    KORVEL_ACTION(act_edit_node_insert, tr("Insert Node"), edit_node_insert, "", "");
    KORVEL_ACTION(act_edit_component_rotate_r, tr("Rotate Right"), edit_component_rotate_r, "", "");
    KORVEL_ACTION(act_edit_component_rotate_l, tr("Rotate Left"), edit_component_rotate_l, "", "");
    KORVEL_ACTION(act_edit_component_pad, tr("Properties"), edit_component_pad, "", "");

    // Keyboard only: on the window itself, so the keys work whichever widget has the focus.
    KORVEL_ACTION(act_actions_escape, QString(), actions_escape, QKeySequence(Qt::Key_Escape), "");
    KORVEL_ACTION(act_mainwindow_select_tab, QString(), mainwindow_select_tab, "Tab", "");
    KORVEL_ACTION(act_mainwindow_select_spacebar, QString(), mainwindow_select_spacebar,
                  QKeySequence(Qt::Key_Space), "");
    KORVEL_ACTION(act_mainwindow_panUp, QString(), mainwindow_panUp, QKeySequence(Qt::Key_Up), "");
    KORVEL_ACTION(act_mainwindow_panDown, QString(), mainwindow_panDown, QKeySequence(Qt::Key_Down),
                  "");
    KORVEL_ACTION(act_mainwindow_panLeft, QString(), mainwindow_panLeft, QKeySequence(Qt::Key_Left),
                  "");
    KORVEL_ACTION(act_mainwindow_panRight, QString(), mainwindow_panRight,
                  QKeySequence(Qt::Key_Right), "");
    KORVEL_ACTION(act_mainwindow_zoom_in, QString(), mainwindow_zoom_in,
                  QKeySequence(Qt::Key_PageUp), "");
    KORVEL_ACTION(act_mainwindow_zoom_out, QString(), mainwindow_zoom_out,
                  QKeySequence(Qt::Key_PageDown), "");
    addActions({act_actions_escape, act_mainwindow_select_tab, act_mainwindow_select_spacebar,
                act_mainwindow_panUp, act_mainwindow_panDown, act_mainwindow_panLeft,
                act_mainwindow_panRight, act_mainwindow_zoom_in, act_mainwindow_zoom_out,
                act_actions_mode_drag, act_actions_mode_move, act_actions_edit_node_all_layers,
                act_actions_edit_node_active_layer});

    // Commands whose work is not built yet start (and stay) disabled.
    for (QAction *a : findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (slot_pending(a->property("slot").toString()))
            a->setEnabled(false);
    }
}

void win_main::create_menus() {
    // The window owns its menus; which of them the menu bar shows is change_file_type's choice.
    auto new_menu = [this](const QString &title, const char *name) {
        QMenu *m = new QMenu(title, this);
        m->setObjectName(QLatin1String(name));
        return m;
    };

    menu_file = new_menu(tr("&File"), "menu_file");
    menu_file_new = menu_file->addMenu(tr("New"));
    menu_file_new->addActions({act_file_new_prj, act_file_new_ssf, act_file_new_pff});
    menu_file_open_sub = menu_file->addMenu(tr("Open"));
    menu_file_open_sub->addActions({act_file_open_prj, act_file_open_ssf, act_file_open_pff});
    menu_file_open_sub->addSeparator();
    menu_file_open_sub->addAction(act_file_open_examples);
    menu_file->addSeparator();
    menu_file->addAction(act_file_close);
    menu_file->addSeparator();
    menu_file->addActions({act_file_save, act_file_save_as});
    menu_file->addSeparator();
    menu_file->addActions({act_file_print, act_file_print_to_pdf});
    menu_file->addSeparator();
    for (QAction *a : act_file_recent)
        menu_file->addAction(a);
    menu_file->addSeparator();
    menu_file->addAction(act_file_exit);
    connect(menu_file, &QMenu::aboutToShow, this, &win_main::menu_file_open);

    menu_transform = new_menu(tr("Transform"), "menu_transform");
    menu_transform->addActions({act_actions_rotate_r, act_actions_rotate_l});
    menu_transform->addSeparator();
    menu_transform->addActions({act_actions_mirror_h, act_actions_mirror_v});

    // A submenu whose entries are all disabled is disabled itself, and comes back with the
    // first entry that is enabled.
    auto follow_entries = [this](QMenu *menu) {
        auto refresh = [menu]() {
            bool any = false;
            for (const QAction *a : menu->actions())
                any = any || (!a->isSeparator() && a->isEnabled());
            menu->menuAction()->setEnabled(any);
        };
        for (QAction *a : menu->actions())
            connect(a, &QAction::changed, menu, refresh);
        refresh();
    };
    follow_entries(menu_transform);

    menu_edit = new_menu(tr("&Edit"), "menu_edit");
    menu_edit->addActions({act_edit_undo, act_edit_redo, act_edit_undo_redo_history});
    menu_edit->addSeparator();
    menu_edit->addActions({act_edit_cut, act_edit_copy, act_edit_paste});
    menu_edit->addSeparator();
    menu_edit->addActions({act_actions_mode_drag, act_actions_mode_move});
    menu_edit->addSeparator();
    menu_edit->addActions(
        {act_edit_select_t, act_edit_select_c, act_edit_select_n, act_edit_select_all});
    menu_edit->addSeparator();
    menu_edit->addActions({act_edit_delete, act_edit_duplicate, act_edit_position});
    menu_edit->addSeparator();
    menu_edit->addAction(act_edit_find);
    menu_edit->addSeparator();
    menu_edit->addMenu(menu_transform);
    menu_edit->addSeparator();
    menu_edit->addAction(act_edit_change_side);
    menu_edit->addSeparator();
    menu_edit->addAction(act_edit_ground_planes_sketch_mode_on);
    menu_edit->addSeparator();
    menu_edit->addAction(act_edit_properties);

    menu_edit_info = new_menu(tr("&Edit"), "menu_edit_info");
    menu_edit_info->addActions({act_edit_undo, act_edit_redo});
    menu_edit_info->addSeparator();
    menu_edit_info->addActions({act_edit_cut, act_edit_copy, act_edit_paste});
    menu_edit_info->addSeparator();
    menu_edit_info->addAction(act_editor_find);
    menu_edit_info->addSeparator();
    menu_edit_info->addAction(act_editor_style);

    menu_project = new_menu(tr("&Project"), "menu_project");
    connect(menu_project, &QMenu::aboutToShow, this, &win_main::menu_project_open);
    menu_document = new_menu(tr("&Document"), "menu_document");
    connect(menu_document, &QMenu::aboutToShow, this, &win_main::menu_document_open);
    menu_part = new_menu(tr("Part"), "menu_part");

    menu_output = new_menu(tr("&Output"), "menu_output");
    menu_output->addSeparator();
    menu_output->addAction(act_output_bom);
    menu_output->addSeparator();
    menu_output->addActions({act_output_gerber, act_output_drill, act_output_board_and_drills});
    menu_output->addSeparator();
    menu_output->addActions({act_output_placement, act_output_fabrication});

    menu_library = new_menu(tr("&Library"), "menu_library");
    menu_library->addAction(act_library_import_kicad);
    menu_library->addSeparator();
    menu_library->addAction(act_tools_library_info);

    menu_tools = new_menu(tr("&Tools"), "menu_tools");
    menu_tools->addActions({act_tools_options, act_tools_general_default_settings});
    menu_tools->addSeparator();
    menu_tools->addActions({act_tools_xml_editor, act_tools_char_editor, act_tools_library_info});
    menu_tools->addSeparator();
    menu_tools->addAction(act_tools_length_unit_converter);

    menu_help = new_menu(tr("&Help"), "menu_help");
    menu_help->addAction(act_help_user_manual);
    menu_help->addSeparator();
    menu_help->addActions({act_help_web, act_help_email});
    menu_help->addSeparator();
    menu_help->addAction(act_help_about);

    // Context menus of the views.
    menu_context_sch = new_menu(QString(), "menu_context_sch");
    menu_context_pcb = new_menu(QString(), "menu_context_pcb");
    for (QMenu *m : {menu_context_sch, menu_context_pcb}) {
        m->addActions(
            {act_edit_select_t, act_edit_select_c, act_edit_select_n, act_edit_select_all});
        m->addSeparator();
        m->addActions({act_edit_delete, act_edit_duplicate, act_edit_position});
        m->addSeparator();
        m->addMenu(menu_transform);
        m->addSeparator();
    }
    menu_context_sch->addAction(act_edit_properties);
    menu_context_pcb->addAction(act_actions_wire_width);
    menu_context_pcb->addSeparator();
    menu_context_pcb->addAction(act_edit_change_side);
    menu_context_pcb->addSeparator();
    menu_context_pcb->addAction(act_edit_ground_planes_sketch_mode_on);
    menu_context_pcb->addSeparator();
    menu_context_pcb->addAction(act_edit_properties);

    menu_context_wire = new_menu(QString(), "menu_context_wire");
    menu_context_wire->addAction(act_connection_finish_here);
    menu_context_wire->addSeparator();
    menu_context_wire->addAction(act_connection_exit);
    menu_context_track = new_menu(QString(), "menu_context_track");
    menu_context_track->addActions({act_connection_finish_here, act_connection_finish_on_via});
    menu_context_track->addSeparator();
    menu_context_track->addAction(act_actions_wire_width);
    menu_context_track->addSeparator();
    menu_context_track->addAction(act_connection_exit);

    menu_node_edit = new_menu(QString(), "menu_node_edit");
    connect(menu_node_edit, &QMenu::aboutToShow, this, &win_main::menu_edit_node_open);
    menu_component_edit = new_menu(QString(), "menu_component_edit");
    connect(menu_component_edit, &QMenu::aboutToShow, this, &win_main::menu_edit_component_open);

    menu_move_modes = new_menu(QString(), "menu_move_modes");
    menu_move_modes->addActions({act_actions_mode_drag, act_actions_mode_move});
    menu_node_edit_modes = new_menu(QString(), "menu_node_edit_modes");
    menu_node_edit_modes->addActions(
        {act_actions_edit_node_all_layers, act_actions_edit_node_active_layer});
}

void win_main::create_tool_bars() {
    toolbar_standard = addToolBar(tr("Standard"));
    toolbar_standard->setObjectName(QStringLiteral("S"));
    toolbar_standard->addActions(
        {act_file_new_prj_tb, act_file_open_prj_tb, act_file_save, act_file_print});

    toolbar_zoom = addToolBar(tr("Zoom"));
    toolbar_zoom->setObjectName(QStringLiteral("Z"));
    toolbar_zoom->addActions({act_actions_zoom, act_actions_zoom_to_all, act_actions_hand,
                              act_actions_set_origin, act_actions_ruler});

    toolbar_drawing = addToolBar(tr("Drawing"));
    toolbar_drawing->setObjectName(QStringLiteral("D"));
    toolbar_drawing->addActions({act_actions_select, act_actions_edit_node, act_actions_connection,
                                 act_actions_text, act_actions_polyline, act_actions_circle,
                                 act_actions_rectangle, act_actions_polygon,
                                 act_actions_ground_plane, act_actions_pin, act_actions_padvia,
                                 act_actions_add, act_actions_port, act_actions_add_power,
                                 act_actions_edit_component, act_documents_update_netlist});
    // Drop-downs of "Select" and "Node Edit" (delayed pop-up, the tool button's default).
    if (auto *b = qobject_cast<QToolButton *>(toolbar_drawing->widgetForAction(act_actions_select)))
        b->setMenu(menu_move_modes);
    if (auto *b =
            qobject_cast<QToolButton *>(toolbar_drawing->widgetForAction(act_actions_edit_node)))
        b->setMenu(menu_node_edit_modes);
}

void win_main::create_status_bar() {
    QStatusBar *bar = statusBar();
    bar->setFixedHeight(25);

    sb_layer = new QComboBox(bar);
    sb_layer->setObjectName(QStringLiteral("sb_layer"));
    sb_layer->setFocusPolicy(Qt::NoFocus);
    sb_layer->hide();
    connect(sb_layer, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &win_main::sb_layer_changed);
    bar->addPermanentWidget(sb_layer);

    sb_grid = new QToolButton(bar);
    sb_grid->setObjectName(QStringLiteral("sb_grid"));
    sb_grid->setIcon(resource_icon("grid.png"));
    sb_grid->setAutoRaise(true);
    sb_grid->setEnabled(false);
    connect(sb_grid, &QToolButton::pressed, this, &win_main::sb_grid_pressed);
    bar->addPermanentWidget(sb_grid);

    sb_style = new QToolButton(bar);
    sb_style->setObjectName(QStringLiteral("sb_style"));
    sb_style->setIcon(resource_icon("style_edit.png"));
    sb_style->setAutoRaise(true);
    sb_style->setEnabled(false);
    connect(sb_style, &QToolButton::pressed, this, &win_main::sb_style_pressed);
    bar->addPermanentWidget(sb_style);

    sb_zoom = new zoom_box(bar);
    sb_zoom->setObjectName(QStringLiteral("sb_zoom"));
    sb_zoom->setEnabled(false);
    bar->addPermanentWidget(sb_zoom);

    // The hint sits where the toolkit shows its messages, which hide it while they last.
    sb_hint = new QLabel(bar);
    sb_hint->setObjectName(QStringLiteral("sb_hint"));
    // The hint takes only the room the boxes and read-outs leave: a long hint must never
    // squeeze the layer box into "Coppe" (the whole hint is in its tooltip).
    sb_hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(sb_hint, 1);

    for (size_t i = 0; i < sb_labels.size(); ++i) {
        QLabel *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("sb_label_%1").arg(i));
        label->setFixedWidth(125);
        label->setFrameStyle(QFrame::StyledPanel);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setMargin(0);
        sb_labels[i] = label;
        bar->addPermanentWidget(label);
    }

    sb_unit = new QComboBox(bar);
    sb_unit->setObjectName(QStringLiteral("sb_unit"));
    sb_unit->addItems(unit_names());
    sb_unit->setCurrentIndex(state.measure_unit);
    sb_unit->setEnabled(false);
    connect(sb_unit, QOverload<int>::of(&QComboBox::activated), this, &win_main::sb_um_change);
    bar->addPermanentWidget(sb_unit);
}

void win_main::closeEvent(QCloseEvent *event) {
    if (maybe_save())
        event->accept();
    else
        event->ignore();
}

// --- Help ---

void win_main::set_manual(const QString &index_page) {
    manual_index = index_page;
    act_help_user_manual->setEnabled(!index_page.isEmpty() && QFileInfo(index_page).isFile());
    if (start_panel *panel = start_page())
        panel->manual_button()->setEnabled(act_help_user_manual->isEnabled());
}

start_panel *win_main::start_page() const {
    return qobject_cast<start_panel *>(centralWidget());
}

void win_main::show_start_panel() {
    if (shutting_down)
        return;
    QStringList examples;
    const QDir folder(state.folders.examples());
    for (const QString &name :
         folder.entryList({QStringLiteral("*.kvl")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        examples << folder.filePath(name);
    QStringList recent;
    for (const QString &path : state.recent_files)
        recent << path;
    auto *panel = new start_panel(examples, recent, act_help_user_manual->isEnabled(), this);
    // Queued: opening a file replaces the panel, which must not go while its click is handled.
    connect(panel, &start_panel::new_project_chosen, this, &win_main::file_new_prj,
            Qt::QueuedConnection);
    connect(panel, &start_panel::open_project_chosen, this, &win_main::file_open_prj,
            Qt::QueuedConnection);
    connect(panel, &start_panel::manual_chosen, this, &win_main::help_user_manual,
            Qt::QueuedConnection);
    connect(
        panel, &start_panel::file_chosen, this,
        [this](const QString &path) {
            if (file_type() == file_none && open_file(path))
                update_recent_files(path);
        },
        Qt::QueuedConnection);
    setCentralWidget(panel);
    panel->show();
}

void win_main::show_tool_hint() {
    const tool_controller *tools = current_tools();
    sb_hint->setText(tools ? tool_hint(tools->mode(), current_kind() == doc_pcb) : QString());
    sb_hint->setToolTip(sb_hint->text());
}

win_manual_viewer *win_main::manual_reader() const {
    return manual_viewer;
}

void win_main::help_user_manual() {
    finish_current_operation();
    if (manual_index.isEmpty() || !QFileInfo(manual_index).isFile()) {
        dialogs.warn(this, tr("Korvel"), tr("The user manual is not installed."));
        return;
    }
    const QUrl page = QUrl::fromLocalFile(QFileInfo(manual_index).absoluteFilePath());
    if (dialogs.open_url(page))
        return;
    // No browser took it: the manual's own reader shows it.
    if (!manual_viewer) {
        manual_viewer = new win_manual_viewer(this);
        manual_viewer->show_page(page);
    }
    manual_viewer->show();
    manual_viewer->raise();
    manual_viewer->activateWindow();
}

void win_main::help_web() {
    finish_current_operation();
    if (!dialogs.open_url(QUrl(QLatin1String(web_page))))
        dialogs.warn(this, tr("Korvel"),
                     tr("No web browser was found to open %1.").arg(QLatin1String(web_page)));
}

void win_main::help_email() {
    finish_current_operation();
    const QUrl mail(QString::fromLatin1(support_mail));
    if (!dialogs.open_url(mail))
        dialogs.warn(this, tr("Korvel"),
                     tr("No e-mail program was found to write to %1.").arg(mail.path()));
}

void win_main::help_about() {
    finish_current_operation();
    win_help_about about(this);
    about.exec();
}

// --- Menus ---

void win_main::menu_file_open() {
    for (int i = 0; i < recent_file_count; ++i)
        act_file_recent[size_t(i)]->setVisible(!state.recent_files[size_t(i)].isEmpty());
}

void win_main::TE_popup_menu(const QPoint &position) {
    QWidget *editor = state.current_view;
    menu_edit_info->exec(editor ? editor->mapToGlobal(position) : QCursor::pos());
}
