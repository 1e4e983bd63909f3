// Picking through the spatial index against the plain walk over every object: the same object
// at many random points, on the example and the large synthetic board, at several zooms; the
// index follows every change of the object list and of an object's rectangle; and picking
// changes nothing in the document.
#include "bench/bench_common.h"
#include "bench/example_design.h"
#include "io/design_writer.h"
#include "model/default_settings.h"
#include "model/hit_test.h"
#include "model/myProject.h"
#include "output/object_painter.h"
#include "output/scene_painter.h"
#include "tests/support/test_main.h"
#include "korvel_paths.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

namespace {

object_painter painter_of(myDocument *doc, const typed_default_settings &typed) {
    return make_object_painter(*doc, typed, paint_options());
}

QRect extent_of(const myDocument *doc) {
    QRect r;
    for (const myObject *o : doc->objects())
        r |= o->bounding_rect;
    return r;
}

// Points on objects (their centres and corners), anywhere over the extent, and outside it.
QVector<QPoint> probe_points(const myDocument *doc, int count, quint32 seed) {
    QRandomGenerator rng(seed);
    const QRect e = extent_of(doc).adjusted(-5000, -5000, 5000, 5000);
    const QVector<myObject *> &objects = doc->objects();
    QVector<QPoint> points;
    for (int i = 0; i < count; ++i) {
        const QRect r = objects.at(int(rng.bounded(objects.size())))->bounding_rect;
        switch (i % 4) {
        case 0:
            points.append(r.center());
            break;
        case 1:
            points.append(r.topLeft() - QPoint(int(rng.bounded(300)), int(rng.bounded(300))));
            break;
        default:
            points.append(QPoint(e.left() + int(rng.bounded(e.width())),
                                 e.top() + int(rng.bounded(e.height()))));
        }
    }
    return points;
}

std::unique_ptr<myProject> example_ready() {
    if (vector_font().size() == 0)
        load_vector_font(QStringLiteral(KORVEL_SOURCE_DIR "/data/Internal_Vector_Font"),
                         vector_font());
    std::unique_ptr<myProject> project = make_example_project();
    for (auto &d : project->documents)
        update_document_geometry(d.get());
    return project;
}

myDocument *graphical(myProject &project, bool board) {
    for (auto &d : project.documents) {
        if (d->kind == (board ? doc_pcb : doc_sch))
            return d.get();
    }
    return nullptr;
}

// What picking could touch: every flag and computed value of objects and nodes.
QByteArray volatile_state(const myDocument *doc) {
    QByteArray out;
    for (const myObject *o : doc->objects()) {
        for (bool flag : {o->selected, o->highlighted, o->moving, o->fillpolygon})
            out += flag ? '1' : '0';
        out += QByteArray::number(o->net) + ' ' + QByteArray::number(o->group) + ';';
    }
    for (const node_data *n : doc->nodes)
        out += QByteArray::number(n->net) + ' ' + QByteArray::number(n->mark) +
               (n->moving ? "1;" : "0;");
    return out;
}

} // namespace

