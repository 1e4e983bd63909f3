/*
 * Brings a board in line with its schematic sheets in one ordered pass: stale footprints go first,
 * then names follow, missing footprints are loaded and laid out, pads get their nets, planes are
 * filled, copper joining two nets is taken out and the ratsnest is rebuilt. The board's selection
 * serves as the working set: helpers select what must go, then remove_selection deletes it
 * together with the tracks at its pads. Removals, renames, additions and pad nets go through the
 * netlist_editor that is passed in. The order matters, since later steps read the links, rects and
 * nets that earlier ones leave.
 */
#include "check/netlist_update.h"

#include "check/board_nets.h"
#include "check/connection_groups.h"
#include "check/ground_plane_fill.h"
#include "io/device_list.h"
#include "model/default_settings.h"
#include "model/geometry.h"
#include "model/myProject.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("netlist_update", text);
}

// Flags and lists are cleared together because they must agree: select_component trusts the flag
// alone, so a stale one would keep a component off the list and out of the removal.
void clear_selection_and_moves(myDocument &board) {
    for (myObject *o : board.objects()) {
        o->selected = false;
        o->moving = false;
    }
    for (myComponent *c : board.components)
        c->selected = false;
    for (node_data *n : board.nodes)
        n->moving = false;
    board.selected_objects.clear();
    board.selected_components.clear();
    board.selected_nodes.clear();
    board.selection_changed = true;
}

void select_component(myDocument &board, myComponent *c, bool on) {
    // Keeps a component on the list once, however often it is asked for; the collision pass in
    // update_netlist calls this for each of its shorted objects.
    if (c->selected == on)
        return;
    c->selected = on;
    if (on)
        board.selected_components.append(c);
    else
        board.selected_components.removeAll(c);
    for (myObject *o : c->objects)
        o->selected = on;
}

// The nodes of the selected objects and of the selected components' objects, each once.
void rebuild_selected_nodes(myDocument &board) {
    board.selected_nodes.clear();
    QSet<node_data *> seen;
    auto take = [&](const myObject *o) {
        for (node_data *n : {o->node1, o->node2}) {
            if (n && !seen.contains(n)) {
                seen.insert(n);
                board.selected_nodes.append(n);
            }
        }
    };
    for (const myObject *o : board.selected_objects)
        take(o);
    for (const myComponent *c : board.selected_components) {
        for (const myObject *o : c->objects)
            take(o);
    }
}

// Marks (highlighted) the track run that starts with `wire`: on from each end while the node
// reached has exactly two wires and no pin object.
void mark_track_run(myObject *wire) {
    // Highlighted doubles as the mark that delete_clean_up removes by. Example: pad, w1, bare
    // node, w2, bare node, w3, via. Starting at w1, the pad's end stops at once because its node
    // has an object; the other end marks w2 and w3 and stops at the via. A junction of three wires
    // or a loose end with one wire stops the walk too.
    wire->highlighted = true;
    for (node_data *from : {wire->node1, wire->node2}) {
        const myObject *current = wire;
        node_data *node = from;
        while (node && !node->object && node->wires.size() == 2) {
            myObject *next = node->wires.at(0) == current ? node->wires.at(1) : node->wires.at(0);
            if (next->highlighted)
                break; // a closed loop of track
            next->highlighted = true;
            node = next->node1 == node ? next->node2 : next->node1;
            current = next;
        }
    }
}

// Rips up the tracks at the selected pads: every track run that leaves a selected pad by a wire
// that is not itself selected is removed.
void rip_up_at_selected_pads(myDocument &board, netlist_editor &editor) {
    // Highlighting left over from earlier would be taken for a mark, and delete_clean_up would
    // remove those tracks as well.
    for (myObject *o : board.objects())
        o->highlighted = false;
    for (node_data *n : board.nodes)
        n->mark = 0;
    bool any = false;
    for (myObject *o : board.objects()) {
        if (o->type != obj_pad || !o->selected || !o->node1)
            continue;
        for (myObject *w : o->node1->wires) {
            // A selected wire is left to delete_selection, and one already highlighted belongs to
            // a run marked from another pad or from its far end.
            if (!w->selected && !w->highlighted) {
                mark_track_run(w);
                any = true;
            }
        }
    }
    if (any)
        editor.delete_clean_up(board);
    // A marked run can contain selected wires further along, which delete_clean_up takes off the
    // selection. The node list is built again so that it matches what is still selected.
    rebuild_selected_nodes(board);
}

