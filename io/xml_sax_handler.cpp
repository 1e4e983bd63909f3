/*
 * Turns a design file into a new project, or into one component placed in an existing document, in
 * a single pass over its XML. The static entry points get the bytes, set up a handler and call
 * parse, which inflates them and sends tags to start_element and end_element. Those pass the work
 * on by element name and share the current document, current component and file type, so order
 * counts: root first, and nodes before the objects that name them. Value readers only note a bad
 * value; start_element turns it into the failure that ends the parse.
 */
#include "io/xml_sax_handler.h"

#include "io/design_codec.h"
#include "io/geometry_refresh.h"
#include "io/input_file.h"
#include "io/settings_text.h"
#include "model/default_settings.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QXmlStreamReader>

namespace {

// The context is fixed because the handler is no QObject and has no tr of its own. Translations
// are looked up under this string, so changing it would lose them.
QString tr(const char *text) {
    return QCoreApplication::translate("xml_sax_handler", text);
}

// A missing attribute and an empty one both come back as an empty string; callers cannot tell them
// apart.
QString attr(const QXmlStreamAttributes &a, const char *name) {
    return a.value(QLatin1String(name)).toString();
}

// Missing, malformed or overflowing text gives 0, so the range checks of the callers see a plain 0
// for "12x" as well.
int attr_int(const QXmlStreamAttributes &a, const char *name) {
    return a.value(QLatin1String(name)).toInt();
}

// Largest part count a symbol may declare; parts are named by the letters A to Z.
constexpr int max_part_count = 26;

} // namespace

// A handler serves one file: its flags, counters and current pointers are never reset, so each
// load or import makes its own.
xml_sax_handler::xml_sax_handler(const QString &name, bool import)
    : file_name(name), import_mode(import) {}

// Defined here because the header only forward-declares myProject and myDocument, and the
// unique_ptr members need the full types to delete them.
xml_sax_handler::~xml_sax_handler() = default;

QString xml_sax_handler::cannot_read_text(const QString &name, const QString &reason) {
    // Both texts go in through one arg call, so a path that happens to contain %2 is not mistaken
    // for the second placeholder.
    return tr("Cannot read file %1:\n%2.").arg(name, reason);
}

QString xml_sax_handler::not_design_file_text(const QString &name) {
    return tr("The file %1 is not an Korvel file.").arg(name);
}

QString xml_sax_handler::parse_error_text(const QString &name, qint64 line, const QString &what) {
    return tr("File %1\nParse error at line %2 in XML data:\n%3").arg(name).arg(line).arg(what);
}

// --- entry points ----------------------------------------------------------------------------

static bool read_all(const QString &path, QByteArray *bytes, io_message *error) {
    // Checked before anything is read: a device, a pipe or a file longer than any design file
    // fails at once.
    const QString reason = input_file::read(path, design_codec::max_file_size(), bytes);
    // The reason doubles as the result: an empty one means that the bytes were read.
    if (reason.isEmpty())
        return true;
    // A caller may pass no message object; the failure then shows only in the return value.
    if (error) {
        error->title = tr("Error");
        error->text = xml_sax_handler::cannot_read_text(path, reason);
    }
    return false;
}

bool xml_sax_handler::read_xml(const QString &path, QByteArray *xml, io_message *error) {
    QByteArray bytes;
    if (!read_all(path, &bytes, error))
        return false;
    if (design_codec::decode(bytes, xml))
        return true;
    // This temporary handler only fills in the message. not_design_file uses nothing but the file
    // name, so the mode passed here does not matter.
    xml_sax_handler(path, false).not_design_file(error);
    return false;
}

std::unique_ptr<myProject> xml_sax_handler::load(const QString &path, io_message *error) {
    QByteArray bytes;
    if (!read_all(path, &bytes, error))
        return nullptr;
    return load_bytes(bytes, path, error);
}

std::unique_ptr<myProject> xml_sax_handler::load_bytes(const QByteArray &file_bytes,
                                                       const QString &name, io_message *error) {
    xml_sax_handler handler(name, false);
    // The project has to exist before the parse, since start_root stores the file type, version
    // and settings in it. If the parse fails, it goes away with the handler.
    handler.project = std::make_unique<myProject>();
    if (!handler.parse(file_bytes, error))
        return nullptr;
    // The move must be written out: project is a member of the handler, not a local variable that
    // a return would move by itself.
    return std::move(handler.project);
}

