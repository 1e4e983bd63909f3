/*
 * Turns the components of a project's sheets, or of one board, into two kinds of parts list. A
 * single walk, for_each_component, feeds both: bom_rows makes table rows that bom_text joins with
 * tabs, and bom_groups makes groups that bom_csv writes as quoted records. The walk drops the
 * repeated parts of multi-part components, so neither builder has to allow for them.
 */
#include "output/bill_of_materials.h"

#include "io/device_list.h"
#include "model/myProject.h"
#include "output/csv_text.h"
#include "output/ident_order.h"

#include <QCoreApplication>
#include <QHash>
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

namespace {

// The documents whose components are listed: the sheets in tab order, or the board.
QVector<const myDocument *> listed_documents(const myProject &project, const myDocument *board) {
    QVector<const myDocument *> documents;
    // Tested before the board, so a project of another file type gives an empty list even when a
    // board is passed.
    if (project.file_type != file_project)
        return documents;
    if (board) {
        documents.append(board);
        return documents;
    }
    for (const auto &document : project.documents) {
        if (document->kind == doc_sch)
            documents.append(document.get());
    }
    return documents;
}

// Every component once: the parts of one multi-part component share their ident and id stamp.
template <typename F>
void for_each_component(const myProject &project, const myDocument *board, F visit) {
    // Kept across all documents, so parts of one component on different sheets still count once;
    // the first part met supplies the value and the document name.
    QSet<QPair<QString, qint32>> parts_seen;
    for (const myDocument *document : listed_documents(project, board)) {
        for (const myComponent *c : document->components) {
            if (c->partcount > 1) {
                const QPair<QString, qint32> key(c->name, c->idstamp);
                if (parts_seen.contains(key))
                    continue;
                parts_seen.insert(key);
            }
            visit(document, c);
        }
    }
}

} // namespace

// Prepending reverses the walk: ungrouped components R1, R2, R3 come out as R3, R2, R1.
QVector<bom_row> bom_rows(const myProject &project, bool grouped, const myDocument *board) {
    QVector<bom_row> rows; // rows.first() is the top row
    for_each_component(project, board, [&](const myDocument *document, const myComponent *c) {
        if (!grouped) {
            rows.prepend(bom_row{{c->name, c->value, document->name}});
            return;
        }
        // In a grouped row column 2 holds the value, so this merges on the exact value text alone,
        // whatever the footprint.
        auto match = std::find_if(rows.begin(), rows.end(),
                                  [c](const bom_row &r) { return r.column[2] == c->value; });
        if (match != rows.end()) {
            // The quantity lives as text and is parsed back for each match: "2" with "R1, R2"
            // becomes "3" with "R1, R2, R3". The row keeps its place.
            match->column[0] = QString::number(match->column[0].toInt() + 1);
            match->column[1] += QStringLiteral(", ") + c->name;
        } else {
            rows.prepend(bom_row{{QStringLiteral("1"), c->name, c->value}});
        }
    });
    return rows;
}

QByteArray bom_text(const QVector<bom_row> &rows) {
    QString text;
    for (const bom_row &r : rows)
        text += r.column[0] + QLatin1Char('\t') + r.column[1] + QLatin1Char('\t') + r.column[2] +
                QStringLiteral("\r\n");
    return text.toUtf8();
}

QByteArray bom_default_text(const myProject &project, bool grouped, const myDocument *board) {
    return bom_text(bom_rows(project, grouped, board));
}

QVector<bom_group> bom_groups(const myProject &project, const myDocument *board) {
    QVector<bom_group> groups;
    QHash<QPair<QString, QString>, int> index;
    for_each_component(project, board, [&](const myDocument *, const myComponent *c) {
        // The footprint is part of the key, so a 10k in two footprints gives two groups here but
        // one grouped row in bom_rows.
        const QPair<QString, QString> key(c->value, footprint_name(c->footprintlink));
        auto found = index.constFind(key);
        if (found == index.constEnd()) {
            // The hash stores positions rather than pointers, because appending to groups may move
            // its elements.
            found = index.insert(key, groups.size());
            groups.append(bom_group{key.first, key.second, {}});
        }
        groups[found.value()].idents << c->name;
    });
    // The idents must be sorted before the groups, whose order is decided by each group's first
    // ident. Groups that tie stay in the order they were first met.
    for (bom_group &g : groups)
        std::sort(g.idents.begin(), g.idents.end(), ident_less);
    std::stable_sort(groups.begin(), groups.end(), [](const bom_group &a, const bom_group &b) {
        return ident_less(a.idents.value(0), b.idents.value(0));
    });
    return groups;
}

QByteArray bom_csv(const QVector<bom_group> &groups) {
    QString text = csv_record({QStringLiteral("Quantity"), QStringLiteral("Idents"),
                               QStringLiteral("Value"), QStringLiteral("Footprint")});
    // The quantity is the number of idents. Two or more are joined with a comma, so csv_record
    // puts that field in quotes.
    for (const bom_group &g : groups)
        text += csv_record({QString::number(g.idents.size()), g.idents.join(QStringLiteral(", ")),
                            g.value, g.footprint});
    return text.toUtf8();
}

QString bom_csv_file_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral("_bom.csv");
}
