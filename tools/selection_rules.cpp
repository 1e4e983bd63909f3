/*
 * Turns pointer positions, rubber bands and Tab steps into changes of the document's selection.
 * pick asks object_under for one hit after another and sorts the hits into a pick_list, from which
 * a caller toggles an item by index. The selection itself lives in the document: toggle,
 * select_in_band and select_next change it item by item and raise the selection flags once at the
 * end. selection_frame gives a rectangle in device pixels, the form paint_selection_handles needs.
 */
#include "tools/selection_rules.h"

#include "edit/model_operations.h"
#include "edit/selection_operations.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "model/myComponent.h"
#include "model/myDocument.h"
#include "output/object_painter.h"
#include "tools/tool_controller.h"
#include "tools/tool_feedback.h"
#include "view/myGraphicsView.h"

#include <QPainter>
#include <QSet>
#include <cmath>

namespace {

// Part pins show (and count) only in a symbol file, and only those of its current part.
bool part_pin_shown(const myDocument *doc, const myObject *o) {
    // A pin's drill is compared with the current part, so for pins it serves as a part number.
    // Without own_component no part pin is shown.
    return o->type != obj_partpin || (doc->own_component && o->drill == doc->own_component->part);
}

// One object on a visible layer is enough; a component without objects counts as hidden.
bool component_visible(const myDocument *doc, const myComponent *c) {
    for (const myObject *o : c->objects) {
        if (on_visible_layer(o, doc))
            return true;
    }
    return false;
}

void selection_touched(myDocument *doc) {
    raise_flags(doc, flag_selection | flag_selection_nodes);
}

} // namespace

bool pick_list::contains(const myObject *object) const {
    return objects.contains(const_cast<myObject *>(object)) ||
           planes.contains(const_cast<myObject *>(object));
}

bool pick_list::contains(const myComponent *component) const {
    return components.contains(const_cast<myComponent *>(component));
}

// One index runs through the three lists. With 2 objects, 1 component and 1 plane, i = 2 gives
// components.at(0) and i = 3 gives planes.at(3 - 2 - 1). An index out of range changes nothing and
// raises no flags.
void pick_list::toggle(myDocument *document, int i) const {
    if (i < 0 || i >= size())
        return;
    if (i < objects.size()) {
        myObject *o = objects.at(i);
        select_object(document, o, !o->selected);
    } else if (i < objects.size() + components.size()) {
        myComponent *c = components.at(i - objects.size());
        select_component(document, c, !c->selected);
    } else {
        myObject *o = planes.at(i - objects.size() - components.size());
        select_object(document, o, !o->selected);
    }
    selection_touched(document);
}

pick_list pick(const tool_controller &tools, QPoint p) {
    pick_list found;
    const myDocument *doc = tools.document();
    QSet<const myObject *> objects;
    QSet<const myComponent *> components;
    auto accept = [&](const myObject &o) {
        // Also rejects the other objects of a component already found. Each round therefore adds
        // something new to one of the sets, which is what ends the loop below.
        if (objects.contains(&o) || (o.comp && components.contains(o.comp)))
            return false;
        return part_pin_shown(doc, &o) && on_visible_layer(&o, doc);
    };
    const object_painter paint =
        make_object_painter(*tools.document(), tools.settings(), tools.view()->options);
    const double scale = tools.view()->scale_factor();
    // Each round finds the first item after those already found; stacks are a few deep.
    while (myObject *o = object_under(tools, p, accept)) {
        if (o->comp) {
            components.insert(o->comp);
            found.components.append(o->comp);
        } else if (doc->board() && o->type == obj_groundplane &&
                   !hit_test_plane_outline(o, p.x(), p.y(), doc, scale, paint)) {
            objects.insert(o);
            found.planes.append(o);
        } else {
            objects.insert(o);
            found.objects.append(o);
        }
    }
    // Objects in scene order: object_under walks the list from its start each round, so the
    // rounds already give that order.
    if (!found.planes.isEmpty()) {
        // No object of these components was hit; only their rectangle holds p. They follow the
        // components that were hit, in document order.
        for (myComponent *c : doc->components) {
            if (!components.contains(c) && component_visible(doc, c) &&
                c->bounding_rect.contains(p)) {
                components.insert(c);
                found.components.append(c);
            }
        }
    }
    return found;
}

