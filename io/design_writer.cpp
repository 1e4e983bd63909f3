/*
 * Turns a project into design XML and saves it in the compressed byte form. Each document's nodes
 * are written first, numbered by position, then the objects, which refer to nodes by that number,
 * free ones directly and a component's own inside its element. A doc_context carries the number
 * table and the two choices, board or sheet and project or single symbol, that decide which
 * attributes appear. The text is complete in memory before it is encoded and handed to the save
 * step. With a modified test given, writing also changes the project: sheets that pass it get
 * today's date.
 */
#include "io/design_writer.h"
#include "io/file_save.h"

#include "io/design_codec.h"
#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "io/geometry_refresh.h"
#include "io/settings_text.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>

namespace {

// Builds the text line by line. Each element is one line indented by two spaces per level.
class xml_lines {
public:
    QByteArray out;

    // Leaves the tag unfinished so that attr calls can follow. end_empty or end_open must come
    // next, and after end_open a close with the same level and name.
    void open(int level, const char *name) {
        out.append(2 * level, ' ');
        out.append('<');
        out.append(name);
    }
    // Text values are escaped by append_quoted. The integer overload below skips that step, since
    // digits and a minus sign need no escaping.
    void attr(const char *name, const QString &value) {
        out.append(' ');
        out.append(name);
        out.append('=');
        design_writer::append_quoted(out, value);
    }
    void attr(const char *name, qint64 value) {
        out.append(' ');
        out.append(name);
        out.append("=\"");
        out.append(QByteArray::number(value));
        out.append('"');
    }
    // Has a name of its own because a bool passed to attr would convert to qint64 and be written
    // as 1 or 0.
    void attr_bool(const char *name, bool value) { attr(name, bool_to_text(value)); }
    void attr_layer(const char *name, int layer) { attr(name, layer_to_text(layer)); }
    void end_empty() { out.append(" />\n"); }
    void end_open() { out.append(">\n"); }
    void close(int level, const char *name) {
        out.append(2 * level, ' ');
        out.append("</");
        out.append(name);
        out.append(">\n");
    }
};

// What write_object and write_component need to know about their surroundings. The index table
// must agree with the positions write_nodes writes, or wires and pins would be attached to other
// nodes when read.
struct doc_context {
    const myDocument *doc = nullptr;
    bool board = false;
    bool project = false;
    QHash<const node_data *, int> index;
    // Gives -1 for a null node or one that is not in the table, so the attribute is still written.
    int node_index(const node_data *n) const { return index.value(n, -1); }
};

// A board stores the width as a whole number, dropping any fraction (8.7 becomes 8); a sheet
// stores the name that belongs to the width.
void write_pen(xml_lines &x, const doc_context &c, double penwidth) {
    if (c.board)
        x.attr("penwidth", qint64(penwidth));
    else
        x.attr("penwidth", sch_pen_width_name(int(penwidth)));
}

// Writes one object as a single empty element. Several kinds keep their data in general-purpose
// fields, so the attribute name, not the field name, tells what a value means for that kind.
void write_object(xml_lines &x, int level, const doc_context &c, const myObject *o) {
    const QString name = object_kind_name(o->type);
    if (name.isEmpty())
        return; // the transient edge kind is never stored
    const QByteArray element = name.toLatin1();
    x.open(level, element.constData());
    switch (o->type) {
    case obj_wire:
        x.attr_layer("layer", o->layer);
        x.attr("node1", c.node_index(o->node1));
        x.attr("node2", c.node_index(o->node2));
        // A sheet's wire gets no pen width at all, unlike the shapes that go through write_pen.
        if (c.board)
            x.attr("penwidth", qint64(o->penwidth));
        break;
    case obj_polyline:
        x.attr_layer("layer", o->layer);
        x.attr("points", points_to_text(o->points));
        write_pen(x, c, o->penwidth);
        break;
    case obj_ellipse:
    case obj_rectangle:
        x.attr_layer("layer", o->layer);
        x.attr("point1", point_to_text(o->point1));
        x.attr("width", o->width);
        x.attr("height", o->height);
        x.attr_bool("fillpolygon", o->fillpolygon);
        write_pen(x, c, o->penwidth);
        break;
    case obj_polygon:
        x.attr_layer("layer", o->layer);
        x.attr("points", points_to_text(o->points));
        write_pen(x, c, o->penwidth);
        x.attr_bool("fillpolygon", o->fillpolygon);
        break;
    case obj_text:
        x.attr_layer("layer", o->layer);
        x.attr("point1", point_to_text(o->point1));
        x.attr("text", o->text);
        x.attr("height", o->text_height);
        x.attr_bool("bold", o->bold);
        x.attr_bool("italic", o->italic);
        x.attr("textposition", text_position_to_text(o->textposition));
        if (c.board)
            x.attr_bool("textmirror", o->textmirror);
        break;
    case obj_ident:
        x.attr_layer("layer", o->layer);
        x.attr("point1", point_to_text(o->point1));
        // On a sheet these three are not stored, so a change to them there does not survive
        // saving.
        if (c.board) {
            x.attr("height", o->text_height);
            x.attr_bool("bold", o->bold);
            x.attr_bool("italic", o->italic);
        }
        x.attr("textposition", text_position_to_text(o->textposition));
        break;
    case obj_value:
        x.attr_layer("layer", o->layer);
        x.attr("point1", point_to_text(o->point1));
        x.attr("textposition", text_position_to_text(o->textposition));
        break;
    case obj_pin:
        x.attr_layer("layer", o->layer);
        x.attr("node1", c.node_index(o->node1));
        x.attr("number", o->number);
        x.attr("name", o->text);
        x.attr("textposition", text_position_to_text(o->textposition));
        x.attr("shape", shape_code_text(o->type, o->shape));
        break;
    case obj_pad:
        x.attr_layer("layerfrom", o->layer);
        x.attr_layer("layerto", o->layerto);
        x.attr("node1", c.node_index(o->node1));
        x.attr("number", o->number);
        // The net belongs to the node, not to the pad, and is 0 for a pad without a node. A
        // footprint file has no net attribute.
        if (c.project)
            x.attr("net", o->node1 ? o->node1->net : 0);
        x.attr("shape", shape_code_text(o->type, o->shape));
        x.attr("width", o->width);
        x.attr("height", o->height);
        x.attr("drill", o->drill);
        break;
    case obj_via:
        x.attr_layer("layerfrom", o->layer);
        x.attr_layer("layerto", o->layerto);
        x.attr("node1", c.node_index(o->node1));
        if (c.project)
            x.attr("net", o->node1 ? o->node1->net : 0);
        x.attr("width", o->width);
        x.attr("drill", o->drill);
        break;
    case obj_port:
        x.attr_layer("layer", o->layer);
        x.attr("node1", c.node_index(o->node1));
        x.attr("name", o->text);
        x.attr("textposition", text_position_to_text(o->textposition));
        x.attr("shape", shape_code_text(o->type, o->shape));
        break;
    case obj_power:
        x.attr_layer("layer", o->layer);
        x.attr("node1", c.node_index(o->node1));
        x.attr("name", o->text);
        x.attr("textposition", text_position_to_text(o->textposition));
        x.attr("shape", shape_code_text(o->type, o->shape));
        // A power object keeps its show-name flag in fillpolygon.
        x.attr_bool("showname", o->fillpolygon);
        break;
    case obj_groundplane:
        x.attr_layer("layer", o->layer);
        x.attr("points", points_to_text(o->points));
        // A ground plane borrows fields: its net is in text, its spacing in penwidth (fraction
        // dropped), its grid in width and its style in shape.
        x.attr("net", o->text);
        x.attr("spacing", qint64(o->penwidth));
        x.attr("grid", o->width);
        x.attr("style", o->shape);
        // In sketch mode the attribute is left out altogether, which differs from an empty list of
        // lines.
        if (!c.doc->ground_planes_sketch)
            x.attr("lines", points_to_text(o->lines));
        break;
    case obj_partpin:
        x.attr_layer("layer", o->layer);
        // The part number of this pin kind is held in drill.
        x.attr("part", o->drill);
        x.attr("point1", point_to_text(o->point1));
        x.attr("number", o->number);
        x.attr("name", o->text);
        x.attr("textposition", text_position_to_text(o->textposition));
        x.attr("shape", shape_code_text(o->type, o->shape));
        break;
    default:
        break;
    }
    x.end_empty();
}

// The component's attributes. In a project file a symbol carries its part and anchor and its
// footprint link; in a symbol file its device list instead.
void write_component(xml_lines &x, int level, const doc_context &c, const myComponent *comp) {
    const char *element = c.board ? "footprint" : "symbol";
    x.open(level, element);
    x.out.append(' '); // the element name is followed by two spaces
    x.attr("idstamp", comp->idstamp);
    if (!c.board) {
        x.attr("partcount", comp->partcount);
        if (c.project)
            x.attr("part", comp->part);
    }
    x.attr("alias", comp->alias);
    x.attr("name", comp->name);
    x.attr("value", comp->value);
    if (!c.board) {
        x.attr_bool("pinnumbervisible", comp->pinnumbervisible);
        x.attr_bool("pinnamevisible", comp->pinnamevisible);
        x.attr("ungatedpins", comp->ungatedpins);
        if (c.project)
            x.attr("footprintlink", comp->footprintlink);
        else
            x.attr("devices", comp->devices);
    } else {
        // A footprint has this link in both file kinds, whereas a symbol has it only in a project.
        x.attr("footprintlink", comp->footprintlink);
    }
    if (c.project)
        x.attr("anchorpoint", point_to_text(comp->anchorpoint));
    // The element stays open: the caller writes the contents and closes it under the same name.
    x.end_open();
}

// The position in doc->nodes is the number that objects use to name a node, so the list must not
// change between building the index table and writing the objects.
void write_nodes(xml_lines &x, int level, const myDocument *doc) {
    for (int i = 0; i < doc->nodes.size(); ++i) {
        x.open(level, "node");
        x.attr("index", i);
        x.attr("point", point_to_text(doc->nodes.at(i)->point));
        x.end_empty();
    }
}

void write_project_document(xml_lines &x, myDocument *doc,
                            const design_writer::modified_test &sheet_modified) {
    x.open(1, "document");
    x.attr("name", doc->name);
    x.attr("type", document_kind_name(doc->kind));
    if (doc->kind == doc_sch) {
        // Must come before the labelling loop below, so that the file gets the new date. Without a
        // test, no date is touched.
        if (sheet_modified && sheet_modified(doc))
            design_writer::renew_sheet_date(doc);
        x.attr("pagewidth", doc->pagewidth);
        x.attr("pageheight", doc->pageheight);
        for (int f = 0; f < labelling_count; ++f)
            x.attr(labelling_name(f).toLatin1().constData(), doc->labelling[size_t(f)].text);
    } else if (doc->kind == doc_pcb) {
        x.attr("origin", point_to_text(doc->origin));
    } else {
        // A text document holds its whole content in this one attribute and ends here, with no
        // nodes or objects.
        x.attr("html", doc->html);
        x.end_open();
        x.close(1, "document");
        return;
    }
    x.end_open();

    doc_context c;
    c.doc = doc;
    c.board = doc->kind == doc_pcb;
    c.project = true;
    c.index = doc->node_indexes();
    write_nodes(x, 2, doc);
    // The list can include objects owned by components. They are skipped here because the loop
    // below writes them inside their component; without the test they would be stored twice.
    for (const myObject *o : doc->objects()) {
        if (!o->comp)
            write_object(x, 2, c, o);
    }
    const char *element = c.board ? "footprint" : "symbol";
    for (const myComponent *comp : doc->components) {
        write_component(x, 2, c, comp);
        for (const myObject *o : comp->objects)
            write_object(x, 3, c, o);
        x.close(2, element);
    }
    x.close(1, "document");
}

// Settings are attributes of the root element, so this has to run while the root's tag is still
// unfinished.
void write_settings(xml_lines &x, const default_settings &settings) {
    for (int i = 0; i < default_setting_count; ++i) {
        const QByteArray key = default_settings::key(i).toLatin1();
        x.attr(key.constData(), setting_to_file_text(settings, i));
    }
}

} // namespace

