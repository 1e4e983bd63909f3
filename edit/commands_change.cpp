/*
 * Applies edited properties to objects, components, nodes and sheets, and takes them back with the
 * same code. Before a run the command's members hold the values to apply; after it they hold the
 * ones just replaced. The methods must therefore run strictly in turn, and a value that is
 * assigned without being swapped needs another way back. Geometry is derived from these values, so
 * it is recomputed after the swaps that affect it.
 */
#include "edit/commands_change.h"

#include "model/geometry.h"
#include "model/myProject.h"

#include <QCoreApplication>
#include <utility>

// --- change_obj_prop ---

object_properties object_properties::of(const myObject *o) {
    // A new property has to be added in three places: the struct, this copy and the exchange in
    // change_obj_prop::redo. If it is missing here, the dialog's starting values hold the struct's
    // default instead of the object's value.
    object_properties p;
    p.penwidth = o->penwidth;
    p.fillpolygon = o->fillpolygon;
    p.text = o->text;
    p.textposition = o->textposition;
    p.text_height = o->text_height;
    p.bold = o->bold;
    p.italic = o->italic;
    p.number = o->number;
    p.shape = o->shape;
    p.width = o->width;
    p.height = o->height;
    p.drill = o->drill;
    p.layer = o->layer;
    p.layerto = o->layerto;
    p.textmirror = o->textmirror;
    return p;
}

change_obj_prop::change_obj_prop(myDocument *document, myObject *changed,
                                 const object_properties &new_values)
    : document_command(document), object(changed), values(new_values) {}

