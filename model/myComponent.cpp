/*
 * Keeps a component's object list and works out its pin figures from that list together with the
 * ungatedpins text.
 */
#include "model/myComponent.h"

#include "model/myObject.h"

#include <QStringList>
#include <algorithm>

void myComponent::add_object(myObject *object) {
    objects.append(object);
    object->comp = this;
}

// Leaves the object's comp as it is, so comp alone does not prove membership in the list.
void myComponent::remove_object(myObject *object) {
    objects.removeOne(object);
}

QStringList myComponent::ungated_items() const {
    return ungatedpins.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

int myComponent::pin_count() const {
    const int kind = partcount < 2 ? obj_pin : obj_partpin;
    int count = 0;
    for (const myObject *o : objects) {
        if (o->type == kind)
            ++count;
    }
    // Number and name alternate, so two items make one pin: "14;VCC;7;GND" adds 2.
    return count + ungated_items().size() / 2;
}

int myComponent::highest_pin_number() const {
    int highest = 0;
    for (const myObject *o : objects) {
        if (o->type == obj_pin || o->type == obj_partpin)
            highest = std::max(highest, int(o->number));
    }
    const QStringList items = ungated_items();
    for (int i = 0; i < items.size(); i += 2)
        highest = std::max(highest, items.at(i).toInt());
    return highest;
}
