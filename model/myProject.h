#pragma once
// What one open file holds: a project (sheets, at most one board, information pages, in tab
// order, with its copy of the default settings), or a symbol or footprint file (one document
// with its own component).

#include "model/default_settings.h"
#include "model/myDocument.h"

#include <memory>
#include <vector>

// What kind of file is open: 0 nothing, 1 project, 2 symbol file, 3 footprint file.
enum file_kind : int { file_none = 0, file_project = 1, file_symbol = 2, file_footprint = 3 };

class myProject {
public:
    int file_type = file_none;
    QString version;                                    // the writing program's version, as read
    std::vector<std::unique_ptr<myDocument>> documents; // tab order
    default_settings settings;                          // the project's copy

    myDocument *add_document(int kind, const QString &name);
    // The board of the project, or null.
    myDocument *board() const;
    int document_count() const { return int(documents.size()); }
    myDocument *document(int i) const { return documents.at(size_t(i)).get(); }
    myDocument *find_document(const QString &name) const;

    // Takes a document out of the project. Every counterpart link between it and the other
    // documents is cleared and its selection, ratsnest and highlight are dropped first. The
    // document itself lives on (unlisted) until the project goes, because undo histories of the
    // other documents may still hold plain pointers into it.
    void retire_document(myDocument *document);

    // Clears every board component's counterpart, then links each schematic component to the
    // board component with the same idstamp, both ways.
    void link_counterparts();

private:
    std::vector<std::unique_ptr<myDocument>> retired; // removed documents, kept alive
};
