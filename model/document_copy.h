#pragma once
// A separate copy of a document holding everything the file writer reads, for writing it away
// from the GUI thread (the recovery copies of autosave) while the user goes on editing the
// original. Nodes that no object uses are left out, as saving purges them; the copy shares no
// record with the original.

#include <memory>

class myDocument;

std::unique_ptr<myDocument> copy_document_for_writing(const myDocument &document);

// The same copy made in steps, so that copying a large board can be spread over several turns
// of the event loop. The document must not change between steps: the caller checks that and
// drops the job otherwise.
class document_copy_job {
public:
    explicit document_copy_job(const myDocument &document);
    ~document_copy_job();
    // Copies about `budget` more records (nodes, objects); true once the copy is complete.
    bool step(int budget);
    // The complete copy.
    std::unique_ptr<myDocument> take();

private:
    class copier;
    std::unique_ptr<copier> work;
};
