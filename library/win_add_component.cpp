/*
 * A dialog that shows a library folder as a tree, previews the current row and hands back the
 * choice. fill_tree flattens the tree depth first into `rows`, where a row's descendants run from
 * the next index up to its `end`; each item carries its index, so filtering and unfolding work on
 * index ranges. component_changed loads the previews and alone decides whether the accept button
 * is enabled once the dialog is built. The chosen_ methods read the current item's columns, two of
 * which are hidden and hold paths.
 */
#include "library/win_add_component.h"

#include "io/library_index.h"
#include "io/xml_sax_handler.h"
#include "library/component_placement.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "output/document_image.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace {

enum column { col_name = 0, col_footprint = 1, col_path = 2, col_footprint_path = 3 };
constexpr int preview_size = 300;

// Names in the order people count them: letter case aside, and a run of digits by its number,
// so that SOIC-8 comes before SOIC-14 and Conn_1x2 before Conn_1x10.
int compare_names(const QString &x, const QString &y) {
    // The result is negative, zero or positive. Zero does not mean identical: "r1" and "R01"
    // compare equal, so a sort needs a further test for a fixed order.
    int i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (x.at(i).isDigit() && y.at(j).isDigit()) {
            int a = i, b = j;
            // Leading zeros are skipped, so that 007 and 7 count as the same number.
            while (a < x.size() && x.at(a) == QLatin1Char('0'))
                ++a;
            while (b < y.size() && y.at(b) == QLatin1Char('0'))
                ++b;
            int end_x = a, end_y = b;
            while (end_x < x.size() && x.at(end_x).isDigit())
                ++end_x;
            while (end_y < y.size() && y.at(end_y).isDigit())
                ++end_y;
            // Without leading zeros the longer run is the larger number: 8 has one digit and 14
            // has two, so 8 comes first. Nothing is converted, so long runs cannot overflow.
            if (end_x - a != end_y - b)
                return end_x - a < end_y - b ? -1 : 1;
            // Runs of equal length are decided by their first differing digit, as in 12 and 15.
            for (; a < end_x; ++a, ++b) {
                if (x.at(a) != y.at(b))
                    return x.at(a) < y.at(b) ? -1 : 1;
            }
            i = end_x;
            j = end_y;
            continue;
        }
        const QChar p = x.at(i).toCaseFolded(), q = y.at(j).toCaseFolded();
        if (p != q)
            return p < q ? -1 : 1;
        ++i;
        ++j;
    }
    // One name has run out, and the shorter one comes first: SOIC against SOIC-8 gives 0 - 2 = -2.
    return (x.size() - i) - (y.size() - j);
}

} // namespace

