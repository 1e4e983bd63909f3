/*
 * Puts the objects and totals of a design-rule check into words. An object's text grows from its
 * kind by number, owner or own text, and ends with its net; the summary joins the kinds that have
 * violations into one sentence.
 */
#include "check/rule_text.h"

#include "model/myComponent.h"
#include "model/myObject.h"

#include <QCoreApplication>
#include <QStringList>

QString rule_object_text(const myObject *o) {
    if (!o)
        return QString();
    QString text = object_kind_name(o->type);
    // The first matching branch decides: a text or groundplane shows its own text even when it
    // belongs to a component.
    if (o->type == obj_pad) {
        text += QStringLiteral(" %1").arg(o->number);
        if (o->comp && !o->comp->name.isEmpty())
            text += QStringLiteral(" of %1").arg(o->comp->name);
    } else if (o->type == obj_text || o->type == obj_groundplane) {
        text += QStringLiteral(" \"%1\"").arg(o->text);
    } else if (o->comp && !o->comp->name.isEmpty()) {
        text += QStringLiteral(" of %1").arg(o->comp->name);
    }
    // Net 0 is left out, so an object with that number gets no net in its text.
    if (o->net != 0)
        text += QStringLiteral(" (net %1)").arg(o->net);
    return text;
}

QString rule_summary(const rule_report &report) {
    if (report.clean())
        return QCoreApplication::translate("design_rules", "No violation found.");
    QStringList kinds;
    // Kinds appear in the order of their numbers, not by how many violations they have.
    for (int kind = 0; kind < rule_kind_count; ++kind) {
        if (report.counts[size_t(kind)] > 0)
            kinds << QStringLiteral("%1 %2")
                         .arg(rule_kind_name(kind))
                         .arg(report.counts[size_t(kind)]);
    }
    return QCoreApplication::translate("design_rules", "%n violation(s) found: ", nullptr,
                                       report.violations.size()) +
           kinds.join(QStringLiteral(", ")) + QLatin1Char('.');
}
