#pragma once
// The Gerber job file (".gbrjob") of an X2 export: a JSON document that tells a board house
// what the set is without a readme: the program that wrote it, when, the board's size and
// number of copper layers, and the function and polarity of every Gerber file of the set.

#include "output/output_file.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

class myDocument;

// folder/root.gbrjob
QString gerber_job_file_name(const QString &folder, const QString &root);

// The job file of the Gerber files `files`, written for `layers` (the same order).
output_file gerber_job_file(const myDocument &board, const QString &folder, const QString &root,
                            const QVector<output_file> &files, const QList<int> &layers,
                            const QDateTime &stamp);
