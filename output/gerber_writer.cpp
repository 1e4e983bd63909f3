/*
 * Turns the objects of a board into Gerber text, one layer at a time. For each file layer_file
 * runs over the objects twice: the first pass selects them and collects their apertures, the
 * second writes each object with the aperture found for it. Both passes share the writer's output
 * buffer and its overflow flag, which layer_file resets, so one writer can produce many files one
 * after another. The free functions at the end choose layers and file names and bundle the results
 * into output_file values, with the job file added for X2.
 */
#include "output/gerber_writer.h"

#include "model/myDocument.h"
#include "model/myObject.h"
#include "model/node_data.h"
#include "model/version.h"
#include "output/gerber_job.h"
#include "output/output_layers.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace {

// Appends the Gerber form of a length; false when the magnitude is 100 inches or more.
bool append_number(QByteArray &out, qint64 value, bool decimal) {
    // Units are 1/100000 inch and the format has four decimals, so the last digit is cut off, not
    // rounded: 12345 becomes 1234, written 001234 as a coordinate and 0.1234 as a size.
    qint64 magnitude = value / 10;
    if (magnitude < 0)
        magnitude = -magnitude;
    if (magnitude == 0)
        magnitude = 1;
    // Six digits are the most the format holds, and the padding table and the digit buffers rely
    // on that. The test comes before the first append, so a failed call leaves out untouched.
    if (magnitude >= 1000000)
        return false;
    char digits[8];
    int count = 0;
    char reversed[8];
    for (qint64 m = magnitude; m > 0; m /= 10)
        reversed[count++] = char('0' + m % 10);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    // The sign comes from value because magnitude has lost it: -5 is written as -00001.
    if (value < 0)
        out += '-';
    if (!decimal) {
        // Indexed by the digit count, 1 to 6. Up to three digits are filled to five places, four
        // and five digits to six. The header that layer_file writes declares leading zeros
        // omitted, so both lengths read the same.
        static const char *const padding[7] = {"", "0000", "000", "00", "00", "0", ""};
        out += padding[count];
        out.append(digits, count);
        return true;
    }
    switch (count) {
    case 1:
        out += "0.000";
        break;
    case 2:
        out += "0.00";
        break;
    case 3:
        out += "0.0";
        break;
    case 4:
        out += "0.";
        break;
    case 5:
        out.append(digits, 1);
        out += '.';
        out.append(digits + 1, 4);
        return true;
    default:
        // Six digits are left for this case: 1234567 units become 123456 and are written 12.3456.
        out.append(digits, 2);
        out += '.';
        out.append(digits + 2, 4);
        return true;
    }
    out.append(digits, count);
    return true;
}

// Text inside an attribute: the characters that end or split an attribute are replaced.
QByteArray x2_text(const QString &text) {
    QByteArray out;
    // Replacement is one for one, so "a,b*c" becomes "a_b_c". Anything outside printable ASCII is
    // replaced too, which keeps the attribute a single line.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        out += (u < 32 || u > 126 || c == QLatin1Char('*') || c == QLatin1Char('%') ||
                c == QLatin1Char(','))
                   ? '_'
                   : char(u);
    }
    return out.isEmpty() ? QByteArray("board") : out;
}

// Both ends count: an object from layer 7 to 8 lies on both copper layers. A reversed range spans
// nothing.
bool spans(const myObject *o, int layer) {
    return o->layer <= layer && layer <= o->layerto;
}

} // namespace

QString gerber_number(qint64 value, bool decimal) {
    QByteArray text;
    if (!append_number(text, value, decimal))
        return QString();
    return QString::fromLatin1(text);
}

QString gerber_file_function(int layer) {
    switch (layer) {
    case 3:
        return QStringLiteral("Profile,NP");
    case 4:
        return QStringLiteral("Paste,Top");
    case 5:
        return QStringLiteral("Legend,Top");
    case 6:
        return QStringLiteral("Soldermask,Top");
    case 7:
        return QStringLiteral("Copper,L1,Top");
    case 8:
        return QStringLiteral("Copper,L2,Bot");
    case 9:
        return QStringLiteral("Soldermask,Bot");
    case 10:
        return QStringLiteral("Legend,Bot");
    case 11:
        return QStringLiteral("Paste,Bot");
    case 12:
        return QStringLiteral("Other,Help");
    default:
        // Layer 0 ends up here; layer_file passes it for the board-and-drills file, which would
        // otherwise be labelled as the plain outline of layer 3.
        return QStringLiteral("Other,BoardAndDrills");
    }
}