class test_object_index : public QObject {
    Q_OBJECT
private slots:
    void indexed_pick_is_the_walk_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<double>("scale");
        for (const char *design : {"example sheet", "example board", "synthetic board"}) {
            for (double scale : {0.0018, 0.01, 0.2}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(design).arg(scale)))
                    << QString::fromLatin1(design) << scale;
            }
        }
    }

    void indexed_pick_is_the_walk() {
        QFETCH(QString, design);
        QFETCH(double, scale);
        std::unique_ptr<myProject> project = design.startsWith(QLatin1String("synthetic"))
                                                 ? synthetic_project_ready(1)
                                                 : example_ready();
        myDocument *doc = graphical(*project, design.endsWith(QLatin1String("board")));
        QVERIFY(doc && doc->object_count() > 0);
        const object_painter paint = painter_of(doc, project->settings.typed);
        // Every object, and a filter that skips some (the route tool asks for one layer).
        const std::function<bool(const myObject &)> filters[] = {
            nullptr, [](const myObject &o) { return o.type != obj_wire && o.layer != 5; }};
        int hits = 0;
        for (const auto &accept : filters) {
            for (const QPoint p : probe_points(doc, 400, quint32(scale * 1e4))) {
                const myObject *indexed =
                    first_hit(doc, p.x(), p.y(), scale, paint, accept, pick_search::indexed);
                const myObject *walked =
                    first_hit(doc, p.x(), p.y(), scale, paint, accept, pick_search::every_object);
                QVERIFY2(indexed == walked,
                         qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
                hits += indexed != nullptr;
            }
        }
        QVERIFY(hits > 50); // the points do land on objects
    }

    // The rectangle filter before the pixel test loses nothing: a pixel test of every object
    // finds the same first object.
    void rectangle_filter_loses_nothing() {
        std::unique_ptr<myProject> project = example_ready();
        for (bool board : {false, true}) {
            myDocument *doc = graphical(*project, board);
            const object_painter paint = painter_of(doc, project->settings.typed);
            for (double scale : {0.01, 0.05}) {
                for (const QPoint p : probe_points(doc, 150, 3)) {
                    const myObject *every = nullptr;
                    for (myObject *o : doc->objects()) {
                        if (hit_test(o, p.x(), p.y(), doc, scale, paint)) {
                            every = o;
                            break;
                        }
                    }
                    QCOMPARE(first_hit(doc, p.x(), p.y(), scale, paint, nullptr), every);
                }
            }
        }
    }

    // Every change of the list or of a rectangle reaches the index: an object added, moved
    // (through update_geometry), given another layer, taken out and put back, many taken and
    // put back at once; and a rectangle changed behind the document's back is noticed too.
    void index_follows_every_change() {
        myDocument doc(doc_pcb);
        auto square = [&doc](QPoint at) {
            myObject *o = doc.new_object(obj_rectangle);
            o->layer = o->layerto = 5;
            o->point1 = at;
            o->width = o->height = 1000;
            o->penwidth = 100;
            o->fillpolygon = true;
            update_geometry(o, &doc);
            return o;
        };
        typed_default_settings typed = default_settings().typed;
        const object_painter paint = painter_of(&doc, typed);
        const double scale = 0.05;
        auto at = [&](QPoint p) { return first_hit(&doc, p.x(), p.y(), scale, paint, nullptr); };
        myObject *a = square(QPoint(0, 0));
        doc.add_object(a);
        QCOMPARE(at(QPoint(500, 500)), a);
        QCOMPARE(at(QPoint(50500, 500)), nullptr);

        myObject *b = square(QPoint(50000, 0));
        doc.add_object(b);
        QCOMPARE(at(QPoint(50500, 500)), b); // added

        translate(a, 100000, 0);
        update_geometry(a, &doc);
        QCOMPARE(at(QPoint(500, 500)), nullptr); // moved away
        QCOMPARE(at(QPoint(100500, 500)), a);

        myObject *c = square(QPoint(100000, 0));
        doc.add_object(c);
        QCOMPARE(at(QPoint(100500, 500)), a); // a's layer comes first: same layer, a listed first
        doc.set_layer(c, 10);
        QCOMPARE(at(QPoint(100500, 500)), c); // a higher layer is listed first

        const int position = doc.take_object(c);
        QCOMPARE(at(QPoint(100500, 500)), a);
        doc.insert_object(c, position);
        QCOMPARE(at(QPoint(100500, 500)), c);

        const QVector<int> positions = doc.take_objects({a, c});
        QCOMPARE(at(QPoint(100500, 500)), nullptr);
        doc.insert_objects({a, c}, positions);
        QCOMPARE(at(QPoint(100500, 500)), c);

        // Changed without update_geometry: the candidate's rectangle differs from the indexed
        // one, so the index is built again before it answers.
        b->point1 = QPoint(200000, 0);
        b->bounding_rect.translate(150000, 0);
        QCOMPARE(at(QPoint(50500, 500)), nullptr);
        QCOMPARE(at(QPoint(200500, 500)), b);
    }

    // Picking draws objects with temporary flags; afterwards the document is exactly as before:
    // file bytes, selection, highlights, nets, node marks.
    void picking_changes_nothing() {
        std::unique_ptr<myProject> project = example_ready();
        const QByteArray file = design_writer::design_xml(*project);
        for (bool board : {false, true}) {
            myDocument *doc = graphical(*project, board);
            const QByteArray before = volatile_state(doc);
            const object_painter paint = painter_of(doc, project->settings.typed);
            int hits = 0;
            for (const QPoint p : probe_points(doc, 300, 11))
                hits += first_hit(doc, p.x(), p.y(), 0.02, paint, nullptr) != nullptr;
            QVERIFY(hits > 0);
            QCOMPARE(volatile_state(doc), before);
        }
        QCOMPARE(design_writer::design_xml(*project), file);
    }
};

KORVEL_TEST_MAIN_WITH(QGuiApplication, test_object_index)
#include "test_object_index.moc"
