#pragma once
// Placing library parts: the placement buffer that holds the component floating under the
// pointer, the drop that puts a copy of it into a document through the undo commands (one
// macro), the stepping of a multi-part symbol through its parts (U1 A, B, C, D, then U2 A), and
// the parts of multi-part components that the project's sheets still miss.

#include "io/io_message.h"
#include "model/myDocument.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>
#include <memory>

class QUndoStack;
class default_settings;

struct available_part {
    QString name; // the component's ident, e.g. "U1"
    int idstamp = 0;
    int part = 1; // 1 = A
    // "U1B": the ident followed by the part letter.
    QString text() const { return name + QChar(64 + part); }
};

// For each multi-part component of the sheets (first occurrence of each idstamp, in sheet and
// list order), the parts no sheet holds yet.
QVector<available_part> find_available_parts(const QList<myDocument *> &sheets);

// The alias followed by the smallest positive number that no component of the sheets uses.
QString free_component_name(const QString &alias, const QList<myDocument *> &sheets);

// The pins a multi-part component shows for its part: its part pins of that part become pins
// (kind 8, each on a node of its own) in place of the pins of the part it showed before. The
// part pins stay, so that pin counts and footprint checks see the whole symbol.
void show_part_pins(myDocument *document, myComponent *component);

class component_placement {
public:
    component_placement();
    ~component_placement();

    // The floating component, or null while the buffer is empty.
    myComponent *component() const;
    myDocument *buffer_document() const { return buffer.get(); }
    // Why the buffer is filled: 'A' for a library part.
    char origin = 0;
    bool multipart_placing = false;
    bool used_part_placing = false;
    int multipart_idstamp = 0;

    // Reads a library file into the buffer as a component for a document of `kind` (a symbol
    // for a sheet, a footprint for a board). On failure the buffer keeps what it held.
    bool load(const QString &path, int kind, const default_settings &working, io_message *error);
    // A device row of the browser: the value becomes the device's name and the footprint link
    // its footprint path.
    void set_device(const QString &value, const QString &footprintlink);

    // Starts a library placement: a single-part component gets a fresh name; a multi-part one
    // starts at part A of a new component with a fresh name and idstamp.
    void start(const QList<myDocument *> &sheets, int *id_counter);
    // Starts placing a missing part of a used component: a copy of it with that part, keeping
    // its name and idstamp. False when no sheet holds the component.
    bool start_used_part(const QList<myDocument *> &sheets, const available_part &part);

    // Moves the buffer so that the component's anchor sits at the point.
    void move_to(QPoint point);
    QPoint position() const;

    // Drops a copy of the buffer into the document as one undo macro named `macro_text` and
    // returns the placed component; on a sheet its pins join the nodes they land on (a wire end,
    // a free node). The document's selection is left empty. Then makes the buffer ready for the
    // next drop (renamed, stepped to the next part, or unchanged while placing a used part).
    myComponent *drop(myDocument *document, QUndoStack *stack, const QString &macro_text,
                      const QList<myDocument *> &sheets, int *id_counter);

    // The next part of a multi-part placement (wrapping to part A of a new component).
    void step_part(const QList<myDocument *> &sheets, int *id_counter);

private:
    std::unique_ptr<myDocument> buffer;
    void set_buffer(std::unique_ptr<myDocument> document);
};