QString gerber_file_polarity(int layer) {
    // A solder mask file draws the openings, not the mask.
    return layer == 6 || layer == 9 ? QStringLiteral("Negative") : QStringLiteral("Positive");
}

QString gerber_x2_date(const QDateTime &stamp) {
    // An invalid stamp means the moment of the call, so the files of a set share one date only
    // when the caller passes a valid stamp.
    const QDateTime t = stamp.isValid() ? stamp : QDateTime::currentDateTime();
    const int offset = t.offsetFromUtc() / 60;
    // The offset is split without its sign, which is printed once in front: -330 minutes gives
    // -05:30.
    const int magnitude = offset < 0 ? -offset : offset;
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
               .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

gerber_writer::gerber_writer(const myDocument &document, bool selected_only,
                             const gerber_options &x2_options)
    : board(document), only_selected(selected_only), options(x2_options) {}

// An empty result means that the aperture gets no function. The value becomes part of the aperture
// key in layer_file, so it also decides which objects may share an aperture.
QByteArray gerber_writer::function_of(const myObject *o, int layer, bool board_and_drills) const {
    if (!options.x2 || board_and_drills)
        return QByteArray();
    if (layer == 3)
        return "Profile";
    if (layer != 7 && layer != 8)
        return QByteArray();
    switch (o->type) {
    case obj_pad:
        // A pad on a single layer counts as surface mounted, one that spans several as a component
        // pad.
        return o->layer == o->layerto ? "SMDPad,CuDef" : "ComponentPad";
    case obj_via:
        return "ViaPad";
    case obj_text:
    case obj_ident:
        return "NonConductor";
    default:
        return "Conductor";
    }
}

// Decides which objects belong in a file. layer_file and layer_has_objects both ask here and then
// drop objects without an aperture, so the two agree on what is drawn.
bool gerber_writer::selected_for(const myObject *o, int layer, bool board_and_drills) const {
    if (only_selected && !o->selected)
        return false;
    switch (o->type) {
    case obj_wire:
    case obj_polyline:
    case obj_ellipse:
    case obj_rectangle:
    case obj_polygon:
    case obj_text:
    case obj_ident:
    case obj_groundplane:
        return o->layer == layer;
    case obj_pad:
    case obj_via:
        // Here pads and vias that span several layers are taken whatever those layers are; one on
        // a single layer is taken only if that is the requested layer.
        if (board_and_drills)
            return o->layer != o->layerto || spans(o, layer);
        // Mask openings follow the copper of the same side.
        return spans(o, layer) || (layer == 6 && spans(o, 7)) || (layer == 9 && spans(o, 8));
    default:
        return false;
    }
}

// Returns the shape and size part of an aperture definition, such as "C,0.0100" for a pen of 1000
// units. An empty result means the object cannot be drawn, and callers leave it out. The choices
// here must stay in step with write_object, which relies on the aperture having this shape and
// size.
QByteArray gerber_writer::aperture_of(const myObject *o, bool board_and_drills) const {
    QByteArray a;
    switch (o->type) {
    case obj_wire:
    case obj_polyline:
    case obj_ellipse:
    case obj_rectangle:
    case obj_polygon:
        a = "C,";
        append_number(a, qint64(o->penwidth), true);
        return a;
    case obj_text:
    case obj_ident:
        a = "C,";
        // The pen grows with the text: a text_height of 10 gives 500 units, written 0.0050.
        append_number(a, qint64(o->text_height) * 50, true);
        return a;
    case obj_groundplane: {
        // The fill lines are drawn with a pen of the grid size ("Full"), half of it
        // ("Medium") or a quarter ("Thin").
        const int divisor = o->shape == 1 ? 2 : o->shape == 2 ? 4 : 1;
        a = "C,";
        append_number(a, o->width / divisor, true);
        return a;
    }
    case obj_pad:
    case obj_via: {
        // write_object makes the same test and then flashes once at the centre. If only one of the
        // two changed, a drill would be drawn with the pad's size or shape.
        if (board_and_drills && o->layer != o->layerto) {
            a = "C,";
            append_number(a, o->drill, true);
            return a;
        }
        // Width "X" height, as the oval and rectangle apertures take them.
        auto append_size = [&]() {
            append_number(a, o->width, true);
            a += 'X';
            append_number(a, o->height, true);
        };
        switch (o->shape) {
        case pad_ellipse:
            if (o->width == o->height) {
                a = "C,";
                append_number(a, o->width, true);
            } else {
                a = "O,";
                append_size();
            }
            return a;
        case pad_rectangle:
            a = "R,";
            append_size();
            return a;
        case pad_rounded_rectangle:
            a = "C,";
            // A round pen as wide as the shorter side; write_object strokes it along the longer
            // side to form the pad.
            append_number(a, qMin(o->width, o->height), true);
            return a;
        default:
            return a;
        }
    }
    default:
        return a;
    }
}

// Every coordinate in the file passes through here. A number that does not fit only sets the
// overflow flag and writing goes on; layer_file checks the flag once at the end and throws the
// text away.
void gerber_writer::coordinate(qint64 x, qint64 y, const char *operation) {
    out += 'X';
    overflow |= !append_number(out, x, false);
    out += 'Y';
    // Model y grows downwards, Gerber y upwards.
    overflow |= !append_number(out, -y, false);
    out += operation;
}

// The first point is repeated at the end, so callers pass each corner once. The aperture must
// already be selected, except inside a region.
void gerber_writer::closed_path(const QVector<QPoint> &points) {
    if (points.isEmpty())
        return;
    move_to(points.first());
    for (int i = 1; i < points.size(); ++i)
        draw_to(points.at(i));
    draw_to(points.first());
}

void gerber_writer::region(const QVector<QPoint> &points) {
    // A contour needs at least three corners; fewer enclose nothing.
    if (points.size() < 3)
        return;
    // Between G36 and G37 the path is the edge of a filled area and not a stroke, and the format
    // wants it closed, which closed_path sees to.
    out += "G36*\n";
    closed_path(points);
    out += "G37*\n";
}

bool gerber_writer::layer_has_objects(int layer) const {
    // Applies the same two filters as the first pass of layer_file in its plain manner, but stops
    // at the first match and leaves the output buffer alone.
    for (const myObject *o : board.objects()) {
        if (selected_for(o, layer, false) && !aperture_of(o, false).isEmpty())
            return true;
    }
    return false;
}

QByteArray gerber_writer::layer_file(int layer, bool board_and_drills, QString *error) {
    const QVector<myObject *> &objects = board.objects();
    // Both are left over from the previous layer when the writer is reused. Without the reset a
    // file would begin with the last one's text, or fail for its overflow.
    out.clear();
    overflow = false;
    out.reserve(4096);
    out += "*G04 Gerber R-274X file produced by Korvel ";
    out += korvel_version_text;
    out += "*\n%FSLAX24Y24*%\n%MOIN*%\n";
    if (options.x2) {
        const int function_layer = board_and_drills ? 0 : layer;
        // Attributes in standard comments ("G04 #@! "), as the format allows: readers of X2
        // take them, and older readers pass over them without a complaint.
        out += "G04 #@! TF.GenerationSoftware,Korvel,Korvel,";
        out += korvel_version_text;
        out += "*\nG04 #@! TF.CreationDate," + gerber_x2_date(options.stamp).toLatin1() + "*\n";
        out += "G04 #@! TF.SameCoordinates," + x2_text(options.root) + "*\n";
        out += "G04 #@! TF.Part,Single*\n";
        out += "G04 #@! TF.FileFunction," + gerber_file_function(function_layer).toLatin1() + "*\n";
        out += "G04 #@! TF.FilePolarity," + gerber_file_polarity(function_layer).toLatin1() + "*\n";
    }

    // First pass: the aperture table, in order of first use.
    QVector<QByteArray> table;
    QVector<QByteArray> functions; // per entry, the X2 aperture function (empty without X2)
    QHash<QByteArray, int> index_of;
    QVector<int> object_aperture; // per selected object, index into the table
    QVector<const myObject *> selected;
    for (const myObject *o : objects) {
        if (!selected_for(o, layer, board_and_drills))
            continue;
        const QByteArray definition = aperture_of(o, board_and_drills);
        if (definition.isEmpty())
            continue;
        // With X2 an aperture carries the function of what it draws: a pad and a track of the
        // same size get an aperture each.
        const QByteArray function = function_of(o, layer, board_and_drills);
        // For example, a pad and a track of 6000 units get the keys "SMDPad,CuDef|C,0.0600" and
        // "Conductor|C,0.0600". Without X2 the key is the bare definition, and they share one
        // aperture.
        const QByteArray key = function.isEmpty() ? definition : function + '|' + definition;
        auto found = index_of.constFind(key);
        int index;
        if (found == index_of.constEnd()) {
            index = table.size();
            index_of.insert(key, index);
            table.append(definition);
            functions.append(function);
        } else {
            index = found.value();
        }
        // selected and object_aperture grow together, so the second pass can look up an object's
        // aperture by the same index.
        selected.append(o);
        object_aperture.append(index);
    }
    QVector<QByteArray> codes;
    if (table.isEmpty()) {
        // A file without objects still defines one aperture; no object refers to it.
        out += "%ADD10C,0.0550*%";
    } else {
        QByteArray current_function;
        for (int i = 0; i < table.size(); ++i) {
            // Aperture numbers begin at 10 because the format keeps lower D codes for operations
            // such as D01 to D03. codes runs parallel to table.
            codes.append("D" + QByteArray::number(10 + i));
            // An aperture attribute stays in force for all later definitions, so it is written
            // only when the function changes and deleted when the next aperture has none. Without
            // X2 all functions are empty and nothing is written here.
            if (functions.at(i) != current_function) {
                current_function = functions.at(i);
                out += current_function.isEmpty()
                           ? QByteArray("G04 #@! TD.AperFunction*\n")
                           : "G04 #@! TA.AperFunction," + current_function + "*\n";
            }
            out += "%AD";
            out += codes.last();
            out += table.at(i);
            out += "*%\n";
        }
        // Clears the last function, so that it does not stay attached after the table ends.
        if (!current_function.isEmpty())
            out += "G04 #@! TD*\n";
    }

    // Second pass: the objects.
    for (int i = 0; i < selected.size(); ++i)
        write_object(selected.at(i), codes.at(object_aperture.at(i)), board_and_drills);
    out += "M02*\n";

    // A file with some coordinates missing would still look valid to a reader, so the whole text
    // is given up. The caller sees an empty array, and the reason if it passed error.
    if (overflow) {
        if (error)
            *error = QCoreApplication::translate(
                "gerber_writer", "A coordinate lies 100 inches or more from the origin.");
        return QByteArray();
    }
    // The caller's copy shares its data with the buffer until the next layer_file call changes the
    // buffer, so earlier results stay intact.
    return out;
}

// Selects the aperture, then writes the object's moves, draws and flashes. The aperture is
// selected for each object, even if the one before used the same.
void gerber_writer::write_object(const myObject *o, const QByteArray &code, bool board_and_drills) {
    out += code;
    out += "*\n";
    switch (o->type) {
    case obj_wire:
        // A wire needs both end nodes; without them only the aperture selection is written.
        if (o->node1 && o->node2) {
            move_to(o->node1->point);
            draw_to(o->node2->point);
        }
        break;
    case obj_polyline:
        if (!o->points.isEmpty()) {
            move_to(o->points.first());
            for (int i = 1; i < o->points.size(); ++i)
                draw_to(o->points.at(i));
        }
        break;
    case obj_ellipse:
        // scratch is a member so that its memory is reused; its contents matter only until the
        // next ellipse.
        output_ellipse_polygon(o, scratch);
        // A filled ellipse is copper (or silk, or mask) too: its inside is a region, and the
        // outline is stroked with the pen as on screen.
        if (o->fillpolygon)
            region(scratch);
        closed_path(scratch);
        break;
    case obj_rectangle: {
        // In 64 bits: corners beyond the 32-bit range must come out as too far for the number
        // format, not wrap around.
        const qint64 x = o->point1.x(), y = o->point1.y();
        const qint64 xs[4] = {x, x + o->width, x + o->width, x};
        const qint64 ys[4] = {y, y, y + o->height, y + o->height};
        const auto outline = [&]() {
            coordinate(xs[0], ys[0], "D02*\n");
            for (int i = 1; i < 4; ++i)
                coordinate(xs[i], ys[i], "D01*\n");
            coordinate(xs[0], ys[0], "D01*\n");
        };
        // The fill ends at the nominal edge and the stroke that follows adds half a pen width
        // around it.
        if (o->fillpolygon) {
            out += "G36*\n";
            outline();
            out += "G37*\n";
        }
        outline();
        break;
    }
    case obj_polygon:
        // Unlike the ellipse and the rectangle, a filled polygon gets no stroke, so its pen width
        // does not enlarge it.
        if (o->fillpolygon)
            region(o->points);
        else
            closed_path(o->points);
        break;
    case obj_text:
    case obj_ident:
        write_text(o);
        break;
    case obj_pad:
    case obj_via: {
        if (!o->node1)
            break;
        const QPoint c = o->node1->point;
        if (board_and_drills && o->layer != o->layerto) {
            flash_at(c);
            break;
        }
        if (o->shape == pad_ellipse || o->shape == pad_rectangle) {
            flash_at(c);
        } else if (o->shape == pad_rounded_rectangle) {
            // The round aperture adds half its size at both ends, so the stroke runs between
            // the centres of the two end caps and the pad keeps its drawn length.
            const qint64 w = o->width;
            const qint64 h = o->height;
            // With w = 1000 and h = 600 the pen is 600 wide and half is 200: the stroke is 400
            // long, and the two caps bring it to 1000. Equal sides give a stroke of no length,
            // which leaves a round dot.
            if (w > h) {
                const qint64 half = (w - h) / 2;
                coordinate(c.x() - half, c.y(), "D02*\n");
                coordinate(c.x() + half, c.y(), "D01*\n");
            } else {
                const qint64 half = (h - w) / 2;
                coordinate(c.x(), c.y() - half, "D02*\n");
                coordinate(c.x(), c.y() + half, "D01*\n");
            }
        }
        break;
    }
    case obj_groundplane:
        // The fill lines are stored as pairs of end points; an odd point at the end is ignored.
        for (int i = 0; i + 1 < o->lines.size(); i += 2) {
            move_to(o->lines.at(i));
            draw_to(o->lines.at(i + 1));
        }
        break;
    default:
        break;
    }
}

void gerber_writer::write_text(const myObject *o) {
    // The layout lists are filled by this call and used right away; when it reports false, nothing
    // is drawn for the text.
    if (!output_text_strokes(o, dots, segments))
        return;
    for (const QPoint &d : dots)
        flash_at(d);
    // Two entries make one stroke, start and end, each with its own move, so separate strokes are
    // not joined.
    for (int i = 0; i + 1 < segments.size(); i += 2) {
        move_to(segments.at(i));
        draw_to(segments.at(i + 1));
    }
}

QString gerber_layer_file_name(const QString &folder, const QString &root, int layer) {
    return folder + QLatin1Char('/') + root + QLatin1Char('_') + output_layer_key(layer) +
           QStringLiteral(".gbr");
}

QString board_and_drills_file_name(const QString &folder, const QString &name) {
    return folder + QLatin1Char('/') + name + QStringLiteral(".gbr");
}

QList<int> gerber_layers_with_objects(const myDocument &board, bool only_selected) {
    gerber_writer writer(board, only_selected);
    QList<int> layers;
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer) {
        if (writer.layer_has_objects(layer))
            layers << layer;
    }
    return layers;
}