void remove_selection(myDocument &board, netlist_editor &editor) {
    // The node list must be current before the editor's delete_selection runs, because that
    // unlinks removed objects only from the nodes on this list.
    rebuild_selected_nodes(board);
    rip_up_at_selected_pads(board, editor);
    editor.delete_selection(board);
}

// The numbers of the component's pins (pins, or part pins of a multi-part symbol) and of its
// ungated pins.
void pin_numbers(const myComponent &s, QVector<qint32> &pins, QVector<qint32> &ungated) {
    const int kind = s.partcount < 2 ? obj_pin : obj_partpin;
    for (const myObject *o : s.objects) {
        if (o->type == kind)
            pins.append(o->number);
    }
    // The items are a flat list of pairs, pad number then net name: "14", "VCC", "7", "GND" yields
    // 14 and 7. The bound i + 1 ignores a last number that has no name.
    const QStringList items = s.ungated_items();
    for (int i = 0; i + 1 < items.size(); i += 2)
        ungated.append(items.at(i).toInt());
}

void move_footprint(myDocument &board, myComponent *c, int dx, int dy) {
    c->anchorpoint += QPoint(dx, dy);
    QSet<node_data *> moved;
    for (myObject *o : c->objects) {
        translate(o, dx, dy);
        // A node shared by several objects moves once.
        for (node_data *n : {o->node1, o->node2}) {
            if (n && !moved.contains(n)) {
                moved.insert(n);
                n->point += QPoint(dx, dy);
            }
        }
    }
    // A second loop, so that no geometry is worked out while some of the footprint's nodes are
    // still at their old place.
    for (myObject *o : c->objects)
        update_geometry(o, &board);
    update_component_rect(c);
}

void arrange_new_footprints(myDocument &board, QVector<myComponent *> added, QPoint corner,
                            double grid) {
    // Tallest first, so that footprints of similar height share a row and little space is lost
    // above the lower ones. Equal heights keep the order in which they were added.
    std::stable_sort(added.begin(), added.end(), [](myComponent *a, myComponent *b) {
        return a->bounding_rect.height() > b->bounding_rect.height();
    });
    qint64 x = 0, y = 0, row_height = 0;
    for (myComponent *c : added) {
        // Tested before placing, so a row may run past 400000 units (4 inches) by one footprint,
        // and a very wide footprint still gets a place. Smaller y is further up: each new row
        // starts above the tallest footprint of the last one, plus a gap of 5000.
        if (x > 400000) {
            x = 0;
            y -= row_height + 5000;
            row_height = 0;
        }
        const QRect r = c->bounding_rect;
        // The offset brings the rect's left edge to corner.x + x and its bottom edge to corner.y +
        // y. With the corner at (10000, 20000), x and y 0, left 2000 and bottom 3000, it is (8000,
        // 17000) before snapping. Snapping the offset instead of the final position keeps pads
        // that lie on the grid relative to the footprint's old origin on it after the move.
        const QPoint offset = snap_to_grid(
            QPoint(int(x - r.left() + corner.x()), int(y - r.bottom() + corner.y())), grid);
        move_footprint(board, c, offset.x(), offset.y());
        // QRect's right() is left + width - 1, hence the + 1: a rect from 0 to 19999 advances x by
        // 25000. The sums are 64-bit so that extreme coordinates do not overflow an int.
        x += qint64(r.right()) - r.left() + 1 + 5000;
        row_height = qMax<qint64>(row_height, qint64(r.bottom()) - r.top() + 1);
    }
}

} // namespace

// --- the direct editor ---

namespace {

// Drops the links of a node to removed objects; takes the node off the list when nothing is
// left on it.
void unlink_node(myDocument &board, node_data *n, const QSet<const myObject *> &removed) {
    if (n->object && removed.contains(n->object))
        n->object = nullptr;
    // Backwards, because removeAt shifts the later wires down and a forward walk would skip one.
    for (int i = n->wires.size() - 1; i >= 0; --i) {
        if (removed.contains(n->wires.at(i)))
            n->wires.removeAt(i);
    }
    if (n->unused())
        board.nodes.removeOne(n);
}

} // namespace

