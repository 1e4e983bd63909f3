/*
 * Turns KiCad footprints and symbols into library files of this program. import() sorts the source
 * into footprint folders, single footprints and symbol libraries; a file is parsed into an sexpr
 * tree, redrawn object by object in a fresh drawing, and written below the target folder under PCB
 * or SDT. Footprints must come first, because a symbol gets its device only when the footprint's
 * file is already on disk. What cannot be carried over is logged through say() and counted in
 * failed or skipped, and the import goes on with the rest.
 */
#include "io/kicad_import.h"

#include "io/design_writer.h"
#include "io/sexpr_reader.h"
#include "model/layers.h"
#include "model/myProject.h"
#include "model/units.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("kicad_import", text);
}

// KiCad lengths are millimetres.
qint32 mm(double millimetres) {
    // One inch is 100000 units, so 2.54 mm gives 10000. The clamp to 20 metres either way keeps
    // the result below 79 million, well inside 32 bits, even for absurd numbers in the file.
    return qint32(std::lround(qBound(-20000.0, millimetres, 20000.0) * 100000.0 / 25.4));
}

// Reads the two numbers after the head of a list such as (at 1 2). A missing node gives the
// origin; a caller that must tell this from a real 0 passes ok, which is true only when both
// numbers parsed.
QPointF xy(const sexpr *node, bool *ok = nullptr) {
    bool ok_x = false, ok_y = false;
    const double x = node ? node->number(1, &ok_x) : 0;
    const double y = node ? node->number(2, &ok_y) : 0;
    if (ok)
        *ok = ok_x && ok_y;
    return QPointF(x, y);
}

QPoint units(QPointF p_mm) {
    return QPoint(mm(p_mm.x()), mm(p_mm.y()));
}

// Line width: "(width w)" (KiCad 6) or "(stroke (width w) ...)" (later files).
double stroke_width(const sexpr &item) {
    if (const sexpr *w = item.find("width"))
        return w->number(1);
    if (const sexpr *stroke = item.find("stroke"))
        if (const sexpr *w = stroke->find("width"))
            return w->number(1);
    return 0;
}

// "(fill solid)", "(fill yes)" (footprints) or "(fill (type outline|background))" (symbols).
bool filled(const sexpr &item) {
    const sexpr *fill = item.find("fill");
    if (!fill)
        return false;
    if (const sexpr *type = fill->find("type"))
        return type->atom(1) == "outline" || type->atom(1) == "background";
    return fill->atom(1) == "solid" || fill->atom(1) == "yes";
}

// Points of an arc through start, mid and end, a point every 10 degrees at most.
QVector<QPointF> arc_points(QPointF a, QPointF m, QPointF b) {
    // Twice the cross product of the triangle a, m, b, and the divisor of the centre formula
    // below. It is 0 when the points lie on a line or two of them coincide, where no single circle
    // exists, so the arc becomes the straight line from a to b.
    const double d =
        2 * (a.x() * (m.y() - b.y()) + m.x() * (b.y() - a.y()) + b.x() * (a.y() - m.y()));
    if (std::abs(d) < 1e-12)
        return {a, b};
    const double a2 = a.x() * a.x() + a.y() * a.y(), m2 = m.x() * m.x() + m.y() * m.y(),
                 b2 = b.x() * b.x() + b.y() * b.y();
    const QPointF c((a2 * (m.y() - b.y()) + m2 * (b.y() - a.y()) + b2 * (a.y() - m.y())) / d,
                    (a2 * (b.x() - m.x()) + m2 * (a.x() - b.x()) + b2 * (m.x() - a.x())) / d);
    const double r = std::hypot(a.x() - c.x(), a.y() - c.y());
    const double t0 = std::atan2(a.y() - c.y(), a.x() - c.x());
    double tm = std::atan2(m.y() - c.y(), m.x() - c.x());
    double t1 = std::atan2(b.y() - c.y(), b.x() - c.x());
    // Go the way round that passes the middle point.
    auto norm = [](double t, double from) {
        // Brings t to less than one full turn past the start angle, so that the middle and the end
        // can be compared by how far they lie from the start.
        while (t < from)
            t += 2 * M_PI;
        while (t >= from + 2 * M_PI)
            t -= 2 * M_PI;
        return t;
    };
    tm = norm(tm, t0);
    t1 = norm(t1, t0);
    // With the middle point met after the end, the arc runs the other way. From (1,0) to (-1,0) by
    // way of (0,1), tm is 90 and t1 180 degrees, so sweep stays 180; by way of (0,-1), tm is 270
    // and sweep becomes -180.
    double sweep = t1 - t0;
    if (tm > t1)
        sweep -= 2 * M_PI;
    // An arc of 95 degrees gets 10 steps and 11 points; very short arcs still get 2 steps, so
    // their bend survives.
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (M_PI / 18))));
    QVector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + sweep * i / steps;
        // The ends are the given points rather than computed ones, so that rounding opens no gap
        // to the neighbouring lines.
        points.append(i == 0 ? a : i == steps ? b : c + r * QPointF(std::cos(t), std::sin(t)));
    }
    return points;
}