QVector<output_file> gerber_files(const myDocument &board, const QString &folder,
                                  const QString &root, QList<int> layers, bool only_selected,
                                  const gerber_options &options) {
    // layers is a copy, so the caller's list keeps its order. Sorting comes first because unique
    // removes only neighbouring duplicates.
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    gerber_writer writer(board, only_selected, options);
    QVector<output_file> files;
    for (int layer : layers) {
        if (layer < gerber_first_layer || layer > gerber_last_layer)
            continue;
        output_file f;
        f.path = gerber_layer_file_name(folder, root, layer);
        // A layer that fails stays in the list with empty data and its error set, so the files
        // keep matching the layers by position.
        f.data = writer.layer_file(layer, false, &f.error);
        files.append(f);
    }
    return files;
}

QString gerber_manifest_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_gerber.sha256");
}

output_file_set gerber_set(const myDocument &board, const QString &folder, const QString &root,
                           const QList<int> &layers, bool only_selected,
                           const gerber_options &options) {
    output_file_set set;
    set.files = gerber_files(board, folder, root, layers, only_selected, options);
    if (options.x2 && !set.files.isEmpty()) {
        // Repeats the sorting and filtering of gerber_files, because gerber_job_file pairs files
        // and layers by index. For layers 8, 7, 7 and 99 both lists come out as 7, 8.
        QList<int> written = layers;
        std::sort(written.begin(), written.end());
        written.erase(std::unique(written.begin(), written.end()), written.end());
        written.erase(
            std::remove_if(written.begin(), written.end(),
                           [](int l) { return l < gerber_first_layer || l > gerber_last_layer; }),
            written.end());
        set.files.append(gerber_job_file(board, folder, root, set.files, written, options.stamp));
    }
    // All possible names are listed, written this time or not, and so is the job file's name even
    // without X2.
    for (int layer = gerber_first_layer; layer <= gerber_last_layer; ++layer)
        set.own_names << gerber_layer_file_name(folder, root, layer);
    set.own_names << gerber_job_file_name(folder, root);
    set.manifest = gerber_manifest_name(folder, root);
    return set;
}

output_file board_and_drills_file(const myDocument &board, const QString &folder,
                                  const QString &name, bool only_selected) {
    // The writer gets default options, so this file carries no X2 comments.
    gerber_writer writer(board, only_selected);
    output_file f;
    f.path = board_and_drills_file_name(folder, name);
    // Layer 3 supplies the outline, and the flag adds the drilled pads and vias.
    f.data = writer.layer_file(3, true, &f.error);
    return f;
}
