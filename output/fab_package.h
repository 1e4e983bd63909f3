#pragma once
// The fabrication package of a board: everything a board house and an assembly house need,
// written into one folder (or one zip archive) as one set. Gerber files of every layer that
// holds objects (optionally with X2 attributes and the job file), the drill files and their
// report, the placement file, the bill of materials of the board as CSV and the IPC-D-356A
// netlist, each with a one-line summary.

#include "output/output_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class myProject;

struct fab_options {
    QString folder;         // where the files (or the archive) go
    QString root;           // the name the files start with, usually the design's base name
    QString library_folder; // the footprint library, for the placement's rotations
    bool x2 = false;        // Gerber X2 attributes and the job file
    bool zip = false;       // one archive root_fabrication.zip instead of separate files
    QDateTime stamp;        // creation time written into X2 files, the job file and the archive
};

struct fab_package {
    output_file_set set;
    QStringList summary;  // one line per file of the package, in the order of the set
    QStringList problems; // footprints whose rotation could not be derived
};

// Builds the package of the project's board (which must exist). The board's nets are brought
// up to date for the netlist (as the reports do); nothing else changes.
fab_package build_fab_package(myProject &project, const fab_options &options);

QString fab_zip_name(const QString &folder, const QString &root);
QString fab_manifest_name(const QString &folder, const QString &root);
