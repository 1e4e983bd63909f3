#pragma once
// The one main window of the editor: every action with its text, shortcut and icon, the menus,
// the three tool bars and the status bar, the window geometry kept in the settings store, the
// close protocol and the Help commands. It owns the application-wide state (application_state).
//
// Actions are public members named act_<slot> after the slot they trigger, so that the code of
// each command can reach its action; their objectName is the same name without "act_". A slot
// whose work is not built yet is listed by its file with pending_slots, and its action stays
// disabled: enable actions through enable_action().

#include "app/application_state.h"
#include "app/document_set.h"
#include "check/design_rules.h"
#include "dialogs/file_dialogs.h"
#include "tools/tool_host.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QTextEdit;
class QToolBar;
class QToolButton;
class tool_controller;
class start_panel;
class win_manual_viewer;
class win_violations;

class win_main : public QMainWindow {
    Q_OBJECT
public:
    explicit win_main(QWidget *parent = nullptr);
    ~win_main() override;

    application_state state;

    // The kind of the open file (file_none, file_project, file_symbol, file_footprint), as the
    // open project holds it.
    int file_type() const;
    // What the current tab shows, all derived from state.current_view: its sheet or board view
    // (null on an info page or with nothing open), its info page editor (null otherwise), its
    // document, and that document's kind (doc_sch, doc_pcb, doc_txt; -1 with nothing open).
    myGraphicsView *current_graphics_view() const;
    QTextEdit *current_info() const;
    myDocument *current_document() const;
    int current_kind() const;
    // Repaints the current sheet or board (its viewport: the view widget itself paints nothing).
    void repaint_current_view();

    // The index page of the user manual that Help > User Manual opens (empty: none), and the
    // built-in reader it uses when no browser takes the manual (null until then).
    QString manual_index;
    void set_manual(const QString &index_page);
    win_manual_viewer *manual_reader() const;
    // The panel shown while no file is open, or null.
    start_panel *start_page() const;
    // Shows the hint of the current view's tool in the status bar (empty with no view).
    void show_tool_hint();

    // Enables or disables an action; an action whose command is not built yet stays disabled.
    static void enable_action(QAction *action, bool enabled);
    // The action whose objectName is the name, or null.
    QAction *action(const QString &name) const;

    // Texts of the status-bar tooltips, from the working default settings.
    static QString grid_tooltip_text(bool schematic, const typed_default_settings &typed);
    static QString style_tooltip_text(bool schematic, const typed_default_settings &typed,
                                      int unit);

