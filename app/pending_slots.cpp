/*
 * Keeps one set of slot names for the whole program, filled by pending_slots objects and queried
 * through slot_pending().
 */
#include "app/pending_slots.h"

#include <QSet>

static QSet<QString> &pending_registry() {
    // Created on first use, so static pending_slots objects in other source files can register in
    // whatever order they are initialised.
    static QSet<QString> names;
    return names;
}

bool slot_pending(const QString &slot_name) {
    return pending_registry().contains(slot_name);
}

pending_slots::pending_slots(std::initializer_list<const char *> slot_names) {
    for (const char *name : slot_names)
        pending_registry().insert(QString::fromLatin1(name));
}
