#pragma once
// What the verbs that write manufacturing outputs share: reading the design, finding its board
// and the stroke font, and writing a set of files, each with the message the user needs when it
// fails.

#include "output/output_file.h"

#include <QString>
#include <QVector>
#include <memory>

class myDocument;
class myProject;

namespace cli {

// The design, or null after a message.
std::unique_ptr<myProject> load_design(const QString &path);
// The board of the design, or null after a message.
myDocument *board_of(const myProject &project, const QString &path);
// Texts on the board are plotted with the stroke font: loads it when the board has text. False
// after a message when it cannot be found.
bool load_font_for(const myDocument &board);
// True when the board holds a ground plane and changed since its planes were last filled.
bool has_sketched_ground_planes(const myDocument &board);
// Says on stderr that the planes are only sketched, when they are.
void warn_sketched_ground_planes(const myDocument &board);
// Whether the board may be plotted: true when its ground planes are filled, or when they are
// only sketched and `allow` (after a warning); otherwise false after a message that names the
// fill command.
bool sketch_allowed(const myDocument &board, const QString &path, bool allow);
// Creates the folder; false after a message.
bool make_folder(const QString &folder);
// Writes the files as one set (all replaced or none), names each one written on stdout and
// each failure on stderr. Nothing is written when one of the files is the design being read
// (`input`).
int write_all(const QString &input, const QVector<output_file> &files);

// Writes a set that replaces an earlier one whole (see save_output_set): names each file
// written and each older file removed on stdout, each failure on stderr.
int write_set(const QString &input, const output_file_set &set);

} // namespace cli
