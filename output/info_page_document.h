#pragma once
// The rich text of information pages, as the editor shows it and as it is printed. A page is
// written by whoever made the design, so nothing it names is loaded: an <img src>, a style sheet
// link or a background picture could read any file of the reader (and copy it into a PDF), block
// on a pipe or device, or eat the memory. Pictures show as the toolkit's empty placeholder.
//
// The toolkit lays a word that is longer than a line out in a time that grows with the square of
// its length (one word of a million characters takes many seconds), and it paints a paragraph
// that runs over many pages once per page. So a text with a run of more than long_word_limit
// characters without a space wraps anywhere, and a printed paragraph longer than
// print_paragraph_limit characters is continued in a new paragraph.

#include <QTextDocument>

// The longest run of characters without a space that wraps at word boundaries.
constexpr int long_word_limit = 1000;
// The longest paragraph that print lays out as one.
constexpr int print_paragraph_limit = 2000;

class info_page_document : public QTextDocument {
public:
    explicit info_page_document(QObject *parent = nullptr) : QTextDocument(parent) {}

protected:
    // Nothing outside the document is ever read.
    QVariant loadResource(int type, const QUrl &name) override;
};

// Whether the text holds a run of more than long_word_limit characters without a space.
bool has_long_word(const QString &text);

// Prepares a document for print: wraps anywhere when it has a long word, and splits every
// paragraph longer than print_paragraph_limit characters into paragraphs of at most that many,
// after a space where there is one. The pieces keep the paragraph's format without the space
// and indent between them, so only the line breaks at the joins differ; no text is lost.
void bound_print_layout(QTextDocument &document);
