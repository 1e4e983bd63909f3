#pragma once
// Syntax colouring of design-file XML in the XML editor: the element names of the format in
// bold dark blue, attribute values made of plain characters in dark green. Rules are applied in
// order, so a later rule's colour wins where matches overlap (a keyword inside a value shows
// as a value).

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

class Highlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit Highlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    QVector<rule> rules;
};
