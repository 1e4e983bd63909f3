#pragma once
// A separate copy of a document holding everything the file writer reads, for writing it away
// from the GUI thread (the recovery copies of autosave) while the user goes on editing the
// original. Nodes that no object uses are left out, as saving purges them; the copy shares no
// record with the original.

#include <memory>

class myDocument;

std::unique_ptr<myDocument> copy_document_for_writing(const myDocument &document);