myComponent *xml_sax_handler::import_file(const QString &path, myDocument *document,
                                          const default_settings &working, io_message *error) {
    QByteArray bytes;
    if (!read_all(path, &bytes, error))
        return nullptr;
    return import_bytes(bytes, path, document, working, error);
}

myComponent *xml_sax_handler::import_bytes(const QByteArray &file_bytes, const QString &name,
                                           myDocument *document, const default_settings &working,
                                           io_message *error) {
    xml_sax_handler handler(name, true);
    // The scratch document copies the kind of the target, because start_root picks the file type
    // it accepts from that kind and start_object decides by it how an object is read. Filling the
    // scratch instead of the target keeps a failed import from leaving anything behind.
    handler.scratch = std::make_unique<myDocument>(document->kind, document->name);
    handler.current_document = handler.scratch.get();
    // Set here because start_root returns early in an import, before the line that takes the width
    // from the project's settings.
    handler.sch_wire_width = working.typed.sch_pen_width_wire;
    if (!handler.parse(file_bytes, error))
        return nullptr;
    // A file with nothing but its root element parses without an error, so a successful parse
    // alone does not prove that a component was read.
    if (!handler.imported) {
        // A symbol or footprint file without its component: nothing to place.
        if (error) {
            error->title = tr("Error");
            error->text = parse_error_text(name, 1, tr("Unexpected %1").arg(tr("end of file")));
        }
        return nullptr;
    }
    myComponent *component = handler.imported;
    // The handler and its scratch document are destroyed on return, so the component has to change
    // owner before its pointer is handed out.
    document->adopt(*handler.scratch);
    return component;
}

// --- bytes and parser ------------------------------------------------------------------------

void xml_sax_handler::not_design_file(io_message *error) const {
    if (error) {
        error->title = tr("Error");
        error->text = not_design_file_text(file_name);
    }
}

bool xml_sax_handler::parse(const QByteArray &file_bytes, io_message *error) {
    // The text is parsed as it inflates, so that the whole of it is never held: what a file
    // costs is what it builds, however far its few bytes inflate.
    design_codec::inflater inflated(file_bytes);
    if (inflated.failed()) {
        not_design_file(error);
        return false;
    }
    design_codec::inflating_device text(inflated);
    QXmlStreamReader reader(&text);
    // raiseError also makes atEnd true, so the first refused element ends the loop and nothing
    // after it is handled.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: {
            // The text is taken as UTF-8 whatever it declares (the file's bytes are), and the
            // writer declares UTF-8: any other declaration would turn every non-ASCII
            // character into something else on the next save.
            const QStringRef encoding = reader.documentEncoding();
            // A file that declares no encoding passes, and the comparison ignores case, so "utf-8"
            // is accepted too.
            if (!encoding.isEmpty() &&
                encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) {
                reader.raiseError(
                    tr("Unsupported encoding %1: design files are UTF-8.").arg(encoding));
            }
            break;
        }
        case QXmlStreamReader::StartElement:
            if (!start_element(reader.name(), reader.attributes()))
                reader.raiseError(error_string);
            break;
        case QXmlStreamReader::EndElement:
            if (!end_element(reader.name()))
                reader.raiseError(error_string);
            break;
        // Character data, comments and other tokens are passed over: everything the handler needs
        // is in element names and attributes.
        default:
            break;
        }
    }
    // A stream that is not a design file's says so first, whatever the parser met in what it
    // gave: a broken stream yields text that means nothing.
    inflated.drain();
    // Asked only after drain, because a parser that stopped on an error may leave part of the
    // stream unread.
    if (!inflated.finished()) {
        not_design_file(error);
        return false;
    }
    if (reader.hasError()) {
        if (error) {
            error->title = tr("Error");
            // A refused file gets its message as it stands: that text already names the file and
            // is about its kind, so a parse error with a line number would mislead.
            error->text =
                refused ? error_string
                        : parse_error_text(file_name, reader.lineNumber(), reader.errorString());
        }
        return false;
    }
    return true;
}

bool xml_sax_handler::within_limit(qint64 &count, qint64 added, qint64 limit, const QString &what) {
    count += added;
    // The limit itself is allowed: with max_documents at 1000 the thousandth document passes and
    // the next one fails. The count is raised before the test, so it must not be used as the
    // number of things accepted.
    if (count <= limit)
        return true;
    error_string = tr("Too many %1: a design file may hold at most %2.").arg(what).arg(limit);
    return false;
}

