#include "output/bill_of_materials.h"

#include "model/myProject.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>

QStringList bom_headers(bool grouped) {
    if (grouped)
        return {QCoreApplication::translate("win_bill_of_materials", "Quantity"),
                QCoreApplication::translate("win_bill_of_materials", "Ident"),
                QCoreApplication::translate("win_bill_of_materials", "Value")};
    return {QCoreApplication::translate("win_bill_of_materials", "Ident"),
            QCoreApplication::translate("win_bill_of_materials", "Value"),
            QCoreApplication::translate("win_bill_of_materials", "Document")};
}

QVector<bom_row> bom_rows(const myProject &project, bool grouped) {
    QVector<bom_row> rows; // rows.first() is the top row
    if (project.file_type != file_project)
        return rows;
    // The parts of one multi-part component share their ident and id stamp.
    QSet<QPair<QString, qint32>> parts_seen;
    for (const auto &document : project.documents) {
        if (document->kind != doc_sch)
            continue;
        for (const myComponent *c : document->components) {
            if (c->partcount > 1) {
                const QPair<QString, qint32> key(c->name, c->idstamp);
                if (parts_seen.contains(key))
                    continue;
                parts_seen.insert(key);
            }
            if (!grouped) {
                rows.prepend(bom_row{{c->name, c->value, document->name}});
                continue;
            }
            auto match = std::find_if(rows.begin(), rows.end(),
                                      [c](const bom_row &r) { return r.column[2] == c->value; });
            if (match != rows.end()) {
                match->column[0] = QString::number(match->column[0].toInt() + 1);
                match->column[1] += QStringLiteral(", ") + c->name;
            } else {
                rows.prepend(bom_row{{QStringLiteral("1"), c->name, c->value}});
            }
        }
    }
    return rows;
}

QByteArray bom_text(const QVector<bom_row> &rows) {
    QString text;
    for (const bom_row &r : rows)
        text += r.column[0] + QLatin1Char('\t') + r.column[1] + QLatin1Char('\t') + r.column[2] +
                QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray bom_default_text(const myProject &project, bool grouped) {
    return bom_text(bom_rows(project, grouped));
}