void design_writer::renew_sheet_date(myDocument *sheet) {
    myObject &date = sheet->labelling[lab_date];
    date.text = QDate::currentDate().toString(QStringLiteral("d MMMM yyyy"));
    // The geometry follows from the text, so it is refreshed once the text has changed.
    refresh_object_geometry(&date, sheet);
}

// Works in two passes. The first only looks for a character that needs treatment, and a value
// without one is copied straight through. Otherwise the second pass starts again from the
// beginning: "A&B" stops the scan at its second character and comes out as "A&amp;B". Surrogate
// halves pass both tests, so characters beyond U+FFFF survive the UTF-8 conversion.
void design_writer::append_quoted(QByteArray &out, const QString &value) {
    out.append('"');
    QString escaped;
    escaped.reserve(value.size() + 8);
    bool plain = true;
    for (const QChar ch : value) {
        const ushort u = ch.unicode();
        if (u >= 0x20 && u != '&' && u != '<' && u != '>' && u != '"' && u < 0xFFFE)
            continue;
        plain = false;
        break;
    }
    if (plain) {
        out.append(value.toUtf8());
        out.append('"');
        return;
    }
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        // Tabs and line breaks are written as character references because an XML parser turns
        // literal ones in an attribute value into spaces.
        case '\t':
            escaped += QLatin1String("&#9;");
            break;
        case '\n':
            escaped += QLatin1String("&#10;");
            break;
        case '\r':
            escaped += QLatin1String("&#13;");
            break;
        // Other control characters are dropped: XML 1.0 does not allow them even as references,
        // and one of them would make the file unreadable.
        default:
            // U+FFFE and U+FFFF are no XML characters either.
            if (ch.unicode() >= 0x20 && ch.unicode() < 0xFFFE)
                escaped += ch;
            break;
        }
    }
    out.append(escaped.toUtf8());
    out.append('"');
}