// Symbols are listed only when placing on a schematic; placing on a board and choosing a footprint
// both list footprints. `root` follows from that choice and is the folder that the paths in the
// tree are relative to.
win_add_component::win_add_component(mode form, bool schematic, const QString &symbol_folder,
                                     const QString &footprint_folder,
                                     const default_settings *working, QWidget *parent)
    : QDialog(parent), symbols(form == placement && schematic), symbol_root(symbol_folder),
      footprint_root(footprint_folder), settings(working) {
    root = symbols ? symbol_root : footprint_root;
    setWindowTitle(form == placement ? tr("Insert Component") : tr("Choose a footprint"));

    tree_widget = new QTreeWidget;
    tree_widget->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_widget->setFixedWidth(500);
    tree_widget->setColumnCount(4);
    if (symbols) {
        tree_widget->setHeaderLabels({tr("Symbol"), tr("Footprint")});
        tree_widget->setColumnWidth(col_name, 300);
    } else {
        tree_widget->setHeaderLabels({tr("Footprint")});
        tree_widget->setColumnHidden(col_footprint, true);
    }
    tree_widget->setColumnHidden(col_path, true);
    tree_widget->setColumnHidden(col_footprint_path, true);
    tree_widget->header()->setStretchLastSection(true);

    check = new QCheckBox(tr("Filter components whose names contain"));
    // The asterisk matches every name, so ticking the box without typing hides no file.
    edit = new QLineEdit(QStringLiteral("*"));
    edit->setEnabled(false);

    auto make_preview = [] {
        auto *label = new QLabel;
        // The same size that load_preview asks for, so the picture fills the label without
        // scaling.
        label->setFixedSize(preview_size, preview_size);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    preview_upper = make_preview();
    preview_lower = make_preview();
    message = new QLabel;
    message->setWordWrap(true);
    auto *preview_group = new QGroupBox(tr("Preview"));
    auto *preview_layout = new QVBoxLayout(preview_group);
    preview_layout->addWidget(preview_upper);
    preview_layout->addWidget(preview_lower);
    preview_layout->addWidget(message);
    preview_layout->addStretch();

    add_button = new QPushButton(form == placement ? tr("Add") : tr("Ok"));
    add_button->setDefault(true);
    add_button->setEnabled(false);
    auto *cancel = new QPushButton(tr("Cancel"));
    connect(add_button, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *left = new QVBoxLayout;
    left->addWidget(tree_widget, 1);
    left->addWidget(check);
    left->addWidget(edit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_button);
    buttons->addWidget(cancel);
    auto *right = new QVBoxLayout;
    right->addWidget(preview_group, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // The rows are built before the signals are connected, so no handler meets a half-filled
    // `rows`.
    fill_tree();
    connect(tree_widget, &QTreeWidget::currentItemChanged, this,
            &win_add_component::component_changed);
    // A double click on a row that has nothing to unfold takes it, as the accept button does.
    connect(tree_widget, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // The button's state belongs to the current row, so it says something about the clicked
        // item only when the two are the same.
        if (item == tree_widget->currentItem() && item->childCount() == 0 &&
            !item->text(col_path).isEmpty() && add_button->isEnabled())
            accept();
    });
    // Keeps `expanded` in `rows` in step with the tree, also when apply_filter unfolds a row from
    // code.
    connect(tree_widget, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { item_expanded(item, true); });
    connect(tree_widget, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { item_expanded(item, false); });
    // apply_filter has two overloads, and the cast picks the one without a parameter; the check
    // box below takes the other.
    connect(edit, &QLineEdit::editingFinished, this,
            static_cast<void (win_add_component::*)()>(&win_add_component::apply_filter));
    // Filtering as the user types: the index keeps this fast on large libraries.
    connect(edit, &QLineEdit::textEdited, this,
            static_cast<void (win_add_component::*)()>(&win_add_component::apply_filter));
    connect(check, &QCheckBox::stateChanged, this,
            static_cast<void (win_add_component::*)(int)>(&win_add_component::apply_filter));
    // Puts the dialog into its state for no choice: empty previews and a disabled button.
    component_changed(nullptr, nullptr);
}

void win_add_component::fill_tree() {
    const QVector<library_entry> &entries = library_index::shared(root, symbols).refresh();
    // Folders and files sorted by name within each folder (ignoring letter case, then by case);
    // devices stay in the order their symbol lists them.
    QVector<QVector<int>> children(entries.size() + 1);
    // Slot 0 collects the top-level entries, whose parent is -1, and slot n + 1 the children of
    // entry n.
    for (int i = 0; i < entries.size(); ++i)
        children[entries.at(i).parent + 1].append(i);
    for (QVector<int> &list : children)
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            const QString &x = entries.at(a).name, &y = entries.at(b).name;
            // Names that compare equal here, such as r1 and R1, are put in order by the plain
            // comparison.
            const int c = compare_names(x, y);
            return c != 0 ? c < 0 : x < y;
        });
    const QIcon warning(QStringLiteral(":/Resources/warning.png"));
    // A refused footprint path only marks the row, with the reason as its tool tip; the row stays
    // in the tree, and component_changed keeps it from being accepted.
    auto set_device = [&](QTreeWidgetItem *row, const device_entry &d) {
        QString refusal;
        if (library_file_path(footprint_root, d.footprint_path, &refusal).isEmpty()) {
            row->setIcon(col_footprint, warning);
            row->setToolTip(col_footprint, refusal);
        }
    };
    // Depth first, so that every row's descendants follow it in `rows`.
    std::function<void(int, QTreeWidgetItem *, int)> add = [&](int index, QTreeWidgetItem *parent,
                                                               int parent_row) {
        const library_entry &e = entries.at(index);
        // A device on the symbol row shares the symbol's own line instead of getting a child row.
        // first() needs a device in the list, so on_symbol_row must be true only when there is
        // one.
        const bool own_device = symbols && !e.folder && e.devices.on_symbol_row();
        const device_entry device = own_device ? e.devices.devices.first() : device_entry();
        // A folder gets an empty path, and that is how the other methods tell that a row cannot be
        // chosen.
        auto *item = new QTreeWidgetItem(
            {e.name, own_device ? footprint_name(device.footprint_path) : QString(),
             e.folder ? QString() : e.relative_path, device.footprint_path});
        if (parent)
            parent->addChild(item);
        // Taken before the append, so it equals the position of the new row. Later access goes
        // through this index, because the recursion appends to `rows` and may move its contents.
        const int row_index = rows.size();
        item->setData(col_name, Qt::UserRole, row_index);
        rows.append({item, parent_row, !e.folder, 0, e.name, false, false, false});
        if (e.folder) {
            for (int child : children.at(index + 1))
                add(child, item, row_index);
        } else {
            files.append(item);
            if (own_device)
                set_device(item, device);
            // The items alternate between device and footprint, so more than two of them go beyond
            // a single pair, and the devices get rows of their own under the symbol.
            if (symbols && e.devices.items.size() > 2) {
                for (const device_entry &d : e.devices.devices) {
                    // A device row repeats the symbol's path, so that choosing it yields the
                    // symbol file together with the device's own footprint.
                    auto *row = new QTreeWidgetItem({d.name, footprint_name(d.footprint_path),
                                                     e.relative_path, d.footprint_path});
                    item->addChild(row);
                    set_device(row, d);
                    const int device_index = rows.size();
                    row->setData(col_name, Qt::UserRole, device_index);
                    // A device has nothing below it, so its range ends right after itself. It
                    // counts as a file, so the filter can match it by its own name.
                    rows.append(
                        {row, row_index, true, device_index + 1, d.name, false, false, false});
                    files.append(row);
                }
            }
            // Problems are gathered first, so that one tool tip can show both, each on its own
            // line. The entry stays in the tree.
            QStringList problems;
            if (!e.read_error.isEmpty())
                problems << e.read_error;
            if (symbols && e.devices.unpaired())
                problems << tr("The device list ends with a device without footprint (%1): it "
                               "is left out.")
                                .arg(e.devices.items.last());
            if (!problems.isEmpty()) {
                item->setIcon(col_name, warning);
                item->setToolTip(col_name, problems.join(QLatin1Char('\n')));
            }
        }
        // Known only now that all descendants are appended: a folder at row 3 with four rows below
        // it gets 8.
        rows[row_index].end = rows.size();
    };
    QList<QTreeWidgetItem *> top;
    for (int index : children.at(0)) {
        // The first row that add appends is the top-level item itself, which is how it is found
        // again afterwards.
        const int first = rows.size();
        add(index, nullptr, -1);
        top.append(rows.at(first).item);
    }
    tree_widget->addTopLevelItems(top);
}

