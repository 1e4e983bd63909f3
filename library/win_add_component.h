#pragma once
// The library browser: a tree of the symbol files (with their devices) or of the footprint
// files, a name filter, and previews of the chosen symbol and its footprint. It serves the
// "Insert Component" command (placement form) and the footprint choice of the component
// properties (choose-footprint form). Previews are painted from scratch documents of the
// dialog's own, so the program's current view and file are never touched.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class default_settings;

// The user's own library folders, shown in the browser beside the program's.
struct user_library_folders {
    QString symbols;
    QString footprints;
};

class win_add_component : public QDialog {
    Q_OBJECT
public:
    enum mode { placement, choose_footprint };
    // `schematic`: the current document is a sheet (placement form then shows symbols).
    // `user`: the user's own library, whose folders and parts are listed with the program's
    // (a part in both is taken from the program's, as links are resolved).
    win_add_component(mode form, bool schematic, const QString &symbol_folder,
                      const QString &footprint_folder, const default_settings *working,
                      QWidget *parent = nullptr, const user_library_folders &user = {});

    bool symbol_mode() const { return symbols; }
    QTreeWidget *tree() const { return tree_widget; }
    QCheckBox *filter_check() const { return check; }
    QLineEdit *filter_edit() const { return edit; }
    QPushButton *accept_button() const { return add_button; }
    QLabel *message_line() const { return message; }
    QLabel *upper_preview() const { return preview_upper; }
    QLabel *lower_preview() const { return preview_lower; }
    // Every item that stands for a file or a device, in creation order.
    const QList<QTreeWidgetItem *> &file_items() const { return files; }
    // Whether the filter shows the item (it and all that holds it), whether or not its folder
    // is open.
    bool filter_shows(const QTreeWidgetItem *item) const;

    // The chosen item: the file to place (absolute path), and for a symbol with a footprint the
    // value (symbol or device name) and footprint path (relative to the footprint folder).
    QString chosen_file() const;
    // The chosen file relative to the library folder ("/" between folders).
    QString chosen_relative_path() const;
    bool chosen_has_footprint() const;
    QString chosen_value() const;
    QString chosen_footprint() const;

    // Makes the footprint at `path` (relative to the footprint folder) the current item; a
    // path that is not in the folder is reported in a warning.
    void preselect_footprint(const QString &path);

    // Paints a library file into a picture of size×size pixels: a symbol (schematic) or a
    // footprint; false (and a null picture) when the file cannot be read, *error then says why.
    static bool preview_picture(const QString &path, bool schematic,
                                const default_settings &working, int size, QImage *picture,
                                QString *error);

public slots:
    void component_changed(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void apply_filter();
    void apply_filter(int state);

private:
    bool load_preview(const QString &path, QLabel *label, bool schematic);
    void fill_tree();
    // The file of an item: in the library folder its row was listed from.
    QString item_file(const QTreeWidgetItem *item) const;
    QString footprint_file(const QString &relative, QString *refusal) const;

    bool symbols;
    QString root, symbol_root, footprint_root;
    QString user_root, user_footprint_root;
    const default_settings *settings;
    QTreeWidget *tree_widget;
    QCheckBox *check;
    QLineEdit *edit;
    QLabel *preview_upper, *preview_lower, *message;
    QPushButton *add_button;
    QList<QTreeWidgetItem *> files;
    // Every item in creation order (a parent before what it holds), with its parent's index,
    // whether it is a file item, the end of its own rows (its index + 1 + its descendants), its
    // name (matching a kept text is cheaper than reading it back from the item), whether the
    // filter leaves it out, the hidden state the item has, and whether it is expanded.
    // The filter changes only rows that can be seen (their parents shown and expanded); the
    // rest follow when their parent is expanded, so a keystroke costs what is on screen.
    struct row {
        QTreeWidgetItem *item;
        int parent;
        bool file;
        int end;
        QString name;
        bool filtered_out;
        bool hidden;
        bool expanded;
    };
    void show_rows(int first, int last);
    void item_expanded(QTreeWidgetItem *item, bool expanded);
    QTreeWidgetItem *previewed = nullptr;
    QVector<row> rows;
};
