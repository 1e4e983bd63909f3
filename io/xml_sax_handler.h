#pragma once
// Reads projects, symbol files and footprint files. Open mode turns a whole file into a new
// project that the caller takes over only when the load succeeded; import mode turns a symbol
// or footprint file into one new placed component of a given document, which receives it only
// when the whole file was read. Every failure comes back as the message the user sees.

#include "io/io_message.h"

#include <QByteArray>
#include <QPoint>
#include <QVector>
#include <QString>
#include <QStringRef>
#include <QXmlStreamAttributes>
#include <memory>

class myProject;
class myDocument;
class myComponent;
class default_settings;
struct myObject;
struct node_data;

class xml_sax_handler {
public:
    // What one file may hold. The largest real designs stay far below (a board of 30,000
    // objects and 20,000 nodes is large); a file beyond is refused while it is read, before it
    // can take gigabytes of memory. Ground-plane fill lines are the bulk of the points.
    static constexpr qint64 max_documents = 1000;
    static constexpr qint64 max_nodes = 1000000;
    static constexpr qint64 max_objects = 1000000;
    static constexpr qint64 max_components = 200000;
    static constexpr qint64 max_points = 10000000;

    // Open mode: the file as a new project (file_type 1, 2 or 3), or null with *error set.
    static std::unique_ptr<myProject> load(const QString &path, io_message *error);
    // The same from the bytes of a file; file_name is used in messages.
    static std::unique_ptr<myProject> load_bytes(const QByteArray &file_bytes,
                                                 const QString &file_name, io_message *error);

    // Import mode: reads a symbol file (into a sheet) or a footprint file (into a board) as a
    // new component of `document`, with its nodes and objects, and returns it. Schematic wires
    // take the wire width of `working`. On failure the document is unchanged, the result is
    // null and *error is set.
    static myComponent *import_file(const QString &path, myDocument *document,
                                    const default_settings &working, io_message *error);
    static myComponent *import_bytes(const QByteArray &file_bytes, const QString &file_name,
                                     myDocument *document, const default_settings &working,
                                     io_message *error);

    // The decompressed XML of a design file (for the XML editor), or false with *error set.
    static bool read_xml(const QString &path, QByteArray *xml, io_message *error);

    // Message texts shared with the other readers.
    static QString cannot_read_text(const QString &file_name, const QString &reason);
    static QString not_design_file_text(const QString &file_name);
    static QString parse_error_text(const QString &file_name, qint64 line, const QString &what);

private:
    xml_sax_handler(const QString &file_name, bool import_mode);
    ~xml_sax_handler();

    void not_design_file(io_message *error) const;
    // Inflates and parses the bytes of a file; false with *error set when it is not a design
    // file or the text is refused.
    bool parse(const QByteArray &file_bytes, io_message *error);
    bool start_element(const QStringRef &name, const QXmlStreamAttributes &attributes);
    bool end_element(const QStringRef &name);

    bool start_root(const QString &name, const QXmlStreamAttributes &a);
    bool start_document(const QXmlStreamAttributes &a);
    bool start_component(const QString &name, const QXmlStreamAttributes &a);
    bool start_object(int kind, const QXmlStreamAttributes &a);

    // Value readers: a bad value is remembered (the first one) and reported after the element.
    void bad(const QString &text);
    bool read_bool(const QXmlStreamAttributes &a, const char *name);
    quint8 read_layer(const QXmlStreamAttributes &a, const char *name);
    char read_position(const QXmlStreamAttributes &a);
    quint8 read_shape(const QXmlStreamAttributes &a, int kind);
    qint8 read_text_height(const QXmlStreamAttributes &a);
    node_data *read_node(const QXmlStreamAttributes &a, const char *name);
    double read_sch_pen(const QXmlStreamAttributes &a);

    bool unexpected(const QString &name);
    // Counts `added` more of something a file may hold at most `limit` of; false with the
    // message once the count goes beyond.
    bool within_limit(qint64 &count, qint64 added, qint64 limit, const QString &what);
    // The points of a point list attribute, counted against max_points before they are parsed.
    QVector<QPoint> read_points(const QXmlStreamAttributes &a, const char *name);
    // A size that cannot be negative (width, height, drill, pen): a negative one is a bad value.
    int read_size(const QXmlStreamAttributes &a, const char *name);

    QString file_name;
    bool import_mode = false;
    bool root_seen = false;
    bool root_closed = false;
    std::unique_ptr<myProject> project;  // open mode: what is being built
    std::unique_ptr<myDocument> scratch; // import mode: the component's nodes and objects
    int file_type = 0;                   // of the file being read: 1 project, 2 symbol, 3 footprint
    myDocument *current_document = nullptr;
    myComponent *current_component = nullptr;
    myComponent *imported = nullptr;
    int sch_wire_width = 1000;
    bool bad_value = false;
    QString bad_text;
    QString error_string;
    bool refused = false;  // the file is well-formed but of the wrong kind: a plain message
    bool too_many = false; // a count went beyond its limit: error_string says which
    qint64 documents_read = 0;
    qint64 nodes_read = 0;
    qint64 objects_read = 0;
    qint64 components_read = 0;
    qint64 points_read = 0;
};