// Arc of the older form: centre, start point and angle in degrees (clockwise on screen).
QVector<QPointF> arc_by_angle(QPointF c, QPointF a, double degrees) {
    const double r = std::hypot(a.x() - c.x(), a.y() - c.y());
    const double t0 = std::atan2(a.y() - c.y(), a.x() - c.x());
    // The sign is kept, so a negative angle steps the other way round, while the number of steps
    // comes from its size alone.
    const double sweep = degrees * M_PI / 180;
    const int steps = std::max(2, int(std::ceil(std::abs(sweep) / (M_PI / 18))));
    QVector<QPointF> points;
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + sweep * i / steps;
        points.append(c + r * QPointF(std::cos(t), std::sin(t)));
    }
    return points;
}

// Board layers of graphics: silk on silk, mask and paste on theirs, the board edge on the
// board layer, everything else (fabrication, courtyard, user drawings) on the help layer.
int graphic_layer(const QByteArray &name) {
    if (name == "F.SilkS" || name == "F.Silkscreen")
        return layer_silk_top;
    if (name == "B.SilkS" || name == "B.Silkscreen")
        return layer_silk_bottom;
    if (name == "F.Mask")
        return layer_mask_top;
    if (name == "B.Mask")
        return layer_mask_bottom;
    if (name == "F.Paste")
        return layer_paste_top;
    if (name == "B.Paste")
        return layer_paste_bottom;
    if (name == "F.Cu")
        return layer_copper_top;
    if (name == "B.Cu")
        return layer_copper_bottom;
    if (name == "Edge.Cuts")
        return layer_board;
    return layer_help;
}

// The text size step of a height in millimetres (one step draws 720 units high).
qint8 text_step(double height_mm) {
    // A height of 1 mm is 3937 units, or 5.47 steps, and is stored as 5. The bounds 4 and 100 also
    // keep the value inside the qint8.
    const double step = mm(height_mm) / 720.0;
    return qint8(qBound(4, int(std::lround(step)), 100));
}

// Follows effects, font and size in turn and takes the first number after size. The fallback is
// used when a link of that chain is missing or the height is not a positive number.
double font_height(const sexpr &item, double fallback) {
    if (const sexpr *effects = item.find("effects"))
        if (const sexpr *font = effects->find("font"))
            if (const sexpr *size = font->find("size")) {
                bool ok = false;
                const double h = size->number(1, &ok);
                if (ok && h > 0)
                    return h;
            }
    return fallback;
}

// A pad or pin number of ours: a whole number from 1 up.
int part_number(const QString &text) {
    // 0 means unusable, and callers test for it. "12" gives 12, while "A1", an empty text, 0 and
    // 100000 all give 0.
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 && n < 100000 ? n : 0;
}

// Builds one library file's document.
class drawing {
public:
    // Sets up a single sheet and the component that belongs to it. The component's name is the
    // reference letters plus three asterisks, such as "U***"; only a symbol also gets the value
    // text "Value".
    drawing(bool footprint, const QString &name, const QString &alias) {
        project.file_type = footprint ? file_footprint : file_symbol;
        doc = project.add_document(footprint ? doc_pcb : doc_sch, name);
        own = doc->new_component();
        doc->own_component = own;
        own->alias = alias;
        own->name = alias + QStringLiteral("***");
        if (!footprint)
            own->value = QStringLiteral("Value");
    }
    myProject project;
    myDocument *doc = nullptr;
    myComponent *own = nullptr;

    // Only creates the object, on one layer. The caller fills in the rest, may move layerto for
    // parts that span the board, and then passes the object to list(), which adds it to the
    // document.
    myObject *add(quint8 kind, int layer) {
        myObject *o = doc->new_object(kind);
        o->layer = o->layerto = quint8(layer);
        return o;
    }
    // Last step for an object. One that sits on a node is attached here, so node1 and its point
    // have to be set before the call.
    void list(myObject *o) {
        if (o->has_node())
            myDocument::attach(o);
        doc->add_object(o);
    }
    void polyline(const QVector<QPoint> &points, int layer, double pen, bool closed, bool fill) {
        // Fewer than two points draw nothing. That also covers arcs and polygons for which the
        // file gave no points, since they arrive here as an empty list.
        if (points.size() < 2)
            return;
        myObject *o = add(closed ? obj_polygon : obj_polyline, layer);
        o->points = points;
        o->penwidth = pen;
        o->fillpolygon = fill;
        list(o);
    }
    void circle(QPoint centre, int radius, int layer, double pen, bool fill) {
        myObject *o = add(obj_ellipse, layer);
        // An ellipse is stored by the corner of its box: centre (0,0) with radius 5 gives point1
        // (-5,-5) and a width and height of 10.
        o->point1 = centre - QPoint(radius, radius);
        o->width = o->height = 2 * radius;
        o->penwidth = pen;
        o->fillpolygon = fill;
        list(o);
    }
    void label(quint8 kind, QPoint at, int layer, qint8 height, const QString &text = QString()) {
        myObject *o = add(kind, layer);
        o->point1 = at;
        o->textposition = 'R';
        o->text_height = height;
        o->text = text;
        list(o);
    }
};

QVector<QPoint> to_units(const QVector<QPointF> &points, bool flip_y = false, QPoint shift = {}) {
    QVector<QPoint> out;
    out.reserve(points.size());
    for (const QPointF &p : points)
        out.append(units(QPointF(p.x(), flip_y ? -p.y() : p.y())) + shift);
    return out;
}

