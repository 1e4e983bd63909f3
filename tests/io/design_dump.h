#pragma once
// A text description of a design that covers every stored field, the order of nodes, objects
// and components, which node each object refers to and which objects each node lists. Two
// designs with the same description are the same design. Objects are listed in the order a file
// holds them (free objects by layer, then each component's objects), since a file cannot keep
// how free and component objects of one layer were interleaved.

#include "model/myProject.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

inline QString dump_object(const myObject *o, const QHash<const node_data *, int> &nodes,
                           const QHash<const myComponent *, int> &comps) {
    auto pts = [](const QVector<QPoint> &v) {
        QStringList s;
        for (const QPoint &p : v)
            s << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        return s.join(QLatin1Char(' '));
    };
    return QStringLiteral("kind=%1 comp=%2 layer=%3..%4 n1=%5 n2=%6 p1=%7,%8 p2=%9,%10 "
                          "points=[%11] lines=[%12] h=%13 b=%14 i=%15 pen=%16 shape=%17 "
                          "w=%18 hh=%19 drill=%20 fill=%21 text=%22 pos=%23 mirror=%24 "
                          "number=%25")
        .arg(o->type)
        .arg(o->comp ? comps.value(o->comp, -2) : -1)
        .arg(o->layer)
        .arg(o->layerto)
        .arg(o->node1 ? nodes.value(o->node1, -2) : -1)
        .arg(o->node2 ? nodes.value(o->node2, -2) : -1)
        .arg(o->point1.x())
        .arg(o->point1.y())
        .arg(o->type == obj_wire ? o->point2.x() : 0)
        .arg(o->type == obj_wire ? o->point2.y() : 0)
        .arg(pts(o->points), pts(o->lines))
        .arg(o->text_height)
        .arg(o->bold)
        .arg(o->italic)
        .arg(o->penwidth)
        .arg(o->shape)
        .arg(o->width)
        .arg(o->height)
        .arg(o->drill)
        .arg(o->fillpolygon)
        .arg(o->text)
        .arg(int(o->textposition))
        .arg(o->textmirror)
        .arg(o->number);
}

inline QStringList dump_project(const myProject &p) {
    QStringList out;
    out << QStringLiteral("file_type=%1 documents=%2").arg(p.file_type).arg(p.document_count());
    for (const auto &d : p.documents) {
        out << QStringLiteral("document %1 kind=%2 page=%3x%4 origin=%5,%6 sketch=%7")
                   .arg(d->name)
                   .arg(d->kind)
                   .arg(d->pagewidth)
                   .arg(d->pageheight)
                   .arg(d->origin.x())
                   .arg(d->origin.y())
                   .arg(d->ground_planes_sketch);
        if (d->kind == doc_txt) {
            out << QStringLiteral("html=") + d->html;
            continue;
        }
        if (d->kind == doc_sch) {
            for (const myObject &label : d->labelling)
                out << QStringLiteral("label=") + label.text;
        }
        const QHash<const node_data *, int> nodes = d->node_indexes();
        QHash<const myComponent *, int> comps;
        for (int i = 0; i < d->components.size(); ++i)
            comps.insert(d->components.at(i), i);
        if (d->own_component)
            comps.insert(d->own_component, 1000);
        QVector<myObject *> objects;
        for (myObject *o : d->objects()) {
            if (!o->comp || o->comp == d->own_component)
                objects << o;
        }
        for (const myComponent *c : d->components)
            objects += QVector<myObject *>::fromList(c->objects);
        QHash<const myObject *, int> object_index;
        for (int i = 0; i < objects.size(); ++i)
            object_index.insert(objects.at(i), i);
        for (int i = 0; i < d->nodes.size(); ++i) {
            const node_data *n = d->nodes.at(i);
            // Wires are attached in file order on reading, so only the set is kept.
            QList<int> wire_indexes;
            for (const myObject *w : n->wires)
                wire_indexes << object_index.value(w, -2);
            std::sort(wire_indexes.begin(), wire_indexes.end());
            QStringList wires;
            for (int w : wire_indexes)
                wires << QString::number(w);
            out << QStringLiteral("node %1 at %2,%3 net=%4 object=%5 wires=%6")
                       .arg(i)
                       .arg(n->point.x())
                       .arg(n->point.y())
                       .arg(n->net)
                       .arg(n->object ? object_index.value(n->object, -2) : -1)
                       .arg(wires.join(QLatin1Char(',')));
        }
        for (const myObject *o : objects)
            out << dump_object(o, nodes, comps);
        QList<const myComponent *> all;
        for (const myComponent *c : d->components)
            all << c;
        if (d->own_component)
            all << d->own_component;
        for (const myComponent *c : all) {
            QStringList owned;
            for (const myObject *o : c->objects)
                owned << QString::number(object_index.value(o, -2));
            out << QStringLiteral("component id=%1 count=%2 part=%3 alias=%4 name=%5 value=%6 "
                                  "link=%7 devices=%8 ungated=%9 visible=%10%11 anchor=%12,%13 "
                                  "objects=%14")
                       .arg(c->idstamp)
                       .arg(c->partcount)
                       .arg(c->part)
                       .arg(c->alias, c->name, c->value, c->footprintlink, c->devices,
                            c->ungatedpins)
                       .arg(c->pinnumbervisible)
                       .arg(c->pinnamevisible)
                       .arg(c->anchorpoint.x())
                       .arg(c->anchorpoint.y())
                       .arg(owned.join(QLatin1Char(',')));
        }
    }
    return out;
}
