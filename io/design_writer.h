#pragma once
// Writes projects, symbol files and footprint files in the compressed XML form that
// xml_sax_handler reads: one element per line, fixed attribute order, the omissions of each
// file kind. The file is replaced as a whole or not at all.

#include "io/io_message.h"

#include <QByteArray>
#include <QString>
#include <functional>

class myProject;
class myDocument;

// The version text written into every root element.
constexpr char design_file_version[] = "1.4.4";

class design_writer {
public:
    // Tells whether a sheet was changed since it was last saved; such a sheet gets today's date
    // in its title block before it is written.
    using modified_test = std::function<bool(const myDocument *)>;

    // The XML text of the project, symbol or footprint file (by project.file_type).
    static QByteArray design_xml(myProject &project, const QString &version = design_file_version,
                                 const modified_test &sheet_modified = modified_test());

    // Writes the whole file. On failure *error holds the "Cannot write file" message and the
    // old file, if any, is left as it was.
    static bool write_design_file(const QString &path, myProject &project, io_message *error,
                                  const QString &version = design_file_version,
                                  const modified_test &sheet_modified = modified_test());

    // Writes a plain text (the XML editor's) through the same compression.
    static bool write_text_file(const QString &path, const QString &text, io_message *error);

    // What writing does first to a sheet that was changed since it was last saved: its title
    // block's date becomes today's, and its geometry follows. (Lays the text out with the
    // stroke font, so it belongs on the GUI thread.)
    static void renew_sheet_date(myDocument *sheet);

    // Writes bytes through file_save; *error as above.
    static bool save_bytes(const QString &path, const QByteArray &bytes, io_message *error);

    // An attribute value in double quotes: "&", "<", ">" and '"' as entities, tab, line feed
    // and carriage return as character references (so multi-line texts read back unchanged);
    // other control characters and U+FFFE, U+FFFF, which XML cannot carry at all, are left out.
    static void append_quoted(QByteArray &out, const QString &value);
};