void select_in_band(myDocument *document, const QRect &rect) {
    const QRect band = rect.normalized();
    for (myObject *o : document->objects()) {
        // Objects of a component are left to the second loop, which toggles the component as a
        // whole.
        if (o->comp || !on_visible_layer(o, document) || !part_pin_shown(document, o))
            continue;
        if (band.contains(o->bounding_rect))
            select_object(document, o, !o->selected);
    }
    for (myComponent *c : document->components) {
        if (component_visible(document, c) && !c->bounding_rect.isNull() &&
            band.contains(c->bounding_rect))
            select_component(document, c, !c->selected);
    }
    selection_touched(document);
}

QRect selection_frame(const myDocument *document, const QTransform &matrix) {
    const QRect r = selection_rect(document);
    if (r.isNull())
        return QRect();
    const QPointF c =
        matrix.map(QPointF(r.left() + (r.width() - 1) / 2.0, r.top() + (r.height() - 1) / 2.0));
    const double m = std::fabs(matrix.m11());
    // The scale comes from m11 for both directions, so this relies on a matrix without rotation
    // and with equal scales; fabs covers mirroring. A width of 201 units at 0.05 gives a half
    // width of 5, raised to 7.
    const int hw = qMax(7, int(((r.right() - r.left() + 1) / 2.0) * m));
    const int hh = qMax(7, int(((r.bottom() - r.top() + 1) / 2.0) * m));
    const QPoint centre(int(std::lround(c.x())), int(std::lround(c.y())));
    return QRect(centre - QPoint(hw, hh), centre + QPoint(hw, hh));
}

void paint_selection_handles(QPainter &painter, const QRect &frame) {
    if (frame.isEmpty())
        return;
    painter.save();
    // The frame is already in device pixels, so the painter's transform must be off while drawing;
    // restore brings it back.
    painter.setWorldMatrixEnabled(false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    const int xs[3] = {frame.left(), frame.center().x(), frame.right()};
    const int ys[3] = {frame.top(), frame.center().y(), frame.bottom()};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (i == 1 && k == 1)
                continue;
            painter.drawRect(QRect(xs[i] - 2, ys[k] - 2, 4, 4));
        }
    }
    painter.restore();
}

void select_next(myDocument *document, myGraphicsView *view) {
    struct item {
        myObject *object = nullptr;
        myComponent *component = nullptr;
        bool set() const { return object || component; }
        bool operator==(const item &other) const {
            return object == other.object && component == other.component;
        }
    };
    item current;
    if (!document->selected_objects.isEmpty())
        current.object = document->selected_objects.last();
    else if (!document->selected_components.isEmpty())
        current.component = document->selected_components.last();
    // The current item has been read by now, because clear_selection empties the lists it comes
    // from. Updates stay off so that the cleared state is not painted in between.
    view->setUpdatesEnabled(false);
    clear_selection(document);
    const QRect viewport = view->viewport()->rect();
    const QRect visible = QRect(view->mapToScene(viewport.topLeft()).toPoint(),
                                view->mapToScene(viewport.bottomRight()).toPoint())
                              .normalized();
    const QPoint drag = view->options.drag_offset;
    item best;
    bool met = false, done = false;
    // Keeps the first item as a fallback until the one after the current turns up. With A, B, C
    // and current B, best is A, B sets met, and C replaces A. With current C nothing follows, so A
    // stays and the step wraps round. A current item that is out of view is never met, which also
    // gives A.
    auto consider = [&](const item &f) {
        if (met && best.set()) {
            best = f;
            done = true;
            return;
        }
        if (!best.set())
            best = f;
        if (current.set() && f == current)
            met = true;
    };
    // Components are stepped through before free objects, the reverse of the order in a pick_list.
    for (myComponent *c : document->components) {
        if (done)
            break;
        if (c->bounding_rect.intersects(visible))
            consider(item{nullptr, c});
    }
    for (myObject *o : document->objects()) {
        if (done)
            break;
        if (!o->comp && on_visible_layer(o, document) &&
            rect_with_drag(o, drag).intersects(visible))
            consider(item{o, nullptr});
    }
    if (best.component)
        select_component(document, best.component, true);
    else if (best.object)
        select_object(document, best.object, true);
    selection_touched(document);
    // Updates must be on again before the repaint, since a widget with updates disabled ignores
    // it.
    view->setUpdatesEnabled(true);
    view->repaint_document();
}