// The result is false in every case, so that a caller can set the message and refuse the element
// in one return statement.
bool xml_sax_handler::unexpected(const QString &name) {
    error_string = tr("Unexpected %1").arg(name);
    return false;
}

// This does not stop the element: the value reader still returns something and the element's
// method runs on. The flag is never cleared, because start_element fails as soon as it sees it.
void xml_sax_handler::bad(const QString &text) {
    if (!bad_value) {
        bad_value = true;
        bad_text = text;
    }
}

bool xml_sax_handler::start_element(const QStringRef &name_ref,
                                    const QXmlStreamAttributes &attributes) {
    const QString name = name_ref.toString();
    bool ok;
    // Root names are tested before the check on root_seen, so a second root reaches start_root,
    // which refuses it.
    if (name == QLatin1String("korvelproject") || name == QLatin1String("korvelschsymbol") ||
        name == QLatin1String("korvelpcbsymbol")) {
        ok = start_root(name, attributes);
    } else if (!root_seen || root_closed) {
        return unexpected(name);
    } else if (name == QLatin1String("document")) {
        ok = start_document(attributes);
    } else if (name == QLatin1String("node")) {
        // Nodes need a sheet or a board to live in. An import also refuses them outside its
        // component, as start_object does for objects.
        if (!current_document || current_document->kind == doc_txt ||
            (import_mode && !current_component))
            return unexpected(name);
        if (!within_limit(nodes_read, 1, max_nodes, tr("nodes")))
            return false;
        // Objects refer to nodes by their index in the current document, so a node must be read
        // before the first object that names it.
        node_data *node = current_document->new_node();
        node->point = text_to_point(attr(attributes, "point"));
        ok = true;
    } else if (name == QLatin1String("symbol") || name == QLatin1String("footprint")) {
        ok = start_component(name, attributes);
    } else {
        // Any name not matched so far has to be an object kind. An unknown element fails the whole
        // file instead of being skipped.
        const int kind = object_kind_from_name(name);
        if (kind < 0)
            return unexpected(name);
        ok = start_object(kind, attributes);
    }
    // too_many is tested apart from ok because start_object returns true after read_points went
    // over its limit. It also comes before the bad value test, which would otherwise overwrite the
    // limit message in error_string.
    if (!ok || too_many)
        return false;
    if (bad_value) {
        error_string = tr("Wrong attribute value (%1).").arg(bad_text);
        return false;
    }
    return true;
}

bool xml_sax_handler::end_element(const QStringRef &name) {
    if (name == QLatin1String("document")) {
        current_component = nullptr;
        // In a project this lets the next document begin: start_document refuses one while another
        // is still open, which also rules out nesting.
        current_document = import_mode ? current_document : nullptr;
    } else if (name == QLatin1String("symbol") || name == QLatin1String("footprint")) {
        // The component's geometry waits for the end tag, since only then have all of its objects
        // been read.
        if (current_component)
            refresh_component_geometry(current_component);
        current_component = nullptr;
    } else if (name == QLatin1String("korvelproject") || name == QLatin1String("korvelschsymbol") ||
               name == QLatin1String("korvelpcbsymbol")) {
        root_closed = true;
        // A symbol or footprint file must hold its component; without it there is no document
        // to show.
        if (!import_mode && file_type != file_project && project->document_count() == 0)
            return unexpected(QLatin1Char('/') + name.toString());
    }
    return true;
}

// --- elements --------------------------------------------------------------------------------

