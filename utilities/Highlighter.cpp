/*
 * Builds a list of pattern and format pairs once, in the constructor, and runs the whole list over
 * a block of text whenever the QSyntaxHighlighter base asks for it. No state is carried from one
 * block to the next, so a match cannot span two blocks.
 */
#include "utilities/Highlighter.h"

Highlighter::Highlighter(QTextDocument *document) : QSyntaxHighlighter(document) {
    QTextCharFormat keyword;
    keyword.setForeground(Qt::darkBlue);
    keyword.setFontWeight(QFont::Bold);
    const char *const keywords[] = {"power",
                                    "document",
                                    "value",
                                    "ident",
                                    "ellipse",
                                    "rectangle",
                                    "text",
                                    "polygon",
                                    "polyline",
                                    "wire",
                                    "via",
                                    "pad",
                                    "port",
                                    "pin",
                                    "partpin",
                                    "node",
                                    "footprint",
                                    "symbol",
                                    "object",
                                    "korvelpcbsymbol",
                                    "korvelschsymbol",
                                    "korvelproject"};
    for (const char *word : keywords) {
        // The word boundaries keep "pin" from matching inside "partpin" and "symbol" inside
        // "korvelpcbsymbol". Matching is case-sensitive.
        rules.append({QRegularExpression(QStringLiteral("\\b") + QLatin1String(word) +
                                         QStringLiteral("\\b")),
                      keyword});
    }
    // Values of letters, digits, blanks, periods, hyphens and commas.
    QTextCharFormat quoted;
    quoted.setForeground(Qt::darkGreen);
    // This rule must stay last in the list to win over the keywords. The star also accepts an
    // empty pair of quotes, while a value such as "a_b" stays uncoloured because the underscore is
    // not in the set.
    rules.append({QRegularExpression(QStringLiteral("\"[a-zA-Z0-9 .,\\-]*\"")), quoted});
}

void Highlighter::highlightBlock(const QString &text) {
    for (const rule &r : rules) {
        QRegularExpressionMatchIterator it = r.pattern.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // The new format replaces the earlier one for the range instead of merging with it, so
            // a keyword inside a value loses its bold weight too.
            setFormat(m.capturedStart(), m.capturedLength(), r.format);
        }
    }
}
