/*
 * Builds the JSON job file in memory and hands it back as an output_file; nothing is written to
 * disk here. The board's objects are read only for their extent, while the list of Gerber files
 * comes ready made from the caller. Functions and polarities come from the same helpers that
 * layer_file uses for its X2 comments, so the two descriptions of a file match.
 */
#include "output/gerber_job.h"

#include "model/myDocument.h"
#include "model/version.h"
#include "output/gerber_writer.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

QString gerber_job_file_name(const QString &folder, const QString &root) {
    return folder + QLatin1Char('/') + root + QStringLiteral(".gbrjob");
}

output_file gerber_job_file(const myDocument &board, const QString &folder, const QString &root,
                            const QVector<output_file> &files, const QList<int> &layers,
                            const QDateTime &stamp) {
    QJsonObject software{{QStringLiteral("Vendor"), QStringLiteral("Korvel")},
                         {QStringLiteral("Application"), QStringLiteral("Korvel")},
                         {QStringLiteral("Version"), QLatin1String(korvel_version_text)}};
    QJsonObject header{{QStringLiteral("GenerationSoftware"), software},
                       {QStringLiteral("CreationDate"), gerber_x2_date(stamp)}};

    // The board's size is the extent of its outline layer; without an outline, of everything.
    QRect extent;
    for (const myObject *o : board.objects()) {
        if (o->layer == 3 && !o->bounding_rect.isNull())
            extent |= o->bounding_rect;
    }
    if (extent.isNull()) {
        // A null rectangle adds nothing to a union, so this pass needs no test for one.
        for (const myObject *o : board.objects())
            extent |= o->bounding_rect;
    }
    // A unit is 1/100000 inch, so units * 2.54 counts ten-thousandths of a millimetre. Rounding at
    // that point keeps four decimals: 100000 units give 254000, then 25.4.
    auto millimetres = [](qint64 units) { return qRound64(units * 254.0 / 100.0) / 10000.0; };
    QJsonObject size{{QStringLiteral("X"), millimetres(extent.isNull() ? 0 : extent.width())},
                     {QStringLiteral("Y"), millimetres(extent.isNull() ? 0 : extent.height())}};
    QJsonObject general{{QStringLiteral("ProjectId"), QJsonObject{{QStringLiteral("Name"), root}}},
                        {QStringLiteral("Size"), size},
                        {QStringLiteral("LayerNumber"), 2}};

    QJsonArray attributes;
    // Files and layers are paired by index alone, so both lists must have the same order and the
    // same gaps. The shorter list ends the loop.
    for (int i = 0; i < files.size() && i < layers.size(); ++i) {
        attributes.append(
            QJsonObject{{QStringLiteral("Path"), QFileInfo(files.at(i).path).fileName()},
                        {QStringLiteral("FileFunction"), gerber_file_function(layers.at(i))},
                        {QStringLiteral("FilePolarity"), gerber_file_polarity(layers.at(i))}});
    }
    const QJsonObject job{{QStringLiteral("Header"), header},
                          {QStringLiteral("GeneralSpecs"), general},
                          {QStringLiteral("FilesAttributes"), attributes}};
    return {gerber_job_file_name(folder, root), QJsonDocument(job).toJson(QJsonDocument::Indented),
            QString()};
}