// Empty for no current item and for a folder. A device row gives the file of its symbol.
QString win_add_component::chosen_file() const {
    const QTreeWidgetItem *item = tree_widget->currentItem();
    if (!item || item->text(col_path).isEmpty())
        return QString();
    return root + QLatin1Char('/') + item->text(col_path);
}

QString win_add_component::chosen_relative_path() const {
    const QTreeWidgetItem *item = tree_widget->currentItem();
    return item ? item->text(col_path) : QString();
}

// False whenever the tree lists footprints, as there the row itself is the footprint.
bool win_add_component::chosen_has_footprint() const {
    const QTreeWidgetItem *item = tree_widget->currentItem();
    return symbols && item && !item->text(col_footprint).isEmpty();
}

// On a device row this is the device's name, otherwise the name of the entry. Folders are not
// excluded here.
QString win_add_component::chosen_value() const {
    const QTreeWidgetItem *item = tree_widget->currentItem();
    return item ? item->text(col_name) : QString();
}

// The footprint path that comes with a symbol or device. When the tree lists footprints, the
// choice is in chosen_relative_path instead.
QString win_add_component::chosen_footprint() const {
    const QTreeWidgetItem *item = tree_widget->currentItem();
    return item ? item->text(col_footprint_path) : QString();
}

// Clearing the box also has to run the filter, since that is what brings the hidden rows back.
void win_add_component::apply_filter(int state) {
    edit->setEnabled(state == Qt::Checked);
    apply_filter();
}