void direct_netlist_editor::delete_clean_up(myDocument &board) {
    // Wires are collected before any node is unlinked: whether a node ends up without links is
    // known only when every removed wire is in the set. A node between two removed wires appears
    // twice in `ends`; the second visit finds nothing more to drop.
    QSet<const myObject *> removed;
    QVector<node_data *> ends;
    for (myObject *o : board.objects()) {
        if (o->type == obj_wire && o->highlighted) {
            removed.insert(o);
            ends << o->node1 << o->node2;
        }
    }
    for (const myObject *o : removed) {
        myObject *w = const_cast<myObject *>(o);
        w->selected = false;
        board.selected_objects.removeAll(w);
        board.remove_object(w);
    }
    for (node_data *n : ends) {
        if (n)
            unlink_node(board, n, removed);
    }
    board.ratsnest_dirty = board.ground_planes_sketch = board.selection_changed = true;
}

// Expects selected_nodes to cover the ends of everything selected (rebuild_selected_nodes); a node
// missing there would keep pointing at removed objects. Nodes come last, once `removed` also holds
// the objects of the selected components.
void direct_netlist_editor::delete_selection(myDocument &board) {
    QSet<const myObject *> removed;
    for (myObject *o : board.selected_objects) {
        removed.insert(o);
        o->selected = false;
        board.remove_object(o);
    }
    for (myComponent *c : board.selected_components) {
        c->selected = false;
        board.components.removeOne(c);
        for (myObject *o : c->objects) {
            removed.insert(o);
            o->selected = false;
            board.remove_object(o);
        }
    }
    for (node_data *n : board.selected_nodes)
        unlink_node(board, n, removed);
    board.selected_objects.clear();
    board.selected_components.clear();
    board.selected_nodes.clear();
    board.ratsnest_dirty = board.ground_planes_sketch = board.selection_changed = true;
}

// Only the ident and value texts get new geometry, as their extent depends on the strings changed
// here.
void direct_netlist_editor::change_ident_and_value(myDocument &board, myComponent *component,
                                                   const QString &name, const QString &value) {
    component->name = name;
    component->value = value;
    for (myObject *o : component->objects) {
        if (o->type == obj_ident || o->type == obj_value)
            update_geometry(o, &board);
    }
}

// Takes the buffer's first component and returns null, changing nothing, if there is none. The
// idstamp and the counterpart pointers are set in both directions: the first ties the pair
// together for later updates, the second lets this update find the pads of a pin and skip the
// component as already placed.
myComponent *direct_netlist_editor::add_footprint(myDocument &board, myDocument &buffer,
                                                  myComponent *schematic_component) {
    if (buffer.components.isEmpty())
        return nullptr;
    myComponent *c = buffer.components.first();
    c->name = schematic_component->name;
    c->value = schematic_component->value;
    c->footprintlink = schematic_component->footprintlink;
    c->idstamp = schematic_component->idstamp;
    c->counterpart = schematic_component;
    schematic_component->counterpart = c;
    board.adopt(buffer);
    return c;
}

void direct_netlist_editor::change_pad_net(myDocument &, node_data *node, qint32 net) {
    node->net = net;
}

// --- report and totals ---

int netlist_report::count(char kind) const {
    int n = 0;
    for (const report_line &l : lines)
        n += l.kind == kind ? 1 : 0;
    return n;
}

// Nets are counted over nodes that carry a pad. Example: nets with 3, 2 and 1 pads give 2 nets and
// 2 + 1 = 3 connections; with one ratsnest line left, wired() is 2. The active count is just the
// size of the stored ratsnest, so that must be current.
board_totals count_board_totals(const myDocument &board) {
    board_totals t;
    qint32 highest = 0;
    for (const myObject *o : board.objects()) {
        if (o->type == obj_pad)
            ++t.pads;
        else if (o->type == obj_via)
            ++t.vias;
    }
    for (const node_data *n : board.nodes) {
        if (n->object && n->object->type == obj_pad)
            highest = qMax(highest, n->net);
    }
    // One slot per net number up to the highest, plus slot 0, which stays empty. Pads with net 0
    // or a negative net are left out below, so the index stays in range.
    QVector<int> per_net(highest + 1, 0);
    for (const node_data *n : board.nodes) {
        if (n->object && n->object->type == obj_pad && n->net > 0)
            ++per_net[n->net];
    }
    for (int k : per_net) {
        if (k > 1) {
            ++t.nets;
            t.connections += k - 1;
        }
    }
    t.active = board.ratsnest.size();
    return t;
}

// --- the update ---

