#pragma once
// Where the program finds what it reads at run time: the symbol library ("Library/SDT"), the
// footprint library ("Library/PCB"), the stroke-font glyph files ("Internal_Vector_Font") and
// the default project folder ("Projects"). All four hang off one base folder, so the program
// finds them whichever directory it is started from.

#include <QString>
#include <QStringList>

class data_folders {
public:
    // The base chosen by choose_base() from the usual candidates (see candidates()).
    static data_folders locate();
    explicit data_folders(const QString &base = QString()) : base_folder(base) {}

    // The candidates in the order they are tried: the environment variable KORVEL_DATA_DIR (when
    // set, taken as it is), the installed data beside the executable ("../share/korvel"), the
    // source tree's data folder of this build, and the current directory.
    static QStringList candidates();
    // The first candidate holding an "Internal_Vector_Font" folder; a non-empty explicit choice
    // (the environment variable) wins regardless; with no match, the last candidate (the current
    // directory), so that the missing-font message names where it looked.
    static QString choose_base(const QString &explicit_base, const QStringList &others);

    QString base() const { return base_folder; }
    QString symbol_library() const { return base_folder + QStringLiteral("/Library/SDT"); }
    QString footprint_library() const { return base_folder + QStringLiteral("/Library/PCB"); }
    QString vector_font() const { return base_folder + QStringLiteral("/Internal_Vector_Font"); }
    QString projects() const { return base_folder + QStringLiteral("/Projects"); }
    QString examples() const { return base_folder + QStringLiteral("/Examples"); }
    // The index page of the user manual: "manual/index.html" of the base folder (where it is
    // installed), else the one in the build folder of a program run from its build tree; empty
    // when neither exists.
    QString manual() const;

    // The user's own library (imported parts): "Library" in the user's data folder, with the
    // same "SDT" and "PCB" folders. Parts are looked up in the program's library first, then
    // here; the program's own folders are never written to.
    static QString user_library();
    static QString user_symbol_library() { return user_library() + QStringLiteral("/SDT"); }
    static QString user_footprint_library() { return user_library() + QStringLiteral("/PCB"); }
    // Why `folder` cannot receive imported parts (it lies in the program's data folder), or an
    // empty text.
    QString import_target_refusal(const QString &folder) const;

private:
    QString base_folder;
};

// Toolkit start-up looks for the per-user runtime folder named by XDG_RUNTIME_DIR and warns on
// stderr when the variable is unset (as on bare machines and in CI). When it is unset, this
// points it at a private folder (mode 0700, owned by the user) below the temporary folder.
// Call before the application object is created.
void prepare_runtime_dir();
