/*
 * Gives the output verbs their common steps: open a design, pick its board, load the stroke font,
 * refuse or warn about sketched ground planes, create a folder and save the results. A step that
 * can fail prints its own message on stderr, so the caller has only to return a failing exit
 * status. The caller holds the project and should keep it alive for as long as it uses the raw
 * board pointer taken from it. Both writers compare their target paths with the design's path
 * before they save anything.
 */
#include "app/cli/cli_design.h"

#include "app/cli/cli_command.h"
#include "io/glyph_file.h"
#include "io/xml_sax_handler.h"
#include "model/myProject.h"
#include "model/vector_font.h"
#include "korvel_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace cli {

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("cli_outputs", text);
}

} // namespace

std::unique_ptr<myProject> load_design(const QString &path) {
    io_message message;
    std::unique_ptr<myProject> project = xml_sax_handler::load(path, &message);
    // The loader's own text is preferred because it can tell the cause; the general sentence with
    // the path covers a failure that left no text.
    if (!project)
        cli::err(message.text.isEmpty() ? tr("Cannot read file %1").arg(path) : message.text);
    return project;
}

// The board of the design, or null with a message.
myDocument *board_of(const myProject &project, const QString &path) {
    myDocument *board = project.board();
    if (!board)
        cli::err(tr("%1 holds no board.").arg(QDir::toNativeSeparators(path)));
    return board;
}

// Texts on the board are plotted with the stroke font: find it beside the working directory
// (as the editor does), beside the program or in the source tree's data folder.
bool load_font_for(const myDocument &board) {
    bool has_text = false;
    for (const myObject *o : board.objects()) {
        if (o->type == obj_text || o->type == obj_ident) {
            has_text = true;
            break;
        }
    }
    // A board without such objects returns before a folder is looked at, so a missing font does
    // not stop it.
    if (!has_text)
        return true;
    const QString app_dir = QCoreApplication::applicationDirPath();
    const QStringList folders = {vector_font_folder(),
                                 app_dir + QStringLiteral("/Internal_Vector_Font"),
                                 app_dir + QStringLiteral("/../data/Internal_Vector_Font"),
                                 QStringLiteral(KORVEL_SOURCE_DIR "/data/Internal_Vector_Font")};
    // The first folder that exists and loads a count above zero ends the search, so the order of
    // the list decides which copy is used. A folder that exists but loads nothing is passed over.
    for (const QString &folder : folders) {
        if (QFileInfo(folder).isDir() && load_vector_font(folder, vector_font()) > 0)
            return true;
    }
    cli::err(tr("Can't load internal vector font in:\n%1").arg(vector_font_folder()));
    return false;
}

bool has_sketched_ground_planes(const myDocument &board) {
    // The flag alone is not enough: a board that has it set but holds no ground plane object
    // counts as filled.
    if (!board.ground_planes_sketch)
        return false;
    for (const myObject *o : board.objects()) {
        if (o->type == obj_groundplane)
            return true;
    }
    return false;
}

void warn_sketched_ground_planes(const myDocument &board) {
    if (has_sketched_ground_planes(board))
        cli::err(tr("Warning: Ground Planes are only sketched."));
}

bool sketch_allowed(const myDocument &board, const QString &path, bool allow) {
    if (!has_sketched_ground_planes(board))
        return true;
    // The flag is looked at only for a sketched board, so giving --allow-sketch for a filled one
    // prints no warning.
    if (allow) {
        warn_sketched_ground_planes(board);
        return true;
    }
    cli::err(tr("Ground Planes are only sketched: the board changed since they were last "
                "filled, and the files would lack their copper. Fill them first with "
                "\"korvel-cli fill %1 --in-place\" (or Update Netlist in the editor), or give "
                "--allow-sketch to write them as they are.")
                 .arg(QDir::toNativeSeparators(path)));
    return false;
}

bool make_folder(const QString &folder) {
    // mkpath creates missing parent folders too and also succeeds when the folder is already
    // there.
    if (QDir().mkpath(folder))
        return true;
    cli::err(tr("Cannot create folder %1").arg(QDir::toNativeSeparators(folder)));
    return false;
}

// Writes the files as one set (all replaced or none), names each one written on stdout and
// each failure on stderr. Nothing is written when one of the files is the design being read.
int write_all(const QString &input, const QVector<output_file> &files) {
    QStringList paths;
    for (const output_file &f : files)
        paths << f.path;
    if (cli::output_would_replace_input(input, paths))
        return cli::exit_failed;
    const QVector<output_failure> failures = save_output_files(files);
    if (failures.isEmpty()) {
        for (const output_file &f : files)
            cli::out(QDir::toNativeSeparators(f.path));
        return cli::exit_ok;
    }
    for (const output_failure &x : failures)
        cli::err(tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(x.path), x.reason));
    // With a single file there are no others to speak of.
    if (files.size() > 1)
        cli::err(tr("The other files were left as they were."));
    return cli::exit_failed;
}

int write_set(const QString &input, const output_file_set &set) {
    QStringList paths = set.own_names;
    for (const output_file &f : set.files)
        paths << f.path;
    if (!set.manifest.isEmpty())
        paths << set.manifest;
    if (cli::output_would_replace_input(input, paths))
        return cli::exit_failed;
    const output_file_set_result result = save_output_set(set);
    // Written and removed files are named before the failures are looked at, so changes on disk
    // are reported even when the call ends in failure.
    for (const QString &path : result.written)
        cli::out(QDir::toNativeSeparators(path));
    for (const QString &path : result.removed)
        cli::out(tr("Removed %1: not part of the new set.").arg(QDir::toNativeSeparators(path)));
    if (result.failures.isEmpty())
        return cli::exit_ok;
    for (const output_failure &x : result.failures)
        cli::err(tr("Cannot write file %1:\n%2").arg(QDir::toNativeSeparators(x.path), x.reason));
    // Said only when nothing was written; after a partial write the sentence would be untrue.
    if (result.written.isEmpty() && set.files.size() > 1)
        cli::err(tr("The other files were left as they were."));
    return cli::exit_failed;
}

} // namespace cli
