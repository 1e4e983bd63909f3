#include "model/myProject.h"

#include <QHash>

myDocument *myProject::add_document(int kind, const QString &name) {
    documents.push_back(std::make_unique<myDocument>(kind, name));
    return documents.back().get();
}

myDocument *myProject::board() const {
    for (const auto &d : documents) {
        if (d->kind == doc_pcb)
            return d.get();
    }
    return nullptr;
}

myDocument *myProject::find_document(const QString &name) const {
    for (const auto &d : documents) {
        if (d->name == name)
            return d.get();
    }
    return nullptr;
}

void myProject::link_counterparts() {
    myDocument *pcb = board();
    QHash<qint32, myComponent *> by_stamp;
    if (pcb) {
        for (myComponent *c : pcb->components) {
            c->counterpart = nullptr;
            by_stamp.insert(c->idstamp, c);
        }
    }
    for (const auto &d : documents) {
        if (d->kind != doc_sch)
            continue;
        for (myComponent *c : d->components) {
            myComponent *other = by_stamp.value(c->idstamp, nullptr);
            c->counterpart = other;
            if (other)
                other->counterpart = c;
        }
    }
}