void change_obj_prop::redo() {
    // A new layer moves the object within the layer-ordered list; its old place is kept so that
    // the next run (the undo) puts it back exactly there.
    const quint8 new_layer = values.layer, new_layerto = values.layerto;
    // The old layers go into values before the object changes, which is why the new ones were
    // copied out first. set_layer then gets the new pair and does the move.
    values.layer = object->layer;
    values.layerto = object->layerto;
    if (new_layer != object->layer) {
        // Passes in the place to use on the new layer and gets back the place just left. If the
        // object was third of its layer's objects, index 2, the first run passes -1 and saves 2,
        // and the undo passes 2. A negative result leaves the saved place unchanged.
        const int taken = doc->set_layer(object, new_layer, new_layerto, saved_position);
        if (taken >= 0)
            saved_position = taken;
    } else {
        // With the same layer the object keeps its place in the list, so only the far layer is
        // replaced.
        object->layerto = new_layerto;
    }
    using std::swap;
    swap(object->penwidth, values.penwidth);
    swap(object->fillpolygon, values.fillpolygon);
    swap(object->text, values.text);
    swap(object->textposition, values.textposition);
    swap(object->text_height, values.text_height);
    swap(object->bold, values.bold);
    swap(object->italic, values.italic);
    swap(object->number, values.number);
    swap(object->shape, values.shape);
    swap(object->width, values.width);
    swap(object->height, values.height);
    swap(object->drill, values.drill);
    swap(object->textmirror, values.textmirror);
    select_object(doc, object, true);
    // Has to follow all the swaps, so that the shape is computed from the complete new set of
    // values.
    update_geometry(object, doc);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// --- change_wire_width ---

change_wire_width::change_wire_width(myDocument *document, myObject *changed, double width)
    : document_command(document), object(changed), penwidth(width) {}

void change_wire_width::redo() {
    // For a wire of width 10 and a command made with 20, redo leaves 20 in the wire and 10 here;
    // undo swaps them back.
    std::swap(object->penwidth, penwidth);
    select_object(doc, object, true);
    update_geometry(object, doc);
    raise_flags(doc, flag_ratsnest | flag_selection | flag_ground_planes);
}

// --- change_pad_net_id ---

change_pad_net_id::change_pad_net_id(myDocument *document, node_data *changed, int new_net)
    : document_command(document), node(changed), net(new_net) {}

void change_pad_net_id::redo() {
    // Exchanges the net number alone; selection, geometry and refresh flags are not touched.
    std::swap(node->net, net);
}

// --- change_component_prop ---

component_properties component_properties::of(const myComponent *c) {
    component_properties p;
    p.alias = c->alias;
    p.name = c->name;
    p.value = c->value;
    p.pinnumbervisible = c->pinnumbervisible;
    p.pinnamevisible = c->pinnamevisible;
    p.ungatedpins = c->ungatedpins;
    p.devices = c->devices;
    p.footprintlink = c->footprintlink;
    return p;
}

change_component_prop::change_component_prop(myDocument *document, myComponent *changed,
                                             const component_properties &new_values,
                                             myProject *open_project)
    : document_command(document), component(changed), values(new_values), project(open_project) {
    // An undo command is not a QObject and has no tr(), so the translation context is written out.
    setText(QCoreApplication::translate("change_component_prop", "Change Component Properties"));
}

void change_component_prop::redo() {
    using std::swap;
    // A null project counts as a library file, as does a project whose file type is not
    // file_project.
    const bool in_project = project && project->file_type == file_project;
    // The alias has to be swapped before the name is built. In a library file alias "R" gives the
    // name "R***"; on undo the old alias is back first and the name is derived from it again, so
    // the name needs no swap.
    swap(component->alias, values.alias);
    if (in_project) {
        swap(component->name, values.name);
    } else {
        // A library symbol or footprint has no ident of its own, only the placeholder.
        component->name = component->alias + QStringLiteral("***");
    }
    swap(component->value, values.value);
    swap(component->pinnumbervisible, values.pinnumbervisible);
    swap(component->pinnamevisible, values.pinnamevisible);
    if (in_project) {
        for (myObject *o : component->objects)
            update_geometry(o, doc);
    } else {
        for (myObject *o : doc->objects())
            update_geometry(o, doc);
    }
    swap(component->ungatedpins, values.ungatedpins);
    swap(component->devices, values.devices);
    swap(component->footprintlink, values.footprintlink);

    // Runs after all the swaps, because the other parts copy from the component. Their own old
    // values are not stored: on undo they receive the component's restored values, which brings
    // them back as long as all parts agreed before the change.
    if (component->partcount > 1 && project) {
        for (const auto &d : project->documents) {
            if (d->kind != doc_sch)
                continue;
            for (myComponent *other : d->components) {
                // Parts belong together when their idstamp is equal, on whichever schematic sheet
                // they lie; the changed component itself is skipped.
                if (other == component || other->idstamp != component->idstamp)
                    continue;
                other->counterpart = component->counterpart;
                other->alias = component->alias;
                other->name = component->name;
                other->value = component->value;
                other->pinnumbervisible = component->pinnumbervisible;
                other->pinnamevisible = component->pinnamevisible;
                other->ungatedpins = component->ungatedpins;
                other->devices = component->devices;
                other->footprintlink = component->footprintlink;
                // Uses the sheet that holds the part, which may differ from doc.
                for (myObject *o : other->objects)
                    update_geometry(o, d.get());
                update_component_rect(other);
            }
        }
    }
    select_component(doc, component, true);
    update_component_rect(component);
    raise_flags(doc, flag_selection | flag_ground_planes);
}

// --- change_component_ident_and_value ---

change_component_ident_and_value::change_component_ident_and_value(myDocument *document,
                                                                   myComponent *changed,
                                                                   const QString &new_name,
                                                                   const QString &new_value)
    : document_command(document), component(changed), name(new_name), value(new_value) {}

void change_component_ident_and_value::redo() {
    std::swap(component->name, name);
    std::swap(component->value, value);
    // Only the ident and value texts are measured again; the component's other objects keep their
    // geometry.
    for (myObject *o : component->objects) {
        if (o->type == obj_ident || o->type == obj_value)
            update_geometry(o, doc);
    }
}

// --- change_page_and_labelling ---

change_page_and_labelling::change_page_and_labelling(myDocument *sheet, int width, int height,
                                                     const std::array<QString, 4> &new_texts)
    : document_command(sheet), pagewidth(width), pageheight(height), texts(new_texts) {
    setText(QCoreApplication::translate("change_page_and_labelling",
                                        "Change Page and Labelling Properties"));
}

void change_page_and_labelling::redo() {
    std::swap(doc->pagewidth, pagewidth);
    std::swap(doc->pageheight, pageheight);
    // Maps positions in texts to title-block fields, so the order must stay that of the
    // constructor's argument: texts[0] is the organization and texts[3] the revision. Title-block
    // entries outside this table are not changed.
    static const labelling_field fields[4] = {lab_organization, lab_title, lab_docnum, lab_rev};
    for (int i = 0; i < 4; ++i) {
        myObject &label = doc->labelling[size_t(fields[i])];
        std::swap(label.text, texts[size_t(i)]);
        // Each label is updated right after its own text is swapped, so its geometry fits the new
        // string on redo and the old one on undo.
        update_geometry(&label, doc);
    }
}