bool xml_sax_handler::start_root(const QString &name, const QXmlStreamAttributes &a) {
    // Catches a root element nested inside another one.
    if (root_seen)
        return unexpected(name);
    root_seen = true;
    current_component = nullptr;
    file_type = name == QLatin1String("korvelproject")     ? file_project
                : name == QLatin1String("korvelschsymbol") ? file_symbol
                                                           : file_footprint;
    if (import_mode) {
        // Only a library part can be placed, and only on its own kind of document.
        const int wanted = current_document->kind == doc_pcb ? file_footprint : file_symbol;
        // A board accepts only a footprint file and a sheet only a symbol file, so a project file
        // is refused in both cases.
        if (file_type != wanted) {
            error_string = current_document->kind == doc_pcb
                               ? tr("The file %1 is not a footprint file: only footprints can "
                                    "be placed on a board.")
                                     .arg(file_name)
                               : tr("The file %1 is not a symbol file: only symbols can be "
                                    "placed on a sheet.")
                                     .arg(file_name);
            refused = true;
            return false;
        }
        // Nothing below applies to an import: it has no project to fill, and import_bytes has
        // already set the wire width.
        return true;
    }
    project->file_type = file_type;
    project->version = attr(a, "version");
    if (file_type == file_project) {
        for (int i = 0; i < default_setting_count; ++i) {
            // A setting that is absent or empty takes the factory value, not the user's stored
            // one, so a project does not change with the user who opens it.
            const QString text = a.value(default_settings::key(i)).toString();
            // This local hides the member of the same name; bad() copies its text into the member
            // when it is the first bad value.
            QString bad_text;
            if (text.isEmpty())
                project->settings.set_value(i, default_settings::factory_value(i));
            else if (!setting_from_file_text(project->settings, i, text, &bad_text))
                bad(bad_text);
        }
    } else {
        // A library part carries no settings: it is drawn with the user's stored defaults.
        project->settings.load_stored(QSettings());
    }
    // Has to follow the settings, whichever branch filled them: start_object gives this width to
    // every wire on a sheet, as the file holds none for them.
    sch_wire_width = project->settings.typed.sch_pen_width_wire;
    return true;
}

bool xml_sax_handler::start_document(const QXmlStreamAttributes &a) {
    // Only a project has document elements. Symbol and footprint files get their single document
    // from start_component instead.
    if (import_mode || file_type != file_project || current_document)
        return unexpected(QStringLiteral("document"));
    if (!within_limit(documents_read, 1, max_documents, tr("documents")))
        return false;
    const QString type = attr(a, "type");
    const QString name = attr(a, "name");
    const int kind = document_kind_from_name(type);
    if (kind < 0) {
        bad(QStringLiteral("type=") + type);
        // True does not mean success here: start_element finds the bad value right after the
        // return and fails with its text.
        return true;
    }
    myDocument *doc = project->add_document(kind, name);
    current_document = doc;
    current_component = nullptr;
    if (kind == doc_sch) {
        // A page of negative size has no meaning, and halving and negating it overflows.
        doc->pagewidth = read_size(a, "pagewidth");
        doc->pageheight = read_size(a, "pageheight");
        for (int f = 0; f < labelling_count; ++f) {
            myObject &label = doc->labelling[size_t(f)];
            // Each labelling field is an attribute named by labelling_name. The temporary Latin-1
            // bytes live until the whole statement ends, so the pointer stays valid during the
            // call.
            label.text = attr(a, labelling_name(f).toLatin1().constData());
            refresh_object_geometry(&label, doc);
        }
    } else if (kind == doc_pcb) {
        // If the project's board is not the document just added, it already had one, and a second
        // board is refused.
        if (project->board())
            if (project->board() != doc)
                return unexpected(QStringLiteral("document"));
        doc->origin = text_to_point(attr(a, "origin"));
    } else {
        doc->html = attr(a, "html");
    }
    return true;
}