// The project is not const because sheet dates may be renewed on the way. A symbol or footprint
// file takes only the first document, and with no document the root element stays empty.
QByteArray design_writer::design_xml(myProject &project, const QString &version,
                                     const modified_test &sheet_modified) {
    xml_lines x;
    x.out.reserve(1 << 20);
    // Any file type other than the two single-symbol ones is written as a project.
    const char *root = project.file_type == file_symbol      ? "korvelschsymbol"
                       : project.file_type == file_footprint ? "korvelpcbsymbol"
                                                             : "korvelproject";
    x.out.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    x.out.append("<!DOCTYPE ");
    x.out.append(root);
    x.out.append(">\n");
    x.open(0, root);
    x.attr("version", version);
    if (project.file_type == file_symbol || project.file_type == file_footprint) {
        x.end_open();
        myDocument *doc = project.document_count() > 0 ? project.document(0) : nullptr;
        if (doc) {
            doc_context c;
            c.doc = doc;
            c.board = project.file_type == file_footprint;
            c.project = false;
            c.index = doc->node_indexes();
            // Stands in when the document has no component of its own, so that the nodes and
            // objects still get their enclosing element, with default attributes.
            myComponent empty;
            const myComponent *own = doc->own_component ? doc->own_component : &empty;
            write_component(x, 1, c, own);
            write_nodes(x, 2, doc);
            // No test for an owning component here: the whole document is the one component, so
            // every object goes directly inside it.
            for (const myObject *o : doc->objects())
                write_object(x, 2, c, o);
            x.close(1, c.board ? "footprint" : "symbol");
        }
    } else {
        write_settings(x, project.settings);
        x.end_open();
        for (const auto &doc : project.documents)
            write_project_document(x, doc.get(), sheet_modified);
    }
    x.close(0, root);
    return x.out;
}

// An empty reason from the save step means success. The message is filled in only on failure, and
// the caller may pass null to do without it.
bool design_writer::save_bytes(const QString &path, const QByteArray &bytes, io_message *error) {
    const QString reason = file_save::save(path, bytes);
    if (reason.isEmpty())
        return true;
    if (error) {
        error->title = QStringLiteral("Korvel");
        error->text = QCoreApplication::translate("design_writer", "Cannot write file %1:\n%2.")
                          .arg(QDir::toNativeSeparators(path), reason);
    }
    return false;
}

bool design_writer::write_design_file(const QString &path, myProject &project, io_message *error,
                                      const QString &version, const modified_test &sheet_modified) {
    // Sheet dates are renewed here, before the save is tried, so they stay renewed in the project
    // even when the save fails.
    const QByteArray xml = design_xml(project, version, sheet_modified);
    return save_bytes(path, design_codec::encode(xml), error);
}

// Gives the text the same byte form as a design file but does not check that it is a design.
bool design_writer::write_text_file(const QString &path, const QString &text, io_message *error) {
    return save_bytes(path, design_codec::encode(text.toUtf8()), error);
}