QVector<QPointF> pts_of(const sexpr &item) {
    QVector<QPointF> points;
    if (const sexpr *pts = item.find("pts"))
        for (const sexpr &p : pts->items)
            if (p.is_list && p.head() == "xy")
                points.append(xy(&p));
    return points;
}

} // namespace

kicad_import::kicad_import(const QString &target_folder) : target(target_folder) {}

// Makes one folder or file name out of a name from a KiCad file. Output paths and the device links
// of symbols both use it, so that a link is changed in the same way as the footprint file it
// names.
QString kicad_import::safe_name(const QString &name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        // Both separators must go, as the result becomes a single path section; the semicolon must
        // go because device lists are split at it.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|;").contains(c))
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    out = out.trimmed();
    // Leading dots would hide the file or step out of the folder: "../x" was turned into ".._x"
    // above and becomes "_x" here, while ".." ends up empty and is returned as "_".
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    // Trimmed again, because the cut at 120 characters or the removed dots may leave a space at an
    // end.
    out = out.left(120).trimmed();
    return out.isEmpty() ? QStringLiteral("_") : out;
}

// log is optional: without it the messages are dropped, while the counters still tell what
// happened.
void kicad_import::say(const QString &line) {
    if (log)
        log(line);
}

// Returns false, with *error set, only when the source is missing or holds nothing to import, or
// when the target folder cannot be made. Trouble with a single file or object is logged and
// counted, and the result is still true.
bool kicad_import::import(const QString &source, QString *error) {
    const QFileInfo info(source);
    if (!info.exists()) {
        *error = tr("%1 does not exist.").arg(QDir::toNativeSeparators(source));
        return false;
    }
    QStringList pretty, symbol_files, loose_footprints;
    if (info.isDir() && source.endsWith(QLatin1String(".pretty"), Qt::CaseInsensitive)) {
        pretty.append(info.absoluteFilePath());
    } else if (info.isDir()) {
        QDirIterator it(source, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo f = it.fileInfo();
            if (f.isDir() && path.endsWith(QLatin1String(".pretty"), Qt::CaseInsensitive))
                pretty.append(path);
            else if (f.isFile() && path.endsWith(QLatin1String(".kicad_sym"), Qt::CaseInsensitive))
                symbol_files.append(path);
        }
    } else if (source.endsWith(QLatin1String(".kicad_sym"), Qt::CaseInsensitive)) {
        symbol_files.append(info.absoluteFilePath());
    } else if (source.endsWith(QLatin1String(".kicad_mod"), Qt::CaseInsensitive)) {
        loose_footprints.append(info.absoluteFilePath());
    }
    if (pretty.isEmpty() && symbol_files.isEmpty() && loose_footprints.isEmpty()) {
        *error = tr("%1 is no KiCad library: give a .pretty folder, a .kicad_mod or .kicad_sym "
                    "file, or a folder that holds them.")
                     .arg(QDir::toNativeSeparators(source));
        return false;
    }
    // The folder has to exist first, since the canonical path of a missing one is empty.
    // output_path() compares against canonical_target, so it must be set before the first part is
    // imported.
    if (!QDir().mkpath(target) ||
        (canonical_target = QFileInfo(target).canonicalFilePath()).isEmpty()) {
        *error = tr("Cannot make the folder %1.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    // The directory walk gives no fixed order. Sorting makes the log repeatable and, when two
    // names collide, also settles which part gets the numbered file name.
    pretty.sort();
    symbol_files.sort();
    for (const QString &folder : qAsConst(pretty))
        import_footprint_library(folder);
    for (const QString &file : qAsConst(loose_footprints)) {
        // The folder stands for the library: Pkg.pretty/SO8.kicad_mod goes to library Pkg, as it
        // would with the whole folder given.
        const QString library = QFileInfo(QFileInfo(file).path()).completeBaseName();
        import_footprint(file, library);
    }
    for (const QString &file : qAsConst(symbol_files))
        import_symbol_library(file);
    return true;
}

// Shared first step for both kinds of file. Each way to fail logs one line and adds one to failed,
// so callers simply return on false.
bool kicad_import::read_file(const QString &path, sexpr *root) {
    QFile f(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (f.size() > max_file_size) {
        say(tr("%1: left out: larger than %2 MB").arg(shown).arg(max_file_size >> 20));
        ++failed;
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        say(tr("%1: cannot be read: %2").arg(shown, f.errorString()));
        ++failed;
        return false;
    }
    QString problem;
    int line = 0;
    if (!sexpr_reader::parse(f.readAll(), root, &problem, &line)) {
        say(tr("%1:%2: cannot be read: %3").arg(shown).arg(line).arg(problem));
        ++failed;
        return false;
    }
    return true;
}

QString kicad_import::output_path(const QString &kind_folder, const QString &library,
                                  const QString &name, const QString &suffix) {
    const QString folder =
        target + QLatin1Char('/') + kind_folder + QLatin1Char('/') + safe_name(library);
    if (!QDir().mkpath(folder))
        return QString();
    // The folder may be a link someone placed: what counts is where it really is.
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The added slash matters: without it a real folder out2/x would pass as lying inside out. An
    // empty result makes the caller count the part as failed.
    if (real.isEmpty() || !real.startsWith(canonical_target + QLatin1Char('/')))
        return QString();
    const QString base = safe_name(name);
    QString path = folder + QLatin1Char('/') + base + suffix;
    // Distinct names can become equal: "a:b" and "a?b" both give "a_b", so the second is written
    // as "a_b_2". Only paths in written count; a file that was there before the import is replaced
    // instead.
    for (int n = 2; written.contains(path); ++n)
        path = folder + QLatin1Char('/') + base + QStringLiteral("_%1").arg(n) + suffix;
    return path;
}

bool kicad_import::write(const QString &path, myProject &project, const QString &file) {
    const QFileInfo at(path);
    // file_save follows a link to a regular file and would change the file behind it, so a link is
    // refused here, as is a folder or device in that place.
    if (at.isSymLink() || (at.exists() && !at.isFile())) {
        say(tr("%1: not written: %2 is not a plain file")
                .arg(file, QDir::toNativeSeparators(path)));
        ++failed;
        return false;
    }
    io_message error;
    if (!design_writer::write_design_file(path, project, &error)) {
        say(tr("%1: %2").arg(file, error.text));
        ++failed;
        return false;
    }
    // Recorded only after a successful write, so a failed part does not use up its name.
    written.insert(path);
    return true;
}

void kicad_import::import_footprint_library(const QString &pretty_folder) {
    const QString library = QFileInfo(pretty_folder).completeBaseName();
    QStringList files =
        QDir(pretty_folder).entryList({QStringLiteral("*.kicad_mod")}, QDir::Files | QDir::Hidden);
    files.sort();
    for (const QString &name : qAsConst(files))
        import_footprint(pretty_folder + QLatin1Char('/') + name, library);
}

// Goes once over the top-level items of a footprint file, then adds missing labels, logs the
// approximations and writes the .pff file. A skipped item costs only itself. Footprints count y
// downwards as our drawings do, so coordinates are converted without a flip, unlike those of
// symbols.
void kicad_import::import_footprint(const QString &file, const QString &library) {
    sexpr root;
    if (!read_file(file, &root))
        return;
    const QString shown = QDir::toNativeSeparators(file);
    if (root.head() != "footprint" && root.head() != "module") {
        say(tr("%1:%2: cannot be read: not a footprint").arg(shown).arg(root.line));
        ++failed;
        return;
    }
    // The part is named after its file; the name inside the file is not used.
    const QString name = QFileInfo(file).completeBaseName();
    auto skip = [&](const sexpr &item, const QString &why) {
        say(tr("%1:%2: %3 left out: %4")
                .arg(shown)
                .arg(item.line)
                .arg(QString::fromUtf8(item.head()), why));
        ++skipped;
    };
    drawing d(true, name, QStringLiteral("U"));
    QMap<QString, QStringList> approximations; // what was approximated -> pads
    bool ident = false, value = false;
    // Items 0 and 1 are the head and the footprint's name.
    for (size_t i = 2; i < root.items.size(); ++i) {
        const sexpr &item = root.items[i];
        if (!item.is_list)
            continue;
        const QByteArray kind = item.head();
        const sexpr *layer_item = item.find("layer");
        // An item without a layer counts as top silk. Pads list theirs under layers, which is read
        // further down.
        const int layer = graphic_layer(layer_item ? layer_item->atom(1) : QByteArray("F.SilkS"));
        const double pen = mm(stroke_width(item));
        if (kind == "fp_text") {
            const QByteArray role = item.atom(1);
            const sexpr *at = item.find("at");
            const QPoint p = units(xy(at));
            const qint8 height = text_step(font_height(item, 1.0));
            // Only the first reference and the first value become ident and value. A further one
            // is left out and logged, as is a user text that holds a ${ variable.
            if (role == "reference" && !ident) {
                d.label(obj_ident, p, layer, height);
                ident = true;
            } else if (role == "value" && !value) {
                d.label(obj_value, p, layer, height);
                value = true;
            } else if (role == "user" && !item.string(2).contains(QLatin1String("${"))) {
                d.label(obj_text, p, layer, height, item.string(2));
            } else {
                skip(item, tr("a text filled in by KiCad (%1)").arg(item.string(2)));
            }
        } else if (kind == "fp_line") {
            d.polyline({units(xy(item.find("start"))), units(xy(item.find("end")))}, layer, pen,
                       false, false);
        } else if (kind == "fp_rect") {
            // The first corner is repeated at the end, because an unfilled rectangle is drawn as
            // an open polyline and would otherwise lack its fourth side.
            const QPointF a = xy(item.find("start")), b = xy(item.find("end"));
            d.polyline(to_units({a, QPointF(b.x(), a.y()), b, QPointF(a.x(), b.y()), a}), layer,
                       pen, filled(item), filled(item));
        } else if (kind == "fp_circle") {
            // KiCad gives a point on the circle, not a radius: centre (0,0) and end (3,4) make a
            // radius of 5 mm.
            const QPointF c = xy(item.find("center")), e = xy(item.find("end"));
            d.circle(units(c), mm(std::hypot(e.x() - c.x(), e.y() - c.y())), layer, pen,
                     filled(item));
        } else if (kind == "fp_arc") {
            // The two forms of arc read start and end differently. With neither a middle point nor
            // an angle, points stays empty and nothing is drawn.
            const QPointF a = xy(item.find("start")), b = xy(item.find("end"));
            QVector<QPointF> points;
            if (const sexpr *mid = item.find("mid"))
                points = arc_points(a, xy(mid), b);
            else if (const sexpr *angle = item.find("angle"))
                points = arc_by_angle(a, b, angle->number(1)); // start is the centre here
            d.polyline(to_units(points), layer, pen, false, false);
        } else if (kind == "fp_poly") {
            // A polygon without a fill entry counts as filled, unlike rectangles and circles,
            // where a missing fill means an outline.
            const bool fill = !item.find("fill") || filled(item);
            d.polyline(to_units(pts_of(item)), layer, pen, true, fill);
        } else if (kind == "pad") {
            const QString number_text = item.string(1);
            const QByteArray type = item.atom(2), shape = item.atom(3);
            const sexpr *at = item.find("at");
            const QPoint centre = units(xy(at));
            const double angle = at ? at->number(3) : 0;
            bool size_ok = false;
            QPointF size = xy(item.find("size"), &size_ok);
            const sexpr *drill_item = item.find("drill");
            double drill = 0;
            if (drill_item) {
                if (drill_item->atom(1) == "oval") {
                    const double dw = drill_item->number(2), dh = drill_item->number(3);
                    // For an oval of 1 by 2 mm the round drill is 1 mm; with the second side
                    // missing the first one is used.
                    drill = dh > 0 ? std::min(dw, dh) : dw;
                    if (dh > 0 && dw != dh)
                        approximations[tr("oval drills made round drills of the smaller side")]
                            .append(number_text);
                } else {
                    drill = drill_item->number(1);
                }
            }
            bool top = false, bottom = false;
            if (const sexpr *layers = item.find("layers"))
                for (size_t k = 1; k < layers->items.size(); ++k) {
                    const QByteArray l = layers->items[k].text;
                    top = top || l == "F.Cu" || l == "*.Cu" || l == "F&B.Cu";
                    bottom = bottom || l == "B.Cu" || l == "*.Cu" || l == "F&B.Cu";
                }
            // The order of the tests matters: size first, since the later steps use it, then holes
            // without a pin, then the number. An unnumbered mounting hole thus becomes a via
            // before its missing number could rule it out.
            if (!size_ok || size.x() <= 0 || size.y() <= 0) {
                skip(item, tr("pad %1 has no size").arg(number_text));
                continue;
            }
            // Half a turn is taken as no turn, so the angle is brought into the range from 0 to
            // 180 degrees: 270 and -90 both give 90. The second fmod is needed because the first
            // keeps the sign.
            const double turn = std::fmod(std::fmod(angle, 180.0) + 180.0, 180.0);
            if (std::abs(turn - 90) < 0.01) {
                size = QPointF(size.y(), size.x());
            } else if (turn > 0.01 && shape != "circle") {
                approximations[tr("pads turned by other than a right angle drawn unturned")].append(
                    number_text);
            }
            if (type == "np_thru_hole" || (number_text.isEmpty() && drill > 0)) {
                // A hole without a pin: drilled as a via, the one unnumbered hole we have.
                myObject *v = d.add(obj_via, layer_copper_top);
                // The via spans both copper layers. Without a drill the smaller side of the pad
                // serves as one, and the outer size is never less than the drill: a 3 mm hole in a
                // 2 mm pad gives a 3 mm via.
                v->layerto = layer_copper_bottom;
                v->node1 = d.doc->new_node();
                v->node1->point = centre;
                v->drill = mm(drill > 0 ? drill : std::min(size.x(), size.y()));
                v->width = v->height = std::max(mm(std::max(size.x(), size.y())), v->drill);
                d.list(v);
                approximations[tr("holes without pin made vias (plated)")].append(
                    QStringLiteral("at line %1").arg(item.line));
                continue;
            }
            const int number = part_number(number_text);
            if (number == 0) {
                skip(item, number_text.isEmpty()
                               ? tr("a pad without number")
                               : tr("pad \"%1\" (pad numbers are whole numbers)").arg(number_text));
                continue;
            }
            if (shape == "custom") {
                skip(item, tr("pad %1 has a custom shape").arg(number_text));
                continue;
            }
            // Catches numbered pads that lie only on other layers, such as paste openings, as well
            // as pads of type connect.
            if (type == "connect" || (!top && !bottom)) {
                skip(item, tr("pad %1 has no copper").arg(number_text));
                continue;
            }
            const bool through = type == "thru_hole";
            if (through && drill <= 0) {
                skip(item, tr("pad %1 is through-hole without drill").arg(number_text));
                continue;
            }
            // The rectangle also serves shapes not named below. Our rounded rectangle stands for
            // fully round ends, so it is used for ovals and for corner ratios from 0.5 up; smaller
            // corners or a chamfer fall back to the rectangle, which is logged.
            quint8 our_shape = pad_rectangle;
            if (shape == "circle") {
                our_shape = pad_ellipse;
            } else if (shape == "oval") {
                our_shape =
                    size.x() == size.y() ? quint8(pad_ellipse) : quint8(pad_rounded_rectangle);
            } else if (shape == "roundrect") {
                const sexpr *ratio = item.find("roundrect_rratio");
                if (ratio && ratio->number(1) >= 0.5 && !item.find("chamfer"))
                    our_shape = pad_rounded_rectangle;
                else
                    approximations[tr("rounded rectangles made rectangles")].append(number_text);
            } else if (shape == "trapezoid") {
                approximations[tr("trapezoids made rectangles")].append(number_text);
            }
            if (drill_item && drill_item->find("offset"))
                approximations[tr("drill offsets left out")].append(number_text);
            // A through pad runs from top to bottom copper. Another pad begins and ends on one
            // side: the top if it has copper there, else the bottom.
            myObject *o = d.add(obj_pad, through || top ? layer_copper_top : layer_copper_bottom);
            o->layerto = through || !top ? layer_copper_bottom : layer_copper_top;
            o->node1 = d.doc->new_node();
            o->node1->point = centre;
            o->number = number;
            o->text = QString::number(number);
            o->shape = our_shape;
            o->width = mm(size.x());
            o->height = mm(size.y());
            o->drill = through ? mm(drill) : 0;
            d.list(o);
        } else if (kind == "fp_curve" || kind == "fp_text_box" || kind == "zone" ||
                   kind == "group" || kind == "image" || kind == "dimension") {
            skip(item, tr("cannot be drawn with our objects"));
        }
        // Everything else is description (version, tags, attributes, 3D models, properties).
    }
    // Every footprint carries its ident and value, as the board expects.
    if (!ident)
        d.label(obj_ident, units({0, -1.5}), layer_silk_top, 6);
    // Footprints whose file keeps reference and value as properties get here too. The default
    // labels sit 1.5 mm above and below the origin, 5906 units away.
    if (!value)
        d.label(obj_value, units({0, 1.5}), layer_help, 6);
    for (auto it = approximations.constBegin(); it != approximations.constEnd(); ++it)
        say(tr("%1: %2 (pads %3)").arg(shown, it.key(), it.value().join(QStringLiteral(", "))));
    const QString path = output_path(QStringLiteral("PCB"), library, name, QStringLiteral(".pff"));
    if (path.isEmpty()) {
        say(tr("%1: not written: the name leads out of the target folder").arg(shown));
        ++failed;
        return;
    }
    if (write(path, d.project, shown))
        ++footprints;
}

// Hands the top-level symbols of a library to import_symbol() one by one. The tree in root must
// stay unchanged until the loop ends, as by_name and the parent pointers lead into it.
void kicad_import::import_symbol_library(const QString &file) {
    sexpr root;
    if (!read_file(file, &root))
        return;
    const QString shown = QDir::toNativeSeparators(file);
    if (root.head() != "kicad_symbol_lib") {
        say(tr("%1:%2: cannot be read: not a symbol library").arg(shown).arg(root.line));
        ++failed;
        return;
    }
    const QString library = QFileInfo(file).completeBaseName();
    QHash<QByteArray, const sexpr *> by_name;
    // A pass of its own, because a derived symbol may stand before its parent. Of two symbols with
    // the same name, the later one is used as parent.
    for (const sexpr &item : root.items)
        if (item.is_list && item.head() == "symbol")
            by_name.insert(item.atom(1), &item);
    for (const sexpr &item : root.items) {
        if (!item.is_list || item.head() != "symbol")
            continue;
        const sexpr *parent = nullptr;
        if (const sexpr *extends = item.find("extends")) {
            parent = by_name.value(extends->atom(1));
            // Only one level is followed: a parent that itself extends another symbol is treated
            // like a missing one.
            if (!parent || parent->find("extends")) {
                say(tr("%1:%2: symbol %3 left out: it extends %4, which is not in the library")
                        .arg(shown)
                        .arg(item.line)
                        .arg(item.string(1), extends->string(1)));
                ++skipped;
                continue;
            }
        }
        import_symbol(item, parent, library, shown);
    }
}

// Sorts the sub-symbols' items into graphics and pins and counts the units, then finds the shift
// to our grid from the pins, and only then draws, since the shift goes into the coordinates.
// parent is null unless the symbol extends another; then body and pins come from the parent.
void kicad_import::import_symbol(const sexpr &symbol, const sexpr *parent, const QString &library,
                                 const QString &file) {
    const QString name = symbol.string(1);
    auto skip = [&](const sexpr &item, const QString &why) {
        say(tr("%1:%2: %3: %4 left out: %5")
                .arg(file)
                .arg(item.line)
                .arg(name, QString::fromUtf8(item.head()), why));
        ++skipped;
    };
    auto property = [&](const char *key) -> const sexpr * {
        // The symbol is searched before its parent, so a derived symbol's own Reference, Value or
        // Footprint wins over the inherited one.
        for (const sexpr *s : {&symbol, parent})
            if (s)
                for (const sexpr &item : s->items)
                    if (item.is_list && item.head() == "property" && item.atom(1) == key)
                        return &item;
        return nullptr;
    };
    const sexpr *graphics_owner = parent ? parent : &symbol;
    // Units: sub-symbols "NAME_U_S" (U 0 is common to all units, S 2 is the alternate body).
    static const QRegularExpression unit_style(QStringLiteral("_(\\d+)_(\\d+)$"));
    struct unit_item {
        const sexpr *item;
        int unit;
    };
    QVector<unit_item> graphics, pins;
    int units_count = 1;
    bool other_unit_graphics = false;
    for (const sexpr &sub : graphics_owner->items) {
        if (!sub.is_list || sub.head() != "symbol")
            continue;
        // "LM358_2_1" is unit 2 in style 1. The pattern is tied to the end, so digits and
        // underscores earlier in the name do no harm. A sub-symbol that does not match counts as
        // common to all units, in the normal style.
        const QRegularExpressionMatch m = unit_style.match(sub.string(1));
        const int unit = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int style = m.hasMatch() ? m.captured(2).toInt() : 1;
        if (style > 1) {
            say(tr("%1:%2: %3: the alternate body style %4 left out")
                    .arg(file)
                    .arg(sub.line)
                    .arg(name, sub.string(1)));
            ++skipped;
            continue;
        }
        units_count = std::max(units_count, unit);
        // Pins of all units are kept with their unit number, but graphics only of units 0 and 1,
        // as one drawing serves the whole symbol.
        for (const sexpr &item : sub.items) {
            if (!item.is_list)
                continue;
            if (item.head() == "pin")
                pins.append({&item, unit});
            else if (unit <= 1)
                graphics.append({&item, unit});
            else if (item.head() != "pin")
                other_unit_graphics = true;
        }
    }
    if (other_unit_graphics)
        say(tr("%1:%2: %3: units 2 and up drawn as unit 1").arg(file).arg(symbol.line).arg(name));

    // Pin ends on our 0.1 in grid: the whole symbol moves by the offset most pins share.
    QMap<QPair<int, int>, int> offsets;
    for (const unit_item &p : qAsConst(pins)) {
        const QPointF at = xy(p.item->find("at"));
        const QPoint u = units(QPointF(at.x(), -at.y()));
        // The y sign was turned because KiCad symbols count it upwards. Adding 10000 before the
        // second remainder makes negative positions count alike: 15000 and -15000 are both 5000
        // off the grid.
        ++offsets[{((u.x() % 10000) + 10000) % 10000, ((u.y() % 10000) + 10000) % 10000}];
    }
    QPoint shift;
    int best = 0;
    // With most pins 5000 off in x, the whole symbol moves by -5000. Among offsets shared by
    // equally many pins the first in map order stays; without pins nothing moves.
    for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it)
        if (it.value() > best) {
            best = it.value();
            shift = QPoint(it.key().first ? -it.key().first : 0,
                           it.key().second ? -it.key().second : 0);
        }
    auto at_units = [&](QPointF p) { return units(QPointF(p.x(), -p.y())) + shift; };

    QString alias;
    // Only letters are kept: "U?" gives "U" and "#PWR" gives "PWR".
    if (const sexpr *ref = property("Reference"))
        for (const QChar c : ref->string(2))
            if (c.isLetter())
                alias.append(c);
    if (alias.isEmpty())
        alias = QStringLiteral("U");
    drawing d(false, name, alias);
    d.own->partcount = units_count;
    if (const sexpr *numbers = symbol.find("pin_numbers"))
        d.own->pinnumbervisible = !numbers->has_atom("hide");
    if (const sexpr *names = symbol.find("pin_names"))
        d.own->pinnamevisible = !names->has_atom("hide");

    auto pen_of = [](const sexpr &item) {
        // Symbols are drawn with three pens, chosen by the width in millimetres: 0, which KiCad
        // writes for its default, gives normal, 0.254 semibold and 0.5 bold.
        const double w = stroke_width(item);
        return w <= 0.2    ? sch_pen_width_normal
               : w <= 0.35 ? sch_pen_width_semibold
                           : sch_pen_width_bold;
    };
    for (const unit_item &g : qAsConst(graphics)) {
        const sexpr &item = *g.item;
        const QByteArray kind = item.head();
        if (kind == "rectangle") {
            const QPoint a = at_units(xy(item.find("start"))), b = at_units(xy(item.find("end")));
            myObject *o = d.add(obj_rectangle, layer_normal);
            // Start and end may be any two opposite corners, and turning y swaps top and bottom,
            // so point1 takes the smaller coordinates.
            o->point1 = QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
            o->width = std::abs(b.x() - a.x());
            o->height = std::abs(b.y() - a.y());
            o->penwidth = pen_of(item);
            o->fillpolygon = filled(item);
            d.list(o);
        } else if (kind == "circle") {
            const sexpr *radius = item.find("radius");
            d.circle(at_units(xy(item.find("center"))), mm(radius ? radius->number(1) : 0),
                     layer_normal, pen_of(item), filled(item));
        } else if (kind == "arc") {
            const QPointF a = xy(item.find("start")), b = xy(item.find("end"));
            const sexpr *mid = item.find("mid");
            if (!mid) {
                skip(item, tr("an arc without middle point"));
                continue;
            }
            QVector<QPoint> points;
            for (const QPointF &p : arc_points(a, xy(mid), b))
                points.append(at_units(p));
            d.polyline(points, layer_normal, pen_of(item), false, false);
        } else if (kind == "polyline") {
            QVector<QPoint> points;
            for (const QPointF &p : pts_of(item))
                points.append(at_units(p));
            const bool fill = filled(item);
            d.polyline(points, layer_normal, pen_of(item), fill, fill);
        } else if (kind == "text") {
            d.label(obj_text, at_units(xy(item.find("at"))), layer_normal, 8, item.string(1));
        } else {
            skip(item, tr("cannot be drawn with our objects"));
        }
    }

    QStringList ungated;
    QSet<int> common_numbers;
    for (const unit_item &p : qAsConst(pins)) {
        const sexpr &item = *p.item;
        const sexpr *number_item = item.find("number");
        const QString number_text = number_item ? number_item->string(1) : QString();
        const int number = part_number(number_text);
        if (number == 0) {
            skip(item, tr("pin \"%1\" (pin numbers are whole numbers)").arg(number_text));
            continue;
        }
        // The alternate functions are logged as left out; the pin itself is kept under its main
        // name.
        for (const sexpr &sub : item.items)
            if (sub.is_list && sub.head() == "alternate")
                skip(sub, tr("alternate function %1 of pin %2").arg(sub.string(1)).arg(number));
        const sexpr *name_item = item.find("name");
        QString pin_name = name_item ? name_item->string(1) : QString();
        if (pin_name == QLatin1String("~"))
            pin_name.clear();
        if (units_count >= 2 && p.unit == 0) {
            // A pin of every unit (a supply): an ungated pin of the whole package.
            if (!common_numbers.contains(number)) {
                // A number is listed the first time only. An unnamed pin gets its number as name,
                // so that the list keeps its pairs, as in "4;GND;8;8".
                common_numbers.insert(number);
                ungated << QString::number(number)
                        << (pin_name.isEmpty() ? QString::number(number) : pin_name);
            }
            continue;
        }
        const sexpr *at = item.find("at");
        const QPoint anchor = at_units(xy(at));
        // Brings the angle into 0 to 359, so -90 becomes 270. It tells which way the pin runs from
        // its connecting end to the body: 90 is 'T', upwards, where our y shrinks. Angles other
        // than right angles fall to 'R'.
        const int angle = ((int(std::lround(at ? at->number(3) : 0)) % 360) + 360) % 360;
        const char position = angle == 90 ? 'T' : angle == 180 ? 'L' : angle == 270 ? 'B' : 'R';
        const QPoint direction = position == 'R'   ? QPoint(1, 0)
                                 : position == 'L' ? QPoint(-1, 0)
                                 : position == 'T' ? QPoint(0, -1)
                                                   : QPoint(0, 1);
        const sexpr *length_item = item.find("length");
        const qint32 length = mm(length_item ? length_item->number(1) : 2.54);
        const QByteArray style = item.atom(2);
        quint8 shape = 0;
        // 5.08 mm gives exactly 20000 units, the length of our pin figures; shapes 2 to 4 stand
        // for the clock and inverted styles. A pin of another length keeps shape 0 and gets a
        // separate line, unless its length is 0.
        if (length == 20000) {
            shape = style == "clock"            ? 2
                    : style == "inverted"       ? 3
                    : style == "inverted_clock" ? 4
                                                : 1;
        } else if (length > 0) {
            // Our pin figures are 0.2 in long: other lengths are drawn as a line of their own.
            d.polyline({anchor, anchor + direction * length}, layer_normal, sch_pen_width_normal,
                       false, false);
            if (style != "line")
                say(tr("%1:%2: %3: pin %4 drawn as a plain line (%5 needs a 0.2 in pin)")
                        .arg(file)
                        .arg(item.line)
                        .arg(name)
                        .arg(number)
                        .arg(QString::fromUtf8(style)));
        }
        // In a symbol of several units a pin is a plain point that carries its unit number in
        // drill; with a single unit it sits on a node of its own, which list() then attaches.
        myObject *o = d.add(units_count >= 2 ? obj_partpin : obj_pin, layer_normal);
        if (units_count >= 2) {
            o->point1 = anchor;
            o->drill = std::max(1, p.unit);
        } else {
            o->node1 = d.doc->new_node();
            o->node1->point = anchor;
        }
        o->number = number;
        o->text = pin_name;
        o->textposition = position;
        o->shape = shape;
        o->text_height = 8;
        d.list(o);
    }
    d.own->ungatedpins = ungated.join(QLatin1Char(';'));

    const sexpr *ref = property("Reference");
    const sexpr *val = property("Value");
    // Without the property the ident goes 0.1 in above the origin, and the value the same distance
    // below.
    d.label(obj_ident, ref ? at_units(xy(ref->find("at"))) : QPoint(0, -10000), layer_normal, 8);
    d.label(obj_value, val ? at_units(xy(val->find("at"))) : QPoint(0, 10000), layer_normal, 8);

    // "Library:Footprint" of an imported footprint library becomes the symbol's device.
    if (const sexpr *footprint = property("Footprint")) {
        const QString link = footprint->string(2);
        const int colon = link.indexOf(QLatin1Char(':'));
        // "Package_SO:SOIC-8" looks for Package_SO/SOIC-8.pff below PCB and sets devices to
        // "SOIC-8;Package_SO/SOIC-8.pff", the pair that split_device_list() takes apart. The check
        // is made on disk, so footprints from an earlier import count too. A link without a
        // library name before a colon is passed over.
        if (colon > 0) {
            const QString relative = safe_name(link.left(colon)) + QLatin1Char('/') +
                                     safe_name(link.mid(colon + 1)) + QStringLiteral(".pff");
            if (QFileInfo(target + QStringLiteral("/PCB/") + relative).isFile())
                d.own->devices = safe_name(link.mid(colon + 1)) + QLatin1Char(';') + relative;
            else
                say(tr("%1:%2: %3: footprint %4 not among the imported footprints; no device")
                        .arg(file)
                        .arg(footprint->line)
                        .arg(name, link));
        }
    }
    const QString path = output_path(QStringLiteral("SDT"), library, name, QStringLiteral(".ssf"));
    if (path.isEmpty()) {
        say(tr("%1: %2 not written: the name leads out of the target folder").arg(file, name));
        ++failed;
        return;
    }
    if (write(path, d.project, file))
        ++symbols;
}