    // --- File ---
    QAction *act_file_new_prj_tb, *act_file_new_prj, *act_file_new_ssf, *act_file_new_pff;
    QAction *act_file_open_prj_tb, *act_file_open_prj, *act_file_open_ssf, *act_file_open_pff;
    QAction *act_file_open_examples, *act_file_close, *act_file_save, *act_file_save_as;
    QAction *act_file_print, *act_file_print_to_pdf, *act_file_exit;
    std::array<QAction *, recent_file_count> act_file_recent;
    // --- Edit ---
    QAction *act_edit_undo, *act_edit_redo, *act_edit_undo_redo_history;
    QAction *act_edit_cut, *act_edit_copy, *act_edit_paste;
    QAction *act_edit_select_t, *act_edit_select_c, *act_edit_select_n, *act_edit_select_all;
    QAction *act_edit_properties, *act_edit_delete, *act_edit_duplicate, *act_edit_position;
    QAction *act_edit_find, *act_edit_change_side, *act_edit_ground_planes_sketch_mode_on;
    QAction *act_actions_rotate_r, *act_actions_rotate_l, *act_actions_mirror_h;
    QAction *act_actions_mirror_v, *act_actions_wire_width;
    QAction *act_editor_find, *act_editor_style;
    QAction *act_actions_mode_drag, *act_actions_mode_move;
    QAction *act_actions_edit_node_all_layers, *act_actions_edit_node_active_layer;
    // --- Project and document ---
    QAction *act_project_documents_manager, *act_documents_layers;
    QAction *act_documents_artistic_grid, *act_documents_grid, *act_documents_style;
    QAction *act_documents_colours, *act_documents_workspace, *act_documents_page;
    QAction *act_documents_realtime_drc, *act_documents_insulation_check;
    QAction *act_documents_clean_up, *act_documents_update_netlist;
    QAction *act_documents_component_properties, *act_documents_report;
    // --- Tool modes (one exclusive group, in this order) ---
    QAction *act_actions_select, *act_actions_edit_node, *act_actions_hand, *act_actions_zoom;
    QAction *act_actions_connection, *act_actions_polyline, *act_actions_ground_plane;
    QAction *act_actions_circle, *act_actions_rectangle, *act_actions_polygon;
    QAction *act_actions_text, *act_actions_pin, *act_actions_padvia, *act_actions_add;
    QAction *act_actions_port, *act_actions_set_origin, *act_actions_ruler;
    QAction *act_actions_add_power, *act_actions_edit_component;
    QAction *act_actions_zoom_to_all;
    QActionGroup *tool_mode_group, *move_mode_group, *node_edit_mode_group;
    // --- Output, tools, help ---
    QAction *act_output_bom, *act_output_gerber, *act_output_drill, *act_output_board_and_drills;
    QAction *act_output_placement, *act_output_fabrication;
    QAction *act_tools_options, *act_tools_general_default_settings, *act_tools_xml_editor;
    QAction *act_tools_char_editor, *act_tools_library_info, *act_tools_length_unit_converter;
    QAction *act_library_import_kicad;
    QAction *act_help_user_manual, *act_help_web, *act_help_email, *act_help_about;
    // --- Pop-up menus ---
    QAction *act_connection_finish_here, *act_connection_finish_on_via, *act_connection_exit;
    QAction *act_edit_node_delete, *act_edit_node_insert;
    QAction *act_edit_component_rotate_r, *act_edit_component_rotate_l, *act_edit_component_pad;
    // --- Keyboard only ---
    QAction *act_actions_escape, *act_mainwindow_select_tab, *act_mainwindow_select_spacebar;
    QAction *act_mainwindow_panUp, *act_mainwindow_panDown, *act_mainwindow_panLeft;
    QAction *act_mainwindow_panRight, *act_mainwindow_zoom_in, *act_mainwindow_zoom_out;

    // Menus (owned by the window; change_file_type decides which the menu bar shows).
    QMenu *menu_file, *menu_file_new, *menu_file_open_sub;
    QMenu *menu_edit, *menu_edit_info, *menu_transform;
    QMenu *menu_project, *menu_document, *menu_part;
    QMenu *menu_output, *menu_library, *menu_tools, *menu_help;
    // Context menus of the document views.
    QMenu *menu_context_sch, *menu_context_pcb, *menu_context_wire, *menu_context_track;
    QMenu *menu_node_edit, *menu_component_edit;
    // Drop-down menus of the "Select" and "Node Edit" tool buttons.
    QMenu *menu_move_modes, *menu_node_edit_modes;

    QToolBar *toolbar_standard, *toolbar_zoom, *toolbar_drawing;

    // Status-bar widgets, left to right.
    QComboBox *sb_layer;
    QToolButton *sb_grid, *sb_style;
    QComboBox *sb_zoom;                // replaced by the zoom box of the document view code
    std::array<QLabel *, 4> sb_labels; // X, Y, DX, DY read-outs
    QLabel *sb_hint;                   // the hint of the tool in use, at the left
    QComboBox *sb_unit;

    bool project_menu_dirty = true;

    // The open file with its pages, and the dialogs the file commands ask through (tests
    // replace them).
    document_set docs;
    main_window_dialogs dialogs = main_window_dialogs::standard();
    // What the tools of every view ask of the window (tests replace the dialogs).
    tool_host tools_host;
    // The tool state of the current graphical view, or null.
    tool_controller *current_tools() const;

