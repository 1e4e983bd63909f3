#pragma once
// Turns KiCad 6 libraries into our own library files: footprint libraries (".pretty" folders of
// ".kicad_mod" files) into footprint files below TARGET/PCB/<library>/ and symbol libraries
// (".kicad_sym") into symbol files below TARGET/SDT/<library>/, written by our own writer. What
// our files cannot hold is left out or approximated, each time with a line in the log; a file
// that does not read is named with its line and the import goes on with the next. Every file
// name comes from a library or part name made safe, and every path is checked to stay inside
// TARGET, whatever the names in the files say.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

struct sexpr;
class myProject;

class kicad_import {
public:
    // Files larger than this are refused unread (the largest KiCad library files are a few MB).
    static constexpr qint64 max_file_size = 64 * 1024 * 1024;

    explicit kicad_import(const QString &target_folder);

    // Receives each line of the log as it is made.
    std::function<void(const QString &line)> log;

    // SOURCE: a ".pretty" folder, a ".kicad_mod" file, a ".kicad_sym" file, or a folder that
    // holds any of these at any depth (footprints are imported before symbols, so that symbols
    // can link them). False, with *error set, when SOURCE is none of these or the target
    // cannot be made; problems with single files only go to the log.
    bool import(const QString &source, QString *error);

    int footprints_written() const { return footprints; }
    int symbols_written() const { return symbols; }
    int files_failed() const { return failed; }
    int items_skipped() const { return skipped; }

    // A name from a file as a file name: no folder separators, no control or reserved
    // characters (";" separates the items of device lists), no leading dots, at most 120
    // characters, never empty.
    static QString safe_name(const QString &name);

private:
    QString target;
    QString canonical_target;
    int footprints = 0, symbols = 0, failed = 0, skipped = 0;
    QSet<QString> written; // paths written in this run (two names made alike are kept apart)

    void say(const QString &line);
    bool read_file(const QString &path, sexpr *root);
    void import_footprint_library(const QString &pretty_folder);
    void import_footprint(const QString &file, const QString &library);
    void import_symbol_library(const QString &file);
    void import_symbol(const sexpr &symbol, const sexpr *parent, const QString &library,
                       const QString &file);
    // The path of a new part file inside the target, or empty when it would leave it.
    QString output_path(const QString &kind_folder, const QString &library, const QString &name,
                        const QString &suffix);
    bool write(const QString &path, myProject &project, const QString &file);
};
