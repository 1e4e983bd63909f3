/*
 * Applies offset moves, vertex edits and reselection to the model as undoable commands. The move
 * commands undo by negating the stored offset, running their own redo and negating it back, so
 * whatever redo does besides moving, such as refreshing geometry, happens on undo too. The
 * commands that insert or delete a vertex instead pair an insert with a remove at a clamped index.
 * Model data changes first, then the geometry derived from it is refreshed, then flags are raised.
 */
#include "edit/commands_move.h"

#include "edit/model_operations.h"
#include "model/geometry.h"

// --- move_obj ---

move_obj::move_obj(myDocument *document, myObject *moved, int x_offset, int y_offset)
    : document_command(document), object(moved), dx(x_offset), dy(y_offset) {}

void move_obj::redo() {
    translate(object, dx, dy);
    select_object(doc, object, true);
    update_geometry(object, doc);
    myComponent *owner = object->comp;
    // The contains test keeps a component from being listed twice when several of its objects are
    // moved.
    if (owner && !doc->selected_components.contains(owner)) {
        // Only the component's flag: its other objects keep their selection.
        owner->selected = true;
        doc->selected_components.append(owner);
    }
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// With dx = 5 this runs redo with -5 and then restores 5, so that the next redo moves forward
// again. The object is selected after undo as well.
void move_obj::undo() {
    dx = -dx;
    dy = -dy;
    redo();
    dx = -dx;
    dy = -dy;
}

// --- move_comp ---

move_comp::move_comp(myDocument *document, myComponent *moved, int x_offset, int y_offset)
    : document_command(document), component(moved), dx(x_offset), dy(y_offset) {}

void move_comp::redo() {
    component->anchorpoint += QPoint(dx, dy);
    for (myObject *o : component->objects) {
        translate(o, dx, dy);
        select_object(doc, o, true);
        update_geometry(o, doc);
    }
    select_component(doc, component, true);
    // Runs after the loop, when every object has its new geometry.
    update_component_rect(component);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void move_comp::undo() {
    dx = -dx;
    dy = -dy;
    redo();
    dx = -dx;
    dy = -dy;
}

// --- connection_move_node ---

connection_move_node::connection_move_node(myDocument *document, node_data *moved, int x_offset,
                                           int y_offset)
    : document_command(document), node(moved), dx(x_offset), dy(y_offset) {}

void connection_move_node::redo() {
    node->point += QPoint(dx, dy);
    update_node_geometry(doc, node);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

void connection_move_node::undo() {
    dx = -dx;
    dy = -dy;
    redo();
    dx = -dx;
    dy = -dy;
}

// --- pol_move_node ---

pol_move_node::pol_move_node(myDocument *document, myObject *edited, int point_index, int x_offset,
                             int y_offset)
    : document_command(document), object(edited), index(point_index), dx(x_offset), dy(y_offset) {}

void pol_move_node::redo() {
    // An index outside the list moves no point.
    if (index >= 0 && index < object->points.size())
        object->points[index] += QPoint(dx, dy);
    update_geometry(object, doc);
    raise_flags(doc, flag_ground_planes);
}

void pol_move_node::undo() {
    dx = -dx;
    dy = -dy;
    redo();
    dx = -dx;
    dy = -dy;
}

// --- pol_insert_node ---

pol_insert_node::pol_insert_node(myDocument *document, myObject *edited, int point_index, int x,
                                 int y)
    : document_command(document), object(edited), index(point_index), point(x, y) {}

void pol_insert_node::redo() {
    // The upper bound is the size, so an index at the end appends. With 4 points, index 9 inserts
    // at 4; undo then finds 5 points, clamps 9 to 4 and removes that same point.
    object->points.insert(qBound(0, index, object->points.size()), point);
    update_geometry(object, doc);
    raise_flags(doc, flag_ground_planes);
}

void pol_insert_node::undo() {
    if (!object->points.isEmpty())
        object->points.remove(qBound(0, index, object->points.size() - 1));
    update_geometry(object, doc);
    raise_flags(doc, flag_ground_planes);
}

// --- pol_del_node ---

pol_del_node::pol_del_node(myDocument *document, myObject *edited, int point_index)
    : document_command(document), object(edited), index(point_index),
      point(edited->points.value(point_index)) {}

void pol_del_node::redo() {
    if (!object->points.isEmpty())
        object->points.remove(qBound(0, index, object->points.size() - 1));
    update_geometry(object, doc);
    raise_flags(doc, flag_ground_planes);
}

void pol_del_node::undo() {
    // Redo shortened the list by one, so the former last index now equals the size and the insert
    // appends: of 4 points, the one at 3 is removed and comes back at 3.
    object->points.insert(qBound(0, index, object->points.size()), point);
    update_geometry(object, doc);
    raise_flags(doc, flag_ground_planes);
}

// --- select_obj ---

select_obj::select_obj(myDocument *document, myObject *selected)
    : document_command(document), object(selected) {}

void select_obj::redo() {
    select_object(doc, object, true);
    raise_flags(doc, flag_selection_nodes);
}