bool xml_sax_handler::start_component(const QString &name, const QXmlStreamAttributes &a) {
    const bool symbol = name == QLatin1String("symbol");
    // Components cannot be nested; end_element clears the pointer when one is complete.
    if (current_component)
        return unexpected(name);
    if (!within_limit(components_read, 1, max_components, tr("components")))
        return false;
    myComponent *comp = nullptr;
    if (import_mode) {
        // One import places one component, so a second in the same file is an error.
        if (imported)
            return unexpected(name);
        comp = current_document->new_component();
        current_document->components.append(comp);
        if (symbol)
            comp->partcount = attr_int(a, "partcount");
        comp->part = 1;
        comp->name = attr(a, "alias") + QStringLiteral("***");
        // completeBaseName cuts only at the last dot: "reg.5v.sym" gives the value "reg.5v".
        comp->value = QFileInfo(file_name).completeBaseName();
        imported = comp;
    } else if (file_type == file_project) {
        // In a project, symbols belong on sheets and footprints on boards; any other pairing is
        // refused.
        if (!current_document || current_document->kind != (symbol ? doc_sch : doc_pcb))
            return unexpected(name);
        comp = current_document->new_component();
        current_document->components.append(comp);
        comp->name = attr(a, "name");
        comp->value = attr(a, "value");
        comp->anchorpoint = text_to_point(attr(a, "anchorpoint"));
        // Footprints carry no part attributes; they keep one part.
        if (symbol) {
            // Both numbers are checked further down. A partcount of 4 allows part 0 to 4, a
            // partcount of 0 still allows part 0 or 1, and 27 parts are refused.
            comp->partcount = attr_int(a, "partcount");
            comp->part = attr_int(a, "part");
        }
    } else {
        // The one component of a symbol or footprint file, with its own document.
        if (symbol != (file_type == file_symbol) || project->document_count() > 0)
            return unexpected(name);
        myDocument *doc = project->add_document(symbol ? doc_sch : doc_pcb, attr(a, "name"));
        current_document = doc;
        comp = doc->new_component();
        // Here the component is held as own_component and not appended to the components list,
        // unlike in the two branches above.
        doc->own_component = comp;
        comp->name = attr(a, "alias") + QStringLiteral("***");
        if (symbol) {
            comp->value = QStringLiteral("Value");
            comp->partcount = attr_int(a, "partcount");
        }
    }
    // Part counts drive menus and loops over parts: keep them within what a symbol can have.
    if (comp->partcount < 0 || comp->partcount > max_part_count)
        bad(QStringLiteral("partcount=") + attr(a, "partcount"));
    else if (comp->part < 0 || comp->part > qMax(1, comp->partcount))
        bad(QStringLiteral("part=") + attr(a, "part"));
    // From here until the end tag, objects read in a project or an import are given to this
    // component.
    current_component = comp;
    comp->idstamp = attr_int(a, "idstamp");
    comp->alias = attr(a, "alias");
    if (symbol) {
        comp->pinnumbervisible = read_bool(a, "pinnumbervisible");
        comp->pinnamevisible = read_bool(a, "pinnamevisible");
        // In an import file_type is that of the symbol file, so an imported symbol gets its
        // devices and no footprint link.
        if (file_type == file_project)
            comp->footprintlink = attr(a, "footprintlink");
        else
            comp->devices = attr(a, "devices");
        comp->ungatedpins = attr(a, "ungatedpins");
    } else {
        comp->footprintlink = attr(a, "footprintlink");
    }
    return true;
}