void win_add_component::apply_filter() {
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(edit->text()),
                                     QRegularExpression::CaseInsensitiveOption);
    // A pattern still being typed (an open "[") leaves the rows as they are.
    if (check->isChecked() && !pattern.isValid())
        return;
    // With the filter on, every row starts hidden and the matches are uncovered below. With it
    // off, every flag is false and the whole tree returns.
    std::vector<char> hide(size_t(rows.size()), check->isChecked());
    QVector<int> matches;
    if (check->isChecked()) {
        for (int r = 0; r < rows.size(); ++r) {
            if (!rows.at(r).file || !pattern.match(rows.at(r).name).hasMatch())
                continue;
            matches.append(r);
            // Uncovers the match and the folders above it. The climb stops at a row already
            // uncovered, because that row's ancestors were uncovered with it.
            for (int up = r; up >= 0 && hide[size_t(up)]; up = rows.at(up).parent)
                hide[size_t(up)] = false;
            // What a match holds is shown too: a symbol found by its name keeps its devices,
            // whatever they are called.
            for (int below = r + 1; below < rows.at(r).end; ++below)
                hide[size_t(below)] = false;
        }
    }
    // Only the wanted state is stored here. show_rows passes it on to the widget, and rows inside
    // closed ones wait until they are unfolded.
    for (int r = 0; r < rows.size(); ++r)
        rows[r].filtered_out = hide[size_t(r)];
    tree_widget->setUpdatesEnabled(false);
    show_rows(0, rows.size());
    // A few matches are opened up to, so that they can be seen without unfolding folders.
    if (matches.size() <= 200)
        for (int r : qAsConst(matches))
            for (int up = rows.at(r).parent; up >= 0; up = rows.at(up).parent)
                if (!rows.at(up).expanded)
                    rows.at(up).item->setExpanded(true);
    tree_widget->setUpdatesEnabled(true);
    // The previews follow the current item; a filter that leaves it current changes nothing
    // in them, and reading and painting them again would cost more than the filter.
    if (tree_widget->currentItem() != previewed || !tree_widget->currentItem())
        component_changed(tree_widget->currentItem(), nullptr);
}

// Brings the items from `first` up to but not including `last` into line with `filtered_out`.
void win_add_component::show_rows(int first, int last) {
    // Depth first: a row that is hidden or closed skips what it holds.
    for (int r = first; r < last;) {
        row &x = rows[r];
        // Only rows whose state differs are passed to the widget, which keeps typing in the filter
        // cheap.
        if (x.hidden != x.filtered_out) {
            x.hidden = x.filtered_out;
            x.item->setHidden(x.hidden);
        }
        // A closed folder at row 3 with `end` 8 is itself updated, and the loop goes on at 8.
        // Since `end` is greater than the row's own index, the loop always advances.
        r = x.hidden || !x.expanded ? x.end : r + 1;
    }
}

void win_add_component::item_expanded(QTreeWidgetItem *item, bool expanded) {
    // An item without a stored index reads as 0, so the comparison with the row's item is needed
    // to turn it away.
    const int r = item->data(col_name, Qt::UserRole).toInt();
    if (r < 0 || r >= rows.size() || rows.at(r).item != item)
        return;
    rows[r].expanded = expanded;
    // While the row was closed, show_rows skipped what it holds, so those items may still show an
    // earlier filter. Closing a row needs no more than the flag.
    if (expanded && !rows.at(r).hidden)
        show_rows(r + 1, rows.at(r).end);
}

// Tests `filtered_out` up through the ancestors, not the items' hidden state, which may be out of
// date inside closed rows. A null or unknown item gives false.
bool win_add_component::filter_shows(const QTreeWidgetItem *item) const {
    const int r = item ? item->data(col_name, Qt::UserRole).toInt() : -1;
    if (r < 0 || r >= rows.size() || rows.at(r).item != item)
        return false;
    for (int up = r; up >= 0; up = rows.at(up).parent)
        if (rows.at(up).filtered_out)
            return false;
    return true;
}