    // The close question of the file commands: true when the window may close.
    bool maybe_save();
    // Reads the file completely into a new project and, only when that worked, closes the open
    // file and shows the new one. A file that cannot be read leaves everything as it was.
    bool open_file(const QString &path);
    // Closes the open file and shows one read from `path` (the recent files stay as they are).
    void show_opened(std::unique_ptr<myProject> loaded, const QString &path);
    // Writes the open file to the path; true when it was written.
    bool save_file(const QString &path);
    void close_all_documents();
    // Shows a project that is already in memory (open_file hands over what it read; tests hand
    // over projects they built): its pages are added and its first page becomes current.
    void install_project(std::unique_ptr<myProject> project);
    // A new page of the open file (0 sheet, 1 board, 2 info page) named `name`.
    QWidget *add_document(int kind, const QString &name);
    QString new_document_name(int kind) const;
    void update_recent_files(const QString &path);
    // Records a change that a save would write but that is not an undo command, so that the
    // file shows as modified and closing asks first; the tab of `page`, when given, shows the
    // "*" too.
    void mark_changed(const myDocument *page = nullptr);
    // Recomputes the "*" of the tabs and the window's modified mark.
    void refresh_modified();
    // Opens a recovery copy as the file it was made from: shown under that file's name and
    // marked modified, so that the next save writes the user's file (or, for a design never
    // saved, asks for a name). The recent files do not learn the copy's path. A copy that
    // cannot be read leaves everything as it was and returns false with *why, which names the
    // design by `file_name`, not by the copy's path.
    bool open_recovered(const QString &copy_path, const QString &original_path,
                        const QString &file_name, QString *why = nullptr);
    // The document of a tab page.
    myDocument *page_document(int index) const;
    // Enables the drawing tools that the current document and active layer allow; a tool in use
    // that became unavailable is swapped (wire <-> polyline).
    void update_track_tools();
    // Enables the Edit-menu commands that the current selection and clipboard allow.
    void update_edit_actions();
    // The Node Edit icon shows whether node editing on a board looks at all layers or at the
    // active one.
    void show_node_edit_layers();
    // Before an output of the board: when its ground planes are only sketched, asks "Ground
    // Planes are only sketched." with "Refill now" (refills them, as a change the next save
    // writes), "Write as Sketched" and "Cancel". False when the output should not go on.
    bool settle_sketched_planes(myDocument *board);

public slots:
    // File commands.
    void file_new_prj();
    void file_new_ssf();
    void file_new_pff();
    void file_open_prj();
    void file_open_ssf();
    void file_open_pff();
    void file_open_examples();
    void file_close();
    void file_save();
    void file_save_as();
    void file_recent_1();
    void file_recent_2();
    void file_recent_3();
    void file_recent_4();
    void change_file_type(int new_file_type);
    void change_document(int doc);
    void file_print();
    void file_print_to_pdf();
    // Editing.
    void edit_undo();
    void edit_redo();
    void edit_undo_redo_history();
    void edit_cut();
    void edit_copy();
    void edit_paste();
    void edit_delete();
    void edit_duplicate();
    void edit_position();
    void edit_select_t();
    void edit_select_c();
    void edit_select_n();
    void edit_select_all();
    void edit_change_side();
    void edit_ground_planes_sketch_mode_on();
    void actions_rotate_r();
    void actions_rotate_l();
    void actions_mirror_h();
    void actions_mirror_v();
    void actions_wire_width();
    void part_update_all();
    // Tool modes and pointer operations.
    void actions_select();
    void actions_edit_node();
    void actions_hand();
    void actions_connection();
    void actions_polyline();
    void actions_ground_plane();
    void actions_circle();
    void actions_rectangle();
    void actions_polygon();
    void actions_text();
    void actions_pin();
    void actions_padvia();
    void actions_add();
    void actions_port();
    void actions_set_origin();
    void actions_ruler();
    void actions_add_power();
    void actions_edit_component();
    void actions_mode_drag();
    void actions_mode_move();
    void actions_edit_node_all_layers();
    void actions_edit_node_active_layer();
    void actions_escape();
    void edit_node_delete();
    void edit_node_insert();
    void edit_component_rotate_r();
    void edit_component_rotate_l();
    void edit_component_pad();
    void mainwindow_select_tab();
    void mainwindow_select_spacebar();
    void connection_add_segment();
    void connection_finish_here();
    void connection_finish_on_via();
    void connection_exit();
    void line_exit();
    void change_selection();
    // Zoom and pan.
    void mainwindow_panUp();
    void mainwindow_panDown();
    void mainwindow_panLeft();
    void mainwindow_panRight();
    void mainwindow_zoom_in();
    void mainwindow_zoom_out();
    void actions_zoom();
    void actions_zoom_to_all();
    // Project and documents.
    void project_documents_manager();
    void documents_update_netlist();
    void documents_realtime_drc();
    void documents_insulation_check();
    // "Check again" of the violation list: the last check's rules on the board as it is now.
    void documents_check_again();
    // A row of the violation list: centres the board on it and selects its objects.
    void violation_chosen(int index);
    void documents_clean_up();
    void documents_report();
    void documents_grid();
    void documents_artistic_grid();
    void documents_style();
    void documents_colours();
    void documents_workspace();
    void tools_general_default_settings();
    void tools_options();
    void documents_layers();
    void documents_page();
    void documents_component_properties();
    void edit_properties();
    void part_available();
    // Outputs.
    void output_bom();
    void output_gerber();
    void output_drill();
    void output_board_and_drills();
    void output_placement();
    void output_fabrication();
    // Tools.
    void tools_library_info();
    void library_import_kicad();
    void tools_char_editor();
    void tools_xml_editor();
    void tools_length_unit_converter();
    void edit_find();
    void editor_find();
    void editor_style();
    // Help, menus and the status bar.
    void help_user_manual();
    void help_web();
    void help_email();
    void help_about();
    void edit_can_undo_changed(bool can_undo);
    void edit_can_redo_changed(bool can_redo);
    void menu_file_open();
    void menu_project_open();
    void menu_project_esegui_voce();
    void menu_document_open();
    void menu_part_update();
    void menu_part_esegui_voce();
    void menu_edit_node_open();
    void menu_edit_component_open();
    void TE_popup_menu(const QPoint &position);
    void sb_refresh();
    void sb_layer_changed(int index);
    void sb_grid_pressed();
    void sb_grid_tooltip();
    void sb_style_pressed();
    void sb_style_tooltip();
    void sb_um_change(int index);

signals:
    // The open file was saved, or closed (also when another file replaces it).
    void file_saved_or_closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Clicks and keys in a document view may change its selection: the Edit menu follows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create_actions();
    void create_menus();
    void create_tool_bars();
    void create_status_bar();
    void read_preferences();
    // Ends any pointer operation in progress on the current view before a command starts.
    void finish_current_operation();
    // Loads the stroke-font glyphs from the font folder into the application-wide table.
    void load_vector_font();
    // Puts the start panel in the central area (nothing is open).
    void show_start_panel();
    bool shutting_down = false;

