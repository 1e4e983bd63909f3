#pragma once
// The drill table that goes beside the drill files: per layer span its file, and per tool the
// diameter (millimetres and inches), the number of holes and whether they are plated, as plain
// text a person at the board house reads.

#include "output/output_file.h"

#include <QString>

class myDocument;

// folder/root_drill_report.txt
QString drill_report_file_name(const QString &folder, const QString &root);

// The report of the drill files drill_files() gives for the same folder and root.
output_file drill_report_file(const myDocument &board, const QString &folder, const QString &root,
                              bool only_selected = false);