// Works on a scratch document and touches no widget. `picture` must not be null and is left empty
// on failure; `error` may be null.
bool win_add_component::preview_picture(const QString &path, bool schematic,
                                        const default_settings &working, int size, QImage *picture,
                                        QString *error) {
    *picture = QImage();
    myDocument scratch(schematic ? doc_sch : doc_pcb);
    io_message failure;
    myComponent *c = xml_sax_handler::import_file(path, &scratch, working, &failure);
    if (!c) {
        if (error)
            *error = failure.text;
        return false;
    }
    // Turns the part pins of the symbol's current part into pins, so that they appear in the
    // picture.
    if (c->partcount >= 2)
        show_part_pins(&scratch, c);
    for (myObject *o : c->objects)
        update_geometry(o, &scratch);
    update_component_rect(c);
    // A square around the part, so that the picture keeps the label's shape.
    QRect extent = c->bounding_rect;
    // Objects may reach beyond the component's own rectangle, so theirs are joined to it.
    for (const myObject *o : c->objects)
        extent |= o->bounding_rect;
    // The minimum keeps a tiny part from being blown up to the full picture: 30000 by 12000 gives
    // a side of 30000, while 5000 by 4000 gives 20000.
    const int side = qMax(qMax(extent.width(), extent.height()), 20000);
    extent = QRect(extent.center() - QPoint(side / 2, side / 2), QSize(side, side));
    paint_options options;
    options.preview = true;
    *picture =
        render_document(scratch, working.typed, options, size, extent).copy(0, 0, size, size);
    return true;
}

// The label is cleared first, so a failure never leaves the previous picture. An empty path gives
// false without a message, and a success leaves the message alone.
bool win_add_component::load_preview(const QString &path, QLabel *label, bool schematic) {
    label->clear();
    if (path.isEmpty())
        return false;
    QImage picture;
    QString error;
    const bool ok = preview_picture(path, schematic, *settings, preview_size, &picture, &error);
    if (ok)
        label->setPixmap(QPixmap::fromImage(picture));
    else
        message->setText(error);
    return ok;
}

void win_add_component::component_changed(QTreeWidgetItem *current, QTreeWidgetItem *) {
    // Remembered so that apply_filter can tell whether the previews already belong to the current
    // item.
    previewed = current;
    message->clear();
    if (!current || current->text(col_path).isEmpty()) {
        preview_upper->clear();
        preview_lower->clear();
        add_button->setEnabled(false);
        return;
    }
    // A symbol that offers devices is placed with one of them: alone it has no footprint, and
    // Update Netlist would find that out only later.
    if (symbols && current->childCount() > 0) {
        preview_lower->clear();
        load_preview(symbol_root + QLatin1Char('/') + current->text(col_path), preview_upper, true);
        // Set after the preview is loaded, so it takes the place of any read error from there.
        message->setText(tr("Choose one of the devices of %1: each brings its footprint.")
                             .arg(current->text(col_name)));
        add_button->setEnabled(false);
        return;
    }
    bool ok = true;
    if (!symbols) {
        ok = load_preview(root + QLatin1Char('/') + current->text(col_path), preview_upper, false);
    } else {
        // A symbol without a footprint can still be chosen; the outcome then depends on the symbol
        // file alone.
        if (current->text(col_footprint).isEmpty()) {
            preview_lower->clear();
        } else {
            QString refusal;
            const QString footprint =
                library_file_path(footprint_root, current->text(col_footprint_path), &refusal);
            // A refused path is not read at all: its reason becomes the message, and the button
            // ends up disabled.
            if (footprint.isEmpty()) {
                preview_lower->clear();
                message->setText(refusal);
                ok = false;
            } else {
                ok = load_preview(footprint, preview_lower, false);
            }
        }
        // Loaded even when the footprint failed, so that the symbol is still shown. If both fail,
        // the symbol's error is the one that remains in the message.
        const bool symbol_ok = load_preview(
            symbol_root + QLatin1Char('/') + current->text(col_path), preview_upper, true);
        ok = ok && symbol_ok;
    }
    add_button->setEnabled(ok);
}

// `path` is relative to the footprint folder and has to equal a row's path exactly. The rows hold
// such paths only when the tree lists footprints.
void win_add_component::preselect_footprint(const QString &path) {
    if (path.isEmpty())
        return;
    QString refusal;
    const QString file = library_file_path(footprint_root, path, &refusal);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        for (QTreeWidgetItem *item : qAsConst(files))
            if (item->text(col_path) == path) {
                // Changing the current item triggers component_changed, which loads the preview
                // and sets the button.
                tree_widget->setCurrentItem(item);
                return;
            }
    }
    // Reached when the path is refused, when the file does not exist, and also when it exists but
    // no row carries its path.
    QMessageBox::warning(this, tr("Warning"),
                         tr("%1\nnot found in PCB footprints directory.").arg(path));
}