bool xml_sax_handler::start_object(int kind, const QXmlStreamAttributes &a) {
    myDocument *doc = current_document;
    // An import brings one component and nothing beside it.
    if (!doc || doc->kind == doc_txt || (import_mode && !current_component))
        return unexpected(object_kind_name(kind));
    const bool board = doc->kind == doc_pcb;
    // Pads are drilled board copper: on a sheet nothing could show, check or plot them.
    if (kind == obj_pad && !board)
        return unexpected(object_kind_name(kind));
    if (!within_limit(objects_read, 1, max_objects, tr("objects")))
        return false;
    // The object exists from here on but is listed only at the end, once all its attributes have
    // proved good.
    myObject *o = doc->new_object(quint8(kind));
    if (kind == obj_pad || kind == obj_via) {
        o->layer = read_layer(a, "layerfrom");
        o->layerto = read_layer(a, "layerto");
        // The layers may be equal but not reversed. The test is skipped after a bad value, when a
        // layer number may mean nothing.
        if (!bad_value && o->layerto < o->layer)
            bad(QStringLiteral("layerto=") + attr(a, "layerto"));
    } else {
        // An object on one layer is stored as a span that starts and ends there.
        o->layer = o->layerto = read_layer(a, "layer");
    }
    const bool fixed_text = kind == obj_value || kind == obj_pin || kind == obj_partpin ||
                            kind == obj_port || kind == obj_power || (kind == obj_ident && !board);
    // These kinds have no height read from the file. An ident is among them only on a sheet; on a
    // board its own height is read below.
    if (fixed_text)
        o->text_height = 8;

    switch (kind) {
    case obj_wire:
        o->node1 = read_node(a, "node1");
        o->node2 = read_node(a, "node2");
        o->penwidth = board ? read_size(a, "penwidth") : sch_wire_width;
        // read_node returns null for a bad index and the element is failed only later, so the
        // pointers must be tested before use.
        if (o->node1 && o->node2) {
            o->point1 = o->node1->point;
            o->point2 = o->node2->point;
        }
        break;
    case obj_polyline:
        o->points = read_points(a, "points");
        o->penwidth = board ? read_size(a, "penwidth") : read_sch_pen(a);
        break;
    case obj_ellipse:
    case obj_rectangle:
        o->point1 = text_to_point(attr(a, "point1"));
        o->width = read_size(a, "width");
        o->height = read_size(a, "height");
        o->fillpolygon = read_bool(a, "fillpolygon");
        o->penwidth = board ? read_size(a, "penwidth") : read_sch_pen(a);
        break;
    case obj_polygon:
        o->points = read_points(a, "points");
        o->penwidth = board ? read_size(a, "penwidth") : read_sch_pen(a);
        o->fillpolygon = read_bool(a, "fillpolygon");
        break;
    case obj_text:
        o->point1 = text_to_point(attr(a, "point1"));
        o->text = attr(a, "text");
        o->text_height = read_text_height(a);
        o->bold = read_bool(a, "bold");
        o->italic = read_bool(a, "italic");
        o->textposition = read_position(a);
        if (board)
            o->textmirror = read_bool(a, "textmirror");
        break;
    case obj_ident:
        o->point1 = text_to_point(attr(a, "point1"));
        if (board) {
            o->text_height = read_text_height(a);
            o->bold = read_bool(a, "bold");
            o->italic = read_bool(a, "italic");
        }
        o->textposition = read_position(a);
        break;
    case obj_value:
        o->point1 = text_to_point(attr(a, "point1"));
        o->textposition = read_position(a);
        break;
    case obj_pin:
        o->node1 = read_node(a, "node1");
        o->number = attr_int(a, "number");
        o->text = attr(a, "name");
        o->textposition = read_position(a);
        o->shape = read_shape(a, kind);
        break;
    case obj_pad:
        o->node1 = read_node(a, "node1");
        o->number = attr_int(a, "number");
        // The net is kept on the node, not on the pad, and is taken only from a project; in
        // footprint files and imports the attribute is ignored.
        if (o->node1 && file_type == file_project)
            o->node1->net = attr_int(a, "net");
        o->shape = read_shape(a, kind);
        o->width = read_size(a, "width");
        o->height = read_size(a, "height");
        o->drill = read_size(a, "drill");
        break;
    case obj_via:
        o->node1 = read_node(a, "node1");
        if (o->node1 && file_type == file_project)
            o->node1->net = attr_int(a, "net");
        // A via has a single size in the file, which serves as both width and height.
        o->width = o->height = read_size(a, "width");
        o->drill = read_size(a, "drill");
        o->shape = 0;
        break;
    case obj_port:
    case obj_power:
        o->node1 = read_node(a, "node1");
        o->text = attr(a, "name");
        o->textposition = read_position(a);
        o->shape = read_shape(a, kind);
        // A power object keeps its showname flag in fillpolygon, so code that reads that field
        // must look at the kind first.
        if (kind == obj_power)
            o->fillpolygon = read_bool(a, "showname");
        break;
    case obj_groundplane: {
        // A ground plane reuses general fields: the net name goes into text, the spacing into
        // penwidth, the grid into width and the style into shape. points holds the outline list,
        // lines the fill.
        o->points = read_points(a, "points");
        o->text = attr(a, "net");
        o->penwidth = read_size(a, "spacing");
        o->width = read_size(a, "grid");
        const int style = attr_int(a, "style");
        // shape is a quint8, so the range is tested on the int: a style of 256 would otherwise be
        // stored as 0.
        if (style < 0 || style > 255)
            bad(QStringLiteral("style=") + attr(a, "style"));
        o->shape = quint8(style);
        o->lines = read_points(a, "lines");
        // One plane without fill lines is enough to set this for the whole document, and no later
        // plane sets it back.
        if (o->lines.isEmpty())
            doc->ground_planes_sketch = true;
        break;
    }
    case obj_partpin:
        // A part pin keeps the number of its part in drill. It also has a point of its own where a
        // pin has a node.
        o->drill = attr_int(a, "part");
        o->point1 = text_to_point(attr(a, "point1"));
        o->number = attr_int(a, "number");
        o->text = attr(a, "name");
        o->textposition = read_position(a);
        o->shape = read_shape(a, kind);
        break;
    default: // the transient edge has no element
        return unexpected(object_kind_name(kind));
    }
    if (bad_value || too_many)
        return true; // reported by start_element; the object stays unlisted

    myDocument::attach(o);
    // Objects of a component being read belong to it in a project and in an import; in a
    // symbol or footprint file they are the document's own drawing.
    const bool owned = current_component && (import_mode || file_type == file_project);
    doc->add_object(o, owned ? current_component : nullptr);
    // Each object is refreshed as soon as it is listed; the geometry of the component as a whole
    // follows in end_element.
    refresh_object_geometry(o, doc);
    return true;
}