    QPointer<win_manual_viewer> manual_viewer;

    // File commands (win_main_files.cpp, win_main_tabs.cpp).
    QWidget *add_page(myDocument *document);
    // Pointer tools (win_main_pointer.cpp): a new view gets its tool state; a view shown again
    // shows its own tool in the tool bar.
    void install_tools(myGraphicsView *view);
    void show_view_tool();
    void set_current_tool(tool_mode mode);
    // Edit operations (win_main_editing.cpp): rotate or mirror the selection; let the pasted
    // or duplicated items of the placement buffer float under the pointer until a click drops
    // them in one macro.
    void transform_selection(QAction *action, bool rotating, bool flag);
    myObject *routed_wire() const;
    void float_placement_buffer(const QString &macro_text);
    void drop_placement_buffer(myGraphicsView *view, QPoint offset, const QString &macro_text);
    // The floating placement (paste, duplicate, library part): the grid point under the pointer
    // (the middle of the view while the pointer is elsewhere) for the Insert Component tool; and
    // the way back to the tool `back` once the placement has ended without a further one.
    QPoint placement_point(myGraphicsView *view) const;
    void leave_placement(myGraphicsView *view, tool_mode back);
    // Library placement (win_main_library.cpp): the part floats, each click drops a copy.
    void float_library_part(myGraphicsView *view, QPoint at, tool_mode back);
    void connect_tools_host();
    void refresh_page_labels();
    bool anchor_check();
    bool save_current(bool choose_path);
    QString run_file_dialog(file_dialog kind, const QString &start);
    // Where project dialogs start: the last project folder, or while that does not exist (the
    // default one on a first start) the user's documents folder, else the home folder.
    QString project_folder() const;
    void clear_undo_histories();
    // The design-rule check of the project's board with the rules of state.drc: flags, fills
    // the violation list and, with `tell`, says how many of each kind it found.
    void run_rule_check(bool tell);

public:
    // The violation list (created by the first check) and the board view its report is for.
    win_violations *violations_dock = nullptr;

private:
    rule_report last_rules;
    QPointer<myGraphicsView> rules_view;
};