bool pads_fit(const myComponent &s, const myComponent &f) {
    QVector<qint32> pins, ungated;
    pin_numbers(s, pins, ungated);
    QSet<qint32> pads;
    int pad_count = 0;
    qint32 highest_pad = 0;
    for (const myObject *o : f.objects) {
        if (o->type == obj_pad) {
            ++pad_count;
            highest_pad = qMax(highest_pad, o->number);
            pads.insert(o->number);
        }
    }
    if (s.pin_count() != pad_count || s.highest_pin_number() != highest_pad)
        return false;
    for (qint32 n : pins + ungated) {
        if (!pads.contains(n))
            return false;
    }
    return true;
}

pin_net_table prepare_board_nets(myProject &project, pair_search how) {
    // Links come first: the table finds the pad of each pin through its component's counterpart,
    // and without a link the entry has no pad.
    project.link_counterparts();
    pin_net_table table = build_pin_net_table(project);
    if (myDocument *board = project.board())
        recompute_board_nets(*board, how);
    return table;
}

pin_net_table refill_ground_planes(myProject &project, pair_search how) {
    pin_net_table table = prepare_board_nets(project, how);
    if (myDocument *board = project.board()) {
        fill_ground_planes(*board, table.nets_by_name(), how);
        board->ground_planes_sketch = false;
    }
    return table;
}

double board_grid_pitch(const typed_default_settings &settings) {
    // 100 units per thou and 100000 / 25.4 per millimetre: a grid of 50 thou gives 5000, and 1.27
    // mm gives practically the same.
    return settings.pcb_grid_size * (settings.pcb_grid_thou ? 100.0 : 3937.007874);
}

