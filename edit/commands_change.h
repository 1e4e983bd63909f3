#pragma once
// Undo commands that change properties by swapping the stored values with the current ones, so
// that undo is the same step as redo: change_obj_prop, change_wire_width, change_pad_net_id,
// change_component_prop, change_component_ident_and_value and change_page_and_labelling.

#include "edit/document_command.h"

#include <QString>
#include <QVector>
#include <array>

class myProject;

// Every object property the object properties dialog edits.
struct object_properties {
    double penwidth = 0;
    bool fillpolygon = false; // power symbols: show the name
    QString text;
    char textposition = 0;
    qint8 text_height = 0;
    bool bold = false;
    bool italic = false;
    qint32 number = 0;
    quint8 shape = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 drill = 0;
    quint8 layer = 0;
    quint8 layerto = 0;
    bool textmirror = false;

    // The object's current values.
    static object_properties of(const myObject *object);
};

class change_obj_prop : public document_command {
public:
    change_obj_prop(myDocument *document, myObject *object, const object_properties &values);
    void redo() override;
    void undo() override { redo(); }

private:
    myObject *object;
    object_properties values;
    int saved_position = -1; // the object's place among its layer's objects before the last run
};

class change_wire_width : public document_command {
public:
    change_wire_width(myDocument *document, myObject *object, double penwidth);
    void redo() override;
    void undo() override { redo(); }

private:
    myObject *object;
    double penwidth;
};

class change_pad_net_id : public document_command {
public:
    change_pad_net_id(myDocument *document, node_data *node, int net);
    void redo() override;
    void undo() override { redo(); }

private:
    node_data *node;
    qint32 net;
};

// The component values the component properties dialog edits.
struct component_properties {
    QString alias, name, value;
    bool pinnumbervisible = true;
    bool pinnamevisible = true;
    QString ungatedpins, devices, footprintlink;

    static component_properties of(const myComponent *component);
};

// Changes a component's properties. In a project the other parts of a multi-part component
// (the components with the same idstamp on every sheet) take the same values; in a symbol or
// footprint file the ident is the alias followed by "***".
class change_component_prop : public document_command {
public:
    change_component_prop(myDocument *document, myComponent *component,
                          const component_properties &values, myProject *project);
    void redo() override;
    void undo() override { redo(); }

private:
    myComponent *component;
    component_properties values;
    myProject *project;
};

class change_component_ident_and_value : public document_command {
public:
    change_component_ident_and_value(myDocument *document, myComponent *component,
                                     const QString &name, const QString &value);
    void redo() override;
    void undo() override { redo(); }

private:
    myComponent *component;
    QString name, value;
};

// The page size and the four editable title-block texts of a sheet.
class change_page_and_labelling : public document_command {
public:
    // texts: organization, title, document number, revision.
    change_page_and_labelling(myDocument *sheet, int pagewidth, int pageheight,
                              const std::array<QString, 4> &texts);
    void redo() override;
    void undo() override { redo(); }

private:
    qint32 pagewidth, pageheight;
    std::array<QString, 4> texts;
};