// --- values ----------------------------------------------------------------------------------

bool xml_sax_handler::read_bool(const QXmlStreamAttributes &a, const char *name) {
    const QString text = attr(a, name);
    bool ok = false;
    const bool value = text_to_bool(text, &ok);
    if (!ok)
        bad(text);
    return value;
}

quint8 xml_sax_handler::read_layer(const QXmlStreamAttributes &a, const char *name) {
    const QString text = attr(a, name);
    bool ok = false;
    const int layer = text_to_layer(text, &ok);
    // The message says "layer=" for layerfrom and layerto as well, whichever attribute was read.
    if (!ok)
        bad(QStringLiteral("layer=") + text);
    return quint8(layer);
}

char xml_sax_handler::read_position(const QXmlStreamAttributes &a) {
    const QString text = attr(a, "textposition");
    bool ok = false;
    const char position = text_to_text_position(text, &ok);
    if (!ok)
        bad(QStringLiteral("position=") + text);
    return position;
}

quint8 xml_sax_handler::read_shape(const QXmlStreamAttributes &a, int kind) {
    const QString text = attr(a, "shape");
    const int shape = shape_code_from_text(kind, text);
    // Tested before the cast, because a negative code would turn into a valid-looking one: -1
    // becomes 255.
    if (shape < 0) {
        bad(QStringLiteral("shape=") + text);
        return 0;
    }
    return quint8(shape);
}

qint8 xml_sax_handler::read_text_height(const QXmlStreamAttributes &a) {
    const QString text = attr(a, "height");
    const int height = text.toInt();
    // 127 is the largest value a qint8 holds; a height of 200 would come out as -56. Text that is
    // no number counts as 0 and passes.
    if (height < 0 || height > 127) {
        bad(QStringLiteral("height=") + text);
        return 0;
    }
    return qint8(height);
}

int xml_sax_handler::read_size(const QXmlStreamAttributes &a, const char *name) {
    const int value = attr_int(a, name);
    // Only negative numbers are refused; a missing size reads as 0 and is accepted.
    if (value < 0) {
        bad(QLatin1String(name) + QLatin1Char('=') + attr(a, name));
        return 0;
    }
    return value;
}

QVector<QPoint> xml_sax_handler::read_points(const QXmlStreamAttributes &a, const char *name) {
    // "0,0,10,20" has three commas, so (3 + 1) / 2 counts two points, and an empty attribute
    // counts none. The text stays a reference until the count is accepted, so a refused list is
    // never copied.
    const QStringRef text = a.value(QLatin1String(name));
    // Two numbers per point, separated by commas: count before anything is allocated.
    if (!within_limit(points_read, (text.count(QLatin1Char(',')) + 1) / 2, max_points,
                      tr("points"))) {
        // An empty list is also a valid result, so the failure needs a flag of its own for
        // start_element to see.
        too_many = true;
        return {};
    }
    return text_to_points(text.toString());
}

node_data *xml_sax_handler::read_node(const QXmlStreamAttributes &a, const char *name) {
    const QString text = attr(a, name);
    bool ok = false;
    const int index = text.toInt(&ok);
    // ok has to be tested too: text that is no number converts to 0, which would otherwise pass as
    // the first node. The document keeps ownership of the node returned.
    if (!ok || index < 0 || index >= current_document->nodes.size()) {
        bad(QLatin1String(name) + QLatin1Char('=') + text);
        return nullptr;
    }
    return current_document->nodes.at(index);
}

double xml_sax_handler::read_sch_pen(const QXmlStreamAttributes &a) {
    // Accept the English names as well as the current translation, so that a file does not
    // depend on the language of the program that wrote it.
    const QString text = attr(a, "penwidth");
    if (text == QLatin1String("Normal") || text == sch_pen_width_name(sch_pen_width_normal))
        return sch_pen_width_normal;
    if (text == QLatin1String("SemiBold") || text == sch_pen_width_name(sch_pen_width_semibold))
        return sch_pen_width_semibold;
    // Every other text ends here, a missing attribute included, and is not reported as a bad
    // value.
    return sch_pen_width_bold;
}