// Returns an empty report if the project has no board. A component whose footprint is missing,
// refused, unreadable or unfit gets a report line and is skipped, and the rest of the update goes
// on.
netlist_report update_netlist(myProject &project, const netlist_options &options,
                              netlist_editor &editor) {
    netlist_report report;
    myDocument *board = project.board();
    if (!board)
        return report;
    // Refused before anything changes, so that the board stays exactly as it was.
    report.refused = fill_refusal(*board);
    if (!report.refused.isEmpty())
        return report;
    clear_selection_and_moves(*board);

    // Counterparts.
    project.link_counterparts();

    // Stale footprints.
    for (myComponent *c : board->components) {
        // Footprints without a positive idstamp are not tied to a schematic component, so the
        // update neither removes nor renames them.
        if (c->idstamp <= 0)
            continue;
        if (!c->counterpart) {
            select_component(*board, c, true);
        } else if (c->footprintlink != c->counterpart->footprintlink) {
            select_component(*board, c, true);
            // Cutting the schematic side's link makes the loop over new footprints treat this
            // component as unplaced and load the footprint it now names.
            c->counterpart->counterpart = nullptr;
        }
    }
    if (!board->selected_components.isEmpty()) {
        // Reported before the removal, which empties selected_components.
        for (const myComponent *c : board->selected_components)
            report.add(tr("Removed %1.").arg(c->name), 'W');
        remove_selection(*board, editor);
    }

    // Names and values.
    for (myComponent *c : board->components) {
        if (c->idstamp > 0 && c->counterpart &&
            (c->name != c->counterpart->name || c->value != c->counterpart->value))
            editor.change_ident_and_value(*board, c, c->counterpart->name, c->counterpart->value);
    }

    // The corner new footprints are placed above.
    QRect all;
    // Measured after stale footprints are gone and before new ones arrive, so that neither shifts
    // the corner. An empty board leaves the rect null and the corner starts from (0, 0).
    for (const myObject *o : board->objects())
        all = all.united(o->bounding_rect);
    const QPoint corner = snap_to_grid(all.topLeft(), options.grid);

    // New footprints.
    QVector<myDocument *> sheets;
    for (const auto &d : project.documents) {
        if (d->schematic())
            sheets.append(d.get());
    }
    QVector<myComponent *> added;
    for (myDocument *sheet : sheets) {
        for (myComponent *s : sheet->components) {
            // Set for components already on the board, and also for the further parts of a
            // multi-part component once its first part has been placed below.
            if (s->counterpart)
                continue;
            if (s->footprintlink.isEmpty()) {
                report.add(tr("Component %1 has no footprint.").arg(s->name), 'W');
                continue;
            }
            // A link from a file never opens a file outside the footprint folder.
            QString refusal;
            const QString path = library_file_path(
                QStringList{options.footprint_library, options.user_footprint_library},
                s->footprintlink, &refusal);
            if (path.isEmpty()) {
                report.add(tr("Footprint of component %1 refused: %2").arg(s->name, refusal), 'E');
                continue;
            }
            if (!QFileInfo(path).isFile()) {
                report.add(tr("Footprint of component %1 not found.").arg(s->name), 'E');
                continue;
            }
            // A fresh buffer for every footprint: a failed load or a footprint that does not fit
            // leaves nothing behind for the next component.
            myDocument buffer(doc_pcb, QStringLiteral("buffer"));
            QString why;
            myComponent *footprint =
                options.load_footprint ? options.load_footprint(path, buffer, &why) : nullptr;
            if (!footprint) {
                report.add(tr("Footprint of component %1 cannot be read: %2").arg(s->name, why),
                           'E');
                continue;
            }
            if (!pads_fit(*s, *footprint)) {
                report.add(tr("Component %1 has a wrong footprint: pad numbers incompatible.")
                               .arg(s->name),
                           'E');
                continue;
            }
            myComponent *placed = editor.add_footprint(*board, buffer, s);
            if (!placed)
                continue;
            // The rects must be right before arrange_new_footprints, which sorts and spaces the
            // footprints by them.
            for (myObject *o : placed->objects)
                update_geometry(o, board);
            update_component_rect(placed);
            added.append(placed);
            report.add(tr("Added %1.").arg(s->name), 'W');
            // The parts of one component share an idstamp and one footprint. With four parts, the
            // first one met loads it and the other three are linked here, so the loop passes over
            // them instead of adding three more copies. They also take over the first part's name,
            // value, link and pin settings.
            if (s->partcount > 1) {
                for (myDocument *other_sheet : sheets) {
                    for (myComponent *part : other_sheet->components) {
                        if (part == s || part->idstamp != s->idstamp)
                            continue;
                        part->counterpart = s->counterpart;
                        part->alias = s->alias;
                        part->name = s->name;
                        part->value = s->value;
                        part->pinnumbervisible = s->pinnumbervisible;
                        part->pinnamevisible = s->pinnamevisible;
                        part->ungatedpins = s->ungatedpins;
                        part->devices = s->devices;
                        part->footprintlink = s->footprintlink;
                        for (myObject *o : part->objects)
                            update_geometry(o, other_sheet);
                    }
                }
            }
        }
    }
    // Done once for all of them, since sorting by height needs the whole set.
    arrange_new_footprints(*board, added, corner, options.grid);

    // Sheet nets, then pad nets.
    const pin_net_table table = build_pin_net_table(project);
    // Everything starts from net 0, so a pad whose pin no longer has an entry does not keep its
    // old net. Pads change through the editor, which may record the step; nets of other nodes are
    // derived and are simply reset, to be worked out again by recompute_board_nets.
    for (node_data *n : board->nodes) {
        if (n->net == 0)
            continue;
        if (n->object && n->object->type == obj_pad)
            editor.change_pad_net(*board, n, 0);
        n->net = 0;
    }
    for (const pin_net_entry &e : table.entries) {
        if (e.pad && e.pad->node1)
            editor.change_pad_net(*board, e.pad->node1, e.net);
    }

    recompute_board_nets(*board, options.how);
    // Only a plane that came with a new footprint can be refused here.
    for (const QString &why : fill_ground_planes(*board, table.nets_by_name(), options.how))
        report.add(why, 'E');

    // Copper that joins two nets.
    clear_selection_and_moves(*board);
    for (myObject *o : board->objects()) {
        if (o->net != -1)
            continue;
        // Loose copper is selected for removal, while an object of a footprint selects its whole
        // component, which is only reported and stays on the board.
        if (!o->comp) {
            if (!o->selected) {
                o->selected = true;
                board->selected_objects.append(o);
            }
        } else {
            select_component(*board, o->comp, true);
        }
    }
    if (!board->selected_objects.isEmpty())
        report.add(tr("DRC error. Removed %1 object(s).").arg(board->selected_objects.size()), 'W');
    // A copy, because select_component takes each one off board->selected_components during the
    // loop. With the components deselected, the removal below touches only loose objects.
    const QList<myComponent *> colliding = board->selected_components;
    for (myComponent *c : colliding) {
        report.add(tr("DRC error. %1 collision.").arg(c->name), 'W');
        select_component(*board, c, false);
    }
    if (!board->selected_objects.isEmpty())
        remove_selection(*board, editor);

    // The planes were filled above: their fill joins copper in the ratsnest.
    board->ground_planes_sketch = false;
    rebuild_ratsnest(*board, options.how);
    // Removals set this flag; it is cleared after the rebuild, which follows the last change to
    // the copper.
    board->ratsnest_dirty = false;
    return report;
}
