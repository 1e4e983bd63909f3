#pragma once
// The example projects of data/Examples, each built in code from the starter library by
// example_builder. korvel-examplegen writes them; the tests build them again and compare.

#include "model/myProject.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct example_project {
    QString file_name; // in data/Examples, e.g. "example.kvl"
    // The options of `korvel-cli drc FILE` under which the board is clean; its info page
    // states them in the same words.
    QStringList rules;
    // Builds the project from the library of `data_folder`. On failure *error is set, and the
    // project is null or what could be built (for a look at what went wrong).
    std::unique_ptr<myProject> (*make)(const QString &data_folder, QString *error);
};

const std::vector<example_project> &bundled_examples();

// The line of an info page that states the rules, e.g. "korvel-cli drc FILE --rules all ...".
QString rules_line(const QStringList &rules);
